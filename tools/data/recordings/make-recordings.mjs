#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// Makes one recording per syllable of the curriculum (and of the ten digits)
// and per syllable named in kept-synthesised.tsv with the speech
// synthesiser, offline, into data/recordings/NAME.wav.
//
//   node tools/data/recordings/make-recordings.mjs [--curriculum TSV] [--out DIR]
//        [--syllables "ma1 lv4 ..."] [--force]
//
// The syllables and their names come from shizi-bank, the tool that builds
// the sound bank from these files (build it first; SHIZI_BANK_TOOL names
// another copy), so a recording is named as the bank looks it up.
//
// A recording is remade only when it is missing or was made with other
// settings than today's; a file whose bytes differ from what this script
// last wrote is a human recording and is never touched. Synthesised files of
// syllables that left the curriculum are removed. The bookkeeping lives in
// DIR/synthesised.tsv (syllable, settings, sha256 of the file).
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { readKeptSynthesised, readRecordedManifest } from './make-human-recordings.mjs';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

// The voice reads pinyin with tone digits, so each character gets its
// curriculum reading and not whatever the synthesiser guesses for the glyph.
// The female variant has the livelier pitch range; the slow rate leaves each
// tone contour time to be heard.
const VOICE = 'cmn-latn-pinyin+f3';
const RATE = '110';
const RATE_HZ = 22050;
// Digital silence around the syllable is cut to almost nothing, then a short
// pad keeps the onset from clicking; -3 dBFS leaves headroom for playback.
const SOX_EFFECTS = ['silence', '1', '0.005', '0.1%', 'reverse', 'silence', '1', '0.005', '0.1%',
  'reverse', 'norm', '-3', 'pad', '0.03', '0.03'];
const SETTINGS = `espeak-ng:${VOICE}:s${RATE}|sox:${SOX_EFFECTS.join(' ')}`;
const SETTINGS_ID = createHash('sha256').update(SETTINGS).digest('hex').slice(0, 12);

// Syllables the voice says wrongly from their pinyin get phoneme input
// instead; voice-inputs.tsv holds them with the reason (check-voice.mjs
// finds them). A syllable's settings include its input, so a changed input
// remakes its recording.
const VOICE_INPUTS_FILE = path.join(path.dirname(fileURLToPath(import.meta.url)), 'voice-inputs.tsv');

export function readVoiceInputs(file = VOICE_INPUTS_FILE) {
  const inputs = new Map();
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const [syllable, input] = line.split('\t');
    if (syllable && input && !syllable.startsWith('#')) inputs.set(syllable.trim(), input.trim());
  }
  return inputs;
}

function settingsFor(syllable, inputs) {
  if (!inputs.has(syllable)) return SETTINGS_ID;
  return createHash('sha256').update(`${SETTINGS}|input:${inputs.get(syllable)}`).digest('hex').slice(0, 12);
}

// The voice, rate and text that make a syllable's recording.
export function espeakArguments(syllable, inputs) {
  return ['-v', VOICE, '-s', RATE, inputs.get(syllable) ?? syllable];
}

const MANIFEST = 'synthesised.tsv';

const BANK_TOOL = process.env.SHIZI_BANK_TOOL ?? path.join(repoRoot, 'build/bin/shizi-bank');

function bankToolLines(args) {
  if (!fs.existsSync(BANK_TOOL)) {
    throw new Error(`no ${BANK_TOOL}: build it first (cmake --build build --target shizi-bank)`);
  }
  return run(BANK_TOOL, args).toString().split('\n').filter(Boolean);
}

// The digits' readings lie beside the curriculum.
const digitsBeside = (curriculum) => path.join(path.dirname(curriculum), 'digits.tsv');

// The syllables the sound bank needs: the readings of the curriculum and of
// the digits beside it, in numbered form ("ma1", "lv4", "de5"), sorted.
export function curriculumSyllables(curriculum) {
  return new Set(bankToolLines(['syllables', curriculum, digitsBeside(curriculum)]));
}

// Pinyin syllables, marked or numbered, in the numbered form.
export function numberedSyllables(pinyin) {
  return pinyin.length ? bankToolLines(['numbered', ...pinyin]) : [];
}

export function run(program, args, input) {
  const result = spawnSync(program, args, { input, maxBuffer: 64 << 20 });
  if (result.error) throw result.error;
  if (result.status !== 0) {
    throw new Error(`${program} ${args.join(' ')} failed: ${result.stderr.toString().trim()}`);
  }
  return result.stdout;
}

// A plain 44-byte-header PCM WAV: the audio output and the tests expect no
// other chunks, so the header is written here rather than left to sox.
export function canonicalWav(samples) {
  const header = Buffer.alloc(44);
  header.write('RIFF', 0, 'ascii');
  header.writeUInt32LE(36 + samples.length, 4);
  header.write('WAVE', 8, 'ascii');
  header.write('fmt ', 12, 'ascii');
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20); // PCM
  header.writeUInt16LE(1, 22); // mono
  header.writeUInt32LE(RATE_HZ, 24);
  header.writeUInt32LE(RATE_HZ * 2, 28);
  header.writeUInt16LE(2, 32);
  header.writeUInt16LE(16, 34);
  header.write('data', 36, 'ascii');
  header.writeUInt32LE(samples.length, 40);
  return Buffer.concat([header, samples]);
}

