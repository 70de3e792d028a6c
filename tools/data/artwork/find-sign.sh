#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sign 找一找 with a small ear, on a short post in the grass between
# 上一页 and the play button, as a transparent overlay of the whole main
# scene (877 by 658) that main-background.sh lays over its picture. The
# board lies under the window rectangle (356, 524, 100, 60) of the label
# that takes its clicks.
#
# Usage: find-sign.sh OUTPUT.png WORK_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

out=$1
work=$2/find-sign
mkdir -p "$work"
W=$(px 877)
H=$(px 658)
SX=$(awk "BEGIN { print $W / 800 }")
SY=$(awk "BEGIN { print $H / 600 }")
read -r x0 y0 x1 y1 < <(picture_rect 356 524 100 60 "$SX" "$SY")
cx=$(((x0 + x1) / 2))
bw=$((x1 - x0 + $(px 4)))
bh=$(px 40)
cy=$((y0 + bh / 2 + $(px 2)))

# The post, driven into the grass below the board.
convert -size "${W}x${H}" xc:none \
  -fill '#8d5a32' -stroke '#5d3a1a' -strokewidth "$(px 2)" \
  -draw "rectangle $((cx - $(px 4))),$cy $((cx + $(px 4))),$((y1 + $(px 10)))" \
  -stroke none -fill 'rgba(60,110,40,0.5)' \
  -draw "ellipse $cx,$((y1 + $(px 10))) $(px 12),$(px 3) 0,360" "$work/post.png"

# The board: the caption a little right of centre, to leave room for the ear.
# An empty caption leaves nothing to crop, which ImageMagick mentions.
sign_board "$work/board.png" "$bw" "$bh" '#8e24aa' '#4a148c' '' "$(px 20)" \
  2> >(grep -v 'geometry does not contain image' >&2)
text_png "$work/text.png" "$CJK_BOLD" "$(px 20)" white '#4a148c' "$(px 2)" '找一找'
paste_centred "$work/board.png" "$work/text.png" $((bw / 2 + $(px 10))) $((bh / 2 - $(px 1)))

# A small ear on a white disc at the board's left end.
e=$(px 30)
convert -size "${e}x${e}" xc:none \
  -fill white -stroke '#4a148c' -strokewidth "$(px 2)" \
  -draw "circle $((e / 2)),$((e / 2)) $((e / 2)),$(px 2)" \
  -fill '#ffc9a0' -stroke '#b5653a' -strokewidth "$(px 2)" \
  -draw "path 'M $(px 10),$(px 12) C $(px 10),$(px 5) $(px 21),$(px 4) $(px 21),$(px 12) C $(px 21),$(px 17) $(px 16),$(px 17) $(px 16),$(px 21) C $(px 16),$(px 25) $(px 11),$(px 25) $(px 11),$(px 22)'" \
  -fill none -draw "path 'M $(px 14),$(px 13) C $(px 14),$(px 9) $(px 18),$(px 9) $(px 18),$(px 13)'" \
  "$work/ear.png"
paste_centred "$work/board.png" "$work/ear.png" $(px 19) $((bh / 2 - $(px 1)))

convert "$work/post.png" "$work/board.png" -geometry "+$((cx - bw / 2))+$((cy - bh / 2))" \
  -composite "$out"
