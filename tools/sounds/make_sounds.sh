#!/usr/bin/env bash
# Makes the game's sound effects and music (mono, 22050 Hz, 16-bit WAV) with sox and
# espeak-ng, then checks each one is neither silent nor clipped. Output is committed:
#   tools/sounds/make_sounds.sh [content-dir]     (default: the repo's content/)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
content=${1:-"$here/../../content"}
effects="$content/Sounds/Effects"
musics="$content/Sounds/Musics"
mkdir -p "$effects" "$musics"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Repeatable noise and dither, so running the script again gives the same files.
sox() { command sox -R "$@"; }
fmt=(-r 22050 -c 1 -b 16)
# Every sound ends as: mono 22050 Hz, peak at -1 dBFS, a 5 ms fade-in against clicks.
finish() {  # finish <in> <out> [extra effects...]
  local in=$1 out=$2; shift 2
  sox -q "$in" "${fmt[@]}" "$out" "$@" gain -n -1
}
synth() {  # synth <out> <sox synth arguments...>
  local out=$1; shift
  sox -q -n "${fmt[@]}" "$out" synth "$@"
}
say() {  # say <out> <voice> <pitch 0-99> <speed wpm> <text>
  espeak-ng -v "$2" -p "$3" -s "$4" -w "$work/say.wav" "$5"
  sox -q "$work/say.wav" "$work/trim.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
  finish "$work/trim.wav" "$1" fade t 0.005 -0 0.03
}

# --- Effects ---------------------------------------------------------------------------
# A bubble pop: a falling sine that dies in 80 ms.
synth "$work/pop.wav" 0.09 sine 1100-250
finish "$work/pop.wav" "$effects/Pop.wav" fade t 0.002 -0 0.08

# A creaking door: a slow rasping tone that wavers and bends upwards.
synth "$work/door.wav" 0.9 sawtooth 95-150 tremolo 22 80
finish "$work/door.wav" "$effects/Door.wav" bandpass 700 1.5q overdrive 6 fade t 0.05 -0 0.2

# Feet on wooden steps: two muffled knocks.
synth "$work/knock.wav" 0.11 brownnoise
sox -q "$work/knock.wav" "$work/knock2.wav" lowpass 500 fade t 0.003 -0 0.09
sox -q "$work/knock2.wav" -p pad 0 0.14 | sox -q - "$work/knock2.wav" "$work/stairs.wav"
finish "$work/stairs.wav" "$effects/Stairs.wav"

# A shot: a burst of noise with a low thump, gone in a quarter second.
synth "$work/shot.wav" 0.28 whitenoise synth 0.28 sine mix 70-40
finish "$work/shot.wav" "$effects/shot.wav" lowpass 2500 fade t 0.001 -0 0.26

# Dismantling: three quick metallic screw clicks.
synth "$work/click.wav" 0.04 square 2400 synth 0.04 sine amod 3100
sox -q "$work/click.wav" "$work/click2.wav" fade t 0.001 -0 0.035 pad 0 0.08
sox -q "$work/click2.wav" "$work/click2.wav" "$work/click2.wav" "$work/dismantle.wav"
finish "$work/dismantle.wav" "$effects/dismantle.wav" highpass 600

# One footstep on soft ground.
synth "$work/step.wav" 0.1 brownnoise
finish "$work/step.wav" "$effects/Footstep.wav" lowpass 900 fade t 0.004 -0 0.085

# Tick-tock for the three seconds the seeker keeps his eyes closed.
synth "$work/tick.wav" 0.03 sine 1900
synth "$work/tock.wav" 0.03 sine 1250
sox -q "$work/tick.wav" "$work/tick2.wav" fade t 0.001 -0 0.025 pad 0 0.47
sox -q "$work/tock.wav" "$work/tock2.wav" fade t 0.001 -0 0.025 pad 0 0.47
sox -q "$work/tick2.wav" "$work/tock2.wav" "$work/tick2.wav" "$work/tock2.wav" "$work/tick2.wav" "$work/tock2.wav" \
  "$work/tiktok.wav"
finish "$work/tiktok.wav" "$effects/Tiktok.wav"

# A win jingle: a plucked rising arpeggio ending on a held chord. The map plays it when the
# last kid is gone and opens the win card one second later, so the four notes take that
# second and the chord rings out over the card and its confetti.
notes=()
for n in C5 E5 G5 C6; do
  synth "$work/n_$n.wav" 0.25 pluck "$n"
  notes+=("$work/n_$n.wav")