function synthesise(syllable, inputs) {
  const speech = run('espeak-ng', ['--stdout', ...espeakArguments(syllable, inputs)]);
  // -D: no dither, so the same settings always give the same bytes.
  const samples = run('sox', ['-t', 'wav', '-', '-D', '-t', 'raw', '-r', String(RATE_HZ), '-c', '1',
    '-b', '16', '-e', 'signed-integer', '-L', '-', ...SOX_EFFECTS], speech);
  if (samples.length === 0) throw new Error(`the synthesiser gave silence for ${syllable}`);
  return canonicalWav(samples);
}

export function sha256(bytes) {
  return createHash('sha256').update(bytes).digest('hex');
}

function readManifest(file) {
  const rows = new Map();
  if (!fs.existsSync(file)) return rows;
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const [syllable, settings, hash] = line.split('\t');
    if (syllable && hash && !syllable.startsWith('#')) rows.set(syllable, { settings, hash });
  }
  return rows;
}

function writeManifest(file, rows) {
  const lines = ['# syllable\tsettings\tsha256 of the synthesised file (a differing file is a human recording)'];
  for (const syllable of [...rows.keys()].sort()) {
    const { settings, hash } = rows.get(syllable);
    lines.push(`${syllable}\t${settings}\t${hash}`);
  }
  fs.writeFileSync(file, lines.join('\n') + '\n');
}

function parseArgs(argv) {
  const options = {
    curriculum: path.join(repoRoot, 'data/characters.tsv'),
    out: path.join(repoRoot, 'data/recordings'),
    syllables: null,
    force: false,
  };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === '--curriculum') options.curriculum = argv[++i];
    else if (arg === '--out') options.out = argv[++i];
    else if (arg === '--syllables') options.syllables = argv[++i].split(/[\s,]+/).filter(Boolean);
    else if (arg === '--force') options.force = true;
    else throw new Error(`unknown argument ${arg}`);
  }
  return options;
}

function main() {
  const options = parseArgs(process.argv.slice(2));
  // Besides the curriculum's: the syllables the speaker's collection cannot
  // give, which stay the synthesiser's (kept-synthesised.tsv).
  const wanted = options.syllables
    ? new Set([...bankToolLines(['syllables', digitsBeside(options.curriculum)]),
      ...numberedSyllables(options.syllables)])
    : new Set([...curriculumSyllables(options.curriculum), ...readKeptSynthesised(options.out).keys()]);

  fs.mkdirSync(options.out, { recursive: true });
  const manifestFile = path.join(options.out, MANIFEST);
  const manifest = readManifest(manifestFile);
  const inputs = readVoiceInputs();
  const counts = { made: 0, kept: 0, human: 0, removed: 0 };
  // The speaker's recordings of syllables the curriculum does not read yet.
  const recorded = readRecordedManifest(options.out);

  const isSynthesised = (syllable, bytes) =>
    manifest.has(syllable) && manifest.get(syllable).hash === sha256(bytes);

  for (const syllable of [...wanted].sort()) {
    const file = path.join(options.out, `${syllable}.wav`);
    const existing = fs.existsSync(file) ? fs.readFileSync(file) : null;
    if (existing && !isSynthesised(syllable, existing)) {
      manifest.delete(syllable);
      counts.human++;
      continue;
    }
    const settings = settingsFor(syllable, inputs);
    if (existing && !options.force && manifest.get(syllable).settings === settings) {
      counts.kept++;
      continue;
    }
    const wav = synthesise(syllable, inputs);
    fs.writeFileSync(file, wav);
    manifest.set(syllable, { settings, hash: sha256(wav) });
    counts.made++;
  }

  for (const name of fs.readdirSync(options.out).sort()) {
    if (!name.endsWith('.wav')) continue;
    const syllable = name.slice(0, -4);
    if (wanted.has(syllable)) continue;
    const file = path.join(options.out, name);
    if (isSynthesised(syllable, fs.readFileSync(file))) {
      fs.unlinkSync(file);
      counts.removed++;
    } else if (!recorded.has(syllable)) {
      console.warn(`left alone: ${name} is not a syllable of the curriculum but was not made here`);
    }
    manifest.delete(syllable);
  }

  writeManifest(manifestFile, manifest);
  console.log(`${wanted.size} syllables: ${counts.made} made, ${counts.kept} unchanged, ` +
    `${counts.human} human recordings kept, ${counts.removed} removed`);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  try {
    main();
  } catch (e) {
    console.error(`make-recordings: ${e.message}`);
    process.exit(1);
  }
}
