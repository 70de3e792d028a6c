#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window's scene, 877 by 658 (times the artwork scale), which the
# window stretches to its 800 by 600 client area. Every sign, the writing
# grid, the pinyin lines and the plank are painted under the window
# rectangle of the label that lies over them, mapped onto the picture by
# picture_rect.
#
# Usage: main-background.sh OUTPUT.jpg WORK_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

out=$1
work=$2/main
mkdir -p "$work"
W=$(px 877)
H=$(px 658)
SX=$(awk "BEGIN { print $W / 800 }")
SY=$(awk "BEGIN { print $H / 600 }")
rect() { picture_rect "$@" "$SX" "$SY"; }
canvas=$work/canvas.png

# --- Sky, sun, clouds, hills and grass -------------------------------------
convert -size "${W}x$(px 420)" gradient:'#74c4f0-#e4f5ff' \
  -size "${W}x$(px 238)" gradient:'#a6dc7a-#6cbf4f' -append "$canvas"

# Distant hills and the meadow's rolling edge.
convert -size ${W}x${H} xc:none \
  -fill '#bfe6a4' -draw "$(scaled "ellipse 120,470 330,120") 0,360" \
  -fill '#b4e09a' -draw "$(scaled "ellipse 700,455 300,110") 0,360" \
  -fill '#9fd67f' -draw "$(scaled "ellipse 420,520 520,120") 0,360" \
  -fill '#8ccd6c' -draw "rectangle 0,$(px 470) $W,$H" \
  -blur "0x$(px 1.2)" "$work/hills.png"
paste_at "$canvas" "$work/hills.png" 0 0

# Sun with a soft glow, top left.
convert -size "$(scaled 220x220)" xc:none \
  -fill 'rgba(255,240,150,0.55)' -draw "$(scaled "circle 110,110 110,32")" -blur "0x$(px 14)" \
  -fill '#ffd54a' -stroke '#ffb300' -strokewidth "$(px 3)" -draw "$(scaled "circle 110,110 110,62")" \
  -fill 'rgba(255,255,255,0.35)' -stroke none -draw "$(scaled "ellipse 95,93 22,14") 0,360" \
  "$work/sun.png"
paste_at "$canvas" "$work/sun.png" "$(px -40)" "$(px -45)"

# Clouds: clusters of white puffs with a soft underside.
cloud() {
  local file=$1 w=$2 h=$3
  convert -size ${w}x${h} xc:none -fill 'rgba(255,255,255,0.95)' \
    -draw "ellipse $((w * 30 / 100)),$((h * 62 / 100)) $((w * 24 / 100)),$((h * 30 / 100)) 0,360" \
    -draw "ellipse $((w * 52 / 100)),$((h * 45 / 100)) $((w * 26 / 100)),$((h * 38 / 100)) 0,360" \
    -draw "ellipse $((w * 72 / 100)),$((h * 62 / 100)) $((w * 22 / 100)),$((h * 28 / 100)) 0,360" \
    -draw "roundrectangle $((w * 12 / 100)),$((h * 55 / 100)) $((w * 90 / 100)),$((h * 88 / 100)) $((h / 5)),$((h / 5))" \
    -blur "0x$(px 1.5)" "$file"
}
cloud "$work/cloud1.png" "$(px 150)" "$(px 62)"
cloud "$work/cloud2.png" "$(px 120)" "$(px 50)"
cloud "$work/cloud3.png" "$(px 170)" "$(px 66)"
paste_at "$canvas" "$work/cloud1.png" "$(px 170)" "$(px 10)"
paste_at "$canvas" "$work/cloud2.png" "$(px 590)" "$(px 60)"
paste_at "$canvas" "$work/cloud3.png" "$(px 690)" "$(px 6)"

# --- Title, top left -------------------------------------------------------
text_png "$work/title.png" "$CJK_BOLD" "$(px 44)" '#ff7043' white "$(px 4)" '快乐识字'
shadow_of "$work/title.png" "$work/title-shadow.png" 0.35 "$(px 2)" "$(px 2)" "$(px 3)"
convert "$work/title-shadow.png" "$work/title.png" -composite "$work/title.png"
paste_centred "$canvas" "$work/title.png" "$(px 185)" "$(px 150)"

