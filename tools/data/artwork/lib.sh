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
      -trim +repage -bordercolor none -border 2 "$out"
  else
    convert -size "${w}x${h}" xc:none -font "$font" -pointsize "$size" -gravity center \
      -fill "$outline" -stroke "$outline" -strokewidth $((ow * 2)) -annotate +0+0 "$text" \
      -stroke none -fill "$fill" -annotate +0+0 "$text" \
      -trim +repage -bordercolor none -border 2 "$out"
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
# sign_board OUT W H COLOUR DARK CAPTION TEXT_SIZE [TEXT_STRETCH]
#   TEXT_STRETCH makes the caption taller than wide (for pictures that the
#   window squeezes vertically); 100 keeps it as drawn.
sign_board() {
  local out=$1 w=$2 h=$3 colour=$4 dark=$5 caption=$6 size=$7 stretch=${8:-100}
  local tmp
  tmp=$(mktemp -d)
  local bw=$((w - 4)) bh=$((h - 4)) r=$(((h - 4) / 3))
  # Board: rim in the dark colour, face in the main colour, a soft light
  # band across its upper half.
  convert -size "${bw}x${bh}" xc:none \
    -fill "$dark" -draw "roundrectangle 0,0 $((bw - 1)),$((bh - 1)) $r,$r" \
    -fill "$colour" -draw "roundrectangle 2,2 $((bw - 3)),$((bh - 4)) $((r - 2)),$((r - 2))" \
    "$tmp/board.png"
  convert -size "${bw}x${bh}" xc:none \
    -fill 'rgba(255,255,255,0.28)' \
    -draw "roundrectangle 5,4 $((bw - 6)),$((bh / 2)) $((r - 4)),$((r - 4))" \
    -blur 0x1 "$tmp/gloss.png"
  convert "$tmp/board.png" "$tmp/gloss.png" -compose atop -composite "$tmp/board.png"
  shadow_of "$tmp/board.png" "$tmp/shadow.png" 0.45 1.5 2 2
  convert -size "${w}x${h}" xc:none "$tmp/shadow.png" -geometry +0+0 -composite \
    "$tmp/board.png" -geometry +0+0 -composite "$tmp/sign.png"
  # Caption: white with a dark outline, centred on the board's face.
  text_png "$tmp/text.png" "$CJK_BOLD" "$size" white "$dark" 2 "$caption"
  if [ "$stretch" != 100 ]; then
    convert "$tmp/text.png" -resize "100%x${stretch}%" "$tmp/text.png"
  fi
  paste_centred "$tmp/sign.png" "$tmp/text.png" $((bw / 2)) $((bh / 2 - 1))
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
