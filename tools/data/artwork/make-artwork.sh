#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes every picture, cursor frame and the start-up sound that the program
# carries, into data/artwork/ (or the folder given), and the same pictures
# and cursor frames drawn at twice the size into its 2x/ folder. Needs
# ImageMagick 6 (`convert`), sox, node, and the Debian fonts fonts-noto-cjk
# and fonts-dejavu-core. The same tools and fonts give the same files.
#
# Usage: tools/data/artwork/make-artwork.sh [OUTPUT_FOLDER]
#   ARTWORK_SCALE=1 or 2 makes only that set.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../../data/artwork}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in convert identify sox node; do
  command -v "$tool" >/dev/null || { echo "make-artwork: $tool is missing" >&2; exit 1; }
done
# Listed once: grep -q would end the pipe early, and pipefail would take
# convert's broken pipe for a missing font.
fonts=$(convert -list font)
for font in Noto-Sans-CJK-SC-Bold Noto-Serif-CJK-SC-Bold DejaVu-Sans-Bold; do
  grep -q "Font: $font\$" <<<"$fonts" ||
    { echo "make-artwork: font $font is missing (fonts-noto-cjk, fonts-dejavu-core)" >&2; exit 1; }
done

# make_pictures SCALE FOLDER: every picture and cursor frame at SCALE.
make_pictures() {
  local pictures=$2 steps=$work/$1x
  export ARTWORK_SCALE=$1
  mkdir -p "$pictures" "$steps"
  echo "main background";   bash "$here/main-background.sh" "$pictures/MainBackground.jpg" "$steps"
  echo "splash";            bash "$here/splash.sh" "$pictures" "$steps"
  echo "buttons";           bash "$here/buttons.sh" "$pictures" "$steps"
  echo "listen-and-find";   bash "$here/find-round.sh" "$pictures" "$steps"
  echo "bird";              bash "$here/bird.sh" "$pictures/BirdAnimation.gif" "$steps"
  echo "about picture";     bash "$here/about.sh" "$pictures/AboutPicture.gif" "$steps" "$steps/bird/quantized0.png"
  echo "information window"; bash "$here/info-background.sh" "$pictures/InfoBackground.jpg" "$steps"
  echo "cursor frames";     node "$here/cursor-frames.js" "$pictures"
}

for scale in ${ARTWORK_SCALE:-1 2}; do
  case $scale in
    1) echo "--- scale 1, into $out"
       make_pictures 1 "$out"
       echo "start-up sound";    bash "$here/startup-sound.sh" "$out/StartupSound.wav" "$work/sound" ;;
    2) echo "--- scale 2, into $out/2x"
       make_pictures 2 "$out/2x" ;;
    *) echo "make-artwork: ARTWORK_SCALE must be 1 or 2" >&2; exit 1 ;;
  esac
done
ls -lR "$out"
