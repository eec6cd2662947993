#!/usr/bin/env bash
# The soak's watchdog on a known stall: the run ends as hung (exit 3) and its report holds the
# main thread's stack, down to the function that holds the event loop still.
#   check_stall_report.sh XIMO_SOAK
set -uo pipefail
soak="${1:?usage: check_stall_report.sh XIMO_SOAK}"
err="$(mktemp)"
trap 'rm -f "$err"' EXIT
XIMO_SOAK_STALL_AFTER=3 "$soak" 120 2 5 >/dev/null 2>"$err"
status=$?
fail() {
    echo "check_stall_report: $1" >&2
    cat "$err" >&2
    exit 1
}
[ "$status" -eq 3 ] || fail "exit $status, not 3 (hung)"
grep -q "STALL: no event for 5 s.*where:" "$err" || fail "no stall line"
grep -q "HANG: no event for 5 s" "$err" || fail "no hang line"
# The stack comes between the two lines and reaches the stalled function.
stack="$(sed -n '/where:/,/HANG:/p' "$err")"
grep -q "deliberateStall" <<<"$stack" || fail "the stack does not reach the stalled function"
echo "check_stall_report: the stack of the stall was printed"
