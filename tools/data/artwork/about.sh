#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The about picture, 536 by 280: a board with the product's name, its
# licences and what made its voice and its words. Corners outside the
# board are see-through (white). The window cuts off its bottom 5 rows, so
# nothing that matters lies there.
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
convert -size 536x280 xc:none \
  -fill '#a86a35' -stroke '#6d4120' -strokewidth 3 -draw "roundrectangle 2,2 533,272 22,22" \
  -fill '#fff8e1' -stroke '#d9b77e' -strokewidth 2 -draw "roundrectangle 14,14 521,260 14,14" \
  -fill none -stroke 'rgba(255,225,180,0.45)' -strokewidth 2 -draw "roundrectangle 6,6 529,268 19,19" \
  "$canvas"
# A soft green band behind the title.
convert "$canvas" -fill '#dcedc8' -stroke none -draw "roundrectangle 24,24 511,88 12,12" "$canvas"

text_png "$work/title.png" "$CJK_BOLD" 40 '#ff6f00' white 3 '快乐识字'
paste_centred "$canvas" "$work/title.png" 268 54
convert "$bird" -crop 72x56+0+0 +repage "$work/bird.png"
paste_at "$canvas" "$work/bird.png" 40 28
convert "$work/bird.png" -flop "$work/bird-right.png"
paste_at "$canvas" "$work/bird-right.png" 424 28

text_png "$work/team.png" "$CJK_BOLD" 22 '#6d4120' none 0 'Shizi · 自由软件'
paste_centred "$canvas" "$work/team.png" 268 112

# Only what is true: who may use it, and what made the voice and the words.
line=0
while IFS= read -r text; do
  text_png "$work/line.png" "$CJK_REGULAR" 15 '#3e2723' none 0 "$text"
  paste_centred "$canvas" "$work/line.png" 268 $((144 + line * 22))
  line=$((line + 1))
done <<'EOF_LINES'
程序按 GPL-3.0-or-later 发布，图画、读音和字表按 CC BY-SA 4.0 发布，
人人可以自由使用、复制、修改和分享。
读音由 eSpeak NG 合成；拼音参考 pinyin-pro，并用 CC-CEDICT 核对。
笔顺数据来自 Make Me a Hanzi，按 Arphic Public License 发布。
EOF_LINES
text_png "$work/credits.png" "$CJK_REGULAR" 13 '#8d6e63' none 0 '程序库：Qt · SQLite · libsodium · SDL2    字体：Noto CJK'
paste_centred "$canvas" "$work/credits.png" 268 238

gif_white_see_through "$canvas" "$out" 256 '#e8eef7'
