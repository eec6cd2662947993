#!/bin/bash
# Runs a window test suite (or any program) with folders of its own: home, settings
# ($XDG_CONFIG_HOME), data with the recovery copies ($XDG_DATA_HOME), cache, runtime and
# temporary files, made fresh for the run and removed after it. Suites so run side by side
# without seeing each other's settings, recent lessons or recovery copies.
# Usage: own_home.sh PROGRAM [ARGS...]
home=$(mktemp -d "${TMPDIR:-/tmp}/ximo-home-XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime" "$home/tmp" || exit 1
chmod 700 "$home/runtime"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
  XDG_RUNTIME_DIR=$home/runtime TMPDIR=$home/tmp
"$@"
