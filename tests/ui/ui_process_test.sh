#!/usr/bin/env bash
# Process tests of the real program.
#   no-qt NUVCONF        mode "3" neither links nor loads any Qt library
#   keyboard-ok NUVCONF  under a virtual X display the sheet opens and Return
#                        (OK, the default button) writes the target
#   missing-source NUVCONF  mode "2" on a missing source names it in a message,
#                        then ends with status 1 and the file on standard error
set -euo pipefail

what=$1
nuvconf=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

write_source() {
  printf '[STRATEGY CONFIGRATIONS]\r\nSERIAL NMBER=51\r\n[proppage1]\r\nm_checkmemory=1\r\n[proppage3]\r\nm_editlong=64\r\n' >"$work/source.ini"
}

case "$what" in
no-qt)
  write_source
  if ldd "$nuvconf" | grep -i 'libQt'; then fail "the executable links Qt"; fi
  LD_DEBUG=files "$nuvconf" 3 "$work/source.ini" "$work/target.ini" 2>"$work/silent.log" ||
    fail "mode 3 failed: $(grep -v '^ *[0-9]*:' "$work/silent.log")"
  grep -q 'm_checkmemory=1' "$work/target.ini" || fail "mode 3 wrote no target"
  if grep -q 'libQt6' "$work/silent.log"; then fail "mode 3 loaded Qt: $(grep -m1 libQt6 "$work/silent.log")"; fi
  # The same log shows Qt when a window mode loads it, so the check above can fail.
  QT_QPA_PLATFORM=offscreen LD_DEBUG=files timeout 3 "$nuvconf" 9 "$work/source.ini" 2>"$work/window.log" || true
  grep -q 'libQt6Widgets' "$work/window.log" || fail "LD_DEBUG shows no Qt library even for a window mode"
  echo "mode 3 maps no Qt library"
  ;;
keyboard-ok)
  command -v xvfb-run >/dev/null || fail "xvfb-run is not installed (package xvfb)"
  command -v xdotool >/dev/null || fail "xdotool is not installed (package xdotool)"
  write_source
  # xdotool matches the Chinese window title in the locale's encoding.
  export LC_ALL=C.UTF-8
  export NUVCONF="$nuvconf" WORK="$work"
  xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
    set -u
    "$NUVCONF" 2 "$WORK/source.ini" "$WORK/target.ini" e &
    pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "高级配制" | head -n1)
    if [ -z "$window" ]; then kill "$pid"; echo "the sheet did not open" >&2; exit 1; fi
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers Return
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then kill "$pid"; echo "Return did not close the sheet" >&2; exit 1; fi
    wait "$pid"
  ' || fail "the window run failed"
  [ -f "$work/target.ini" ] || fail "OK wrote no target"
  grep -q 'SERIAL NMBER=51' "$work/target.ini" || fail "no page list in the target: $(cat "$work/target.ini")"
  grep -q 'm_checkmemory=1' "$work/target.ini" || fail "page 1 was not saved"
  grep -q 'm_editlong=64' "$work/target.ini" || fail "page 5 was not saved"
  echo "a keyboard OK wrote the target"
  ;;
missing-source)
  command -v xvfb-run >/dev/null || fail "xvfb-run is not installed (package xvfb)"
  command -v xdotool >/dev/null || fail "xdotool is not installed (package xdotool)"
  export LC_ALL=C.UTF-8
  export NUVCONF="$nuvconf" WORK="$work"
  xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
    set -u
    "$NUVCONF" 2 "$WORK/missing.ini" "$WORK/target.ini" e 2>"$WORK/stderr" &
    pid=$!
    box=$(timeout 30 xdotool search --sync --onlyvisible --name "Orvane" | head -n1)
    if [ -z "$box" ]; then kill "$pid"; echo "no message box opened" >&2; exit 1; fi
    xdotool windowfocus --sync "$box"
    xdotool key --clearmodifiers Return
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then kill "$pid"; echo "the program did not end" >&2; exit 1; fi
    wait "$pid"
    echo $? >"$WORK/status"
  ' || fail "the window run failed"
  [ "$(cat "$work/status")" = 1 ] || fail "exit status $(cat "$work/status"), not 1"
  grep -q "missing.ini" "$work/stderr" || fail "standard error names no file: $(cat "$work/stderr")"
  [ ! -e "$work/target.ini" ] || fail "a target was written"
  echo "a missing source ends mode 2 with status 1"
  ;;
*)
  fail "unknown test $what"
  ;;
esac
