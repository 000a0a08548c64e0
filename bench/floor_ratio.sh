#!/usr/bin/env bash
# The silent transfer against its floor, as whole processes: for targets of
# three shapes at 1, 4 and 16 MiB (and the example-size target), runs
# `nuvconf 3 examples/strategy.ini TARGET` and the durable atomic replace of
# the same target (floor.c), alternated pair by pair on a fresh copy of the
# target each run. Prints the medians, their ratio, the median of the ratios
# within each pair, and the peak memory.
#
# usage: bench/floor_ratio.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a Release build holding bin/nuvconf (default build-bench)
#   RUNS       pairs per target (default 11); the example-size target gets
#              at least 101, its runs being short enough for the machine's
#              moods to move a small sample by several percent
#   CELLS      (environment) the cells to run, default all:
#              "small:0 sections:1 huge:1 lines:1 ... lines:16" (shape:MiB)
# The targets live in BUILD_DIR/floor-work, on the disk the build is on, so
# that the flushes reach a real disk (not a tmpfs /tmp).
#
# Memory: "peak" is the process's peak resident size. "mem/size" is what a
# target adds to it: (peak with the target - peak with the example-size
# target) / target size; reading the target whole already costs 1.0.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
runs=${2:-11}
exe="$build/bin/nuvconf"
[ -x "$exe" ] || { echo "build $exe first (cmake --preset bench && cmake --build --preset bench --target nuvconf)" >&2; exit 1; }
strategy=examples/strategy.ini

work="$build/floor-work"
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/floor" bench/floor.c
cc -O2 -o "$work/measure" bench/measure.c

# What the strategy writes, as a target of its own: the sections the
# "strategy" shape embeds, with every value changed so that the writes land.
"$exe" 3 "$strategy" "$work/strategy-keys.ini"
sed 's/=\(.*\)$/=old-\1/' "$work/strategy-keys.ini" > "$work/embedded.ini"

# make_target SHAPE BYTES FILE
make_target() {
  local shape=$1 bytes=$2 file=$3
  case $shape in
    small)
      cp "$work/embedded.ini" "$file" ;;
    sections)  # many small sections [hostN] x 12 keys, the strategy's own sections in the middle
      awk -v bytes="$bytes" -v embedded="$work/embedded.ini" 'BEGIN {
        size = 0; half = 0
        for (n = 0; size < bytes; n++) {
          if (!half && size >= bytes / 2) {
            while ((getline line < embedded) > 0) { printf "%s\r\n", line; size += length(line) + 2 }
            half = 1
          }
          line = sprintf("[host%d]", n); printf "%s\r\n", line; size += length(line) + 2
          for (k = 0; k < 12; k++) {
            line = sprintf("key%d=value %d of host %d", k, k, n); printf "%s\r\n", line; size += length(line) + 2
          }
        }
      }' > "$file" ;;
    huge)  # one huge section that the strategy writes into (its keys are new there)
      awk -v bytes="$bytes" 'BEGIN {
        line = "[proppage1]"; printf "%s\r\n", line; size = length(line) + 2
        for (n = 0; size < bytes; n++) {
          line = sprintf("item%d=some value number %d", n, n); printf "%s\r\n", line; size += length(line) + 2
        }
      }' > "$file" ;;
    lines)  # few lines of 100 KB
      awk -v bytes="$bytes" 'BEGIN {
        pad = "0123456789abcdef"; while (length(pad) < 100000) pad = pad pad
        pad = substr(pad, 1, 100000); size = 0
        for (n = 0; size < bytes; n++) {
          line = sprintf("[blob%d]", n); printf "%s\r\n", line; size += length(line) + 2
          line = "data=" pad; printf "%s\r\n", line; size += length(line) + 2
        }
      }' > "$file" ;;
  esac
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# run_pairs BASE PAIRS: prints "nuvconf_wall floor_wall nuvconf_cpu floor_cpu
# nuvconf_peak floor_peak paired_wall_ratio" (medians)
run_pairs() {
  local base=$1 pairs=$2 target="$work/target.ini" i first
  : > "$work/n"; : > "$work/f"
  for ((i = 0; i < pairs; i++)); do
    # Alternate which one goes first, so that neither always follows the other.
    for first in $((i % 2)) $((1 - i % 2)); do
      cp "$base" "$target"; sync "$target"
      if [ "$first" = 0 ]; then
        "$work/measure" "$exe" 3 "$strategy" "$target" >> "$work/n"
      else
        "$work/measure" "$work/floor" "$target" >> "$work/f"
      fi
    done
  done
  if awk '$4 != 0 { bad = 1 } END { exit !bad }' "$work/n" "$work/f"; then echo "a run failed" >&2; exit 1; fi
  echo "$(cut -d' ' -f1 "$work/n" | median) $(cut -d' ' -f1 "$work/f" | median)" \
       "$(cut -d' ' -f2 "$work/n" | median) $(cut -d' ' -f2 "$work/f" | median)" \
       "$(cut -d' ' -f3 "$work/n" | median) $(cut -d' ' -f3 "$work/f" | median)" \
       "$(paste -d' ' "$work/n" "$work/f" | awk '{ printf "%.6f\n", $1 / $5 }' | median)"
}

# The byte count a target adds no memory for: the example-size target.
make_target small 0 "$work/base.ini"
read -r _ _ _ _ base_peak floor_base_peak _ < <(run_pairs "$work/base.ini" "$runs")

printf '%-10s %8s | %10s %10s %6s %6s | %8s %8s %6s | %9s %8s %8s\n' shape size "nuvconf ms" "floor ms" ratio paired \
  "cpu ms" "floor" ratio "peak KiB" mem/size floor
for cell in ${CELLS:-small:0 sections:1 huge:1 lines:1 sections:4 huge:4 lines:4 sections:16 huge:16 lines:16}; do
  shape=${cell%%:*} mib=${cell##*:}
  make_target "$shape" $((mib << 20)) "$work/base.ini"
  bytes=$(stat -c %s "$work/base.ini")
  pairs=$runs
  [ "$shape" = small ] && [ "$pairs" -lt 101 ] && pairs=101
  read -r nw fw nc fc np fp paired < <(run_pairs "$work/base.ini" "$pairs")
  size_label=$([ "$mib" = 0 ] && echo "${bytes} B" || echo "${mib} MiB")
  awk -v shape="$shape" -v size="$size_label" -v nw="$nw" -v fw="$fw" -v nc="$nc" -v fc="$fc" -v np="$np" \
      -v fp="$fp" -v paired="$paired" -v bp="$base_peak" -v fbp="$floor_base_peak" -v bytes="$bytes" -v mib="$mib" 'BEGIN {
    mem = mib ? sprintf("%.2f", (np - bp) * 1024 / bytes) : "-"
    fmem = mib ? sprintf("%.2f", (fp - fbp) * 1024 / bytes) : "-"
    printf "%-10s %8s | %10.2f %10.2f %6.2f %6.2f | %8.2f %8.2f %6.2f | %9d %8s %8s\n", shape, size,
           nw / 1000, fw / 1000, nw / fw, paired, nc / 1000, fc / 1000, (fc ? nc / fc : 0), np, mem, fmem
  }'
done
