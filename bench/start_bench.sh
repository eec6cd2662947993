#!/usr/bin/env bash
# Whole-process start-up of Ximo side by side with minimal programs on this machine:
# - every batch command that draws nothing (as `ximo --help` lists them, plot and sheet left
#   out) against a C++ program that prints sin(2);
# - the window program to its main window painted (XIMO_QUIT_AFTER=shown) against a Qt
#   Widgets program that shows one window, on the offscreen platform. (XIMO_QUIT_AFTER=graph,
#   the graph window of the first choice painted, waits forever with a fresh configuration
#   here, so it is not measured yet.)
# It reports CPU time (user + system of every process of the runs, from bash's `times`),
# which a shared machine disturbs far less than wall time, and the median wall time.
# Usage: start_bench.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-40}
here=$(cd "$(dirname "$0")" && pwd)
data=$here/../tests/data
ximo=$build/ximo
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A home of its own: no recovery copy is offered, no settings are read.
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
  XDG_CACHE_HOME=$scratch/cache XDG_RUNTIME_DIR=$scratch/run QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# The children's user and system time in milliseconds from what bash's `times` wrote to
# the file (its second line). `times` itself must run in the shell whose children count.
children_ms() {
  sed -n 2p "$1" | awk '{
    split($1, u, /[ms]/); split($2, s, /[ms]/);
    printf "%.3f\n", (u[1] * 60 + u[2] + s[1] * 60 + s[2]) * 1000 }'
}

# "CPU_MS WALL_MS" per run of the command: the mean CPU time and the median wall time.
measure() {
  local before after i t0 t1
  "$@" >/dev/null 2>&1 || true # warm the page cache
  : >"$scratch/walls"
  times >"$scratch/before"
  for ((i = 0; i < runs; i++)); do
    t0=${EPOCHREALTIME/./}
    "$@" >/dev/null 2>&1 || true
    t1=${EPOCHREALTIME/./}
    echo $((t1 - t0)) >>"$scratch/walls"
  done
  times >"$scratch/after"
  before=$(children_ms "$scratch/before")
  after=$(children_ms "$scratch/after")
  local wall
  wall=$(sort -n "$scratch/walls" | awk '{ v[NR] = $1 } END { printf "%.2f", v[int((NR + 1) / 2)] / 1000 }')
  awk -v a="$after" -v b="$before" -v n="$runs" -v w="$wall" 'BEGIN { printf "%.2f %s\n", (a - b) / n, w }'
}

row() { # name cpu wall baseline-cpu
  awk -v n="$1" -v c="$2" -v w="$3" -v b="$4" 'BEGIN { printf "%-28s %9.2f %9.2f %7.2fx\n", n, c, w, c / b }'
}

echo "start-up, $runs runs each: CPU ms per run (user + system), median wall ms, CPU ratio to the yardstick"
printf '%-28s %9s %9s %8s\n' "" "CPU ms" "wall ms" "ratio"
read -r base_cpu base_wall < <(measure "$build/bench/bench_minimal_sin")
row "minimal C++ sin(2)" "$base_cpu" "$base_wall" "$base_cpu"

# One ordinary use of each command; a command not named here is run with --help.
declare -A uses=(
  [eval]="--x 2 sin(x)"
  [table]="sin(x)"
  [polar]="sin(2*t)"
  [param]="cos(t) sin(t)"
  [seq]="1/x --from 1 --to 20"
  [newton]="x^2-2 --start 1"
  [integrate]="x^2 --from 0 --to 1 --sub 100 --method simpson"
  [series]="1/k^2 --to 100"
  [data]="$data/datatable/lines.CSV"
  [stats]="$data/datatable/lines.CSV"
  [regress]="$data/datatable/lines.CSV"
  [lesson]="$data/lesson/three_pages.ximo"
)
worst=0
for name in $("$ximo" --help | sed -n 's/^  \([a-z]*\) .*/\1/p'); do
  case $name in plot | sheet) continue ;; esac
  read -r -a words <<<"${uses[$name]:---help}"
  read -r cpu wall < <(measure "$ximo" "$name" "${words[@]}")
  row "ximo $name" "$cpu" "$wall" "$base_cpu"
  worst=$(awk -v w="$worst" -v c="$cpu" -v b="$base_cpu" 'BEGIN { r = c / b; print (r > w ? r : w) }')
done
echo "worst batch command: $(printf '%.2f' "$worst")x the minimal C++ program (goal <= 2)"

if [ -x "$build/bench/bench_minimal_widgets" ] && [ -x "$build/ximo-gui" ]; then
  read -r qt_cpu qt_wall < <(measure "$build/bench/bench_minimal_widgets")
  row "minimal Qt Widgets window" "$qt_cpu" "$qt_wall" "$qt_cpu"
  read -r cpu wall < <(XIMO_QUIT_AFTER=shown measure "$ximo")
  row "ximo: main window shown" "$cpu" "$wall" "$qt_cpu"
  echo "(goal for the window program: <= 1.5x the minimal Qt Widgets program)"
fi
