#!/bin/sh
# Builds the benchmarks in Release and runs each case in a process of its
# own, so that no case inherits the heap or page cache state an earlier one
# left behind. Arguments go to the benchmark program (for example
# --benchmark_repetitions=3). NUVCONF_BENCH_BUILD names another Release build
# folder configured with NUVCONF_BUILD_BENCH=ON (default: the bench preset's).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${NUVCONF_BENCH_BUILD:-}
if [ -z "$build" ]; then
  cmake --preset bench >/dev/null
  build=build-bench
fi
cmake --build "$build" --target nuvconf_bench -j2
build=$(cd "$build" && pwd)
bench="$build/bin/nuvconf_bench"
cd "$build"
for name in $("$bench" --benchmark_list_tests=true); do
  "$bench" --benchmark_filter="^$name\$" "$@"
done
