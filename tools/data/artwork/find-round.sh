#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The pictures shown only during a listen-and-find round: the large ear in
# the writing grid while the program waits for the child to find what it
# said, and an apple of the tree, pale and red, one for each target, laid
# over apples the main scene already paints; leaves hide the tree's other
# apples, so that a round shows one apple for each target.
#
# Usage: find-round.sh OUTPUT_FOLDER WORK_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

out=$1
work=$2/find-round
mkdir -p "$work"

# The ear, 96 pixels square, with three sound waves reaching it from the
# right, on nothing: the grid's white shows around it.
e=$(px 96)
convert -size "${e}x${e}" xc:none \
  -fill '#ffc9a0' -stroke '#b5653a' -strokewidth "$(px 4)" \
  -draw "path 'M $(px 22),$(px 40) C $(px 22),$(px 8) $(px 66),$(px 4) $(px 68),$(px 38) C $(px 70),$(px 58) $(px 50),$(px 60) $(px 49),$(px 74) C $(px 48),$(px 90) $(px 28),$(px 92) $(px 26),$(px 78)'" \
  -fill none -strokewidth "$(px 3)" \
  -draw "path 'M $(px 34),$(px 42) C $(px 34),$(px 24) $(px 56),$(px 22) $(px 56),$(px 40) C $(px 56),$(px 48) $(px 46),$(px 50) $(px 44),$(px 56)'" \
  -stroke '#42a5f5' -strokewidth "$(px 4)" -fill none \
  -draw "path 'M $(px 74),$(px 30) A $(px 16),$(px 16) 0 0 1 $(px 74),$(px 54)'" \
  -draw "path 'M $(px 82),$(px 20) A $(px 26),$(px 26) 0 0 1 $(px 82),$(px 64)'" \
  -depth 8 "$out/FindEar.png"

# An apple, 20 pixels square: a round fruit with a stem, a leaf and a shine.
apple() {
  local file=$1 fill=$2 rim=$3
  local a
  a=$(px 20)
  convert -size "${a}x${a}" xc:none \
    -fill "$fill" -stroke "$rim" -strokewidth "$(px 1)" \
    -draw "circle $(px 10),$(px 11) $(px 10),$(px 19)" \
    -stroke '#5d3a1a' -strokewidth "$(px 2)" -draw "line $(px 10),$(px 4) $(px 12),$(px 1)" \
    -stroke none -fill '#4caf50' -draw "ellipse $(px 14),$(px 3) $(px 3),$(px 2) 0,360" \
    -fill 'rgba(255,255,255,0.7)' -draw "circle $(px 7),$(px 8) $(px 7),$(px 10)" \
    -depth 8 "$file"
}
apple "$out/ApplePale.png" '#e6edb4' '#b8c27a'
apple "$out/AppleRed.png" '#e53935' '#a32020'

# A bunch of leaves, 24 pixels square, in the tree's greens: wide enough to
# hide a painted apple with its stem and shine.
l=$(px 24)
convert -size "${l}x${l}" xc:none \
  -fill '#5cb85c' -draw "$(scaled "circle 12,12 12,1")" \
  -stroke '#3f9b46' -strokewidth "$(px 1)" \
  -fill '#4caf50' -draw "$(scaled "ellipse 7,8 6,4") 0,360" -draw "$(scaled "ellipse 16,17 6,4") 0,360" \
  -fill '#7fcf73' -draw "$(scaled "ellipse 16,7 4,6") 0,360" -draw "$(scaled "ellipse 7,16 4,6") 0,360" \
  -fill '#5cb85c' -draw "$(scaled "ellipse 12,12 5,3") 0,360" \
  -depth 8 "$out/AppleLeaves.png"
