// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/font_faces.h"

#include <array>
#include <string_view>

namespace shizi::ui {
namespace {

struct FaceSubstitute {
  std::string_view layoutFace;
  const char* family;
};

// Song (Ming) style serif for the Chinese system face; fonts-noto-cjk.
constexpr const char* kSongSubstitute = "Noto Serif CJK SC";
// Any other face a layout names is a decorative Western sign face: a bold
// sans draws it most like the original.
constexpr const char* kOtherSubstitute = "DejaVu Sans";

constexpr std::array kSubstitutes = {
    FaceSubstitute{"宋体", kSongSubstitute},
    FaceSubstitute{"SimSun", kSongSubstitute},
    FaceSubstitute{"新宋体", kSongSubstitute},
    FaceSubstitute{"NSimSun", kSongSubstitute},
};

}  // namespace

QFont MakeFont(const Font& font) {
  const char* family = kOtherSubstitute;
  bool bold = font.bold;
  bool known = false;
  for (const FaceSubstitute& s : kSubstitutes) {
    if (s.layoutFace == font.face) {
      family = s.family;
      known = true;
    }
  }
  if (!known) bold = true;
  QFont qfont{QString::fromLatin1(family)};
  // Chinese text in a Western face still needs a CJK font for its glyphs.
  qfont.setFamilies(QStringList{QString::fromLatin1(family), QString::fromLatin1(kSongSubstitute)});
  qfont.setPixelSize(font.pixelHeight > 0 ? font.pixelHeight : 12);
  qfont.setBold(bold);
  qfont.setStyleStrategy(QFont::PreferAntialias);
  return qfont;
}

}  // namespace shizi::ui
