// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Properties of controls, by number, and the values they take. Which
// control kind has which is the kind's own business (control.h).
#include <string>
#include <variant>

#include "platform/byte_block.h"
#include "platform/stroke_shape.h"

namespace shizi::ui {

// Property numbers.
inline constexpr int kWidth = 2;         // PicBtn: outer width; writing keeps position and height
inline constexpr int kMousePointer = 7;  // any control: bytes of a .CUR file (ByteBlock)
inline constexpr int kText = 8;          // TransLabel: GBK text (std::string)
inline constexpr int kPeriod = 8;        // Timer: milliseconds (int)
// StrokeBoard: the character to draw (CharacterStrokes); writing it hides
// the board until kStrokesShown is written.
inline constexpr int kStrokes = 9;
// StrokeBoard: how much of the character shows, in thousandths of strokes
// (int): 0 only the faint character, 1500 stroke 1 finished and stroke 2
// grown halfway, the stroke count times 1000 all finished; negative hides
// the board and what lies below it shows again.
inline constexpr int kStrokesShown = 10;

// PicBox: 1 shown, 0 hidden (int).
inline constexpr int kVisible = 11;
// PicBox: a still picture (ByteBlock, JPEG or GIF or PNG) in place of the
// layout's; bytes that are no picture change nothing.
inline constexpr int kPicture = 12;
// TransLabel: a soft halo of this colour (int 0xRRGGBB) around the text;
// -1 none.
inline constexpr int kGlow = 13;
// TransLabel: the text drawn this many pixels right of its place (int,
// negative: left); the label itself and its click area stay.
inline constexpr int kTextShift = 14;

// PicBox: its picture drawn this many pixels right of the box's left edge
// (int, negative: left), for a picture that moves across a wide box.
inline constexpr int kPictureShift = 15;

using PropertyValue = std::variant<std::monostate, int, std::string, ByteBlock, CharacterStrokes>;

}  // namespace shizi::ui
