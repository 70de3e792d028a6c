// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shizi-strokes/stroke_writer.h"

#include "strokes/stroke_file_format.h"

namespace shizi {
namespace {

class Output {
 public:
  void Count(std::uint64_t value) {
    do {
      std::uint8_t byte = value & 0x7f;
      value >>= 7;
      bytes.push_back(value ? byte | 0x80 : byte);
    } while (value);
  }
  void Text(std::string_view text) {
    Count(text.size());
    bytes.insert(bytes.end(), text.begin(), text.end());
  }
  void Difference(int delta) {
    Count(delta < 0 ? 2 * std::uint64_t(-std::int64_t(delta)) - 1 : 2 * std::uint64_t(delta));
  }
  void Points(const std::vector<StrokePoint>& points) {
    StrokePoint at;
    for (const StrokePoint& p : points) {
      Difference(p.x - at.x);
      Difference(p.y - at.y);
      at = p;
    }
  }

  std::vector<std::uint8_t> bytes;
};

}  // namespace

std::vector<std::uint8_t> WriteStrokeFile(const StrokeLibrary& library) {
  Output out;
  out.bytes.assign(stroke_file::kMagic.begin(), stroke_file::kMagic.end());
  out.bytes.push_back(stroke_file::kVersion);
  out.Text(library.notice);
  out.Count(library.characters.size());
  for (const auto& [key, strokes] : library.characters) {
    out.Text(key);
    out.Count(strokes.size());
    for (const StrokeShape& stroke : strokes) {
      out.Count(stroke.verbs.size());
      for (OutlineVerb verb : stroke.verbs) out.bytes.push_back(static_cast<std::uint8_t>(verb));
      out.Points(stroke.points);
      out.Count(stroke.median.size());
      out.Points(stroke.median);
    }
  }
  return std::move(out.bytes);
}

}  // namespace shizi
