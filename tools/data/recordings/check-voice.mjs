#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// Measures whether every recording says its syllable: the phonemes the
// synthesiser chooses for its input (espeak-ng -x) against the initial,
// final and tone of the syllable, and the pitch contour of the recorded file
// against the tone.
//
//   node tools/data/recordings/check-voice.mjs [--dir DIR] [--plots PLOTS] [--all]
//
// Every recording in DIR is checked; the phonemes only of the synthesised
// ones (those not in DIR/recorded.tsv). A neutral-tone recording must also
// be light and short. Prints one line for every syllable that differs
// (--all: for every syllable), draws the pitch of each one that differs into
// PLOTS/NAME.png, and exits with status 1 when any differs.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { espeakArguments, readVoiceInputs } from './make-recordings.mjs';
import { readRecordedManifest } from './make-human-recordings.mjs';
import {
  contour, levelOf, nearestTone, pitchTrack, readSamples, toneShapeProblems, typicalContours, voiceScale,
} from './pitch.mjs';
import { writeContourPlot } from './plot-contours.mjs';
import { TARGET_RMS_DB, findVoice } from './shape.mjs';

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

// The neutral tone is light and short: its voice no longer than this and
// at least this much quieter than the loudness the toned syllables are made to.
const NEUTRAL_LONGEST_VOICE_SECONDS = 0.4;
const NEUTRAL_QUIETER_DB = 2;
// ... and below the middle of the speaker's range, on average.
const NEUTRAL_HIGHEST_LEVEL = 3;

function parseArgs(argv) {
  const options = {
    dir: path.join(repoRoot, 'data/recordings'),
    plots: null,
    all: false,
  };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--dir') options.dir = argv[++i];
    else if (argv[i] === '--plots') options.plots = argv[++i];
    else if (argv[i] === '--all') options.all = true;
    else throw new Error(`unknown argument ${argv[i]}`);
  }
  return options;
}

// What is wrong with a neutral-tone recording's length and loudness.
function neutralProblems(recording) {
  const voice = findVoice(recording.samples);
  if (!voice) return ['no voice'];
  const problems = [];
  const seconds = (voice.end - voice.start) / recording.rate;
  if (seconds > NEUTRAL_LONGEST_VOICE_SECONDS) problems.push(`not short: ${seconds.toFixed(2)} s of voice`);
  if (voice.rmsDb > TARGET_RMS_DB - NEUTRAL_QUIETER_DB) problems.push(`not light: ${voice.rmsDb.toFixed(1)} dBFS`);
  return problems;
}

function main() {
  const options = parseArgs(process.argv.slice(2));
  const syllables = fs.readdirSync(options.dir).filter((f) => f.endsWith('.wav')).map((f) => f.slice(0, -4)).sort();
  const recorded = readRecordedManifest(options.dir);
  const inputs = readVoiceInputs();
  const recordings = new Map();
  const tracks = new Map();
  const contours = new Map();
  for (const s of syllables) {
    recordings.set(s, readSamples(path.join(options.dir, `${s}.wav`)));
    tracks.set(s, pitchTrack(recordings.get(s), { times: true }));
    contours.set(s, contour(tracks.get(s).map((p) => p.st)));
  }
  // Each voice on its own scale. The synthesiser's contours are held to
  // Chao's; a speaker's natural contours are not so regular, so her
  // recordings are held to her own typical contour of each tone, and those
  // typical contours to the shapes of the tones.
  const isHuman = (s) => recorded.has(s);
  const humanContours = [...contours].filter(([s]) => isHuman(s));
  const human = voiceScale(humanContours, { bottom: 'third' });
  const typical = typicalContours(humanContours, human);
  const synthesisedContours = [...contours].filter(([s]) => !isHuman(s));
  const synthesised = synthesisedContours.length ? voiceScale(synthesisedContours) : null;

  let differing = 0;
  for (const [tone, levels] of Object.entries(typical)) {
    const problems = toneShapeProblems(Number(tone), levels);
    if (problems.length) differing++;
    console.log(`the speaker's typical tone ${tone}\tChao levels ${levels.map((l) => l.toFixed(1)).join(' ')}` +
      `\t${problems.join('; ') || 'ok'}`);
  }
  for (const s of syllables) {
    const scale = isHuman(s) ? human : synthesised;
    // The synthesiser's phonemes say something only of what it made.
    const phonemes = isHuman(s) ? 'recorded' : phonemesOf(s, inputs);
    const problems = isHuman(s) ? [] : checkPhonemes(s, phonemes);
    const points = contours.get(s);
    const tone = Number(s.slice(-1));
    const levels = points ? points.map((p) => levelOf(p, scale)) : null;
    const shape = levels ? levels.map((l) => l.toFixed(1)).join(' ') : 'none';
    if (!points) problems.push('no pitch track');
    else if (isHuman(s) && tone === 5) {
      if (levels.reduce((a, b) => a + b) / 5 > NEUTRAL_HIGHEST_LEVEL) problems.push('not low');
    } else {
      const nearest = nearestTone(points, scale, isHuman(s) ? typical : undefined);
      if (nearest !== tone) problems.push(`pitch contour nearest tone ${nearest}`);
    }
    if (tone === 5) problems.push(...neutralProblems(recordings.get(s)));
    if (problems.length) differing++;
    if (problems.length && options.plots) {
      fs.mkdirSync(options.plots, { recursive: true });
      writeContourPlot(path.join(options.plots, `${s}.png`), {
        title: `${s}: ${problems.join('; ')}`,
        scale,
        series: [{ label: isHuman(s) ? 'recorded' : 'synthesised', track: tracks.get(s), points }],
        tone,
        reference: isHuman(s) ? typical[tone] : undefined,
      });
    }
    if (problems.length || options.all) {
      const via = inputs.has(s) && !isHuman(s) ? ` (input ${inputs.get(s)})` : '';
      console.log(`${s}\t${phonemes}${via}\tChao levels ${shape}\t${problems.join('; ') || 'ok'}`);
    }
  }
  console.log(`${syllables.length} syllables checked, ${differing} differ`);
  process.exitCode = differing ? 1 : 0;
}

main();
