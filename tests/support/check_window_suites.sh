#!/bin/bash
# Every window test suite derives from testing::WindowTest and leaves init()/cleanup() to it,
# so no suite runs without the modal-dialog watchdog.
# Usage: check_window_suites.sh TESTS_DIR
status=0
for f in "$1"/*/T*_test.cpp; do
  if ! grep -q 'public testing::WindowTest\|public ximo::testing::WindowTest\|public WindowTest' "$f"; then
    echo "$f: the suite does not derive from testing::WindowTest" >&2
    status=1
  fi
  if grep -qE '^\s*void (init|cleanup)\(\)' "$f"; then
    echo "$f: init()/cleanup() hide the fixture's; use setUp()/tearDown()" >&2
    status=1
  fi
done
exit $status
