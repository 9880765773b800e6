#!/usr/bin/env bash
# Runs every benchmark and prints the figures as Markdown tables, each case of our code
# beside the same work done the plain way. About half a minute in all.
#
# usage: tools/bench/run.sh [build-dir] [repetitions]   (default build/release, 3; medians)
# Build first:  cmake --preset release && cmake --build build/release
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:-$here/../../build/release}
reps=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo
outs=()
for b in bench_prefs bench_physics bench_level bench_cull; do
  exe=$build/bench/$b
  if [ ! -x "$exe" ]; then
    echo "($b is not built: cmake --build $build --target $b)"
    continue
  fi
  "$exe" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/$b.json" --benchmark_out_format=json >"$work/$b.txt" 2>&1 ||
    { cat "$work/$b.txt" >&2; exit 1; }
  outs+=("$work/$b.json")
done
python3 "$here/ratios.py" "${outs[@]}"
echo
"$here/callgrind.sh" "$build"
echo
"$here/startup.sh" "$build"
