// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the .CUR decoder, which reads pointer files handed to
// the toolkit. Besides crashes, leaks and undefined behaviour it stops on an
// image whose pixels do not match its size.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/toolkit/cursor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<shizi::ui::CursorImage> image =
      shizi::ui::DecodeFirstCursorImage({data, size});
  if (!image) return 0;
  const bool whole = image->width > 0 && image->height > 0 &&
                     image->pixels.size() == static_cast<std::size_t>(image->width) * image->height;
  if (!whole) {
    std::fprintf(stderr, "cursor invariant broken: pixels do not match the size\n");
    std::abort();
  }
  return 0;
}
