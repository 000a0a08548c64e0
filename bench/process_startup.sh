#!/usr/bin/env bash
# Whole-process cost of the silent transfer against a bare C++ process and
# against loading the Qt Widgets libraries: callers run mode 3 in bulk, so
# the executable must not pay for the window toolkit.
#
# usage: bench/process_startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-200}
exe="$build/bin/nuvconf"
[ -x "$exe" ] || { echo "build $exe first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'int main() { return 0; }\n' > "$work/bare.cpp"
g++ -O2 -o "$work/bare" "$work/bare.cpp"
cat > "$work/qt.cpp" <<'CPP'
#include <QApplication>
int main() { return QApplication::applicationName().isNull() ? 0 : 0; }
CPP
qt_flags=$(pkg-config --cflags --libs Qt6Widgets 2>/dev/null || true)
have_qt=0
if [ -n "$qt_flags" ] && g++ -O2 -fPIC -o "$work/qt" "$work/qt.cpp" $qt_flags 2>/dev/null; then have_qt=1; fi

# Milliseconds per run of a command, over $runs runs.
per_run() {
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$@" >/dev/null 2>&1 || true; done
  end=$(date +%s%N)
  echo "scale=3; ($end - $start) / 1000000 / $runs" | bc
}

echo "runs: $runs"
echo "bare C++ process:              $(per_run "$work/bare") ms"
[ "$have_qt" = 1 ] && echo "process linking Qt6 Widgets:   $(per_run "$work/qt") ms"
echo "nuvconf 3 (example strategy):  $(per_run "$exe" 3 examples/strategy.ini "$work/target.ini") ms"
echo
echo "Qt libraries mapped by nuvconf: $(ldd "$exe" | grep -c -i qt || true)"
