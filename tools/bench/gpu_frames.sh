#!/usr/bin/env bash
# Wall time of a drawn frame in the windowed game (Mesa's software rasteriser under Xvfb,
# which does the GPU's work on the CPU): the home screen with its map behind it, run through
# the automation driver for 10 and for 10 + N frames, the difference divided by N, so the
# start and the map's load cancel out. Each case runs with and without multisampling.
#
# usage: tools/bench/gpu_frames.sh [hideseek] [WxH] [N] [runs]
#        (default build/release/hideseek, 540x960, 60 frames, 2 runs; hyperfine medians)
# BEFORE=<older hideseek> adds an older build (run without --msaa) to the same runs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bin=$(realpath "${1:-$root/build/release/hideseek}")
size=${2:-540x960}
frames=${3:-60}
runs=${4:-2}
[ -x "$bin" ] || { echo "gpu_frames.sh: $bin is missing; build it: cmake --build build/release --target hideseek" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "gpu_frames.sh: hyperfine is missing; run scripts/setup" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 2200x2200x24" "$0" "$bin" "$size" "$frames" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One run: a fresh data folder, N frames of the home screen, quit.
cat >"$work/run.sh" <<'RUN'
#!/usr/bin/env bash
bin=$1; size=$2; n=$3; shift 3
data=$(mktemp -d)
printf '{"cmd":"advance","frames":%d}\n{"cmd":"quit"}\n' "$n" |
  "$bin" --automation --size "$size" --data-dir "$data" --seed 3 --ad-fill 0 "$@" >/dev/null 2>&1
rm -rf "$data"
RUN
chmod +x "$work/run.sh"

cases=("ours --msaa 4|$bin|--msaa 4" "ours --msaa 0|$bin|--msaa 0")
[ -n "${BEFORE:-}" ] && cases+=("before|$(realpath "$BEFORE")|")
commands=()
for c in "${cases[@]}"; do
  IFS='|' read -r _ exe flags <<<"$c"
  commands+=("$work/run.sh $exe $size 10 $flags" "$work/run.sh $exe $size $((10 + frames)) $flags")
done
hyperfine --runs "$runs" --export-json "$work/times.json" "${commands[@]}" >/dev/null
python3 - "$work/times.json" "$frames" "$size" "${cases[@]}" <<'EOF'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
frames, size, names = int(sys.argv[2]), sys.argv[3], [c.split("|")[0] for c in sys.argv[4:]]
print(f"| {size} | ms per drawn frame ({frames} frames, medians) |")
print("|---|---|")
for i, name in enumerate(names):
    short, long = results[2 * i]["median"], results[2 * i + 1]["median"]
    print(f"| {name} | {(long - short) / frames * 1000:.0f} |")
EOF
