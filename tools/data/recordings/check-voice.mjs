#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// Measures whether every recording says its syllable: the phonemes the
// synthesiser chooses for its input (espeak-ng -x) against the initial,
// final and tone of the syllable, and the pitch contour of the recorded file
// against the tone.
//
//   node tools/data/recordings/check-voice.mjs [--curriculum TSV] [--dir DIR] [--all]
//
// Prints one line for every syllable that differs (--all: for every
// syllable) and exits with status 1 when any differs.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  curriculumSyllables, espeakArguments, readVoiceInputs,
} from './make-recordings.mjs';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

// The voice's phoneme names for the initials of pinyin.
const INITIALS = {
  b: 'p', p: 'ph', m: 'm', f: 'f', d: 't', t: 'th', n: 'n', l: 'l', g: 'k', k: 'kh', h: 'X',
  j: 'tS;', q: 'tS;h', x: 'S;', zh: 'ts.', ch: 'ts.h', sh: 's.', r: 'z.', z: 'ts', c: 'tsh', s: 's',
};

// The finals after an initial, as the voice's phonemes: front a in -an,
// back a in -ang, [ɤ] in e (schwa only when neutral), the glide written as a
// vowel or as j/w.
const FINALS = {
  a: ['A'], ai: ['ai'], an: ['an'], ang: ['AN'], ao: ['Au'], e: ['o-'], ei: ['ei'],
  en: ['@n'], eng: ['@N'], i: ['i'], ia: ['iA'], ian: ['iEn'], iang: ['iAN'], iao: ['jAu', 'iAu'],
  ie: ['iE'], in: ['in'], ing: ['iN'], iong: ['jong', 'iong'], iu: ['iou'], o: ['o', 'uo'],
  ong: ['ong'], ou: ['ou'], u: ['u'], ua: ['wA', 'uA'], uai: ['uai', 'wai'], uan: ['uan', 'wan'],
  uang: ['wAN', 'uAN'], ui: ['uei', 'wei'], un: ['u@n', 'w@n'], uo: ['uo', 'wo'],
  v: ['y'], van: ['y&n'], ve: ['yE'], vn: ['yn'],
};
const NEUTRAL_E = '@';

// Syllables without an initial, written whole.
const WHOLE = {
  a: ['A'], ai: ['ai'], an: ['an'], ang: ['AN'], ao: ['Au'], e: ['o-'], ei: ['ei'], en: ['@n'],
  eng: ['@N'], er: ['@r'], o: ['o'], ou: ['ou'],
  yi: ['ji'], ya: ['jiA'], ye: ['jiE'], yao: ['jAu'], you: ['jiou'], yan: ['jiEn'], yin: ['jin'],
  yang: ['jiAN'], ying: ['jiN'], yong: ['jong'], yu: [';y', 'y', 'jy'], yue: ['yE', ';yE', 'jyE'],
  yuan: ['y&n', ';y&n'], yun: [';yn', 'yn', 'jyn'],
  wu: ['wu', 'u'], wa: ['wA'], wo: ['wo'], wai: ['wai'], wei: ['wei'], wan: ['wan'],
  wen: ['wu@n', 'w@n'], wang: ['wAN'], weng: ['w@N'],
};

// The voice's tone phonemes (Chao numbers); 21 is the half third tone.
const TONES = { 1: ['55'], 2: ['35'], 3: ['214', '21'], 4: ['51'], 5: ['11'] };

function expectedPhonemes(syllable) {
  const letters = syllable.slice(0, -1);
  if (WHOLE[letters]) return WHOLE[letters];
  const initial = ['zh', 'ch', 'sh'].find((i) => letters.startsWith(i)) ?? letters[0];
  if (!INITIALS[initial]) return null;
  let final = letters.slice(initial.length);
  if ('jqx'.includes(initial)) final = final.replace(/^u/, 'v');
  // The apical vowel after z c s and zh ch sh r.
  if (final === 'i' && 'zcs'.includes(initial)) return [`${INITIALS[initial]}i[`];
  if (final === 'i' && ['zh', 'ch', 'sh', 'r'].includes(initial)) return [`${INITIALS[initial]}i.`];
  const finals = final === 'e' && syllable.endsWith('5') ? [NEUTRAL_E, ...FINALS.e] : FINALS[final] ?? [];
  return finals.map((f) => INITIALS[initial] + f);
}

function phonemesOf(syllable, inputs) {
  const result = spawnSync('espeak-ng', ['-x', '-q', ...espeakArguments(syllable, inputs)]);
  if (result.status !== 0) throw new Error(`espeak-ng failed for ${syllable}`);
  return result.stdout.toString().trim();
}

