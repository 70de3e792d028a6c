// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows as the lesson sees them: properties of controls, read and written
// by number, and windows that can be closed. The toolkit implements it over
// its real windows; tests of the lesson's rules give a table instead, so
// those rules run without a display. Interface thread only.
#include <string>
#include <string_view>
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

using PropertyValue = std::variant<std::monostate, int, std::string, ByteBlock, CharacterStrokes>;

class WindowProperties {
 public:
  virtual ~WindowProperties() = default;
  // Reading a property a control lacks, or of a control or window that
  // does not exist, gives monostate; writing one returns false and changes
  // nothing.
  virtual PropertyValue Read(std::string_view window, std::string_view control, int number) = 0;
  virtual bool Write(std::string_view window, std::string_view control, int number,
                     const PropertyValue& value) = 0;
  // Destroys the window once the running handler has returned.
  virtual void Unload(std::string_view window) = 0;
};

}  // namespace shizi::ui