# --- Help and exit signs, hanging from the top edge on ropes ---------------
# The corners come from rect, in pixels; the caption size in drawing units.
hang_sign() {
  local x0=$1 y0=$2 x1=$3 y1=$4 colour=$5 dark=$6 caption=$7 size=$8
  local w=$((x1 - x0 + $(px 12))) h=$((y1 - y0 + $(px 10)))
  local cx=$(((x0 + x1) / 2)) cy=$(((y0 + y1) / 2))
  sign_board "$work/sign.png" $w $h "$colour" "$dark" "$caption" "$(px "$size")"
  convert "$canvas" -stroke '#8d6e63' -strokewidth "$(px 2)" \
    -draw "line $((cx - w / 3)),0 $((cx - w / 3)),$((cy - h / 2 + $(px 4)))" \
    -draw "line $((cx + w / 3)),0 $((cx + w / 3)),$((cy - h / 2 + $(px 4)))" "$canvas"
  paste_centred "$canvas" "$work/sign.png" $((cx + $(px 1))) $((cy + $(px 1)))
}
read -r x0 y0 x1 y1 < <(rect 289 42 72 32)
hang_sign $x0 $y0 $x1 $y1 '#43a047' '#1b5e20' '帮助' 26
read -r x0 y0 x1 y1 < <(rect 440 41 64 31)
hang_sign $x0 $y0 $x1 $y1 '#e53935' '#8e1b1b' '退出' 26

# --- The light panel that holds the grid, the pinyin and the words ---------
# It spans the example words (window x 15..542, y 303..392) so that their
# red, blue, grey and dark red text stands on a calm light ground.
read -r px0 py0 _ _ < <(rect 8 190 0 0)
read -r px1 py1 _ _ < <(rect 556 398 0 0)
convert -size ${W}x${H} xc:none \
  -fill '#fffbef' -stroke '#f0c987' -strokewidth "$(px 4)" \
  -draw "roundrectangle $px0,$py0 $px1,$py1 $(scaled 26,26)" \
  -fill none -stroke 'rgba(255,214,150,0.6)' -strokewidth "$(px 2)" \
  -draw "roundrectangle $((px0 + $(px 8))),$((py0 + $(px 8))) $((px1 - $(px 8))),$((py1 - $(px 8))) $(scaled 20,20)" \
  "$work/panel.png"
shadow_of "$work/panel.png" "$work/panel-shadow.png" 0.25 "$(px 4)" "$(px 3)" "$(px 4)"
convert "$canvas" "$work/panel-shadow.png" -composite "$work/panel.png" -composite "$canvas"

# --- Writing grid (tian zi ge) under the display label ---------------------
read -r x0 y0 x1 y1 < <(rect 170 200 127 112)
cx=$(((x0 + x1) / 2))
cy=$(((y0 + y1) / 2))
half=$((y1 - y0 < x1 - x0 ? (y1 - y0) / 2 - $(px 3) : (x1 - x0) / 2 - $(px 3)))
gx0=$((cx - half)) gy0=$((cy - half)) gx1=$((cx + half)) gy1=$((cy + half))
convert -size ${W}x${H} xc:none \
  -fill white -stroke '#e53935' -strokewidth "$(px 3)" -draw "rectangle $gx0,$gy0 $gx1,$gy1" \
  -stroke '#f28b8b' -strokewidth "$(px 1.5)" -fill none \
  -draw "stroke-dasharray $(scaled "6 5") line $gx0,$cy $gx1,$cy" \
  -draw "stroke-dasharray $(scaled "6 5") line $cx,$gy0 $cx,$gy1" \
  -stroke '#f8c4c4' -strokewidth "$(px 1)" \
  -draw "stroke-dasharray $(scaled "3 5") line $gx0,$gy0 $gx1,$gy1" \
  -draw "stroke-dasharray $(scaled "3 5") line $gx1,$gy0 $gx0,$gy1" \
  "$work/grid.png"
shadow_of "$work/grid.png" "$work/grid-shadow.png" 0.3 "$(px 3)" "$(px 3)" "$(px 3)"
convert "$canvas" "$work/grid-shadow.png" -composite "$work/grid.png" -composite "$canvas"

# --- Four-line pinyin ruling under the pinyin label ------------------------
read -r x0 y0 x1 y1 < <(rect 326 261 96 40)
cy=$(((y0 + y1) / 2))
step=$(px 10)
lx0=$((x0 - $(px 4))) lx1=$((x1 + $(px 4)))
convert "$canvas" -fill white -stroke none \
  -draw "roundrectangle $lx0,$((cy - 2 * step)) $lx1,$((cy + 2 * step)) $(scaled 4,4)" \
  -strokewidth "$(px 1.5)" -fill none \
  -stroke '#7ab2e0' -draw "line $lx0,$((cy - 3 * step / 2)) $lx1,$((cy - 3 * step / 2))" \
  -stroke '#7ab2e0' -draw "line $lx0,$((cy - step / 2)) $lx1,$((cy - step / 2))" \
  -stroke '#ef7d7d' -draw "line $lx0,$((cy + step / 2)) $lx1,$((cy + step / 2))" \
  -stroke '#7ab2e0' -draw "line $lx0,$((cy + 3 * step / 2)) $lx1,$((cy + 3 * step / 2))" \
  "$canvas"