function checkPhonemes(syllable, phonemes) {
  const plain = phonemes.replace(/_\|/g, '').replace(/['",\s]/g, '');
  const tone = (plain.match(/\d+/g) ?? []).join('');
  const segments = plain.replace(/\d+/g, '');
  const problems = [];
  const expected = expectedPhonemes(syllable);
  if (!expected) problems.push('no expectation for this syllable');
  else if (!expected.includes(segments)) problems.push(`phonemes ${segments}, expected ${expected.join(' or ')}`);
  const wantTone = TONES[syllable.slice(-1)];
  if (!wantTone.includes(tone)) problems.push(`tone ${tone || 'none'}, expected ${wantTone.join(' or ')}`);
  return problems;
}

// The samples of a 16-bit mono PCM WAV with a 44-byte header.
function readSamples(file) {
  const bytes = fs.readFileSync(file);
  const samples = new Float32Array((bytes.length - 44) / 2);
  for (let i = 0; i < samples.length; i++) samples[i] = bytes.readInt16LE(44 + 2 * i) / 32768;
  return { samples, rate: bytes.readUInt32LE(24) };
}

// F0 in semitones above 100 Hz for each voiced 10 ms frame, by normalised
// autocorrelation; unvoiced and quiet frames are left out.
function pitchTrack({ samples, rate }) {
  const frame = Math.round(rate * 0.04);
  const hop = Math.round(rate * 0.01);
  const minLag = Math.floor(rate / 500);
  const maxLag = Math.ceil(rate / 90);
  const energies = [];
  for (let start = 0; start + frame + maxLag < samples.length; start += hop) {
    let e = 0;
    for (let i = 0; i < frame; i++) e += samples[start + i] ** 2;
    energies.push({ start, e });
  }
  const loudest = Math.max(...energies.map((f) => f.e));
  const track = [];
  for (const { start, e } of energies) {
    if (e < 0.05 * loudest) continue;
    const r = [];
    for (let lag = minLag; lag <= maxLag; lag++) {
      let sum = 0;
      let a = 0;
      let b = 0;
      for (let i = 0; i < frame; i++) {
        sum += samples[start + i] * samples[start + i + lag];
        a += samples[start + i] ** 2;
        b += samples[start + i + lag] ** 2;
      }
      r.push(sum / Math.sqrt(a * b || 1));
    }
    // The shortest period that correlates almost as well as the best one:
    // multiples of the period correlate too and would halve the pitch.
    const best = Math.max(...r);
    if (best < 0.6) continue;
    const k = r.findIndex((v, i) => v >= 0.9 * best && v >= (r[i - 1] ?? 0) && v >= (r[i + 1] ?? 0));
    track.push(12 * Math.log2(rate / (minLag + k) / 100));
  }
  // A median of three removes single octave slips.
  return track.map((v, i) => [track[i - 1] ?? v, v, track[i + 1] ?? v].sort((x, y) => x - y)[1]);
}

// The track at five evenly spaced points of its voiced stretch.
function contour(track) {
  if (track.length < 5) return null;
  return [0, 0.25, 0.5, 0.75, 1].map((p) => {
    const centre = Math.round(p * (track.length - 1));
    const window = track.slice(Math.max(0, centre - 2), centre + 3);
    return window.reduce((x, y) => x + y, 0) / window.length;
  });
}

// The tone contours in Chao's five levels (5 high, 1 low) at the five
// points of contour(); the neutral tone is the voice's low level.
const TONE_LEVELS = {
  1: [5, 5, 5, 5, 5],
  2: [3, 3.25, 3.75, 4.4, 5],
  3: [2, 1, 1, 2.5, 4],
  4: [5, 4, 3, 2, 1],
  5: [1, 1, 1, 1, 1],
};

// The tone whose contour lies nearest, on the voice's own scale: level 5 is
// where its first tones lie, level 1 where its fourth tones end.
function nearestTone(points, scale) {
  let best = null;
  for (const [tone, levels] of Object.entries(TONE_LEVELS)) {
    const d = points.reduce((sum, p, i) => sum + (p - (scale.high - (5 - levels[i]) * scale.step)) ** 2, 0);
    if (!best || d < best.d) best = { tone: Number(tone), d };
  }
  return best.tone;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function parseArgs(argv) {
  const options = {
    curriculum: path.join(repoRoot, 'data/characters.tsv'),
    dir: path.join(repoRoot, 'data/recordings'),
    all: false,
  };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--curriculum') options.curriculum = argv[++i];
    else if (argv[i] === '--dir') options.dir = argv[++i];
    else if (argv[i] === '--all') options.all = true;
    else throw new Error(`unknown argument ${argv[i]}`);
  }
  return options;
}

function main() {
  const options = parseArgs(process.argv.slice(2));
  const syllables = [...curriculumSyllables(options.curriculum)];
  const inputs = readVoiceInputs();
  const contours = new Map();
  for (const s of syllables) {
    contours.set(s, contour(pitchTrack(readSamples(path.join(options.dir, `${s}.wav`)))));
  }
  const withTone = (t) => syllables.filter((s) => s.endsWith(t) && contours.get(s)).map((s) => contours.get(s));
  const high = median(withTone('1').map((c) => c[2]));
  const scale = { high, step: (high - median(withTone('4').map((c) => c[4]))) / 4 };

  let differing = 0;
  for (const s of syllables) {
    const phonemes = phonemesOf(s, inputs);
    const problems = checkPhonemes(s, phonemes);
    const points = contours.get(s);
    const tone = Number(s.slice(-1));
    const shape = points ? points.map((p) => (5 - (high - p) / scale.step).toFixed(1)).join(' ') : 'none';
    if (!points) problems.push('no pitch track');
    else if (nearestTone(points, scale) !== tone) problems.push(`pitch contour nearest tone ${nearestTone(points, scale)}`);
    if (problems.length) differing++;
    if (problems.length || options.all) {
      const via = inputs.has(s) ? ` (input ${inputs.get(s)})` : '';
      console.log(`${s}\t${phonemes}${via}\tChao levels ${shape}\t${problems.join('; ') || 'ok'}`);
    }
  }
  console.log(`${syllables.length} syllables checked, ${differing} differ`);
  process.exitCode = differing ? 1 : 0;
}

main();
