#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes every picture, cursor frame and the start-up sound that the program
# carries, into data/artwork/ (or the folder given). Needs ImageMagick 6
# (`convert`), sox, node, and the Debian fonts fonts-noto-cjk and
# fonts-dejavu-core. The same tools and fonts give the same files.
#
# Usage: tools/data/artwork/make-artwork.sh [OUTPUT_FOLDER]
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

echo "main background";   bash "$here/main-background.sh" "$out/MainBackground.jpg" "$work"
echo "splash";            bash "$here/splash.sh" "$out" "$work"
echo "buttons";           bash "$here/buttons.sh" "$out" "$work"
echo "bird";              bash "$here/bird.sh" "$out/BirdAnimation.gif" "$work"
echo "about picture";     bash "$here/about.sh" "$out/AboutPicture.gif" "$work" "$work/bird/quantized0.png"
echo "information window"; bash "$here/info-background.sh" "$out/InfoBackground.jpg" "$work"
echo "cursor frames";     node "$here/cursor-frames.js" "$out"
echo "start-up sound";    bash "$here/startup-sound.sh" "$out/StartupSound.wav" "$work/sound"
ls -l "$out"
