#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the recordings of the human voice: every syllable of the audio-cmn
// collection (one native speaker, Chen Wang, CC BY-SA) in tones 1 to 4, and
// the neutral-tone syllables made from the same speaker's third tones, into
// data/recordings/NAME.wav. The neutral tones are those of the toned
// syllables of Mandarin (DIR/toned-syllables.txt), of the curriculum and of
// every reading of the lexicon.
//
//   node tools/data/recordings/make-human-recordings.mjs --source REPO [--out DIR] [--check | --new-only]
//
// REPO is a clone of https://github.com/hugolpz/audio-cmn (a work tree or a
// bare repository); the files are read from the commit below, whatever is
// checked out. --check makes every recording in memory and compares it with
// the one in DIR, byte for byte, writing nothing. --new-only makes only the
// recordings DIR/recorded.tsv does not list yet and keeps the rows of the
// others as they are (a run on a busy machine; --check still tells whether
// every file is what a full run makes).
//
// Decoding needs mpg123 and sox (tools/developer-packages.txt). The
// syllables named in DIR/kept-synthesised.tsv are left to make-recordings.mjs.
// DIR/recorded.tsv lists every recording made here with its source file and
// the SHA-256 of the result; make-recordings.mjs and the tests read it.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { FRAME_SECONDS, contour, pitchTrack } from './pitch.mjs';
import { PAD_SECONDS, RATE_HZ, findVoice, shapeRecording } from './shape.mjs';
import {
  canonicalWav, curriculumSyllables, numberedSyllables, run, sha256,
} from './make-recordings.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repoRoot = path.resolve(here, '../../..');

// The collection's newest commit; its syllables have not changed since 2018.
export const SOURCE_COMMIT = 'ff9ed3d0c631195bd2c06f39450f3264c7124040';
const SOURCE_FOLDER = '64k/syllabs';
const SOURCE_RATE_HZ = 48000;

// The collection writes ü after j as v (cmn-jv4); the program's names keep
// the plain u there, as pinyin does.
const RENAMED = { jv4: 'ju4' };

// The neutral tone is light, short and low. The collection has no neutral
// syllables of this speaker, so each is the start of her third tone, which
// is low, cut where its pitch is lowest, before it rises again, then made
// shorter and a little quieter.
const NEUTRAL_FROM_TONE = '3';
const NEUTRAL_QUIETER_DB = -3;
const NEUTRAL_LONGEST_SECONDS = 0.36;

export const RECORDED_MANIFEST = 'recorded.tsv';
const KEPT_SYNTHESISED = 'kept-synthesised.tsv';

// Syllables whose recording stays the synthesiser's, with the reason.
export function readKeptSynthesised(dir) {
  const kept = new Map();
  const file = path.join(dir, KEPT_SYNTHESISED);
  if (!fs.existsSync(file)) return kept;
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const [syllable, reason] = line.split('\t');
    if (syllable && reason && !syllable.startsWith('#')) kept.set(syllable.trim(), reason.trim());
  }
  return kept;
}

// The syllables made here, by name: { source, how, hash }.
export function readRecordedManifest(dir) {
  const rows = new Map();
  const file = path.join(dir, RECORDED_MANIFEST);
  if (!fs.existsSync(file)) return rows;
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const [syllable, source, how, hash] = line.split('\t');
    if (syllable && hash && !syllable.startsWith('#')) rows.set(syllable, { source, how, hash });
  }
  return rows;
}

function gitDirOf(repo) {
  const dotGit = path.join(repo, '.git');
  return fs.existsSync(dotGit) ? dotGit : repo;
}

// The collection's syllables of tones 1 to 4: { name, file, blob }. Its 19
// files in tone 5 are left out: they are another, male voice saying whole
// words, not this speaker's syllables.
function sourceSyllables(gitDir) {
  const listing = run('git', ['--git-dir', gitDir, 'ls-tree', SOURCE_COMMIT, `${SOURCE_FOLDER}/`]).toString();
  const found = [];
  for (const line of listing.split('\n').filter(Boolean)) {
    const [meta, file] = line.split('\t');
    const blob = meta.split(' ')[2];
    const match = /^cmn-_?([a-z]+[1-4])\.mp3$/.exec(path.basename(file));
    if (match) found.push({ spelled: RENAMED[match[1]] ?? match[1], file, blob });
  }
  // The names the bank looks recordings up by, from the converter it is built with.
  const names = numberedSyllables(found.map((s) => s.spelled));
  return found.map((s, i) => ({ name: names[i], file: s.file, blob: s.blob }));
}

