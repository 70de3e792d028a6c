// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stroke order file, StrokeOrder.dat: what the build writes and the
// program reads. It stands beside the program, under the licence of its
// data, and is neither embedded nor encrypted.
//
//   "SZSTROKE" version(1 byte)
//   notice: length, UTF-8 text (where the data comes from, its licence,
//           how and when it was changed)
//   character count, then for each character, in increasing byte order:
//     key: length, UTF-8 bytes of the character
//     stroke count, then for each stroke, in writing order:
//       verb count, one byte per verb (OutlineVerb)
//       the verbs' points, then median count and the median's points
// Counts and lengths are unsigned LEB128; a point is two signed (zigzag)
// LEB128 differences, x then y, from the stroke's previous point, starting
// from 0,0 at each stroke's first outline point and again at its median.
// The file ends exactly after the last character.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace shizi::stroke_file {

inline constexpr std::string_view kMagic = "SZSTROKE";
inline constexpr std::uint8_t kVersion = 1;

// Far above the real file (a few hundred kilobytes); a larger one is not
// ours and is not read into memory.
inline constexpr std::size_t kMaxFileBytes = 16 << 20;

// Bounds that no real character reaches, so that no count in a damaged or
// crafted file asks for much memory, and drawing a character costs what a
// real one costs. The data has 16 strokes, 43 verbs a stroke, 216 verbs a
// character and 21 median points at most; no character at all has more
// than 64 strokes.
inline constexpr std::size_t kMaxNotice = 4096;
inline constexpr std::size_t kMaxCharacters = 30000;
inline constexpr std::size_t kMaxKeyBytes = 4;
inline constexpr std::size_t kMaxStrokes = 64;
inline constexpr std::size_t kMaxVerbs = 128;  // of one stroke's outline
inline constexpr std::size_t kMaxCharacterVerbs = 1536;
inline constexpr std::size_t kMaxMedianPoints = 64;
// Coordinates stay near the 1024 box; the data reaches from -100 to 1014.
inline constexpr int kMinCoordinate = -2048;
inline constexpr int kMaxCoordinate = 3072;

}  // namespace shizi::stroke_file
