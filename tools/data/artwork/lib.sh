# SPDX-License-Identifier: GPL-3.0-or-later
# Shared drawing steps for the artwork scripts (sourced, not run).
# Everything is drawn with ImageMagick 6 `convert`; text uses the Debian
# fonts named below, so the pictures come out the same on every machine
# that has them.

CJK_BOLD=Noto-Sans-CJK-SC-Bold
CJK_REGULAR=Noto-Sans-CJK-SC
CJK_SERIF_BOLD=Noto-Serif-CJK-SC-Bold
LATIN_BOLD=DejaVu-Sans-Bold
ARTWORK_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Every picture is drawn for a scale: 1 for the set the windows show as
# they are, 2 for the set that sharp large screens use. The scripts keep
# their numbers in the drawing units of scale 1 and turn them into pixels
# with px or scaled, so at scale 1 they draw exactly what they always did
# and at scale 2 every size, position, stroke, blur and font is doubled:
# the picture is drawn again, not enlarged. The helpers below take pixels.
ARTWORK_SCALE=${ARTWORK_SCALE:-1}
case $ARTWORK_SCALE in
  1 | 2) ;;
  *) echo "artwork: ARTWORK_SCALE must be 1 or 2, not '$ARTWORK_SCALE'" >&2; exit 1 ;;
esac

# px N: N drawing units in pixels (N may be negative or have a fraction).
px() {
  if [ "$ARTWORK_SCALE" = 1 ]; then
    printf '%s\n' "$1"
  elif [[ $1 =~ ^-?[0-9]+$ ]]; then
    echo $(($1 * ARTWORK_SCALE))
  else
    awk -v n="$1" -v s="$ARTWORK_SCALE" 'BEGIN { print n * s }'
  fi
}

# scaled TEXT: TEXT with every number in it turned into pixels, for draw
# primitives, paths, sizes (100x65) and offsets (+40+28). Angles must stay
# outside, e.g. "$(scaled "ellipse 36,31 17,12") 0,360".
scaled() {
  if [ "$ARTWORK_SCALE" = 1 ]; then
    printf '%s\n' "$1"
  else
    printf '%s\n' "$1" | perl -pe "s/(\\d+(?:\\.\\d+)?)/\$1 * $ARTWORK_SCALE/ge"
  fi
}

# Where a window rectangle (left top width height) lies on a picture that
# is stretched by sx, sy to fill the window: prints x0 y0 x1 y1.
picture_rect() {
  awk -v x="$1" -v y="$2" -v w="$3" -v h="$4" -v sx="$5" -v sy="$6" \
    'BEGIN { printf "%d %d %d %d\n", x*sx, y*sy, (x+w)*sx, (y+h)*sy }'
}

