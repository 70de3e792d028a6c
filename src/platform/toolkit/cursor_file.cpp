// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/cursor_file.h"

#include <cstddef>

#include "platform/little_endian.h"

namespace shizi::ui {
namespace {

constexpr std::size_t kFileHeaderSize = 6;
constexpr std::size_t kDirectoryEntrySize = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;
// Pointers larger than this are not cursors any system draws.
constexpr std::int32_t kMaxSide = 256;

// Little-endian reads over a bounded window of the file.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::size_t size() const { return size_; }
  bool Has(std::size_t offset, std::size_t count) const {
    return offset <= size_ && count <= size_ - offset;
  }
  std::uint8_t U8(std::size_t at) const { return data_[at]; }
  std::uint16_t U16(std::size_t at) const { return little_endian::U16(data_ + at); }
  std::uint32_t U32(std::size_t at) const { return little_endian::U32(data_ + at); }
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  Bytes Sub(std::size_t offset, std::size_t count) const { return {data_ + offset, count}; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

std::size_t RowStride(std::size_t width, std::size_t bitsPerPixel) {
  return (width * bitsPerPixel + 31) / 32 * 4;
}

std::uint32_t Argb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

// Decodes one BITMAPINFOHEADER image with colour rows and AND mask.
std::optional<CursorImage> DecodeImage(Bytes image) {
  if (!image.Has(0, kInfoHeaderSize)) return std::nullopt;
  const std::uint32_t headerSize = image.U32(0);
  const std::int32_t width = image.I32(4);
  const std::int32_t doubledHeight = image.I32(8);
  const std::uint16_t planes = image.U16(12);
  const std::uint16_t bitsPerPixel = image.U16(14);
  const std::uint32_t compression = image.U32(16);
  const std::uint32_t coloursUsed = image.U32(32);
  if (headerSize < kInfoHeaderSize || !image.Has(0, headerSize)) return std::nullopt;
  if (width <= 0 || width > kMaxSide) return std::nullopt;
  // Colour rows and mask rows together: twice the image height.
  if (doubledHeight <= 0 || doubledHeight % 2 != 0 || doubledHeight / 2 > kMaxSide)
    return std::nullopt;
  if (planes != 1 || compression != 0) return std::nullopt;
  if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 &&
      bitsPerPixel != 32)
    return std::nullopt;
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t h = static_cast<std::size_t>(doubledHeight / 2);

  std::size_t paletteSize = 0;
  if (bitsPerPixel <= 8) {
    const std::size_t most = std::size_t{1} << bitsPerPixel;
    paletteSize = coloursUsed == 0 ? most : coloursUsed;
    if (paletteSize > most) return std::nullopt;
  }
  const std::size_t paletteAt = headerSize;
  const std::size_t colourAt = paletteAt + paletteSize * 4;
  const std::size_t colourStride = RowStride(w, bitsPerPixel);
  const std::size_t maskAt = colourAt + colourStride * h;
  const std::size_t maskStride = RowStride(w, 1);
  if (!image.Has(paletteAt, paletteSize * 4) || !image.Has(colourAt, colourStride * h))
    return std::nullopt;

  CursorImage out;
  out.width = width;
  out.height = static_cast<int>(h);
  out.pixels.resize(w * h);
  bool anyAlpha = false;
  for (std::size_t y = 0; y < h; ++y) {
    // Rows are stored bottom row first.
    const std::size_t row = colourAt + (h - 1 - y) * colourStride;
    for (std::size_t x = 0; x < w; ++x) {
      std::uint32_t& pixel = out.pixels[y * w + x];
      if (bitsPerPixel == 32) {
        const std::size_t at = row + x * 4;
        const std::uint8_t alpha = image.U8(at + 3);
        anyAlpha = anyAlpha || alpha != 0;
        pixel = Argb(alpha, image.U8(at + 2), image.U8(at + 1), image.U8(at));
      } else if (bitsPerPixel == 24) {
        const std::size_t at = row + x * 3;
        pixel = Argb(0xFF, image.U8(at + 2), image.U8(at + 1), image.U8(at));
      } else {
        const std::size_t bitIndex = x * bitsPerPixel;
        const std::uint8_t byte = image.U8(row + bitIndex / 8);
        const unsigned shift = 8 - bitsPerPixel - static_cast<unsigned>(bitIndex % 8);
        const std::size_t index = (byte >> shift) & ((1u << bitsPerPixel) - 1);
        if (index >= paletteSize) return std::nullopt;
        const std::size_t at = paletteAt + index * 4;
        pixel = Argb(0xFF, image.U8(at + 2), image.U8(at + 1), image.U8(at));
      }
    }
  }
  if (anyAlpha) return out;

  // Without alpha the AND mask says which pixels are see-through.
  if (!image.Has(maskAt, maskStride * h)) return std::nullopt;
  for (std::size_t y = 0; y < h; ++y) {
    const std::size_t row = maskAt + (h - 1 - y) * maskStride;
    for (std::size_t x = 0; x < w; ++x) {
      const bool seeThrough = (image.U8(row + x / 8) >> (7 - x % 8)) & 1;
      std::uint32_t& pixel = out.pixels[y * w + x];
      pixel = seeThrough ? 0u : (pixel | 0xFF000000u);
    }
  }
  return out;
}

}  // namespace

std::optional<CursorImage> DecodeFirstCursorImage(ByteBlock file) {
  if (file.data == nullptr) return std::nullopt;
  const Bytes bytes(file.data, file.size);
  if (!bytes.Has(0, kFileHeaderSize + kDirectoryEntrySize)) return std::nullopt;
  if (bytes.U16(0) != 0 || bytes.U16(2) != 2 || bytes.U16(4) < 1) return std::nullopt;
  const std::size_t entry = kFileHeaderSize;
  const int hotspotX = bytes.U16(entry + 4);
  const int hotspotY = bytes.U16(entry + 6);
  const std::uint32_t imageSize = bytes.U32(entry + 8);
  const std::uint32_t imageOffset = bytes.U32(entry + 12);
  if (!bytes.Has(imageOffset, imageSize)) return std::nullopt;

  std::optional<CursorImage> image = DecodeImage(bytes.Sub(imageOffset, imageSize));
  if (!image) return std::nullopt;
  if (hotspotX >= image->width || hotspotY >= image->height) return std::nullopt;
  image->hotspotX = hotspotX;
  image->hotspotY = hotspotY;
  return image;
}

}  // namespace shizi::ui
