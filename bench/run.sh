#!/bin/sh
# Builds the benchmarks in Release and runs them; arguments go to the
# benchmark program (for example --benchmark_repetitions=3).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset bench >/dev/null
cmake --build --preset bench -j2
cd build-bench
exec ./bin/nuvconf_bench "$@"