# --- Wooden plank under the five character labels --------------------------
read -r x0 y0 _ _ < <(rect 44 400 0 0)
read -r x1 y1 _ _ < <(rect 363 460 0 0)
pw=$((x1 - x0)) ph=$((y1 - y0))
grain=""
for i in 0 1 2 3 4 5 6; do
  y=$(($(px 8) + i * (ph - $(px 16)) / 6))
  a=$(px $(((i * 37) % 11 - 5)))
  grain+=" -draw \"path 'M $(px 6),$y C $((pw / 4)),$((y + a)) $((pw / 2)),$((y - a)) $((pw * 3 / 4)),$((y + a / 2)) S $((pw - $(px 20))),$((y - a)) $((pw - $(px 6))),$y'\""
done
eval convert -size ${pw}x${ph} xc:none \
  -fill "'#a66a35'" -stroke "'#6d4120'" -strokewidth "$(px 3)" \
  -draw "'roundrectangle $(scaled 1,1) $((pw - $(px 2))),$((ph - $(px 2))) $(scaled 10,10)'" \
  -fill none -stroke "'rgba(109,65,32,0.35)'" -strokewidth "$(px 1.5)" $grain \
  -stroke "'rgba(255,220,170,0.35)'" -strokewidth "$(px 3)" \
  -draw "'line $(scaled 12,5) $((pw - $(px 12))),$(px 5)'" \
  -fill "'#5d3a1a'" -stroke none \
  -draw "'circle $(px 14),$((ph / 2)) $(px 14),$((ph / 2 + $(px 3)))'" \
  -draw "'circle $((pw - $(px 15))),$((ph / 2)) $((pw - $(px 15))),$((ph / 2 + $(px 3)))'" \
  "$work/plank.png"
shadow_of "$work/plank.png" "$work/plank-shadow.png" 0.4 "$(px 3)" "$(px 3)" "$(px 4)"
convert "$canvas" "$work/plank-shadow.png" -geometry +$x0+$y0 -composite \
  "$work/plank.png" -geometry +$x0+$y0 -composite "$canvas"

# --- Next-page and previous-page signs, hanging from the plank -------------
plank_sign() {
  local x0=$1 y0=$2 x1=$3 y1=$4 colour=$5 dark=$6 caption=$7 size=$8
  local w=$((x1 - x0 + $(px 12))) h
  h=$(px 44)
  local cx=$(((x0 + x1) / 2)) cy=$(((y0 + y1) / 2))
  sign_board "$work/sign.png" $w $h "$colour" "$dark" "$caption" "$(px "$size")"
  convert "$canvas" -stroke '#6d4120' -strokewidth "$(px 2)" \
    -draw "line $((cx - w / 3)),$py_plank $((cx - w / 3)),$((cy - h / 2 + $(px 4)))" \
    -draw "line $((cx + w / 3)),$py_plank $((cx + w / 3)),$((cy - h / 2 + $(px 4)))" "$canvas"
  paste_centred "$canvas" "$work/sign.png" $((cx + $(px 1))) $((cy + $(px 1)))
}
py_plank=$((y1 - $(px 4)))
read -r x0 y0 x1 y1 < <(rect 136 481 72 32)
plank_sign $x0 $y0 $x1 $y1 '#1e88e5' '#0d3c7a' '下一页' 22
read -r x0 y0 x1 y1 < <(rect 252 472 68 48)
plank_sign $x0 $y0 $x1 $y1 '#fb8c00' '#8a4500' '上一页' 22

# --- Flowers in the grass, clear of the buttons and signs ------------------
flower() {
  local x=$1 y=$2 colour=$3
  convert "$canvas" -stroke '#4e9a3a' -strokewidth "$(px 2)" \
    -draw "$(scaled "line $x,$((y + 4)) $x,$((y + 18))")" \
    -stroke none -fill "$colour" \
    -draw "$(scaled "circle $((x - 5)),$y $((x - 1)),$y")" \
    -draw "$(scaled "circle $((x + 5)),$y $((x + 9)),$y")" \
    -draw "$(scaled "circle $x,$((y - 5)) $x,$((y - 1))")" \
    -draw "$(scaled "circle $x,$((y + 5)) $x,$((y + 9))")" \
    -fill '#ffeb3b' -draw "$(scaled "circle $x,$y $x,$((y + 3))")" "$canvas"
}
flower 40 600 '#ff80ab'
flower 90 632 '#ffffff'
flower 420 610 '#ce93d8'
flower 465 640 '#ff8a80'
flower 800 615 '#ffffff'
flower 845 640 '#ff80ab'
flower 30 540 '#ffd180'
flower 440 545 '#80d8ff'

bash "$here/find-sign.sh" "$work/find-sign.png" "$work" && paste_at "$canvas" "$work/find-sign.png" 0 0

