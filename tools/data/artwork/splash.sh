#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The splash picture (520 by 320, drawn unstretched) and its growing bar
# (328 by 25, white see-through), both times the artwork scale. The bar button lies at window x 80, y 256
# and grows to 353 wide, so the picture keeps a light track there.
#
# Usage: splash.sh OUTPUT_FOLDER WORK_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

out=$1
work=$2/splash
mkdir -p "$work"
canvas=$work/canvas.png
TRACK='#fff6dc'

# --- Background: morning sky fading into warm light, a rainbow, clouds -----
convert -size "$(scaled 520x320)" gradient:'#8fd3f6-#fff3d6' "$canvas"
convert -size "$(scaled 520x320)" xc:none -fill none -strokewidth "$(px 9)" \
  -stroke 'rgba(244,67,54,0.35)' -draw "$(scaled "ellipse 260,300 320,260") 0,360" \
  -stroke 'rgba(255,152,0,0.35)' -draw "$(scaled "ellipse 260,300 311,251") 0,360" \
  -stroke 'rgba(255,235,59,0.35)' -draw "$(scaled "ellipse 260,300 302,242") 0,360" \
  -stroke 'rgba(76,175,80,0.35)' -draw "$(scaled "ellipse 260,300 293,233") 0,360" \
  -stroke 'rgba(33,150,243,0.35)' -draw "$(scaled "ellipse 260,300 284,224") 0,360" \
  -stroke 'rgba(156,39,176,0.30)' -draw "$(scaled "ellipse 260,300 275,215") 0,360" \
  -blur "0x$(px 1)" "$work/rainbow.png"
paste_at "$canvas" "$work/rainbow.png" 0 0
puff() {
  convert "$canvas" \( -size "$(scaled 520x320)" xc:none -fill 'rgba(255,255,255,0.9)' \
    -draw "$(scaled "ellipse $1,$2 $3,$4") 0,360" \
    -draw "$(scaled "ellipse $(($1 - $3 / 2)),$(($2 + 4)) $(($3 * 2 / 3)),$(($4 * 3 / 4))") 0,360" \
    -draw "$(scaled "ellipse $(($1 + $3 / 2)),$(($2 + 5)) $(($3 * 2 / 3)),$(($4 * 2 / 3))") 0,360" \
    -blur "0x$(px 1.5)" \) -composite "$canvas"
}
puff 60 40 34 16
puff 462 52 30 14
puff 40 200 26 11
puff 480 190 28 12

# --- Title, subtitle and version --------------------------------------------
text_png "$work/title.png" "$CJK_SERIF_BOLD" "$(px 72)" '#ff6f00' white "$(px 5)" '快乐识字'
shadow_of "$work/title.png" "$work/title-shadow.png" 0.35 "$(px 3)" "$(px 3)" "$(px 4)"
convert "$work/title-shadow.png" "$work/title.png" -composite "$work/title.png"
paste_centred "$canvas" "$work/title.png" "$(px 260)" "$(px 72)"
text_png "$work/subtitle.png" "$CJK_BOLD" "$(px 20)" '#1a4f8b' white "$(px 2)" '看大字 · 听读音 · 学词语'
paste_centred "$canvas" "$work/subtitle.png" "$(px 260)" "$(px 142)"
# Version badge beside the title.
convert -size "$(scaled 56x56)" xc:none -fill '#43a047' -stroke white -strokewidth "$(px 3)" \
  -draw "$(scaled "circle 28,28 28,4")" \
  -fill none -stroke 'rgba(255,255,255,0.5)' -strokewidth "$(px 1)" -draw "$(scaled "circle 28,28 28,9")" \
  "$work/badge.png"
text_png "$work/version.png" "$LATIN_BOLD" "$(px 17)" white none 0 '1.0'
paste_centred "$work/badge.png" "$work/version.png" "$(px 28)" "$(px 28)"
convert "$work/badge.png" -background none -rotate 12 "$work/badge.png"
paste_centred "$canvas" "$work/badge.png" "$(px 470)" "$(px 40)"

# --- Wooden board: what the program is -------------------------------------
convert -size "$(scaled 250x52)" xc:none -fill '#b57a43' -stroke '#6d4120' -strokewidth "$(px 3)" \
  -draw "$(scaled "roundrectangle 2,2 247,49 10,10")" \
  -fill none -stroke 'rgba(109,65,32,0.35)' -strokewidth "$(px 1.2)" \
  -draw "$(scaled "path 'M 10,16 C 80,12 160,20 240,15'")" \
  -draw "$(scaled "path 'M 10,35 C 70,39 170,31 240,37'")" \
  -stroke 'rgba(255,225,180,0.4)' -strokewidth "$(px 2)" -draw "$(scaled "line 12,6 238,6")" \
  -fill '#5d3a1a' -stroke none -draw "$(scaled "circle 14,26 14,29")" \
  -draw "$(scaled "circle 235,26 235,29")" \
  "$work/board.png"
text_png "$work/maker.png" "$CJK_BOLD" "$(px 24)" '#fff8e1' '#5d3a1a' "$(px 2)" 'Shizi · 自由软件'
paste_centred "$work/board.png" "$work/maker.png" "$(px 125)" "$(px 25)"
shadow_of "$work/board.png" "$work/board-shadow.png" 0.35 "$(px 2)" "$(px 2)" "$(px 3)"
convert "$canvas" "$work/board-shadow.png" -geometry "$(scaled +135+182)" -composite \
  "$work/board.png" -geometry "$(scaled +135+182)" -composite "$canvas"

# --- Track for the bar: window x 80..433, y 256..280 ------------------------
convert "$canvas" -fill '#d9c59a' -stroke none -draw "$(scaled "roundrectangle 72,249 417,288 14,14")" \
  -fill "$TRACK" -draw "$(scaled "roundrectangle 75,252 414,285 12,12")" "$canvas"
text_png "$work/loading.png" "$CJK_REGULAR" "$(px 13)" '#6d5a3a' none 0 '正在载入，请稍候……'
paste_centred "$canvas" "$work/loading.png" "$(px 244)" "$(px 303)"
convert "$canvas" -strip -quality 90 -interlace None "$out/SplashBackground.jpg"

# --- The bar itself ----------------------------------------------------------
# The rounded rectangles end on the last pixel of their shapes.
convert -size "$(scaled 328x25)" xc:none \
  -fill '#2e7d32' -draw "roundrectangle 0,0 $(($(px 328) - 1)),$(($(px 24) - 1)) $(scaled 11,11)" \
  \( -size "$(scaled 324x20)" gradient:'#9be27a-#3fa33f' -alpha set \
     \( -size "$(scaled 324x20)" xc:none -fill white \
        -draw "roundrectangle 0,0 $(($(px 324) - 1)),$(($(px 20) - 1)) $(scaled 9,9)" \) \
     -compose dst_in -composite \) -geometry "$(scaled +2+2)" -compose over -composite \
  -fill 'rgba(250,250,250,0.55)' -draw "$(scaled "roundrectangle 8,4 319,9 3,3")" \
  "$work/bar.png"
gif_white_see_through "$work/bar.png" "$out/SplashBar.gif" 64 "$TRACK"
