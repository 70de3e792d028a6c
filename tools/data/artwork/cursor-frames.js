#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the four frames of the animated hand pointer and writes them as
// Windows .CUR files: a white glove with a dark outline pointing up and to
// the left, its fingertip on the top-left pixel (the hotspot), the index
// finger swinging a little further in each frame.
//
// ARTWORK_SCALE=2 draws the same hand on 64 by 64 pixels, its outline,
// creases and shading twice as thick, for sharp large screens.
//
// Usage: node cursor-frames.js OUTPUT_FOLDER [--preview]
//   --preview also prints each frame as text, for a quick look.
'use strict';

const fs = require('fs');
const path = require('path');

const SCALE = Number(process.env.ARTWORK_SCALE || 1);
if (SCALE !== 1 && SCALE !== 2) {
  console.error(`cursor-frames: ARTWORK_SCALE must be 1 or 2, not '${process.env.ARTWORK_SCALE}'`);
  process.exit(1);
}
const SIDE = 32 * SCALE;
const MASK_ROW_BYTES = SIDE / 8; // a multiple of 4, as the format needs
const IMAGE_BYTES = 40 + SIDE * SIDE * 4 + MASK_ROW_BYTES * SIDE; // 4264 at scale 1
// How far the finger is tilted away from the hand's resting pose, by frame.
// Every frame differs by at least 4 degrees; the cycle 1-2-3-4-1 swings the
// finger out and back like a beckoning wiggle.
const FINGER_TILT_DEGREES = [-8, 0, 8, 4];
// The whole hand leans this far to the left of straight up.
const HAND_LEAN_DEGREES = 40;

const OUTLINE = [34, 30, 44];
const GLOVE = [255, 255, 255];
const SHADE = [196, 200, 218];
const CREASE = [120, 122, 140];

// Parts of the glove, frontmost first; where two parts meet a crease line
// is drawn, so the curled fingers and the thumb read as separate shapes.
const EMPTY = 0;
const INDEX = 1;
const THUMB = 2;
const MIDDLE = 3;
const RING = 4;
const LITTLE = 5;
const PALM = 6;
const CUFF = 7;

// Shapes in the hand's own frame: index finger pointing to -y, fingertip
// near the origin, units in pixels at scale 1.
function capsule(ax, ay, bx, by, r) {
  return (x, y) => {
    const dx = bx - ax;
    const dy = by - ay;
    const t = Math.max(0, Math.min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)));
    const px = ax + t * dx - x;
    const py = ay + t * dy - y;
    return px * px + py * py <= r * r;
  };
}
function ellipse(cx, cy, rx, ry) {
  return (x, y) => ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1;
}
function roundedBox(x0, y0, x1, y1, r) {
  return (x, y) => {
    const cx = Math.max(x0 + r, Math.min(x1 - r, x));
    const cy = Math.max(y0 + r, Math.min(y1 - r, y));
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r;
  };
}

// The index finger tilts about its knuckle; everything else stays put.
const KNUCKLE = { x: 0, y: 11.5 };
const INDEX_SHAPE = capsule(0, 2.3, 0, 13.5, 2.5);
const HAND_PARTS = [
  [THUMB, capsule(-1.5, 19.5, -5.2, 14.8, 2.3)],
  [MIDDLE, ellipse(4.9, 12.6, 2.7, 2.6)],
  [RING, ellipse(8.6, 13.4, 2.5, 2.5)],
  [LITTLE, ellipse(11.4, 15.2, 2.1, 2.3)],
  [PALM, roundedBox(-2.6, 11.0, 12.2, 21.5, 3.4)],
  [CUFF, roundedBox(-2.0, 21.0, 11.6, 25.5, 1.2)],
];

function rotate(x, y, cx, cy, degrees) {
  const a = (degrees * Math.PI) / 180;
  const c = Math.cos(a);
  const s = Math.sin(a);
  return [cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c];
}

// Which part of the glove covers an image point, if any.
function classify(x, y, tilt) {
  // Image to hand frame: undo the lean, then, for the finger only, its tilt.
  const [hx, hy] = rotate(x, y, 0, 0, HAND_LEAN_DEGREES);
  const [fx, fy] = rotate(hx, hy, KNUCKLE.x, KNUCKLE.y, tilt);
  if (INDEX_SHAPE(fx, fy)) return INDEX;
  for (const [part, shape] of HAND_PARTS) if (shape(hx, hy)) return part;
  return EMPTY;
}

// The glove's point nearest the top-left corner is put just inside the
// pixel (SCALE,SCALE), so that the outline covers the hotspot pixel (0,0)
// whatever the finger's tilt. Returned in units of scale 1.
function tipOffset(tilt) {
  let best = null;
  for (let y = -8; y <= 8; y += 0.05)
    for (let x = -8; x <= 8; x += 0.05)
      if (classify(x, y, tilt) !== EMPTY && (!best || x + y < best[0] + best[1])) best = [x, y];
  const inside = (SCALE + 0.3) / SCALE;
  return [inside - best[0], inside - best[1]];
}