# --- An apple tree on the right, below the push buttons -------------------
convert -size "$(scaled 220x340)" xc:none \
  -fill '#8d5a32' -stroke '#5d3a1a' -strokewidth "$(px 2)" \
  -draw "$(scaled "polygon 96,335 128,335 120,200 126,150 114,150 108,190 100,160 92,162 102,205")" \
  -stroke none -fill '#3f9b46' \
  -draw "$(scaled "circle 110,112 110,40")" -draw "$(scaled "circle 58,145 58,92")" \
  -draw "$(scaled "circle 162,140 162,88")" -draw "$(scaled "circle 80,185 80,140")" \
  -draw "$(scaled "circle 140,185 140,140")" -draw "$(scaled "circle 110,160 110,100")" \
  -fill '#5cb85c' \
  -draw "$(scaled "circle 104,104 104,48")" -draw "$(scaled "circle 56,138 56,98")" \
  -draw "$(scaled "circle 156,132 156,96")" -draw "$(scaled "circle 84,172 84,138")" \
  -draw "$(scaled "circle 134,172 134,140")" \
  -fill '#7fcf73' \
  -draw "$(scaled "circle 92,90 92,62")" -draw "$(scaled "circle 48,128 48,108")" \
  -draw "$(scaled "circle 140,112 140,92")" \
  -blur "0x$(px 0.8)" "$work/canopy.png"
apples=""
for xy in "70,130" "128,106" "150,160" "100,150" "50,168" "118,190" "80,96"; do
  x=${xy%,*} y=${xy#*,}
  apples+=" -fill '#e53935' -draw '$(scaled "circle $x,$y $x,$((y + 8))")'"
  apples+=" -fill 'rgba(255,255,255,0.7)' -draw '$(scaled "circle $((x - 3)),$((y - 3)) $((x - 3)),$((y - 1))")'"
  apples+=" -stroke '#5d3a1a' -strokewidth $(px 1.5) -draw '$(scaled "line $x,$((y - 7)) $((x + 2)),$((y - 11))")' -stroke none"
done
eval convert "$work/canopy.png" $apples "$work/tree.png"
shadow_of "$work/tree.png" "$work/tree-shadow.png" 0.25 "$(px 3)" "$(px 3)" "$(px 3)"
convert "$canvas" "$work/tree-shadow.png" -geometry "$(scaled +700+250)" -composite \
  "$work/tree.png" -geometry "$(scaled +700+250)" -composite "$canvas"

# --- A pencil in the panel's empty corner, left of the writing grid --------
convert -size "$(scaled 200x40)" xc:none -stroke '#5d4037' -strokewidth "$(px 1.5)" \
  -fill '#f48fb1' -draw "$(scaled "roundrectangle 2,8 26,32 6,6")" \
  -fill '#b0bec5' -draw "$(scaled "rectangle 24,8 38,32")" \
  -fill '#ffca28' -draw "$(scaled "rectangle 38,8 150,32")" \
  -stroke none -fill '#ffe082' -draw "$(scaled "rectangle 40,10 148,16")" \
  -fill '#ffb300' -draw "$(scaled "rectangle 40,25 148,30")" \
  -stroke '#5d4037' -strokewidth "$(px 1.5)" -fill '#f3d4a4' -draw "$(scaled "polygon 150,8 186,20 150,32")" \
  -stroke none -fill '#424242' -draw "$(scaled "polygon 176,16.5 188,20 176,23.5")" \
  -background none -rotate -32 "$work/pencil.png"
shadow_of "$work/pencil.png" "$work/pencil-shadow.png" 0.3 "$(px 2)" "$(px 3)" "$(px 4)"
convert "$canvas" "$work/pencil-shadow.png" -geometry "$(scaled +28+206)" -composite \
  "$work/pencil.png" -geometry "$(scaled +28+206)" -composite "$canvas"
# Little stars scattered on the panel's corner.
star() {
  local x=$1 y=$2 r=$3 colour=$4
  local pts
  pts=$(awk -v x="$(px "$x")" -v y="$(px "$y")" -v r="$(px "$r")" 'BEGIN {
    for (i = 0; i < 10; i++) { a = -1.5708 + i * 3.14159 / 5; q = (i % 2) ? r * 0.45 : r
      printf "%.1f,%.1f ", x + q * cos(a), y + q * sin(a) } }')
  convert "$canvas" -fill "$colour" -stroke 'rgba(0,0,0,0.15)' -strokewidth "$(px 1)" -draw "polygon $pts" "$canvas"
}
star 40 240 9 '#ffca28'
star 118 236 7 '#ff8a65'
star 112 318 6 '#4fc3f7'
star 178 318 8 '#ba68c8'

convert "$canvas" -strip -sampling-factor 2x2 -quality 88 -interlace Plane "$out"
