#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the program's icon to match its artwork: the sky of the splash
# picture, the cream card with the red writing grid of the main window, and
# the character 字 in the title's orange with a white rim. The character is
# Noto Sans CJK SC Bold's own outline, so the SVG needs no font to show.
# Writes packaging/icons/shizi.svg and the PNG sizes of the hicolor theme.
#
# Needs python3-fonttools, librsvg2-bin (rsvg-convert) and fonts-noto-cjk.
# Usage: tools/data/icons/make-icons.py
import pathlib
import subprocess

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTCollection

FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
FACE = "Noto Sans CJK SC Bold"
CHARACTER = "字"
SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE.parents[2] / "packaging" / "icons"


def glyph_path(box_x, box_y, box_size):
    """The character's outline as SVG path data, fitted into the square box."""
    font = next(f for f in TTCollection(FONT).fonts if f["name"].getDebugName(4) == FACE)
    glyphs = font.getGlyphSet()
    name = font.getBestCmap()[ord(CHARACTER)]
    em = font["head"].unitsPerEm
    ascent = font["OS/2"].sTypoAscender
    scale = box_size / em
    # Font units grow upwards; the SVG's downwards.
    pen = SVGPathPen(glyphs)
    glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, box_x, box_y + ascent * scale)))
    return pen.getCommands()


def svg():
    grid = "#e53935"
    path = glyph_path(112, 118, 288)
    dash = 'stroke-dasharray="14 10"'
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- SPDX-License-Identifier: CC-BY-SA-4.0 -->
<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#8fd3f6"/>
      <stop offset="1" stop-color="#fff3d6"/>
    </linearGradient>
  </defs>
  <rect x="16" y="16" width="480" height="480" rx="96" fill="url(#sky)" stroke="#4a90c2" stroke-width="8"/>
  <rect x="70" y="70" width="372" height="372" rx="28" fill="#fffdf5" stroke="#d9b77e" stroke-width="10"/>
  <rect x="92" y="92" width="328" height="328" fill="none" stroke="{grid}" stroke-width="10"/>
  <g stroke="{grid}" stroke-width="5" fill="none" opacity="0.7">
    <line x1="256" y1="92" x2="256" y2="420" {dash}/>
    <line x1="92" y1="256" x2="420" y2="256" {dash}/>
    <line x1="92" y1="92" x2="420" y2="420" {dash}/>
    <line x1="420" y1="92" x2="92" y2="420" {dash}/>
  </g>
  <path d="{path}" fill="#ff6f00" stroke="#ffffff" stroke-width="14" stroke-linejoin="round" paint-order="stroke"/>
</svg>
"""


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    scalable = OUT / "shizi.svg"
    scalable.write_text(svg(), encoding="utf-8")
    for size in SIZES:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        str(OUT / f"shizi-{size}.png"), str(scalable)], check=True)
    print("icons in", OUT)


if __name__ == "__main__":
    main()
