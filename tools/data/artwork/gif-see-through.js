#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// Marks the white entry of a single-frame GIF's global palette as its
// transparent colour, in place. The windows draw these pictures with white
// see-through, and GIF readers that honour the file's own transparency must
// agree, so the transparent entry has to be white itself (ImageMagick 6
// writes some other colour there). The picture must use exactly one white
// palette entry.
//
// Usage: node gif-see-through.js FILE.gif
'use strict';

const fs = require('fs');

function fail(file, why) {
  console.error(`gif-see-through: ${file}: ${why}`);
  process.exit(1);
}

function subBlocksEnd(b, at) {
  while (b[at] !== 0) at += b[at] + 1;
  return at + 1;
}

function main() {
  const file = process.argv[2];
  if (!file) fail('-', 'usage: node gif-see-through.js FILE.gif');
  let b = fs.readFileSync(file);
  if (b.toString('latin1', 0, 6) !== 'GIF89a' && b.toString('latin1', 0, 6) !== 'GIF87a')
    fail(file, 'not a GIF');
  b.write('GIF89a', 0, 'latin1'); // transparency needs the 89a extension
  const packed = b[10];
  if (!(packed & 0x80)) fail(file, 'no global palette');
  const entries = 2 << (packed & 7);
  const whites = [];
  for (let i = 0; i < entries; i++) {
    const at = 13 + i * 3;
    if (b[at] === 255 && b[at + 1] === 255 && b[at + 2] === 255) whites.push(i);
  }
  if (whites.length !== 1) fail(file, `${whites.length} white palette entries, need exactly one`);
  const index = whites[0];

  let at = 13 + entries * 3;
  let controlAt = -1;
  for (;;) {
    if (at >= b.length) fail(file, 'no image');
    if (b[at] === 0x21 && b[at + 1] === 0xf9) {
      controlAt = at;
      at = subBlocksEnd(b, at + 2);
    } else if (b[at] === 0x21) {
      at = subBlocksEnd(b, at + 2);
    } else if (b[at] === 0x2c) {
      break;
    } else {
      fail(file, `unexpected block 0x${b[at].toString(16)}`);
    }
  }
  if (controlAt >= 0) {
    // Keep the existing delay; set the flag and the index.
    b[controlAt + 3] = (b[controlAt + 3] & ~0x1c) | 0x01;
    b[controlAt + 6] = index;
  } else {
    const control = Buffer.from([0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, index, 0x00]);
    b = Buffer.concat([b.subarray(0, at), control, b.subarray(at)]);
  }
  fs.writeFileSync(file, b);
}

main();
