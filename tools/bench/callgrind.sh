#!/usr/bin/env bash
# Instructions per frame of a playing level and of an empty engine frame, counted by
# callgrind (repeatable from run to run, unlike times). Only the measured frames are
# collected: bench_level --callgrind=CASE sets the case up outside bench::MeasuredFrames.
#
# usage: tools/bench/callgrind.sh [build-dir] [frames] [map] [--no-shadows]
#        (default build/release, 60 frames, the level's own map; map: index in the map list;
#        --no-shadows: the renderer draws no shadow map)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/release}
frames=${2:-60}
map=${3:-}
shadows=${4:-}
[ -z "$shadows" ] || [ "$shadows" = --no-shadows ] || { echo "callgrind.sh: the fourth argument is --no-shadows or nothing" >&2; exit 2; }
bench=$build/bench/bench_level
[ -x "$bench" ] || { echo "callgrind.sh: $bench is missing; build it: cmake --build $build --target bench_level" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "callgrind.sh: valgrind is missing; run scripts/setup" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the instructions collected in one case, or nothing when the case skipped.
count() {
  local which=$1 out=$work/callgrind.${1//\//_}
  local status=0
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect='bench::MeasuredFrames*' \
    --callgrind-out-file="$out" "$bench" --callgrind="$which" --frames="$frames" ${map:+--map="$map"} $shadows \
    >"$work/log" 2>&1 || status=$?
  if [ "$status" -eq 2 ]; then
    grep '^skipped:' "$work/log" >&2
    return 0
  fi
  [ "$status" -eq 0 ] || { cat "$work/log" >&2; exit 1; }
  grep '^map=' "$work/log" >&2 || true
  awk '/^(summary|totals):/ { print $2; exit }' "$out"
}

ours=$(count level_frame/ours)
plain=$(count level_frame/plain)
echo "frames measured per case: $frames"
if [ -z "$ours" ]; then
  echo "level_frame/ours: skipped (see above); empty engine frame: $((plain / frames)) instructions"
  exit 0
fi
python3 - "$ours" "$plain" "$frames" <<'EOF'
import sys
ours, plain, frames = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
print("| case | ours (instructions/frame) | empty engine frame | ours / plain |")
print("|---|---|---|---|")
print(f"| level_frame | {ours / frames:,.0f} | {plain / frames:,.0f} | {ours / plain:.0f} |")
EOF
