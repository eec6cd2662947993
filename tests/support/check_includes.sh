#!/bin/bash
# Includes point down the layout of src/ (bottom first below) or sideways within a folder:
# - a core folder includes only its own folder and the folders below it, and never Qt;
# - src/codecs/ (library adapters) sits above the core, src/calculus/ (which uses them)
#   above the codecs, src/app/ (the Qt-free batch commands and the program's start) above
#   both, and all three below the windows and without Qt;
# - under src/ui/, the Qt adapters (ui/qt) include no window, and no window but the main
#   window includes the graph window (companions reach it through GraphRedraw).
# Every file under SRC_DIR is checked; a folder missing from the layout fails.
# Usage: check_includes.sh SRC_DIR
src=${1:?usage: check_includes.sh SRC_DIR}
order=(files text state expr settings plot numeric series datatable lists graph sound lesson codecs calculus app ui/qt ui)
rank() {
  local i
  for i in "${!order[@]}"; do
    if [ "$1" = "${order[$i]}" ]; then echo "$i"; return; fi
  done
  echo -1
}
# The layout folder of a path relative to src/: ui/qt, ui (every other folder under ui/), or its
# first folder.
folder() {
  case "$1" in
    ui/qt/*) echo ui/qt ;;
    ui/*) echo ui ;;
    *) echo "${1%%/*}" ;;
  esac
}
status=0
complain() { echo "$1" >&2; status=1; }
count=0
while IFS= read -r file; do
  rel=${file#"$src"/}
  from=$(folder "$rel")
  count=$((count + 1))
  from_rank=$(rank "$from")
  [ "$from_rank" -ge 0 ] || { complain "$rel: folder $from is not in the layout"; continue; }
  while IFS= read -r line; do
    inc=$(sed -E 's/^[0-9]+:#include[[:space:]]*[<"]([^>"]+)[>"].*/\1/' <<<"$line")
    num=${line%%:*}
    case "$inc" in
      Q[A-Za-z]* | Qt[A-Za-z]*/*)
        [ "${from%%/*}" = ui ] || complain "$rel:$num: a core file includes Qt ($inc)"
        continue ;;
    esac
    [ -f "$src/$inc" ] || continue  # a system or library header
    to=$(folder "$inc")
    to_rank=$(rank "$to")
    if [ "$to_rank" -gt "$from_rank" ]; then
      complain "$rel:$num: $from includes $inc, which sits above it"
    elif [ "$from" = ui ] && [ "$rel" != "${rel#ui/}" ]; then
      case "$inc" in
        ui/graph/* | ui/app/*)
          case "$rel" in ui/graph/* | ui/app/*) ;; *) complain "$rel:$num: a window includes $inc (use GraphRedraw)" ;; esac ;;
      esac
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$file" | sed -E 's/^([0-9]+):[[:space:]]*#[[:space:]]*include/\1:#include/')
done < <(find "$src" -name '*.h' -o -name '*.cpp' | sort)
[ "$count" -gt 0 ] || complain "no source file found under $src"
exit $status
