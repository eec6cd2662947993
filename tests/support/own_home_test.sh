#!/bin/bash
# own_home.sh: the program sees a home, settings, data, cache, runtime and temporary folder,
# each writable and none of them the caller's; they are removed after it, two runs never
# share them, and the program's exit code comes back.
# Usage: own_home_test.sh OWN_HOME_SH
own=${1:?usage: own_home_test.sh OWN_HOME_SH}
status=0
fail() { echo "$1" >&2; status=1; }
vars=(HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR TMPDIR)
# Prints NAME=FOLDER for each variable, leaves a file in each folder and exits with 3.
probe='for v in '"${vars[*]}"'; do
  d=${!v}
  [ -n "$d" ] && [ -d "$d" ] && [ -w "$d" ] || { echo "$v=$d is no writable folder" >&2; exit 1; }
  echo "$v=$d"
  : >"$d/left-$v"
done
exit 3'
first=$(HOME=/nonexistent-home XDG_DATA_HOME=/nonexistent-data bash "$own" bash -c "$probe")
code=$?
[ "$code" = 3 ] || fail "the program's exit code 3 came back as $code"
second=$(bash "$own" bash -c "$probe")
[ "$(wc -l <<<"$first")" = ${#vars[@]} ] || fail "not every folder was given: $first"
for v in "${vars[@]}"; do
  a=$(sed -n "s/^$v=//p" <<<"$first")
  b=$(sed -n "s/^$v=//p" <<<"$second")
  case "$a" in /nonexistent-*) fail "$v is still the caller's ($a)" ;; esac
  [ "$a" != "$b" ] || fail "two runs share $v ($a)"
  [ ! -e "$a" ] || fail "$v ($a) is left behind"
done
# The settings and data folders are not the home itself, where Qt's test mode also writes.
for v in XDG_CONFIG_HOME XDG_DATA_HOME; do
  [ "$(sed -n "s/^$v=//p" <<<"$first")" != "$(sed -n 's/^HOME=//p' <<<"$first")" ] || fail "$v is the home"
done
exit $status
