#!/usr/bin/env bash
# Start-up to the first frame, timed over repeated runs with hyperfine, in one run so the
# figures compare:
#   app headless     hideseek --headless --seconds 0.02 (one frame on the virtual clock)
#   app windowed     hideseek --quit-after 0.02 under Xvfb (first frames drawn, then quits)
#   bare SDL window  bare_window under Xvfb: SDL init, GL ES 3.0 window and context, one
#                    cleared frame, close
# Every run of the app starts on an empty data directory (a first launch). Then the peak
# resident size (GNU time's maximum RSS, the median of 5 runs) of the windowed app at
# 540x960 and 1080x2400 beside the bare window's.
#
# usage: tools/bench/startup.sh [build-dir] [runs]     (default build/release, 15 runs)
#        BEFORE=/path/to/older/hideseek tools/bench/startup.sh   adds that build to the
#        same runs, for before-and-after figures from one run
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build/release}
runs=${2:-15}
app=$build/hideseek
bare=$build/bench/bare_window
for exe in "$app" "$bare"; do
  [ -x "$exe" ] || { echo "startup.sh: $exe is missing; build it: cmake --build $build --target hideseek bare_window" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "startup.sh: hyperfine is missing; run scripts/setup" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "startup.sh: Xvfb is missing; run scripts/setup" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Our own X server on a free display, large enough for a 1080x2400 window; Xvfb writes
# the number it took.
Xvfb -displayfd 3 -screen 0 1200x2500x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || { echo "startup.sh: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
display=":$(head -n1 "$work/display")"

data=$work/data
before=()
if [ -n "${BEFORE:-}" ]; then
  before=(-n "before: app windowed (Xvfb)" "DISPLAY=$display '$BEFORE' --quit-after 0.02 --size 540x960 --data-dir '$data'")
fi
hyperfine --warmup 1 --runs "$runs" --style basic \
  --export-json "$work/startup.json" --export-markdown "$work/startup.md" \
  --prepare "rm -rf '$data' && mkdir -p '$data'" \
  -n "app headless" "'$app' --headless --seconds 0.02 --data-dir '$data'" \
  -n "app windowed (Xvfb)" "DISPLAY=$display '$app' --quit-after 0.02 --size 540x960 --data-dir '$data'" \
  "${before[@]}" \
  -n "bare SDL window (Xvfb)" "DISPLAY=$display '$bare'"
echo
cat "$work/startup.md"
echo
python3 - "$work/startup.json" <<'EOF'
import json, sys
runs = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
bare = runs["bare SDL window (Xvfb)"]["mean"]
for name in ("app headless", "app windowed (Xvfb)", "before: app windowed (Xvfb)"):
    if name not in runs:
        continue
    mean = runs[name]["mean"]
    print(f"{name}: {mean * 1e3:.1f} ms, bare SDL window {bare * 1e3:.1f} ms, ratio {mean / bare:.2f}")
EOF

# Peak resident size in KiB: the median of 5 runs of the command given.
peak() {
  local kib=()
  for _ in 1 2 3 4 5; do
    rm -rf "$data" && mkdir -p "$data"
    DISPLAY=$display /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1 || true
    kib+=("$(tail -n1 "$work/rss")")
  done
  printf '%s\n' "${kib[@]}" | sort -n | sed -n 3p
}
echo
[ -x /usr/bin/time ] || { echo "startup.sh: GNU time is missing; run scripts/setup"; exit 0; }
bare_kib=$(peak "$bare")
echo "| peak resident size | KiB | above the bare window |"
echo "|---|---|---|"
echo "| bare SDL window | $bare_kib | |"
for size in 540x960 1080x2400; do
  for exe in "$app" ${BEFORE:+"$BEFORE"}; do
    label="app windowed $size"
    [ "$exe" = "${BEFORE:-}" ] && label="before: $label"
    kib=$(peak "$exe" --quit-after 0.02 --size "$size" --data-dir "$data")
    echo "| $label | $kib | $(( (kib - bare_kib) / 1024 )) MiB |"
  done
done
