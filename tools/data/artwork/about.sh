#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The about picture, 536 by 280: a board with the product's name, the
# maker's team and a few words about what they make. Corners outside the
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

text_png "$work/title.png" "$CJK_BOLD" 40 '#ff6f00' white 3 '幼儿识字'
paste_centred "$canvas" "$work/title.png" 268 54
convert "$bird" -crop 72x56+0+0 +repage "$work/bird.png"
paste_at "$canvas" "$work/bird.png" 40 28
convert "$work/bird.png" -flop "$work/bird-right.png"
paste_at "$canvas" "$work/bird-right.png" 424 28

text_png "$work/team.png" "$CJK_BOLD" 22 '#6d4120' none 0 '识字工作室'
paste_centred "$canvas" "$work/team.png" 268 112

line=0
while IFS= read -r text; do
  text_png "$work/line.png" "$CJK_REGULAR" 15 '#3e2723' none 0 "$text"
  paste_centred "$canvas" "$work/line.png" 268 $((148 + line * 25))
  line=$((line + 1))
done <<'EOF'
我们是一个小小的团队，专为三到七岁的小朋友制作学习软件。
除了《幼儿识字》，我们还做拼音、算术和儿歌的小游戏，
让孩子们在看一看、听一听、点一点中快乐地学习。
EOF
text_png "$work/credits.png" "$CJK_REGULAR" 13 '#8d6e63' none 0 '策划 · 美术 · 程序 · 配音：识字工作室'
paste_centred "$canvas" "$work/credits.png" 268 236

gif_white_see_through "$canvas" "$out" 256 '#e8eef7'
