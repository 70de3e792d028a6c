// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A layout whose pictures and pointer come at two sizes, for the tests of
// scaled screens.
#include <QImage>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cursor_bytes.h"
#include "platform/toolkit/toolkit.h"

namespace shizi::test {

// Every picture kind and the pointer, each drawn in one colour at the
// layout's size and in another at twice it, so that a look at a pixel
// says which was drawn.
template <typename Base>
class WithTwoSizeArt : public Base {
 public:
  static constexpr QRgb kSingle = 0xFFFF0000, kDouble = 0xFF0000FF;
  static constexpr QRgb kSingleSky = 0xFF00FF00, kDoubleSky = 0xFFFFFF00;
  struct Shown {
    const char* name;
    ui::Rect rect;
  };
  static constexpr Shown kPictures[] = {
      {"钮", {100, 100, 40, 30}}, {"图", {200, 100, 40, 30}}, {"面", {300, 100, 60, 50}}};

  void SetUp() override {
    Base::SetUp();
    Pair(Solid(800, 600, kSingleSky), Solid(1600, 1200, kDoubleSky));
    Pair(Solid(40, 30, kSingle), Solid(80, 60, kDouble));
    Pair(Solid(20, 20, kSingle), Solid(40, 40, kDouble));
    pictures_.push_back(
        test::CursorFileBytes({{.hotspotX = 10, .hotspotY = 12, .colour = kSingle}}));
    pictures_.push_back(test::CursorFileBytes(
        {{.width = 64, .height = 64, .hotspotX = 20, .hotspotY = 24, .colour = kDouble}}));
    ui::UseDoubleSizeArt([this](ByteBlock single) {
      ++lookUps_;
      for (std::size_t i = 0; i + 1 < pictures_.size(); i += 2)
        if (single.data == pictures_[i].data()) return Base::Block(pictures_[i + 1]);
      return ByteBlock();
    });
  }
  void TearDown() override {
    Base::TearDown();
    ui::UseDoubleSizeArt(nullptr);
  }

 protected:
  static QImage Solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
  }
  void Pair(const QImage& single, const QImage& twice) {
    pictures_.push_back(Base::PngBytes(single));
    pictures_.push_back(Base::PngBytes(twice));
  }

  ui::WindowLayout SharpLayout(std::string name) {
    ui::WindowLayout layout = Base::Layout(std::move(name), 800, 600);
    layout.background = Base::Block(pictures_[0]);
    layout.pointer = Base::Block(pictures_[6]);
    using Kind = ui::ControlKind;
    layout.controls = {
        {.name = "钮",
         .kind = Kind::PicBtn,
         .rect = kPictures[0].rect,
         .picture = Base::Block(pictures_[2]),
         .hotPicture = Base::Block(pictures_[2])},
        {.name = "图",
         .kind = Kind::PicBox,
         .rect = kPictures[1].rect,
         .picture = Base::Block(pictures_[2])},
        {.name = "面",
         .kind = Kind::Button,
         .rect = kPictures[2].rect,
         .picture = Base::Block(pictures_[4])},
    };
    return layout;
  }

  std::vector<std::vector<std::uint8_t>> pictures_;
  int lookUps_ = 0;
};

}  // namespace shizi::test
