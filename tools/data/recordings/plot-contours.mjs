#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws pitch contours as pictures: each recording's pitch track in Chao's
// five levels on its own voice's scale, over its voiced stretch, beside the
// contour its tone should have. The voice check draws the recordings that
// fail; from the command line it draws the recordings of a folder against
// those of another folder, old voice against new:
//
//   node tools/data/recordings/plot-contours.mjs --old OLD [--dir DIR] --out OUT NAME[=LABEL]...
//
// OLD holds the synthesiser's recordings (make-recordings.mjs --out OLD);
// each voice is drawn on its own scale, the speaker's as the voice check
// scales it.
// writes OUT/NAME.png for each NAME (ma1=妈 labels the picture 妈). The SVG is
// turned into PNG by rsvg-convert (Debian's librsvg2-bin).
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  TONE_LEVELS, contour, levelOf, pitchTrack, readSamples, voiceScale,
} from './pitch.mjs';

const WIDTH = 640;
const HEIGHT = 400;
const LEFT = 60;
const RIGHT = 20;
const TOP = 50;
const BOTTOM = 60;
const LOWEST_LEVEL = -1;
const HIGHEST_LEVEL = 7;
const COLOURS = ['#1f5fbf', '#d0432b', '#2e8b3d'];

const x = (fraction) => LEFT + fraction * (WIDTH - LEFT - RIGHT);
const y = (level) => {
  const clamped = Math.max(LOWEST_LEVEL, Math.min(HIGHEST_LEVEL, level));
  return TOP + ((HIGHEST_LEVEL - clamped) / (HIGHEST_LEVEL - LOWEST_LEVEL)) * (HEIGHT - TOP - BOTTOM);
};
const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;');

// series: [{ label, track: [{ t, st }], scale }]; the x axis is the share of
// each track's voiced stretch, so that voices of different speed line up.
// reference: the levels the tone should have (Chao's contour unless given).
export function contourSvg({ title, series, tone, reference = TONE_LEVELS[tone] }) {
  const parts = [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${WIDTH}" height="${HEIGHT}" font-family="Noto Sans CJK SC, DejaVu Sans, sans-serif" font-size="14">`,
    `<rect width="${WIDTH}" height="${HEIGHT}" fill="white"/>`,
    `<text x="${LEFT}" y="28" font-size="17">${escape(title)}</text>`,
  ];
  for (let level = 1; level <= 5; level++) {
    parts.push(`<line x1="${x(0)}" x2="${x(1)}" y1="${y(level)}" y2="${y(level)}" stroke="#ddd"/>`,
      `<text x="${LEFT - 10}" y="${y(level) + 5}" text-anchor="end">${level}</text>`);
  }
  parts.push(`<text x="16" y="${y(3)}" transform="rotate(-90 16 ${y(3)})" text-anchor="middle">level</text>`,
    `<text x="${x(0.5)}" y="${HEIGHT - 30}" text-anchor="middle">share of the voiced stretch</text>`);
  if (reference) {
    const points = reference.map((level, i) => `${x(i / 4)},${y(level)}`).join(' ');
    parts.push(`<polyline points="${points}" fill="none" stroke="#999" stroke-width="6" stroke-opacity="0.5"/>`);
  }
  const legend = [`<tspan fill="#999">tone ${tone} (grey)</tspan>`];
  series.forEach(({ label, track, scale }, i) => {
    const colour = COLOURS[i % COLOURS.length];
    if (track.length > 1) {
      const first = track[0].t;
      const span = track[track.length - 1].t - first || 1;
      const points = track.map((p) => `${x((p.t - first) / span).toFixed(1)},${y(levelOf(p.st, scale)).toFixed(1)}`);
      parts.push(`<polyline points="${points.join(' ')}" fill="none" stroke="${colour}" stroke-width="2.5"/>`);
    }
    const seconds = track.length > 1 ? ` ${(track[track.length - 1].t - track[0].t).toFixed(2)} s` : ' no pitch';
    legend.push(`<tspan fill="${colour}">${escape(label)}${seconds}</tspan>`);
  });
  parts.push(`<text x="${LEFT}" y="${HEIGHT - 10}">${legend.join('   ')}</text>`, '</svg>');
  return parts.join('\n') + '\n';
}

function writePng(file, svg) {
  const result = spawnSync('rsvg-convert', ['-f', 'png', '-o', file], { input: svg });
  if (result.error || result.status !== 0) {
    throw new Error(`rsvg-convert failed for ${file}: ${result.error?.message ?? result.stderr.toString().trim()}`);
  }
}

// One voice's recording drawn against its tone: series [{ label, track }].
export function writeContourPlot(file, { title, scale, series, tone, reference }) {
  writePng(file, contourSvg({ title, tone, reference, series: series.map((s) => ({ scale, ...s })) }));
}

// The recordings of a folder: name → samples.
function recordingsIn(dir) {
  const read = new Map();
  for (const f of fs.readdirSync(dir).filter((n) => n.endsWith('.wav'))) {
    read.set(f.slice(0, -4), readSamples(path.join(dir, f)));
  }
  return read;
}

// Pitch tracks of every recording of a voice and the voice's scale.
function voiceOf(recordings, scaleOptions) {
  const tracks = new Map();
  for (const [name, samples] of recordings) tracks.set(name, pitchTrack(samples, { times: true }));
  const contours = [...tracks].map(([name, track]) => [name, contour(track.map((p) => p.st))]);
  return { tracks, scale: voiceScale(contours, scaleOptions) };
}

function main() {
  const argv = process.argv.slice(2);
  const here = path.dirname(fileURLToPath(import.meta.url));
  const options = { dir: path.resolve(here, '../../../data/recordings'), old: null, out: null, names: [] };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--dir') options.dir = argv[++i];
    else if (argv[i] === '--old') options.old = argv[++i];
    else if (argv[i] === '--out') options.out = argv[++i];
    else options.names.push(argv[i]);
  }
  if (!options.old || !options.out || !options.names.length) {
    throw new Error('usage: plot-contours.mjs --old OLD [--dir DIR] --out OUT NAME[=LABEL]...');
  }
  const oldVoice = voiceOf(recordingsIn(options.old));
  const newVoice = voiceOf(recordingsIn(options.dir), { bottom: 'third' });
  fs.mkdirSync(options.out, { recursive: true });
  for (const item of options.names) {
    const [name, label] = item.split('=');
    const series = [
      { label: 'old: synthesised', track: oldVoice.tracks.get(name) ?? [], scale: oldVoice.scale },
      { label: 'new: recorded', track: newVoice.tracks.get(name) ?? [], scale: newVoice.scale },
    ];
    const svg = contourSvg({ title: `${label ? `${label} ` : ''}${name}: pitch in Chao levels, old voice against new`, series, tone: Number(name.slice(-1)) });
    const file = path.join(options.out, `${name}.png`);
    writePng(file, svg);
    console.log(`wrote ${file}`);
  }
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  try {
    main();
  } catch (e) {
    console.error(`plot-contours: ${e.message}`);
    process.exit(1);
  }
}