// The file's samples at the program's rate, as floats. mpg123 decodes; sox
// takes out rumble below the voice and resamples. No dither anywhere, so
// the same file always gives the same samples.
function decode(gitDir, blob) {
  const mp3 = run('git', ['--git-dir', gitDir, 'cat-file', 'blob', blob]);
  const pcm = run('mpg123', ['-q', '-m', '-r', String(SOURCE_RATE_HZ), '-e', 'f32', '-s', '-'], mp3);
  const raw = ['-t', 'raw', '-e', 'floating-point', '-b', '32', '-c', '1', '-L'];
  const out = run('sox', ['-D', ...raw, '-r', String(SOURCE_RATE_HZ), '-', ...raw, '-r', String(RATE_HZ), '-',
    'highpass', '70'], pcm);
  const samples = new Float32Array(out.length / 4);
  for (let i = 0; i < samples.length; i++) samples[i] = out.readFloatLE(4 * i);
  return samples;
}

// sox's tempo on float samples: shorter, same pitch.
function tempo(samples, factor) {
  const raw = ['-t', 'raw', '-e', 'floating-point', '-b', '32', '-c', '1', '-L', '-r', String(RATE_HZ)];
  const input = Buffer.alloc(samples.length * 4);
  samples.forEach((s, i) => input.writeFloatLE(s, 4 * i));
  const out = run('sox', ['-D', ...raw, '-', ...raw, '-', 'tempo', '-s', factor.toFixed(3)], input);
  const result = new Float32Array(out.length / 4);
  for (let i = 0; i < result.length; i++) result[i] = out.readFloatLE(4 * i);
  return result;
}

// The longest recording, silence included: the play button reads a page at
// the slowest speed with 990 ms from one character to the next, and a
// longer recording would be cut off. A longer voice is made faster (its
// pitch kept) to fit.
const LONGEST_SECONDS = 0.96;

// The voice of `samples` from `start` to `end`, no longer than `seconds`
// with the silence around it: { samples, how } of the whole voice.
function fitted(samples, start, end, seconds) {
  const voice = samples.slice(start, end);
  const room = seconds - 2 * PAD_SECONDS;
  const factor = Math.ceil((voice.length / RATE_HZ / room) * 1000) / 1000;
  if (factor <= 1) return { samples: voice, how: '' };
  return { samples: tempo(voice, factor), how: `, tempo ${factor.toFixed(3)}` };
}

// The whole of `samples` is voice: shaped without cutting, only measured,
// with silence around it as the voice check measures the finished file.
function shapeWhole(samples, options) {
  const silence = new Float32Array(Math.round(PAD_SECONDS * RATE_HZ));
  const measured = findVoice(Float32Array.from([...silence, ...samples, ...silence]));
  if (!measured) throw new Error('no voice left after the tempo change');
  return shapeRecording(samples, { start: 0, end: samples.length, rmsDb: measured.rmsDb }, options);
}

// The recording shaped from a decoded syllable as recorded.
function asRecorded(samples) {
  const voice = findVoice(samples);
  if (!voice) throw new Error('no voice found');
  const fit = fitted(samples, voice.start, voice.end, LONGEST_SECONDS);
  return { ...shapeWhole(fit.samples), how: `as recorded${fit.how}` };
}

// A neutral-tone recording from the third tone's decoded samples: its voice
// up to the lowest point of its pitch, no longer than NEUTRAL_LONGEST_SECONDS.
function neutralFrom(samples) {
  const voice = findVoice(samples);
  if (!voice) throw new Error('no voice found');
  const track = pitchTrack({ samples: samples.subarray(voice.start, voice.end), rate: RATE_HZ }, { times: true });
  if (!contour(track.map((p) => p.st))) throw new Error('no pitch track to cut at');
  // The lowest point of the middle: the dip, not a creak at either end.
  const middle = track.slice(Math.floor(track.length * 0.2), Math.ceil(track.length * 0.8));
  const lowest = middle.reduce((a, b) => (b.st < a.st ? b : a));
  const end = Math.min(voice.end, voice.start + Math.round((lowest.t + 2 * FRAME_SECONDS) * RATE_HZ));
  const fit = fitted(samples, voice.start, end, NEUTRAL_LONGEST_SECONDS);
  return {
    ...shapeWhole(fit.samples, { offsetDb: NEUTRAL_QUIETER_DB }),
    how: `neutral: third tone up to its lowest pitch at ${lowest.t.toFixed(2)} s${fit.how}`,
  };
}

