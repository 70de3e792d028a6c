// SPDX-License-Identifier: GPL-3.0-or-later
// The pitch measures the voice check, the plots and the recordings generator
// share: a recording's pitch track, its contour at five points, and the tone
// whose five-level contour lies nearest.
import fs from 'node:fs';

// The samples of a 16-bit mono PCM WAV with a 44-byte header, from a file
// or from its bytes.
export function readSamples(file) {
  const bytes = Buffer.isBuffer(file) ? file : fs.readFileSync(file);
  const samples = new Float32Array((bytes.length - 44) / 2);
  for (let i = 0; i < samples.length; i++) samples[i] = bytes.readInt16LE(44 + 2 * i) / 32768;
  return { samples, rate: bytes.readUInt32LE(24) };
}

export const FRAME_SECONDS = 0.01;
// Semitones from the middle pitch beyond which a frame counts as an octave off.
const OCTAVE_SLIP = 8;
// Frames quieter than this share of the loudest (13 dB down) are left out:
// lower, an initial's noise gives false pitches.
const QUIETEST = 0.05;

// F0 in semitones above 100 Hz for each voiced 10 ms frame, by normalised
// autocorrelation; unvoiced and quiet frames are left out. With `times`, each
// point also carries the time of its frame: { t, st }.
export function pitchTrack({ samples, rate }, { times = false } = {}) {
  const frame = Math.round(rate * 0.04);
  const hop = Math.round(rate * FRAME_SECONDS);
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
  const at = [];
  for (const { start, e } of energies) {
    if (e < QUIETEST * loudest) continue;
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
    at.push((start + frame / 2) / rate);
  }
  // A frame an octave off the recording's middle pitch is an octave slip
  // (a creaky end, a strong second harmonic): it is moved back by the octave.
  const middle = [...track].sort((x, y) => x - y)[Math.floor(track.length / 2)];
  const folded = track.map((v) => (v - middle > OCTAVE_SLIP ? v - 12 : middle - v > OCTAVE_SLIP ? v + 12 : v));
  // A median of three removes single octave slips.
  const smooth = folded.map((v, i) => [folded[i - 1] ?? v, v, folded[i + 1] ?? v].sort((x, y) => x - y)[1]);
  return times ? smooth.map((st, i) => ({ t: at[i], st })) : smooth;
}

// The track at five evenly spaced points of its voiced stretch.
export function contour(track) {
  if (track.length < 5) return null;
  return [0, 0.25, 0.5, 0.75, 1].map((p) => {
    const centre = Math.round(p * (track.length - 1));
    const window = track.slice(Math.max(0, centre - 2), centre + 3);
    return window.reduce((x, y) => x + y, 0) / window.length;
  });
}

// The tone contours in Chao's five levels (5 high, 1 low) at the five
// points of contour(); the neutral tone is the voice's low level.
export const TONE_LEVELS = {
  1: [5, 5, 5, 5, 5],
  2: [3, 3.25, 3.75, 4.4, 5],
  3: [2, 1, 1, 2.5, 4],
  4: [5, 4, 3, 2, 1],
  5: [1, 1, 1, 1, 1],
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const contoursOfTone = (contours, tone) =>
  [...contours].filter(([s, c]) => s.endsWith(tone) && c).map(([, c]) => c);

// A voice's own scale, from the contours of its syllables by name: level 5
// is where its first tones lie. Level 1 is where its fourth tones end, for a
// voice that falls to its bottom in the fourth tone as the synthesiser does,
// or (bottom 'third') the lowest point of its third tones, for a speaker who
// ends the fourth tone higher and says the third low and creaky.
export function voiceScale(contours, { bottom = 'fourth' } = {}) {
  const high = median(contoursOfTone(contours, '1').map((c) => c[2]));
  const low = bottom === 'third'
    ? median(contoursOfTone(contours, '3').map((c) => Math.min(...c)))
    : median(contoursOfTone(contours, '4').map((c) => c[4]));
  return { high, step: (high - low) / 4 };
}

// The median contour of each tone of a voice, in its levels: its typical
// way of saying the tone.
export function typicalContours(contours, scale) {
  const typical = {};
  for (const tone of ['1', '2', '3', '4']) {
    const of = contoursOfTone(contours, tone);
    if (of.length) typical[tone] = [0, 1, 2, 3, 4].map((i) => levelOf(median(of.map((c) => c[i])), scale));
  }
  return typical;
}

// What keeps a contour in levels from having the shape of its tone: level
// and high, rising to its end, dipping low in its middle, falling to its
// end. Empty when it has the shape.
export function toneShapeProblems(tone, levels) {
  const first = levels[0];
  const last = levels[4];
  const lowest = Math.min(...levels);
  const highest = Math.max(...levels);
  const problems = [];
  if (tone === 1 && (highest - lowest > 1 || lowest < 4)) problems.push('not level and high');
  if (tone === 2 && (last - first < 1.5 || last < highest)) problems.push('not rising');
  if (tone === 3 && (lowest > 2 || Math.min(first, last) - lowest < 0.5)) problems.push('not dipping low');
  if (tone === 4 && (first - last < 1.5 || last > lowest)) problems.push('not falling');
  return problems;
}

// Semitones above 100 Hz as a level of the scale.
export const levelOf = (semitones, scale) => 5 - (scale.high - semitones) / scale.step;

// The tone whose contour lies nearest on the voice's scale, among Chao's
// contours or among `references` (tone → levels), such as a voice's typical ones.
export function nearestTone(points, scale, references = TONE_LEVELS) {
  let best = null;
  for (const [tone, levels] of Object.entries(references)) {
    const d = points.reduce((sum, p, i) => sum + (p - (scale.high - (5 - levels[i]) * scale.step)) ** 2, 0);
    if (!best || d < best.d) best = { tone: Number(tone), d };
  }
  return best.tone;
}
