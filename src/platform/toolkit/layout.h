// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Layout tables: what a window and each of its controls look like and which
// handler each event runs. Screens are written as these tables; the toolkit
// builds windows from them. Units are pixels relative to the parent's client
// area; controls are listed topmost first. Texts are GBK byte strings.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/byte_block.h"

namespace shizi::ui {

// StrokeBoard: draws a character stroke by stroke over what lies below it
// and never takes the mouse (stroke_board.h).
enum class ControlKind {
  TransLabel,
  PicBtn,
  Button,
  Timer,
  PicBox,
  EditBox,
  PageControl,
  StrokeBoard
};
enum class Align { Left, Centre };
enum class Effect { None, Shadow };
enum class BackgroundFit { Stretch, Unscaled };

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

struct Font {
  std::string face;      // as the layout names it, e.g. "宋体"
  int pixelHeight = 12;  // character height
  bool bold = false;
};

using Handler = std::function<void()>;

// What a handler is bound to: Created of the window, Periodic of a Timer,
// LeftButtonDown of a TransLabel, Clicked of a PicBtn or Button.
enum class Event { Created, Periodic, LeftButtonDown, Clicked };

// A layout name. The tables write it as a literal or as the constant that
// handlers address the control by, so it takes either without a cast.
struct Name : std::string {
  Name() = default;
  Name(const char* name) : std::string(name) {}
  Name(std::string_view name) : std::string(name) {}
  Name(std::string name) : std::string(std::move(name)) {}
};

struct ControlLayout {
  Name name;  // the layout name, e.g. "透明标签1"
  ControlKind kind = ControlKind::TransLabel;
  Rect rect;
  Font font;
  Rgb color;  // text colour; StrokeBoard: the colour of the strokes
  Align align = Align::Left;
  Effect effect = Effect::None;
  // TransLabel: its text. Button: its caption (not drawn). EditBox: its
  // content, lines separated by "\r\n".
  std::string text;
  // PicBtn: normal picture. Button: face picture. PicBox: picture (an
  // animated GIF plays in a loop). Empty: a plain placeholder is drawn.
  ByteBlock picture;
  ByteBlock hotPicture;                   // PicBtn: shown while the mouse is over it
  bool whiteSeeThrough = false;           // PicBtn: white pixels neither draw nor take clicks
  ByteBlock pointer;                      // .CUR file bytes; empty: the default pointer
  int period = 0;                         // Timer: milliseconds, 0 = not ticking
  std::vector<std::string> pageCaptions;  // PageControl: tab captions
  // A control standing on a page of a PageControl names it here; its rect
  // is then relative to the PageControl. Empty: the window.
  Name container;
  int page = 0;
  bool hidden = false;  // PicBox: not shown until its Visible is written
  // TransLabel in classroom mode: the press must be held for two seconds,
  // a ring filling round the label meanwhile, before its handler runs.
  bool holdInClassroom = false;
  Handler onLeftButtonDown;  // TransLabel
  Handler onClicked;         // Button, PicBtn
  Handler onPeriodic;        // Timer
};

struct WindowLayout {
  Name name;  // how handlers address the window
  int width = 0, height = 0;
  ByteBlock background;  // JPEG or GIF; empty: button-face colour only
  BackgroundFit fit = BackgroundFit::Stretch;
  ByteBlock pointer;  // .CUR for the window itself; empty: default
  bool escapeCloses = true;
  std::vector<ControlLayout> controls;  // topmost first
  Handler onCreated;                    // after all controls exist, before the first show
};

}  // namespace shizi::ui