function parseArgs(argv) {
  const options = {
    source: null,
    curriculum: path.join(repoRoot, 'data/characters.tsv'),
    lexicon: path.join(repoRoot, 'data/lexicon/characters.tsv'),
    out: path.join(repoRoot, 'data/recordings'),
    check: false,
    newOnly: false,
  };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === '--source') options.source = argv[++i];
    else if (arg === '--curriculum') options.curriculum = argv[++i];
    else if (arg === '--lexicon') options.lexicon = argv[++i];
    else if (arg === '--out') options.out = argv[++i];
    else if (arg === '--check') options.check = true;
    else if (arg === '--new-only') options.newOnly = true;
    else throw new Error(`unknown argument ${arg}`);
  }
  if (!options.source) throw new Error('--source REPO (a clone of hugolpz/audio-cmn) is needed');
  return options;
}

export const TONED_SYLLABLES = 'toned-syllables.txt';

// The syllables a recording is wanted for: the toned syllables of Mandarin,
// the curriculum's and the digits', and every reading of the lexicon's
// characters (column 3, comma-separated).
export function wantedSyllables({ out, curriculum, lexicon }) {
  const listed = fs.readFileSync(path.join(out, TONED_SYLLABLES), 'utf8').split('\n')
    .map((line) => line.trim()).filter((line) => line && !line.startsWith('#'));
  const readings = fs.readFileSync(lexicon, 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .flatMap((line) => (line.split('\t')[2] ?? '').split(',')).filter(Boolean);
  return new Set([...listed, ...curriculumSyllables(curriculum), ...numberedSyllables([...new Set(readings)])]);
}

function writeManifest(file, rows) {
  const lines = [
    `# syllable\tsource file in hugolpz/audio-cmn at ${SOURCE_COMMIT} (git blob)\thow it was made\tsha256 of the recording`,
  ];
  for (const syllable of [...rows.keys()].sort()) {
    const { source, how, hash } = rows.get(syllable);
    lines.push(`${syllable}\t${source}\t${how}\t${hash}`);
  }
  fs.writeFileSync(file, lines.join('\n') + '\n');
}

function main() {
  const options = parseArgs(process.argv.slice(2));
  const gitDir = gitDirOf(options.source);
  const kept = readKeptSynthesised(options.out);
  const syllables = sourceSyllables(gitDir);
  const byName = new Map(syllables.map((s) => [s.name, s]));

  // Every syllable of the collection as recorded; the neutral ones made from
  // their third tone. A wanted syllable the collection cannot give stays the
  // synthesiser's, named in kept-synthesised.tsv.
  const jobs = syllables.filter((s) => !kept.has(s.name)).map((s) => ({ name: s.name, from: s, make: asRecorded }));
  for (const name of [...wantedSyllables(options)].sort()) {
    if (kept.has(name) || (!name.endsWith('5') && byName.has(name))) continue;
    const from = name.endsWith('5') && byName.get(name.slice(0, -1) + NEUTRAL_FROM_TONE);
    if (!from) throw new Error(`the collection has no ${name} nor its third tone: list it in ${KEPT_SYNTHESISED}`);
    jobs.push({ name, from, make: neutralFrom });
  }

  const rows = new Map();
  const differing = [];
  const listed = options.newOnly ? readRecordedManifest(options.out) : new Map();
  for (const job of jobs.sort((a, b) => (a.name < b.name ? -1 : 1))) {
    if (listed.has(job.name) && fs.existsSync(path.join(options.out, `${job.name}.wav`))) {
      rows.set(job.name, listed.get(job.name));
      continue;
    }
    let made;
    try {
      made = job.make(decode(gitDir, job.from.blob));
    } catch (e) {
      throw new Error(`${job.name} from ${job.from.file}: ${e.message}`);
    }
    const wav = canonicalWav(made.pcm);
    const file = path.join(options.out, `${job.name}.wav`);
    rows.set(job.name, { source: `${path.basename(job.from.file)}@${job.from.blob}`, how: made.how, hash: sha256(wav) });
    if (options.check) {
      if (!fs.existsSync(file) || !fs.readFileSync(file).equals(wav)) differing.push(job.name);
    } else {
      fs.writeFileSync(file, wav);
    }
  }

  if (options.check) {
    const manifest = readRecordedManifest(options.out);
    const manifestDiffers = manifest.size !== rows.size ||
      [...rows].some(([s, r]) => manifest.get(s)?.hash !== r.hash || manifest.get(s)?.how !== r.how);
    console.log(`${rows.size} recordings made again: ${differing.length} differ from ${options.out}` +
      `${differing.length ? `: ${differing.join(' ')}` : ''}; ${RECORDED_MANIFEST} ${manifestDiffers ? 'differs' : 'matches'}`);
    process.exitCode = differing.length || manifestDiffers ? 1 : 0;
    return;
  }
  writeManifest(path.join(options.out, RECORDED_MANIFEST), rows);
  console.log(`${rows.size} recordings written to ${options.out}`);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  try {
    main();
  } catch (e) {
    console.error(`make-human-recordings: ${e.message}`);
    process.exit(1);
  }
}
