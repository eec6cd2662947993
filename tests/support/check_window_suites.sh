#!/bin/bash
# Every window test suite derives from testing::WindowTest (or from testing::GraphWindowTest,
# which derives from it) and leaves init()/cleanup() to it, so no suite runs without the
# modal-dialog watchdog.
# Usage: check_window_suites.sh TESTS_DIR
status=0
for f in "$1"/ui/*/T*_test.cpp; do
  [ -f "$f" ] || { echo "no window suite under $1/ui" >&2; exit 1; }
  if ! grep -qE 'public (ximo::)?(testing::)?(WindowTest|GraphWindowTest<)' "$f"; then
    echo "$f: the suite does not derive from testing::WindowTest" >&2
    status=1
  fi
  if grep -qE '^\s*void (init|cleanup)\(\)' "$f"; then
    echo "$f: init()/cleanup() hide the fixture's; use setUp()/tearDown()" >&2
    status=1
  fi
done
exit $status
