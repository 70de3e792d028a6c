#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The about picture, 536 by 280 (times the artwork scale): a board with
# the product's name, its licences and what made its voice and its words.
# Corners outside the board are see-through (white). The window cuts off
# its bottom 5 rows, so nothing that matters lies there.
#
# Usage: about.sh OUTPUT.gif WORK_FOLDER BIRD_FRAME.png
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

out=$1
work=$2/about
bird=$3
mkdir -p "$work"
canvas=$work/canvas.png

# Wooden frame around a cream board.
convert -size "$(scaled 536x280)" xc:none \
  -fill '#a86a35' -stroke '#6d4120' -strokewidth "$(px 3)" -draw "$(scaled "roundrectangle 2,2 533,272 22,22")" \
  -fill '#fff8e1' -stroke '#d9b77e' -strokewidth "$(px 2)" -draw "$(scaled "roundrectangle 14,14 521,260 14,14")" \
  -fill none -stroke 'rgba(255,225,180,0.45)' -strokewidth "$(px 2)" \
  -draw "$(scaled "roundrectangle 6,6 529,268 19,19")" \
  "$canvas"
# A soft green band behind the title.
convert "$canvas" -fill '#dcedc8' -stroke none -draw "$(scaled "roundrectangle 24,24 511,88 12,12")" "$canvas"

text_png "$work/title.png" "$CJK_BOLD" "$(px 40)" '#ff6f00' white "$(px 3)" '快乐识字'
paste_centred "$canvas" "$work/title.png" "$(px 268)" "$(px 54)"
convert "$bird" -crop "$(scaled 72x56+0+0)" +repage "$work/bird.png"
paste_at "$canvas" "$work/bird.png" "$(px 40)" "$(px 28)"
convert "$work/bird.png" -flop "$work/bird-right.png"
paste_at "$canvas" "$work/bird-right.png" "$(px 424)" "$(px 28)"

text_png "$work/team.png" "$CJK_BOLD" "$(px 22)" '#6d4120' none 0 'Shizi · 自由软件'
paste_centred "$canvas" "$work/team.png" "$(px 268)" "$(px 112)"

# Only what is true: who may use it, and what made the voice and the words.
line=0
while IFS= read -r text; do
  text_png "$work/line.png" "$CJK_REGULAR" "$(px 15)" '#3e2723' none 0 "$text"
  paste_centred "$canvas" "$work/line.png" "$(px 268)" "$(px $((144 + line * 22)))"
  line=$((line + 1))
done <<'EOF_LINES'
程序按 GPL-3.0-or-later 发布，图画、读音和字表按 CC BY-SA 4.0 发布，
人人可以自由使用、复制、修改和分享。
读音由 eSpeak NG 合成；拼音参考 pinyin-pro，并用 CC-CEDICT 核对。
笔顺数据来自 Make Me a Hanzi，按 Arphic Public License 发布。
EOF_LINES
text_png "$work/credits.png" "$CJK_REGULAR" "$(px 13)" '#8d6e63' none 0 '程序库：Qt · SQLite · libsodium · SDL2    字体：Noto CJK'
paste_centred "$canvas" "$work/credits.png" "$(px 268)" "$(px 238)"

gif_white_see_through "$canvas" "$out" 256 '#e8eef7'
