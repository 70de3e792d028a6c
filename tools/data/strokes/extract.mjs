// SPDX-License-Identifier: GPL-3.0-or-later
// Writes data/strokes/strokes.txt: for every character of
// data/characters.tsv its strokes in writing order, each as the closed
// outline and the median line of hanzi-writer-data, and copies the data's
// licence, ARPHICPL.TXT, unaltered beside it.
//
// Only `strokes` and `medians` are taken. `radStrokes` is left out: it comes
// from a dictionary under another licence.
//
//   npm ci && node extract.mjs
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const require = createRequire(import.meta.url);
const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..', '..');
const outputFolder = join(root, 'data', 'strokes');
const source = require('hanzi-writer-data/package.json');
const sourceFolder = dirname(require.resolve('hanzi-writer-data/package.json'));

function fail(message) {
  console.error(`extract: ${message}`);
  process.exit(1);
}

// The program's reader takes these and nothing else: absolute commands with
// integer coordinates, one closed outline a stroke.
const ARGUMENTS = { M: 2, L: 2, Q: 4, C: 6, Z: 0 };

function checkOutline(character, path) {
  const tokens = path.trim().split(/\s+/);
  if (tokens[0] !== 'M' || tokens.at(-1) !== 'Z') fail(`${character}: outline not one closed path: ${path}`);
  for (let i = 0; i < tokens.length; ) {
    const count = ARGUMENTS[tokens[i]];
    if (count === undefined) fail(`${character}: unexpected path command ${tokens[i]}`);
    for (let k = 1; k <= count; ++k)
      if (!/^-?\d+$/.test(tokens[i + k] ?? '')) fail(`${character}: not an integer in ${path}`);
    if (tokens[i] === 'M' && i !== 0) fail(`${character}: outline of several parts`);
    i += count + 1;
  }
  return tokens.join(' ');
}

function checkMedian(character, median) {
  if (median.length < 1) fail(`${character}: empty median`);
  for (const point of median)
    if (point.length !== 2 || !point.every(Number.isInteger)) fail(`${character}: bad median point`);
  return median.map(([x, y]) => `${x},${y}`).join(' ');
}

const characters = readFileSync(join(root, 'data', 'characters.tsv'), 'utf8')
  .split('\n')
  .filter((line) => line !== '')
  .map((line) => line.split('\t')[0]);

const today = new Date().toISOString().slice(0, 10);
const lines = [
  `# Stroke order of the ${characters.length} characters of data/characters.tsv.`,
  `# Source: ${source.name} ${source.version} (https://github.com/chanind/hanzi-writer-data),`,
  '# derived from the Make Me a Hanzi project, which took it from fonts by',
  '# Arphic Technology. Licensed under the Arphic Public License: see',
  '# ARPHICPL.TXT beside this file.',
  `# Changed by the Shizi project on ${today}: kept only the characters of the`,
  '# curriculum, and of each only its strokes and medians, one line a stroke;',
  '# the path and the points are as in the source.',
  '# Fields: character, stroke number, outline (SVG path, 1024 by 1024 box,',
  '# y up, top at 900), median points (x,y).',
];
for (const character of characters) {
  let data;
  try {
    data = require(`hanzi-writer-data/${character}.json`);
  } catch {
    fail(`${character} is not in ${source.name}`);
  }
  if (!Array.isArray(data.strokes) || data.strokes.length === 0) fail(`${character}: no strokes`);
  if (data.medians?.length !== data.strokes.length) fail(`${character}: strokes and medians differ in number`);
  data.strokes.forEach((path, i) => {
    lines.push([character, i + 1, checkOutline(character, path), checkMedian(character, data.medians[i])].join('\t'));
  });
}

writeFileSync(join(outputFolder, 'strokes.txt'), lines.join('\n') + '\n');
copyFileSync(join(sourceFolder, 'ARPHICPL.TXT'), join(outputFolder, 'ARPHICPL.TXT'));
console.log(`extract: ${characters.length} characters, ${lines.length - 10} strokes`);
