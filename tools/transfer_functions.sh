#!/usr/bin/env bash
# Lists the functions of nuvconf that a silent transfer of the example
# strategy runs, most run first, as linker symbols: the layout order that the
# build hands to lld, so that a run maps a few pages of code, not most of them.
#
# usage: tools/transfer_functions.sh [BUILD_DIR] > src/transfer_functions.txt
#   BUILD_DIR  a Release build holding bin/nuvconf (default build-bench)
# Needs valgrind. A function missing from the list only lands elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build-bench}/bin/nuvconf
[ -x "$exe" ] || { echo "build $exe first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$exe" 3 examples/strategy.ini "$work/keys.ini"
sed 's/=\(.*\)$/=old-\1/' "$work/keys.ini" > "$work/target.ini"
valgrind -q --tool=callgrind --demangle=no --callgrind-out-file="$work/profile" \
  "$exe" 3 examples/strategy.ini "$work/target.ini"
# Lines of the annotation: "COST (PERCENT)  FILE:FUNCTION [OBJECT]".
callgrind_annotate --threshold=100 "$work/profile" |
  awk -v object="[$(realpath "$exe")]" '$NF == object && $1 ~ /^[0-9,]+$/ {
    name = $0
    sub(/^ *[0-9,]+ +\([ 0-9.]+%\) +/, "", name)
    sub(/ \[[^]]*\]$/, "", name)
    sub(/^[^:]*:/, "", name)
    sub(/\047[0-9]+$/, "", name)  # a recursive call counted apart
    if (name != "" && name !~ /^0x/ && !seen[name]++) print name
  }'
