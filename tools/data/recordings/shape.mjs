// SPDX-License-Identifier: GPL-3.0-or-later
// Turns one decoded syllable into a recording the program plays: the silence
// cut at both ends, one loudness for all, short fades and a little silence
// around it, as 16-bit samples.
//
// Only + - * / and comparisons touch the samples, and the few values that
// come from Math.pow or Math.log10 are rounded to a coarse grid before use,
// so the same input gives the same bytes on any machine.

export const RATE_HZ = 22050;
const FRAME = Math.round(RATE_HZ * 0.01);
const WINDOW = 2 * FRAME;

// What a 10 ms frame must have to count as voice: this far above the file's
// noise floor and at most this far below its loudest frame, for a few
// frames in a row (a lone tick in the silence is not the syllable).
const ABOVE_NOISE_DB = 12;
const BELOW_LOUDEST_DB = 45;
const RUN_FRAMES = 3;
// Kept before the first and after the last voiced frame: the breath of an
// initial and the fading tail of a vowel lie below the threshold.
const LEAD_SECONDS = 0.02;
const TAIL_SECONDS = 0.04;
const FADE_IN_SECONDS = 0.01;
const FADE_OUT_SECONDS = 0.04;
// The silence the synthesised recordings had around them, kept so that a
// player's ramp never meets the voice.
export const PAD_SECONDS = 0.03;

// The loudness of the voiced frames, as an RMS in dBFS, matched to the
// recordings the synthesiser made (their median measured the same way);
// the peak never goes above PEAK_LIMIT_DB.
export const TARGET_RMS_DB = -16;
export const PEAK_LIMIT_DB = -1;

const dbOfPower = (power) => 10 * Math.log10(power + 1e-20);

// The power of each 20 ms window at a 10 ms hop.
function framePowers(samples) {
  const powers = [];
  for (let start = 0; start + WINDOW <= samples.length; start += FRAME) {
    let e = 0;
    for (let i = start; i < start + WINDOW; i++) e += samples[i] * samples[i];
    powers.push(e / WINDOW);
  }
  return powers;
}

const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.floor(p * (values.length - 1))];

// The first and last sample of the voice, and its RMS over the voiced
// frames, or null for a file without voice.
export function findVoice(samples) {
  const powers = framePowers(samples);
  if (powers.length < RUN_FRAMES) return null;
  const db = powers.map(dbOfPower);
  const loudest = Math.max(...db);
  const threshold = Math.max(percentile(db, 0.1) + ABOVE_NOISE_DB, loudest - BELOW_LOUDEST_DB);
  const voiced = db.map((d) => d >= threshold);
  const inRun = (i) => voiced.slice(i, i + RUN_FRAMES).every(Boolean) && i + RUN_FRAMES <= voiced.length;
  let first = voiced.findIndex((_, i) => inRun(i));
  if (first < 0) return null;
  let last = first;
  for (let i = voiced.length - RUN_FRAMES; i > first; i--) {
    if (inRun(i)) {
      last = i + RUN_FRAMES - 1;
      break;
    }
  }
  let energy = 0;
  let count = 0;
  for (let i = first; i <= last; i++) {
    if (!voiced[i]) continue;
    energy += powers[i];
    count++;
  }
  const start = Math.max(0, first * FRAME - Math.round(LEAD_SECONDS * RATE_HZ));
  const end = Math.min(samples.length, last * FRAME + WINDOW + Math.round(TAIL_SECONDS * RATE_HZ));
  return { start, end, rmsDb: dbOfPower(energy / count) };
}

// A smooth step from 0 to 1 (3t² - 2t³): no corner for the ear to hear.
const smoothStep = (t) => t * t * (3 - 2 * t);

// The gain as a multiple of 1/4096, so that the last bit of Math.pow never
// decides a sample.
function gainFactor(db) {
  return Math.round(10 ** (db / 20) * 4096) / 4096;
}

// The voice of `samples` from `start` to `end`, brought to the loudness
// (`rmsDb` is the voice's measured loudness; `offsetDb` makes a syllable
// quieter on purpose), faded and padded, as 16-bit little-endian PCM.
export function shapeRecording(samples, { start, end, rmsDb }, { offsetDb = 0 } = {}) {
  const voice = samples.subarray(start, end);
  let peak = 0;
  for (const s of voice) peak = Math.max(peak, Math.abs(s));
  const peakDb = 20 * Math.log10(peak + 1e-20);
  const wantedDb = Math.min(TARGET_RMS_DB + offsetDb - rmsDb, PEAK_LIMIT_DB - peakDb);
  const gain = gainFactor(wantedDb);

  const fadeIn = Math.round(FADE_IN_SECONDS * RATE_HZ);
  const fadeOut = Math.round(FADE_OUT_SECONDS * RATE_HZ);
  const pad = Math.round(PAD_SECONDS * RATE_HZ);
  const out = Buffer.alloc(2 * (voice.length + 2 * pad));
  for (let i = 0; i < voice.length; i++) {
    let v = voice[i] * gain;
    if (i < fadeIn) v *= smoothStep(i / fadeIn);
    const fromEnd = voice.length - 1 - i;
    if (fromEnd < fadeOut) v *= smoothStep(fromEnd / fadeOut);
    const sample = Math.max(-32768, Math.min(32767, Math.round(v * 32768)));
    out.writeInt16LE(sample, 2 * (pad + i));
  }
  return { pcm: out, gainDb: Math.round(wantedDb * 100) / 100, seconds: out.length / 2 / RATE_HZ };
}
