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

// Bounds well above the data (16 strokes, 162 outline numbers, 21 median
// points at most), so that no count in a damaged file asks for much memory.
inline constexpr std::size_t kMaxNotice = 4096;
inline constexpr std::size_t kMaxCharacters = 30000;
inline constexpr std::size_t kMaxKeyBytes = 4;
inline constexpr std::size_t kMaxStrokes = 64;
inline constexpr std::size_t kMaxVerbs = 512;
inline constexpr std::size_t kMaxMedianPoints = 256;
// Coordinates stay near the 1024 box; the data reaches from -100 to 1014.
inline constexpr int kMinCoordinate = -2048;
inline constexpr int kMaxCoordinate = 3072;

}  // namespace shizi::stroke_file
