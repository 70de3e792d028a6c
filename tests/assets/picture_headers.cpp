// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_headers.h"

#include <cstring>

#include "platform/little_endian.h"

namespace shizi::test {
namespace {

class Reader {
 public:
  explicit Reader(ByteBlock b) : b_(b) {}
  bool Has(std::size_t n) const { return at_ <= b_.size && n <= b_.size - at_; }
  std::uint8_t U8() { return b_.data[at_++]; }
  int Be16() {
    const int v = (b_.data[at_] << 8) | b_.data[at_ + 1];
    at_ += 2;
    return v;
  }
  int Le16() {
    const int v = little_endian::U16(b_.data + at_);
    at_ += 2;
    return v;
  }
  const std::uint8_t* Here() const { return b_.data + at_; }
  void Skip(std::size_t n) { at_ += n; }

 private:
  ByteBlock b_;
  std::size_t at_ = 0;
};

// Reads the sub-blocks that follow a GIF extension or image, collecting them.
bool ReadSubBlocks(Reader& r, std::vector<std::uint8_t>* into) {
  for (;;) {
    if (!r.Has(1)) return false;
    const std::uint8_t n = r.U8();
    if (n == 0) return true;
    if (!r.Has(n)) return false;
    if (into) into->insert(into->end(), r.Here(), r.Here() + n);
    r.Skip(n);
  }
}

bool ReadPalette(Reader& r, std::uint8_t packed, std::vector<GifColour>& out) {
  if (!(packed & 0x80)) return true;
  const std::size_t entries = std::size_t{2} << (packed & 7);
  if (!r.Has(entries * 3)) return false;
  out.clear();
  for (std::size_t i = 0; i < entries; ++i) {
    GifColour c;
    c.r = r.U8();
    c.g = r.U8();
    c.b = r.U8();
    out.push_back(c);
  }
  return true;
}

}  // namespace

std::optional<JpegHeader> ReadJpegHeader(ByteBlock file) {
  Reader r(file);
  if (!r.Has(2) || r.U8() != 0xFF || r.U8() != 0xD8) return std::nullopt;
  for (;;) {
    if (!r.Has(4) || r.U8() != 0xFF) return std::nullopt;
    const std::uint8_t marker = r.U8();
    const int length = r.Be16();
    if (length < 2 || !r.Has(static_cast<std::size_t>(length - 2))) return std::nullopt;
    // Start-of-frame markers, leaving out DHT (C4), JPG (C8) and DAC (CC).
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if (length < 8) return std::nullopt;
      JpegHeader h;
      r.U8();  // sample precision
      h.height = r.Be16();
      h.width = r.Be16();
      h.components = r.U8();
      h.progressive = marker == 0xC2;
      if (marker != 0xC0 && marker != 0xC2) return std::nullopt;  // no other codings
      return h;
    }
    if (marker == 0xDA) return std::nullopt;  // scan data before any frame header
    r.Skip(static_cast<std::size_t>(length - 2));
  }
}

std::optional<GifFile> ReadGif(ByteBlock file) {
  Reader r(file);
  if (!r.Has(13) || std::memcmp(r.Here(), "GIF89a", 6) != 0) return std::nullopt;
  r.Skip(6);
  GifFile gif;
  gif.width = r.Le16();
  gif.height = r.Le16();
  const std::uint8_t packed = r.U8();
  r.Skip(2);
  std::vector<GifColour> global;
  if (!ReadPalette(r, packed, global)) return std::nullopt;

  GifFrame next;  // collects the graphic control of the coming image
  for (;;) {
    if (!r.Has(1)) return std::nullopt;
    const std::uint8_t introducer = r.U8();
    if (introducer == 0x3B) return gif;
    if (introducer == 0x21) {
      if (!r.Has(1)) return std::nullopt;
      const std::uint8_t label = r.U8();
      std::vector<std::uint8_t> data;
      if (label == 0xF9) {
        if (!ReadSubBlocks(r, &data) || data.size() < 4) return std::nullopt;
        next.delayHundredths = little_endian::U16(&data[1]);
        if (data[0] & 1) next.transparentIndex = data[3];
      } else if (label == 0xFF) {
        if (!ReadSubBlocks(r, &data)) return std::nullopt;
        if (data.size() >= 14 && std::memcmp(data.data(), "NETSCAPE2.0", 11) == 0 && data[11] == 1)
          gif.loopCount = little_endian::U16(&data[12]);
      } else if (!ReadSubBlocks(r, nullptr)) {
        return std::nullopt;
      }
    } else if (introducer == 0x2C) {
      if (!r.Has(9)) return std::nullopt;
      r.Skip(8);
      const std::uint8_t imagePacked = r.U8();
      next.palette = global;
      if (!ReadPalette(r, imagePacked, next.palette)) return std::nullopt;
      if (!r.Has(1)) return std::nullopt;
      r.U8();  // LZW minimum code size
      if (!ReadSubBlocks(r, nullptr)) return std::nullopt;
      gif.frames.push_back(next);
      next = {};
    } else {
      return std::nullopt;
    }
  }
}

}  // namespace shizi::test