function drawFrame(tilt) {
  const [offX, offY] = tipOffset(tilt);
  const part = [];
  for (let y = 0; y < SIDE; y++) {
    part.push([]);
    for (let x = 0; x < SIDE; x++) {
      // A pixel belongs to the glove when most of its 4x4 samples do, and
      // then to the part that has most of them.
      const votes = new Array(8).fill(0);
      for (let sy = 0; sy < 4; sy++)
        for (let sx = 0; sx < 4; sx++)
          votes[classify((x + (sx + 0.5) / 4) / SCALE - offX, (y + (sy + 0.5) / 4) / SCALE - offY, tilt)]++;
      let best = EMPTY;
      if (votes[EMPTY] <= 8) {
        best = INDEX;
        for (let k = INDEX + 1; k <= CUFF; k++) if (votes[k] > votes[best]) best = k;
      }
      part[y].push(best);
    }
  }
  const at = (x, y) => (x >= 0 && y >= 0 && x < SIDE && y < SIDE ? part[y][x] : EMPTY);
  // Whether any pixel up to SCALE steps away in one of DIRECTIONS is PRED.
  const near = (x, y, directions, pred) =>
    directions.some(([dx, dy]) => {
      for (let k = 1; k <= SCALE; k++) if (pred(at(x + k * dx, y + k * dy))) return true;
      return false;
    });
  const SIDES = [
    [-1, 0],
    [0, -1],
    [1, 0],
    [0, 1],
  ];
  const colour = [];
  for (let y = 0; y < SIDE; y++) {
    colour.push([]);
    for (let x = 0; x < SIDE; x++) {
      const p = part[y][x];
      if (p === EMPTY) {
        // A dark outline one pixel of scale 1 wide around the glove, in all
        // eight directions.
        let edge = false;
        for (let dy = -SCALE; dy <= SCALE; dy++)
          for (let dx = -SCALE; dx <= SCALE; dx++) if (at(x + dx, y + dy) !== EMPTY) edge = true;
        colour[y].push(edge ? OUTLINE : null);
        continue;
      }
      // A crease where this part lies behind a neighbouring one.
      const behind = near(
        x,
        y,
        SIDES,
        (q) => q !== EMPTY && q < p && !(p === PALM && q >= MIDDLE && q <= LITTLE),
      );
      if (behind) colour[y].push(CREASE);
      // Light comes from the top left: the lower right rim is in shade.
      else if (near(x, y, [[1, 1], [1, 0]], (q) => q === EMPTY) || p === CUFF) colour[y].push(SHADE);
      else colour[y].push(GLOVE);
    }
  }
  if (!colour[0][0]) throw new Error('the fingertip does not reach the hotspot pixel');
  return colour;
}

function cursorImage(colour) {
  const out = Buffer.alloc(IMAGE_BYTES);
  out.writeUInt32LE(40, 0);
  out.writeInt32LE(SIDE, 4);
  out.writeInt32LE(SIDE * 2, 8); // colour rows and mask rows
  out.writeUInt16LE(1, 12);
  out.writeUInt16LE(32, 14);
  out.writeUInt32LE(0, 16); // no compression
  out.writeUInt32LE(IMAGE_BYTES - 40, 20);
  const maskAt = 40 + SIDE * SIDE * 4;
  for (let row = 0; row < SIDE; row++) {
    const y = SIDE - 1 - row; // bottom row first
    for (let x = 0; x < SIDE; x++) {
      const c = colour[y][x];
      const at = 40 + (row * SIDE + x) * 4;
      if (c) {
        out[at] = c[2];
        out[at + 1] = c[1];
        out[at + 2] = c[0];
        out[at + 3] = 255;
      } else {
        out[maskAt + row * MASK_ROW_BYTES + (x >> 3)] |= 0x80 >> (x & 7);
      }
    }
  }
  return out;
}

function cursorFile(images) {
  const head = Buffer.alloc(6 + 16 * images.length);
  head.writeUInt16LE(0, 0);
  head.writeUInt16LE(2, 2);
  head.writeUInt16LE(images.length, 4);
  images.forEach((_, i) => {
    const at = 6 + 16 * i;
    head[at] = SIDE;
    head[at + 1] = SIDE;
    head[at + 2] = 0;
    head[at + 3] = 0;
    head.writeUInt16LE(0, at + 4); // hotspot x
    head.writeUInt16LE(0, at + 6); // hotspot y
    head.writeUInt32LE(IMAGE_BYTES, at + 8);
    head.writeUInt32LE(head.length + IMAGE_BYTES * i, at + 12);
  });
  return Buffer.concat([head, ...images]);
}

function main() {
  const args = process.argv.slice(2);
  const outDir = args.find((a) => !a.startsWith('--'));
  if (!outDir) {
    console.error('usage: node cursor-frames.js OUTPUT_FOLDER [--preview]');
    process.exit(2);
  }
  const frames = FINGER_TILT_DEGREES.map(drawFrame);
  const images = frames.map(cursorImage);
  // The first file also carries the other three frames, after its own.
  fs.writeFileSync(path.join(outDir, 'CursorFrame1.cur'), cursorFile(images));
  for (let i = 1; i < 4; i++)
    fs.writeFileSync(path.join(outDir, `CursorFrame${i + 1}.cur`), cursorFile([images[i]]));
  if (args.includes('--preview')) {
    frames.forEach((colour, i) => {
      console.log(`frame ${i + 1}`);
      for (const row of colour)
        console.log(
          row.map((c) => (!c ? '.' : c === OUTLINE ? '#' : c === GLOVE ? 'o' : c === SHADE ? '+' : '-')).join(''),
        );
    });
  }
}

main();
