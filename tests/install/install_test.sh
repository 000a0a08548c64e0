#!/usr/bin/env bash
# The program as a user gets it: installed into a prefix, or from the Debian
# package, and run from another folder.
#   install BUILD PREFIX UI      cmake --install into PREFIX (wiped first);
#                                the tree holds exactly the expected files
#   transfer PREFIX GOLDEN       mode "3" on the installed example strategy
#                                writes GOLDEN's bytes
#   no-qt PREFIX                 mode "3" maps no Qt library, while a window
#                                mode loads the installed window library
#   show PREFIX                  --show prints the installed example
#   manual PREFIX                man finds the installed page and renders it
#                                without warnings
#   render PAGE                  the manual page's source renders without warnings
#   package BUILD SCRATCH GOLDEN UI
#                                cpack -G DEB; the package's files and Depends,
#                                and mode "3" run from the unpacked package
set -euo pipefail

what=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The files of an installed tree below its prefix, one a line, sorted.
expected_files() {
  local ui=$1
  {
    echo bin/nuvconf
    [ "$ui" = ON ] && echo lib/nuvconf/libnuvconf_ui.so
    echo share/doc/nuvconf/README.md
    echo share/doc/nuvconf/examples/strategy.ini
    echo share/man/man1/nuvconf.1.gz
  } | sort
}

# Mode "3" from an unrelated folder must write exactly the golden target.
check_transfer() {
  local nuvconf=$1 doc=$2 golden=$3
  mkdir -p "$work/elsewhere"
  (cd "$work/elsewhere" && "$nuvconf" 3 "$doc/examples/strategy.ini" target.ini) ||
    fail "mode 3 of the installed program failed"
  cmp "$work/elsewhere/target.ini" "$golden" || fail "the installed program wrote another target than $golden"
}

# Warnings of groff and of man for the page $1 (plain or gzipped), at the
# usual terminal width.
render_warnings() {
  zcat -f "$1" >"$work/page.1"
  groff -man -ww -z "$work/page.1" 2>&1
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null
}

case "$what" in
install)
  build=$1 prefix=$2 ui=$3
  rm -rf "$prefix"
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed: $(cat "$work/install.log")"
  (cd "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$work/installed"
  expected_files "$ui" >"$work/expected"
  diff -u "$work/expected" "$work/installed" || fail "the installed tree holds other files than expected"
  # Nothing installed may lean on the build tree.
  for binary in "$prefix/bin/nuvconf" "$prefix"/lib/nuvconf/*.so; do
    [ -e "$binary" ] || continue
    if readelf -d "$binary" | grep -E 'R(UN)?PATH'; then fail "$binary keeps a library path of the build"; fi
  done
  echo "installed into $prefix"
  ;;
transfer)
  prefix=$1 golden=$2
  check_transfer "$prefix/bin/nuvconf" "$prefix/share/doc/nuvconf" "$golden"
  echo "the installed mode 3 wrote the golden target"
  ;;
no-qt)
  prefix=$1
  nuvconf=$prefix/bin/nuvconf
  cd "$work"
  LD_DEBUG=files "$nuvconf" 3 "$prefix/share/doc/nuvconf/examples/strategy.ini" target.ini 2>silent.log ||
    fail "mode 3 failed: $(grep -v '^ *[0-9]*:' silent.log)"
  if grep -q 'libQt6' silent.log; then fail "mode 3 loaded Qt: $(grep -m1 libQt6 silent.log)"; fi
  # The window library the installed program loads is the installed one, found
  # relative to the executable: the build tree is nowhere on its path.
  QT_QPA_PLATFORM=offscreen LD_DEBUG=files timeout 3 "$nuvconf" 9 "$prefix/share/doc/nuvconf/examples/strategy.ini" \
    2>window.log || true
  grep -q "file=$prefix/lib/nuvconf/libnuvconf_ui.so " window.log ||
    fail "a window mode did not load $prefix/lib/nuvconf/libnuvconf_ui.so: $(grep -v '^ *[0-9]*:' window.log | head -n3)"
  grep -q 'libQt6Widgets' window.log || fail "LD_DEBUG shows no Qt library even for a window mode"
  echo "the installed mode 3 maps no Qt library; a window mode loads the installed window library"
  ;;
show)
  prefix=$1
  cd "$work"
  status=0
  "$prefix/bin/nuvconf" --show "$prefix/share/doc/nuvconf/examples/strategy.ini" >shown 2>errors || status=$?
  [ "$status" -eq 0 ] || fail "--show exited with $status: $(cat errors)"
  [ -s shown ] || fail "--show printed nothing"
  echo "the installed --show printed $(wc -l <shown) lines"
  ;;
manual)
  prefix=$1
  page=$prefix/share/man/man1/nuvconf.1.gz
  found=$(MANPATH=$prefix/share/man man -w nuvconf) || fail "man does not find nuvconf under $prefix/share/man"
  [ "$found" = "$page" ] || fail "man found $found instead of $page"
  warnings=$(render_warnings "$page")
  [ -z "$warnings" ] || fail "the installed manual page renders with warnings: $warnings"
  echo "man finds and renders the installed page"
  ;;
render)
  page=$1
  warnings=$(render_warnings "$page")
  [ -z "$warnings" ] || fail "$page renders with warnings: $warnings"
  echo "$page renders without warnings"
  ;;
package)
  build=$1 scratch=$2 golden=$3 ui=$4
  rm -rf "$scratch"
  mkdir -p "$scratch"
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
  debs=("$scratch"/*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single package: ${debs[*]}"
  deb=${debs[0]}
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | sort >"$work/packaged"
  expected_files "$ui" >"$work/expected"
  diff -u "$work/expected" "$work/packaged" || fail "the package holds other files than expected"
  depends=$(dpkg-deb -f "$deb" Depends)
  needed=(libc6 libstdc++6)
  [ "$ui" = ON ] && needed+=(libqt6widgets6 libqt6gui6 libqt6core6)
  # Package names only, one a line: "libc6 (>= 2.34), libgcc-s1" gives libc6 and libgcc-s1.
  sed 's/([^)]*)//g; s/[ ,|]\+/\n/g' <<<"$depends" | sed '/^$/d' >"$work/depends"
  for package in "${needed[@]}"; do
    grep -qxF "$package" "$work/depends" || fail "Depends lacks $package: $depends"
  done
  [ "$(dpkg-deb -f "$deb" Package)" = nuvconf ] || fail "the package is not named nuvconf"
  dpkg-deb -x "$deb" "$work/root"
  check_transfer "$work/root/usr/bin/nuvconf" "$work/root/usr/share/doc/nuvconf" "$golden"
  echo "$(basename "$deb"): Depends: $depends"
  ;;
*)
  fail "unknown test $what"
  ;;
esac
