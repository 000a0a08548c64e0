#!/usr/bin/env bash
# Checks that includes run one way. src/core includes nothing of src/ui or
# Qt; in src/ui, widgets <- sheet <- pages/*, downloads <- app, and no page
# folder includes another. Prints each include that breaks a rule.
set -euo pipefail
src=${1:?usage: check_layers.sh SRC_DIR}
cd "$src"

# The layer of a window-library folder; sibling folders of one layer are apart.
layer() {
  case $1 in
    ui/widgets/*) echo 0 ;;
    ui/sheet/*) echo 1 ;;
    ui/pages/*|ui/downloads/*) echo 2 ;;
    ui/app/*) echo 3 ;;
    *) echo 9 ;;
  esac
}
# The folder that sets a file's siblings apart: ui/pages/general, ui/downloads, ...
unit() {
  case $1 in
    ui/pages/*) echo "$1" | cut -d/ -f1-3 ;;
    *) echo "$1" | cut -d/ -f1-2 ;;
  esac
}

status=0
fail() { echo "$1: $2"; status=1; }

while IFS= read -r file; do
  while IFS= read -r token; do
    included=${token//\"/}
    case $file in
      core/*|main.cpp)
        case $included in
          ui/*) fail "$file" "the core includes the window library ($included)" ;;
          \<Q*|\<qt*) fail "$file" "the core includes Qt ($included)" ;;
        esac ;;
      ui/*)
        [[ $included == ui/* ]] || continue
        from=$(layer "$file"); to=$(layer "$included")
        if (( to > from )); then
          fail "$file" "includes the higher layer $included"
        elif (( to == from )) && [[ $(unit "$file") != "$(unit "$included")" ]] && (( from == 2 )); then
          fail "$file" "includes the sibling folder's $included"
        fi ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*\([<"][^">]*[">]\).*/\1/p' "$file")
done < <(find core ui main.cpp -name '*.h' -o -name '*.cpp')

(( status == 0 )) && echo "includes run one way"
exit $status
