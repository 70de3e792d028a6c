#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The start-up sound: a gentle chime melody on the pentatonic scale, rising
# and settling on a chord that rings out. Written as a canonical 44-byte
# header WAV, PCM stereo 16-bit at 22,050 Hz, exactly 160,000 frames.
#
# Usage: startup-sound.sh OUTPUT.wav WORK_FOLDER
set -euo pipefail

out=$1
work=$2
rate=22050
frames=160000
mkdir -p "$work"

declare -A hz=([E5]=659.26 [G5]=783.99 [A5]=880.00 [C5]=523.25 [D5]=587.33
               [C6]=1046.50 [D6]=1174.66 [E6]=1318.51 [G4]=392.00)
# Beat number (0.3 s each) and note; the last three sound together.
melody=("0 C5" "1 E5" "2 G5" "3 A5" "4 G5" "5 E5" "6 G5" "7 C6"
        "8 A5" "9 C6" "10 D6" "11 E6" "12 D6" "13 C6" "14 A5"
        "16 C6" "16 G5" "16 E5" "16 C5")

notes=()
i=0
for event in "${melody[@]}"; do
  read -r beat note <<<"$event"
  f=${hz[$note]}
  start=$(awk -v b="$beat" 'BEGIN { printf "%.3f", b * 0.3 }')
  octave=$(awk -v f="$f" 'BEGIN { printf "%.2f", f * 2 }')
  ring=1.8
  # Alternate notes lean a little left and right.
  if (( i % 2 )); then pan="1v0.95 1v0.7"; else pan="1v0.7 1v0.95"; fi
  # A struck chime: the tone and its octave, dying away quickly.
  sox -R -D -n -r $rate -c 1 -b 16 -e signed "$work/note$i.wav" \
    synth $ring sine "$f" synth $ring sine mix "$octave" \
    fade l 0.004 $ring $ring remix $pan pad "$start"
  notes+=("$work/note$i.wav")
  i=$((i + 1))
done

sox -R -D -m "${notes[@]}" "$work/melody.wav"
# Soft room echo, then cut or pad to the exact length, fade out, and keep
# the peak at about -6 dBFS so that it is not loud.
sox -V1 -R -D "$work/melody.wav" -r $rate -c 2 -b 16 -e signed -t raw "$work/samples.raw" \
  reverb 35 50 70 pad 0 2 trim 0 ${frames}s fade t 0 ${frames}s 1.5 norm -6

bytes=$((frames * 4))
if [ "$(stat -c %s "$work/samples.raw")" -ne "$bytes" ]; then
  echo "startup-sound: expected $bytes bytes of samples" >&2
  exit 1
fi

# Little-endian fields of the canonical header.
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }
{
  printf 'RIFF'; printf "$(le32 $((bytes + 36)))"; printf 'WAVE'
  printf 'fmt '; printf "$(le32 16)"; printf "$(le16 1)"; printf "$(le16 2)"
  printf "$(le32 $rate)"; printf "$(le32 $((rate * 4)))"; printf "$(le16 4)"; printf "$(le16 16)"
  printf 'data'; printf "$(le32 $bytes)"
  cat "$work/samples.raw"
} >"$out"
