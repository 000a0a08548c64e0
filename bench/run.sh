#!/bin/sh
# Builds the benchmarks in Release and runs them; arguments go to the
# benchmark program (for example --benchmark_repetitions=3).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${NUVCONF_BENCH_BUILD:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DNUVCONF_BUILD_BENCH=ON -DNUVCONF_BUILD_TESTS=OFF -DNUVCONF_BUILD_UI=OFF >/dev/null
cmake --build "$build" -j2 --target nuvconf_bench
cd "$build"
exec ./bin/nuvconf_bench "$@"
