// SPDX-License-Identifier: GPL-3.0-or-later
#include "strokes/stroke_file.h"

#include <vector>

#include "platform/executable_folder.h"
#include "platform/files/whole_file.h"
#include "strokes/stroke_file_format.h"

namespace shizi {
namespace {

namespace format = stroke_file;

// Walks the bytes; every read says whether it stayed inside them and within
// the format's bounds.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool AtEnd() const { return next_ == bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - next_; }

  bool Byte(std::uint8_t& out) {
    if (AtEnd()) return false;
    out = bytes_[next_++];
    return true;
  }

  bool Bytes(std::size_t count, std::string& out) {
    if (count > Left()) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + next_), count);
    next_ += count;
    return true;
  }

  // Unsigned LEB128 up to `max`; longer encodings than the value needs are
  // refused, so every value has one form.
  bool Count(std::size_t max, std::size_t& out) {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      std::uint8_t byte = 0;
      if (!Byte(byte)) return false;
      value |= std::uint64_t{byte & 0x7fu} << shift;
      if ((byte & 0x80) == 0) {
        if (byte == 0 && shift > 0) return false;
        if (value > max) return false;
        out = static_cast<std::size_t>(value);
        return true;
      }
    }
    return false;
  }

  // A zigzag-coded difference, small enough that a coordinate built from
  // it cannot overflow.
  bool Difference(int& out) {
    std::size_t zigzag = 0;
    constexpr std::size_t kMaxZigzag =
        2 * std::size_t(format::kMaxCoordinate - format::kMinCoordinate) + 1;
    if (!Count(kMaxZigzag, zigzag)) return false;
    out = (zigzag & 1) ? -static_cast<int>((zigzag + 1) / 2) : static_cast<int>(zigzag / 2);
    return true;
  }

  bool Points(std::size_t count, std::vector<StrokePoint>& out) {
    // Each point takes two bytes at least: a damaged count cannot ask for
    // more memory than the file could fill.
    if (count > Left() / 2) return false;
    out.reserve(count);
    StrokePoint at;
    for (std::size_t i = 0; i < count; ++i) {
      int dx = 0, dy = 0;
      if (!Difference(dx) || !Difference(dy)) return false;
      at.x += dx;
      at.y += dy;
      if (at.x < format::kMinCoordinate || at.x > format::kMaxCoordinate ||
          at.y < format::kMinCoordinate || at.y > format::kMaxCoordinate)
        return false;
      out.push_back(at);
    }
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
};

// One closed outline: a Move first, a Close last, no other Move or Close.
bool ReadOutline(Cursor& in, StrokeShape& stroke) {
  std::size_t verbCount = 0;
  if (!in.Count(format::kMaxVerbs, verbCount) || verbCount < 2 || verbCount > in.Left())
    return false;
  stroke.verbs.reserve(verbCount);
  std::size_t pointCount = 0;
  for (std::size_t i = 0; i < verbCount; ++i) {
    std::uint8_t code = 0;
    if (!in.Byte(code) || code > static_cast<std::uint8_t>(OutlineVerb::Close)) return false;
    const auto verb = static_cast<OutlineVerb>(code);
    const bool first = i == 0, last = i + 1 == verbCount;
    if ((verb == OutlineVerb::Move) != first || (verb == OutlineVerb::Close) != last) return false;
    stroke.verbs.push_back(verb);
    pointCount += PointsOf(verb);
  }
  return in.Points(pointCount, stroke.points);
}

bool ReadStroke(Cursor& in, StrokeShape& stroke) {
  std::size_t medianCount = 0;
  return ReadOutline(in, stroke) && in.Count(format::kMaxMedianPoints, medianCount) &&
         medianCount >= 1 && in.Points(medianCount, stroke.median);
}

bool ReadCharacter(Cursor& in, std::string& key, CharacterStrokes& strokes) {
  std::size_t keyLength = 0, strokeCount = 0;
  if (!in.Count(format::kMaxKeyBytes, keyLength) || keyLength == 0 || !in.Bytes(keyLength, key))
    return false;
  if (!in.Count(format::kMaxStrokes, strokeCount) || strokeCount == 0) return false;
  strokes.resize(strokeCount);
  std::size_t verbs = 0;
  for (StrokeShape& stroke : strokes) {
    if (!ReadStroke(in, stroke)) return false;
    verbs += stroke.verbs.size();
    if (verbs > format::kMaxCharacterVerbs) return false;
  }
  return true;
}

}  // namespace

std::optional<StrokeLibrary> ReadStrokeFile(std::span<const std::uint8_t> bytes) {
  Cursor in(bytes);
  std::string magic;
  std::uint8_t version = 0;
  if (!in.Bytes(format::kMagic.size(), magic) || magic != format::kMagic) return std::nullopt;
  if (!in.Byte(version) || version != format::kVersion) return std::nullopt;

  StrokeLibrary library;
  std::size_t noticeLength = 0, characterCount = 0;
  if (!in.Count(format::kMaxNotice, noticeLength) || !in.Bytes(noticeLength, library.notice))
    return std::nullopt;
  if (!in.Count(format::kMaxCharacters, characterCount)) return std::nullopt;
  for (std::size_t i = 0; i < characterCount; ++i) {
    std::string key;
    CharacterStrokes strokes;
    if (!ReadCharacter(in, key, strokes)) return std::nullopt;
    // Increasing order keeps every key unique.
    if (!library.characters.empty() && key <= library.characters.rbegin()->first)
      return std::nullopt;
    library.characters.emplace_hint(library.characters.end(), std::move(key), std::move(strokes));
  }
  if (!in.AtEnd()) return std::nullopt;
  return library;
}

StrokeLibrary LoadStrokeFile(const std::string& path) {
  const WholeFile file = ReadWholeFile(path, format::kMaxFileBytes);
  if (!file) return {};
  return ReadStrokeFile(
             {reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()})
      .value_or(StrokeLibrary{});
}

std::string StrokeFilePath() {
  const std::string folder = ExecutableFolder();
  return folder.empty() ? std::string{} : folder + "StrokeOrder.dat";
}

}  // namespace shizi