done
synth "$work/chord.wav" 1.4 pluck C6 pluck E5 pluck G5 pluck C5
sox -q "${notes[@]}" "$work/chord.wav" "$work/win.wav"
finish "$work/win.wav" "$effects/Win.wav" fade t 0 -0 0.5

# A dog's playful bark: two short yaps, rough and falling.
synth "$work/yap.wav" 0.13 sawtooth 620-380 synth 0.13 sine amod 45
sox -q "$work/yap.wav" "$work/yap2.wav" bandpass 900 1q overdrive 10 fade t 0.005 -0 0.06 pad 0 0.09
sox -q "$work/yap2.wav" "$work/yap2.wav" "$work/bark.wav"
finish "$work/bark.wav" "$effects/WolfCuteAttack1.wav"

# Too far: two soft falling notes, a gentle "uh-uh" for a kid tapped beyond reach.
synth "$work/far_hi.wav" 0.12 sine 660
synth "$work/far_lo.wav" 0.18 sine 494
sox -q "$work/far_hi.wav" "$work/far_hi2.wav" fade t 0.02 -0 0.09 pad 0 0.05
sox -q "$work/far_lo.wav" "$work/far_lo2.wav" fade t 0.02 -0 0.15
sox -q "$work/far_hi2.wav" "$work/far_lo2.wav" "$work/toofar.wav"
finish "$work/toofar.wav" "$effects/tooFar.wav" lowpass 1500

# --- Voices ----------------------------------------------------------------------------
say "$effects/taunt.wav" en+f4 90 170 "Na na na! You can't find me!"
say "$effects/gotchaMan1.wav" en+m3 75 165 "Oh no!"
say "$effects/gotchaMan2.wav" en+m3 75 165 "You got me!"
say "$effects/gotchaMan3.wav" en+m3 75 160 "Aw, you found me!"
say "$effects/gotchaWoman1.wav" en+f3 90 165 "Oh no!"
say "$effects/gotchaWoman2.wav" en+f3 90 165 "You found me!"
say "$effects/gotchaWoman3.wav" en+f3 90 160 "No way!"

# --- Music -----------------------------------------------------------------------------
# "Theme": eight bars of a light plucked tune over a bass, 4.8 s that loop without a seam
# (every note dies out inside its own beat).
beat=0.3
melody=(E5 G5 A5 G5 E5 D5 C5 D5 E5 G5 A5 C6 A5 G5 E5 D5)
bass=(C3 C3 A2 A2 F2 F2 G2 G2 C3 C3 A2 A2 F2 F2 G2 G2)
parts=()
for i in "${!melody[@]}"; do
  synth "$work/m_$i.wav" "$beat" pluck "${melody[$i]}" pluck "${bass[$i]}"
  sox -q "$work/m_$i.wav" "$work/mf_$i.wav" fade t 0 "$beat" 0.05
  parts+=("$work/mf_$i.wav")
done
sox -q "${parts[@]}" "$work/theme.wav"
sox -q "$work/theme.wav" "${fmt[@]}" "$musics/Theme.wav" gain -n -3

# --- Listen check ----------------------------------------------------------------------
status=0
total=0
for f in "$effects"/*.wav "$musics"/*.wav; do
  stats=$(sox "$f" -n stats 2>&1)
  peak=$(awk '/^Pk lev dB/ {print $4}' <<<"$stats")
  rms=$(awk '/^RMS lev dB/ {print $4}' <<<"$stats")
  len=$(soxi -D "$f")
  size=$(stat -c %s "$f")
  total=$((total + size))
  verdict=ok
  if awk -v r="$rms" 'BEGIN { exit !(r < -40) }'; then verdict="too quiet"; status=1; fi
  if awk -v p="$peak" 'BEGIN { exit !(p > -0.5) }'; then verdict="clipped"; status=1; fi
  printf '%-20s %5.2f s  peak %6s dB  rms %6s dB  %6d bytes  %s\n' "$(basename "$f")" "$len" "$peak" "$rms" "$size" "$verdict"
done
printf 'total %d bytes\n' "$total"
if [ "$total" -gt 1500000 ]; then echo "sounds take more than 1.5 MB" >&2; status=1; fi
exit $status
