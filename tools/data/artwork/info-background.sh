#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The information window's picture: a cream card in a frame of leaves and
# fruit, with a close sign at the bottom centre. The window (577 by 367)
# stretches the 750 by 562 picture unevenly, so everything is drawn at the
# window's own shape (750 by 477, 1.3 times the window) and then stretched
# to 750 by 562; on screen it comes out undistorted. The numbers below are
# drawing units, turned into pixels of the artwork scale as they are drawn. Most of the card lies
# under the window's tab control; the frame and the sign show around it.
#
# Usage: info-background.sh OUTPUT.jpg WORK_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

out=$1
work=$2/info
mkdir -p "$work"
canvas=$work/canvas.png
W=750
H=477
S=1.3  # drawing units per window pixel, both ways
rect() { picture_rect "$@" "$S" "$S"; }

convert -size "$(scaled ${W}x${H})" gradient:'#a5d6a7-#66bb6a' "$canvas"
convert "$canvas" -fill '#fff8e1' -stroke '#e6c98f' -strokewidth "$(px 3)" \
  -draw "$(scaled "roundrectangle 16,14 $((W - 17)),$((H - 15)) 26,26")" "$canvas"

# --- Leaves all round the edge ---------------------------------------------
leaf() {
  # leaf X Y LENGTH ANGLE COLOUR
  local x=$1 y=$2 len=$3 angle=$4 colour=$5
  local w=$((len + 4)) h=$((len / 2 + 4))
  convert -size "$(scaled ${w}x${h})" xc:none -fill "$colour" -stroke '#2e7d32' -strokewidth "$(px 1.2)" \
    -draw "$(scaled "path 'M 2,$((h / 2)) Q $((w / 2)),-$((h / 3)) $((w - 2)),$((h / 2)) Q $((w / 2)),$((h + h / 3)) 2,$((h / 2)) Z'")" \
    -stroke 'rgba(46,125,50,0.7)' -strokewidth "$(px 1)" -draw "$(scaled "line 4,$((h / 2)) $((w - 6)),$((h / 2))")" \
    -background none -rotate "$angle" "$work/leaf.png"
  paste_centred "$canvas" "$work/leaf.png" "$(px "$x")" "$(px "$y")"
}
greens=('#66bb6a' '#81c784' '#4caf50' '#9ccc65' '#7cb342')
n=0
# Along the top and bottom edges.
for x in $(seq 10 38 740); do
  leaf "$x" $((8 + (n * 7) % 9)) $((34 + (n * 13) % 14)) $(((n * 47) % 360)) "${greens[$((n % 5))]}"
  n=$((n + 1))
  leaf $((x + 17)) $((H - 8 - (n * 5) % 9)) $((34 + (n * 11) % 14)) $(((n * 53) % 360)) "${greens[$((n % 5))]}"
  n=$((n + 1))
done
# Along the left and right edges.
for y in $(seq 30 36 450); do
  leaf $((8 + (n * 5) % 8)) "$y" $((32 + (n * 7) % 14)) $(((n * 61) % 360)) "${greens[$((n % 5))]}"
  n=$((n + 1))
  leaf $((W - 9 - (n * 3) % 8)) $((y + 15)) $((32 + (n * 5) % 14)) $(((n * 37) % 360)) "${greens[$((n % 5))]}"
  n=$((n + 1))
done