# Text as a transparent PNG, cropped to its ink plus a small margin, in
# FILL with an outline of OUTLINE_WIDTH pixels ("none" 0 for no outline).
# text_png OUT FONT SIZE FILL OUTLINE OUTLINE_WIDTH TEXT
text_png() {
  local out=$1 font=$2 size=$3 fill=$4 outline=$5 ow=$6 text=$7
  local w=$(((${#text} + 2) * size * 3 / 2 + 40)) h=$((size * 3))
  if [ "$outline" = none ] || [ "$ow" = 0 ]; then
    convert -size "${w}x${h}" xc:none -font "$font" -pointsize "$size" -gravity center \
      -fill "$fill" -annotate +0+0 "$text" \
      -trim +repage -bordercolor none -border "$(px 2)" "$out"
  else
    convert -size "${w}x${h}" xc:none -font "$font" -pointsize "$size" -gravity center \
      -fill "$outline" -stroke "$outline" -strokewidth $((ow * 2)) -annotate +0+0 "$text" \
      -stroke none -fill "$fill" -annotate +0+0 "$text" \
      -trim +repage -bordercolor none -border "$(px 2)" "$out"
  fi
}

# Composites OVERLAY onto BASE (in place) with its centre at CX,CY.
paste_centred() {
  local base=$1 overlay=$2 cx=$3 cy=$4
  local w h
  read -r w h < <(identify -format '%w %h\n' "$overlay")
  local x=$((cx - w / 2)) y=$((cy - h / 2))
  convert "$base" "$overlay" -geometry "+${x}+${y}" -composite "$base"
}

# Composites OVERLAY onto BASE (in place) with its top-left at X,Y.
paste_at() {
  local base=$1 overlay=$2 x=$3 y=$4
  convert "$base" "$overlay" -geometry "+${x}+${y}" -composite "$base"
}

# A soft drop shadow of a transparent PNG, written beside it: the shape in
# translucent dark, blurred and moved down-right.
# shadow_of IN OUT OPACITY BLUR DX DY
shadow_of() {
  local in=$1 out=$2 opacity=$3 blur=$4 dx=$5 dy=$6
  convert "$in" -alpha extract -background black -alpha shape \
    -channel A -evaluate multiply "$opacity" +channel \
    -blur "0x$blur" -page "+${dx}+${dy}" -background none -flatten "$out"
}

# A painted sign board with rounded corners, a lighter top, a darker rim
# and a caption, as a transparent PNG of exactly W by H (shadow included).
# sign_board OUT W H COLOUR DARK CAPTION TEXT_SIZE [TEXT_STRETCH] (pixels)
#   TEXT_STRETCH makes the caption taller than wide (for pictures that the
#   window squeezes vertically); 100 keeps it as drawn.
sign_board() {
  local out=$1 w=$2 h=$3 colour=$4 dark=$5 caption=$6 size=$7 stretch=${8:-100}
  local tmp
  tmp=$(mktemp -d)
  # m: the room for the shadow, and the width of the rim.
  local m
  m=$(px 2)
  local bw=$((w - 2 * m)) bh=$((h - 2 * m)) r=$(((h - 2 * m) / 3))
  # Board: rim in the dark colour, face in the main colour, a soft light
  # band across its upper half.
  convert -size "${bw}x${bh}" xc:none \
    -fill "$dark" -draw "roundrectangle 0,0 $((bw - 1)),$((bh - 1)) $r,$r" \
    -fill "$colour" -draw "roundrectangle $m,$m $((bw - 1 - m)),$((bh - 2 - m)) $((r - m)),$((r - m))" \
    "$tmp/board.png"
  convert -size "${bw}x${bh}" xc:none \
    -fill 'rgba(255,255,255,0.28)' \
    -draw "roundrectangle $(px 5),$(px 4) $((bw - 1 - $(px 5))),$((bh / 2)) $((r - 2 * m)),$((r - 2 * m))" \
    -blur "0x$(px 1)" "$tmp/gloss.png"
  convert "$tmp/board.png" "$tmp/gloss.png" -compose atop -composite "$tmp/board.png"
  shadow_of "$tmp/board.png" "$tmp/shadow.png" 0.45 "$(px 1.5)" "$m" "$m"
  convert -size "${w}x${h}" xc:none "$tmp/shadow.png" -geometry +0+0 -composite \
    "$tmp/board.png" -geometry +0+0 -composite "$tmp/sign.png"
  # Caption: white with a dark outline, centred on the board's face.
  text_png "$tmp/text.png" "$CJK_BOLD" "$size" white "$dark" "$m" "$caption"
  if [ "$stretch" != 100 ]; then
    convert "$tmp/text.png" -resize "100%x${stretch}%" "$tmp/text.png"
  fi
  paste_centred "$tmp/sign.png" "$tmp/text.png" $((bw / 2)) $((bh / 2 - $(px 1)))
  mv "$tmp/sign.png" "$out"
  rm -rf "$tmp"
}

# Writes a GIF whose see-through colour is white, as the picture buttons
# need: pixels more than half transparent become pure white (transparent),
# the rest are laid on MATTE so their soft edges blend into what lies
# behind them on screen, and any pure white inside the shape is nudged to
# off-white so that it stays visible.
# gif_white_see_through IN_PNG OUT_GIF COLOURS MATTE
gif_white_see_through() {
  local in=$1 out=$2 colours=$3 matte=$4
  local tmp
  tmp=$(mktemp -d)
  convert "$in" -alpha extract -threshold 50% "$tmp/mask.png"
  convert "$in" -background "$matte" -alpha remove -alpha off \
    -fill 'rgb(250,250,250)' -opaque white \
    +dither -colors $((colours - 1)) \
    -fill 'rgb(250,250,250)' -opaque white "$tmp/flat.png"
  convert -size "$(identify -format '%wx%h' "$in")" xc:white "$tmp/flat.png" "$tmp/mask.png" \
    -composite -alpha off +dither -colors "$colours" "$out"
  # White becomes the one transparent palette entry, kept white.
  node "$ARTWORK_TOOLS/gif-see-through.js" "$out"
  rm -rf "$tmp"
}
