// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shizi-strokes/stroke_text.h"

#include <charconv>
#include <optional>
#include <vector>

namespace shizi {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::optional<int> Integer(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<OutlineVerb> Verb(std::string_view command) {
  if (command == "M") return OutlineVerb::Move;
  if (command == "L") return OutlineVerb::Line;
  if (command == "Q") return OutlineVerb::Quad;
  if (command == "C") return OutlineVerb::Cubic;
  if (command == "Z") return OutlineVerb::Close;
  return std::nullopt;
}

// Fills the outline from an SVG path; the reader's rules about where Move
// and Close stand are checked when the packed bytes are read back.
std::optional<std::string> ParseOutline(std::string_view path, StrokeShape& stroke) {
  const std::vector<std::string_view> tokens = Split(path, ' ');
  for (std::size_t i = 0; i < tokens.size();) {
    const std::optional<OutlineVerb> verb = Verb(tokens[i]);
    if (!verb) return "unknown path command \"" + std::string(tokens[i]) + "\"";
    stroke.verbs.push_back(*verb);
    ++i;
    for (int k = 0; k < PointsOf(*verb); ++k, i += 2) {
      if (i + 1 >= tokens.size()) return std::string("path ends inside a command");
      const std::optional<int> x = Integer(tokens[i]), y = Integer(tokens[i + 1]);
      if (!x || !y)
        return "not an integer point: " + std::string(tokens[i]) + " " + std::string(tokens[i + 1]);
      stroke.points.push_back({*x, *y});
    }
  }
  return std::nullopt;
}

std::optional<std::string> ParseMedian(std::string_view text, StrokeShape& stroke) {
  for (std::string_view pair : Split(text, ' ')) {
    const std::vector<std::string_view> xy = Split(pair, ',');
    const std::optional<int> x = xy.size() == 2 ? Integer(xy[0]) : std::nullopt;
    const std::optional<int> y = xy.size() == 2 ? Integer(xy[1]) : std::nullopt;
    if (!x || !y) return "not a median point: \"" + std::string(pair) + "\"";
    stroke.median.push_back({*x, *y});
  }
  return std::nullopt;
}

}  // namespace

std::variant<StrokeLibrary, StrokeTextError> ParseStrokeText(std::string_view text) {
  StrokeLibrary library;
  int lineNumber = 0;
  if (text.empty()) return library;
  if (text.back() == '\n') text.remove_suffix(1);
  for (std::string_view line : Split(text, '\n')) {
    ++lineNumber;
    auto error = [&](std::string what) { return StrokeTextError{lineNumber, std::move(what)}; };
    if (line.starts_with('#')) {
      line.remove_prefix(line.starts_with("# ") ? 2 : 1);
      if (!library.notice.empty()) library.notice += '\n';
      library.notice += line;
      continue;
    }
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() != 4) return error("not four fields separated by tabs");
    CharacterStrokes& strokes = library.characters[std::string(fields[0])];
    if (Integer(fields[1]) != static_cast<int>(strokes.size()) + 1)
      return error("stroke " + std::string(fields[1]) + " of " + std::string(fields[0]) +
                   " out of order");
    StrokeShape& stroke = strokes.emplace_back();
    if (auto wrong = ParseOutline(fields[2], stroke)) return error(*wrong);
    if (auto wrong = ParseMedian(fields[3], stroke)) return error(*wrong);
  }
  return library;
}

}  // namespace shizi
