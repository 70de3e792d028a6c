#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A small blue bird flapping its wings: six frames of 100 by 65 (times the
# artwork scale) shown for 10 hundredths of a second each, looping for
# ever, on a see-through ground. The main window's picture box shows only
# the top-left 72 by 56 of them, so the bird stays inside. It faces left, towards the writing grid.
#
# Usage: bird.sh OUTPUT.gif WORK_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

out=$1
work=$2/bird
mkdir -p "$work"
# The light panel behind the bird; soft edges are blended into it.
PANEL='#fffbef'

# Wing angle (degrees about the shoulder) and body lift for each frame.
frames=("-55 0" "-25 1" "5 2" "26 2" "5 1" "-25 0")

i=0
for f in "${frames[@]}"; do
  read -r angle lift <<<"$f"
  dy=$(px $((2 - lift * 2)))
  # Wing: a rounded feathered blade pointing back from the shoulder.
  convert -size "$(scaled 100x65)" xc:none -stroke '#0d47a1' -strokewidth "$(px 1.5)" -fill '#1e88e5' \
    -draw "$(scaled "path 'M 36,27 C 44,12 60,10 66,14 C 62,22 54,30 38,32 Z'")" \
    -stroke 'rgba(187,222,251,0.9)' -strokewidth "$(px 1.2)" -fill none \
    -draw "$(scaled "path 'M 44,24 C 50,19 56,17 61,16'")" \
    -draw "$(scaled "path 'M 42,28 C 49,25 54,23 59,21'")" \
    -distort SRT "$(scaled 37,29) 1 $angle" "$work/wing.png"
  convert -size "$(scaled 100x65)" xc:none \
    -stroke '#0d47a1' -strokewidth "$(px 1.5)" \
    -fill '#42a5f5' -draw "$(scaled "polygon 48,31 64,24 66,31 62,38 50,36")" \
    -draw "$(scaled "ellipse 36,31 17,12") 0,360" -draw "$(scaled "circle 21,22 21,11")" \
    -stroke none -fill '#e3f2fd' -draw "$(scaled "ellipse 33,36 11,6") 0,360" \
    -fill '#ffa000' -stroke '#c66900' -strokewidth "$(px 1)" -draw "$(scaled "polygon 11,20 3,24 11,27")" \
    -fill '#fafafa' -stroke '#0d47a1' -strokewidth "$(px 1)" -draw "$(scaled "circle 18,19 18,15")" \
    -fill '#212121' -stroke none -draw "$(scaled "circle 17,19 17,17")" \
    -fill '#fafafa' -draw "$(scaled "circle 16,18 16,17.3")" \
    -fill 'rgba(244,143,177,0.9)' -draw "$(scaled "ellipse 21,26 3,2") 0,360" \
    -fill '#ffa000' -stroke '#c66900' -strokewidth "$(px 1)" \
    -draw "$(scaled "line 32,43 30,48")" -draw "$(scaled "line 38,43 37,48")" \
    "$work/body.png"
  convert "$work/body.png" "$work/wing.png" -composite "$work/bird.png"
  convert -size "$(scaled 100x65)" xc:none "$work/bird.png" -geometry +0+$dy -composite +repage "$work/bird.png"
  # Hard edges for GIF transparency, blended into the panel colour.
  convert \( "$work/bird.png" -background "$PANEL" -alpha remove -alpha off \) \
    \( "$work/bird.png" -alpha extract -threshold 50% \) \
    -compose copy_opacity -composite +repage "$work/frame$i.png"
  i=$((i + 1))
done

# One shared palette of at most 127 colours plus the see-through entry:
# the frames are quantized side by side, then cut apart again.
convert "$work"/frame?.png +append +repage +dither -colors 127 "$work/strip.png"
convert "$work/strip.png" -crop "$(scaled 100x65)" +repage "$work/quantized%d.png"
convert -delay 10 -loop 0 -dispose Background "$work"/quantized?.png +map "$out"
