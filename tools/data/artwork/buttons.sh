#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window's button pictures: the round play and stop buttons in
# their normal (green symbol) and hot (red symbol) looks, as GIFs whose
# see-through colour is white, and the faces of the two push buttons.
#
# Usage: buttons.sh OUTPUT_FOLDER WORK_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

out=$1
work=$2/buttons
mkdir -p "$work"
# The grass behind the round buttons; their soft rims are blended into it.
GRASS='#8acb69'

# A glossy round button of 100 by 100 with SYMBOL ("play" or "stop") in
# COLOUR with outline DARK.
round_button() {
  local file=$1 symbol=$2 colour=$3 dark=$4 light=$5
  local shape size
  if [ "$symbol" = play ]; then
    shape=$(scaled "polygon 38,28 38,68 72,48")
  else
    shape=$(scaled "roundrectangle 31,31 67,65 5,5")
  fi
  size=$(scaled 100x100)
  # Rim: a blue ring with a light inner edge; face: a pale disc shaded
  # from top to bottom.
  convert -size "$size" xc:none \
    -fill '#2f5fa8' -draw "$(scaled "circle 49,48 49,2")" \
    -fill '#5b8fd6' -draw "$(scaled "circle 49,47 49,5")" \
    "$work/rim.png"
  convert -size "$size" radial-gradient:'#fafafa-#c9d6e6' -crop "$size+0+0" +repage \
    \( -size "$size" xc:black -fill white -draw "$(scaled "circle 49,48 49,12")" \) \
    -alpha off -compose copy_opacity -composite "$work/face.png"
  convert -size "$size" xc:none -fill "$dark" -draw "$shape" \
    -morphology dilate "disk:$(px 2)" "$work/symbol-edge.png"
  convert -size "$size" xc:none -fill "$colour" -draw "$shape" \
    \( -size "$size" xc:none -fill "$light" -draw "$shape" \
       \( -size "$size" xc:none -fill white -draw "$(scaled "rectangle 0,0 100,44")" \) \
       -compose dst_in -composite \) -compose over -composite "$work/symbol.png"
  # Gloss: a soft light crescent across the upper part of the rim and face.
  convert -size "$size" xc:none -fill 'rgba(255,255,255,0.55)' \
    -draw "$(scaled "ellipse 49,26 32,17") 0,360" -blur "0x$(px 2)" \
    \( -size "$size" xc:none -fill white -draw "$(scaled "circle 49,48 49,6")" \) \
    -compose dst_in -composite "$work/gloss.png"
  convert "$work/rim.png" "$work/face.png" -compose over -composite \
    "$work/symbol-edge.png" -composite "$work/symbol.png" -composite \
    "$work/gloss.png" -composite "$work/button.png"
  gif_white_see_through "$work/button.png" "$file" 256 "$GRASS"
}

round_button "$out/PlayButtonNormal.gif" play '#34a853' '#1b5e20' '#6fd08a'
round_button "$out/PlayButtonHot.gif" play '#e53935' '#8e1b1b' '#ff7b74'
round_button "$out/StopButtonNormal.gif" stop '#34a853' '#1b5e20' '#6fd08a'
round_button "$out/StopButtonHot.gif" stop '#e53935' '#8e1b1b' '#ff7b74'

# --- Push-button faces, 70 by 87: a symbol with its caption under it -------
face_background() {
  convert -size "$(scaled 70x87)" gradient:'#fdfaf2-#e9e1cf' \
    -fill none -stroke '#d1c3a2' -strokewidth "$(px 1)" -draw "$(scaled "roundrectangle 1,1 68,85 8,8")" "$1"
}

# Save: two meshing gears.
gear() {
  # gear CX CY R_OUTER R_INNER TEETH PHASE_DEGREES
  awk -v cx="$1" -v cy="$2" -v ro="$3" -v ri="$4" -v n="$5" -v ph="$6" 'BEGIN {
    pi = 3.14159265; printf "polygon"
    for (i = 0; i < n * 4; i++) {
      a = (ph * pi / 180) + i * 2 * pi / (n * 4)
      r = (i % 4 == 0 || i % 4 == 1) ? ro : ri
      printf " %.1f,%.1f", cx + r * cos(a), cy + r * sin(a)
    }
    printf "\n" }'
}
face_background "$work/save.png"
convert "$work/save.png" -stroke '#455a64' -strokewidth "$(px 1.5)" \
  -fill '#ffb300' -draw "$(scaled "$(gear 28 27 19 15 10 0)")" \
  -fill '#fff3e0' -draw "$(scaled "circle 28,27 28,34")" -fill '#455a64' -draw "$(scaled "circle 28,27 28,30")" \
  -fill '#42a5f5' -draw "$(scaled "$(gear 49 45 13 10 8 11)")" \
  -fill '#e3f2fd' -draw "$(scaled "circle 49,45 49,50")" -fill '#455a64' -draw "$(scaled "circle 49,45 49,47")" \
  "$work/save.png"
text_png "$work/caption.png" "$CJK_BOLD" "$(px 15)" '#3e2723' none 0 '保存'
paste_centred "$work/save.png" "$work/caption.png" "$(px 35)" "$(px 73)"
convert "$work/save.png" -strip -quality 90 -interlace Plane "$out/SaveButtonPicture.jpg"

# Open saved: a round player symbol.
face_background "$work/open.png"
convert "$work/open.png" \
  -fill '#2e7d32' -stroke '#1b5e20' -strokewidth "$(px 1.5)" -draw "$(scaled "circle 35,32 35,8")" \
  -fill '#66bb6a' -stroke none -draw "$(scaled "circle 35,31 35,11")" \
  -fill 'rgba(255,255,255,0.35)' -draw "$(scaled "ellipse 35,21 15,8") 0,360" \
  -fill '#fffde7' -stroke '#1b5e20' -strokewidth "$(px 1)" -draw "$(scaled "polygon 29,21 29,43 47,32")" \
  "$work/open.png"
text_png "$work/caption.png" "$CJK_BOLD" "$(px 14)" '#3e2723' none 0 '打开保存'
paste_centred "$work/open.png" "$work/caption.png" "$(px 35)" "$(px 73)"
convert "$work/open.png" -strip -quality 90 -interlace Plane "$out/OpenSavedButtonPicture.jpg"
