#!/bin/bash
# The include check on small trees of one file each: which includes it lets through and which
# it fails, the program's start and batch commands (app/) included.
# Usage: check_includes_test.sh CHECK_INCLUDES_SH
check=${1:?usage: check_includes_test.sh CHECK_INCLUDES_SH}
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
# file | its include | pass or fail
cases=(
  "app/cmd.cpp|expr/parse.h|pass"
  "app/cmd.cpp|codecs/toml_lesson.h|pass"
  "app/cmd.cpp|QString|fail"
  "app/cmd.cpp|ui/app/Gui.h|fail"
  "app/cmd.cpp|ui/qt/QImageFiles.h|fail"
  "codecs/toml.cpp|app/cli.h|fail"
  "calculus/points.cpp|codecs/gsl_roots.h|pass"
  "calculus/points.cpp|QString|fail"
  "codecs/gsl_roots.cpp|calculus/points.h|fail"
  "calculus/points.cpp|app/cli.h|fail"
  "app/cmd.cpp|calculus/tangent.h|pass"
  "lesson/lesson.cpp|app/cli.h|fail"
  "ui/batch/Plot.cpp|app/cli.h|pass"
  "ui/app/main.cpp|app/program.h|pass"
  "ui/qt/QCanvas.cpp|ui/graph/TScreen1.h|fail"
  "ui/data/TForm.cpp|ui/graph/TScreen1.h|fail"
  "main.cpp|app/cli.h|fail"
  "tools/x.cpp|files/atomic_save.h|fail"
  "sound/sweep.cpp|graph/mode_curve.h|pass"
  "sound/sweep.cpp|QAudioSink|fail"
  "sound/sweep.cpp|lesson/lesson.h|fail"
  "graph/trace.cpp|sound/sweep.h|fail"
  "ui/graph/ScreenSound.cpp|sound/sweep.h|pass"
)
status=0
for c in "${cases[@]}"; do
  IFS='|' read -r file inc want <<<"$c"
  src=$work/src
  rm -rf "$src"
  # The included file exists (a header of the tree), unless it is a Qt header.
  case "$inc" in Q*) ;; *) mkdir -p "$src/$(dirname "$inc")" && : >"$src/$inc" ;; esac
  mkdir -p "$src/$(dirname "$file")"
  printf '#include "%s"\n' "$inc" >"$src/$file"
  if bash "$check" "$src" 2>/dev/null; then got=pass; else got=fail; fi
  if [ "$got" != "$want" ]; then
    echo "$file including $inc: the check says $got, expected $want" >&2
    status=1
  fi
done
exit $status