# --- Fruit at the corners and along the bottom -----------------------------
apple() {
  convert "$canvas" -stroke '#8e1b1b' -strokewidth "$(px 1.5)" -fill '#e53935' \
    -draw "$(scaled "circle $(($1 - 5)),$2 $(($1 - 5)),$(($2 + 13))")" \
    -draw "$(scaled "circle $(($1 + 5)),$2 $(($1 + 5)),$(($2 + 13))")" \
    -stroke none -draw "$(scaled "ellipse $1,$2 13,11") 0,360" \
    -fill 'rgba(255,255,255,0.5)' -draw "$(scaled "ellipse $(($1 - 7)),$(($2 - 5)) 3,5") 0,360" \
    -stroke '#5d4037' -strokewidth "$(px 2)" -draw "$(scaled "line $1,$(($2 - 11)) $(($1 + 2)),$(($2 - 18))")" \
    -stroke '#2e7d32' -strokewidth "$(px 1)" -fill '#66bb6a' \
    -draw "$(scaled "ellipse $(($1 + 8)),$(($2 - 16)) 7,3") 0,360" \
    "$canvas"
}
orange() {
  convert "$canvas" -stroke '#e65100' -strokewidth "$(px 1.5)" -fill '#fb8c00' \
    -draw "$(scaled "circle $1,$2 $1,$(($2 + 15))")" \
    -stroke none -fill 'rgba(255,255,255,0.45)' -draw "$(scaled "ellipse $(($1 - 6)),$(($2 - 6)) 4,3") 0,360" \
    -fill '#5d4037' -draw "$(scaled "circle $(($1 + 1)),$(($2 - 13)) $(($1 + 1)),$(($2 - 11))")" \
    -stroke '#2e7d32' -strokewidth "$(px 1)" -fill '#43a047' \
    -draw "$(scaled "ellipse $(($1 + 8)),$(($2 - 15)) 8,3") 0,360" \
    "$canvas"
}
cherries() {
  convert "$canvas" -fill none -stroke '#558b2f' -strokewidth "$(px 2)" \
    -draw "$(scaled "path 'M $(($1 - 8)),$2 Q $(($1 - 4)),$(($2 - 18)) $(($1 + 4)),$(($2 - 24))'")" \
    -draw "$(scaled "path 'M $(($1 + 9)),$(($2 + 2)) Q $(($1 + 8)),$(($2 - 14)) $(($1 + 4)),$(($2 - 24))'")" \
    -stroke '#7f0000' -strokewidth "$(px 1.2)" -fill '#c62828' \
    -draw "$(scaled "circle $(($1 - 8)),$2 $(($1 - 8)),$(($2 + 8))")" \
    -draw "$(scaled "circle $(($1 + 9)),$(($2 + 2)) $(($1 + 9)),$(($2 + 10))")" \
    -stroke none -fill 'rgba(255,255,255,0.55)' \
    -draw "$(scaled "circle $(($1 - 11)),$(($2 - 3)) $(($1 - 11)),$(($2 - 1))")" \
    -draw "$(scaled "circle $(($1 + 6)),$(($2 - 1)) $(($1 + 6)),$(($2 + 1))")" \
    "$canvas"
}
grapes() {
  local draws="" dx dy
  for dxy in "-10 -8" "0 -8" "10 -8" "-5 0" "5 0" "-10 8" "0 8" "10 8" "-5 16" "5 16" "0 24"; do
    read -r dx dy <<<"$dxy"
    [ "$dx" = "-10" ] && [ "$dy" = 8 ] && continue
    draws+=" -draw '$(scaled "circle $(($1 + dx)),$(($2 + dy)) $(($1 + dx)),$(($2 + dy + 6))")'"
  done
  eval convert "\$canvas" -stroke "'#4a148c'" -strokewidth "$(px 1)" -fill "'#8e24aa'" $draws \
    -stroke "'#2e7d32'" -fill "'#7cb342'" -draw "'$(scaled "ellipse $(($1 + 4)),$(($2 - 18)) 10,5") 0,360'" \
    -stroke "'#5d4037'" -strokewidth "$(px 2)" \
    -draw "'$(scaled "line $1,$(($2 - 14)) $(($1 - 2)),$(($2 - 24))")'" "\$canvas"
}
apple 34 34
orange 716 36
grapes 30 418
cherries 720 440
apple 130 452
orange 250 455
cherries 560 455
apple 660 452
grapes 372 12
apple 30 230
orange 722 240

# --- Close sign under the close label --------------------------------------
# Only the part below the tab control (window y 320 on) can be seen.
read -r x0 y0 x1 y1 < <(rect 261 312 88 48)
read -r _ tab_bottom _ _ < <(rect 0 320 0 0)
sign_h=$((y1 - tab_bottom - 6))
sign_board "$work/close.png" "$(px $((x1 - x0 + 6)))" "$(px "$sign_h")" '#e53935' '#8e1b1b' '关闭' "$(px 28)"
paste_centred "$canvas" "$work/close.png" "$(px $(((x0 + x1) / 2 + 1)))" "$(px $(((tab_bottom + y1) / 2 + 1)))"

convert "$canvas" -resize "$(scaled 750x562)!" -strip -quality 88 -interlace None "$out"
