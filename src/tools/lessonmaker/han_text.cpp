// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/han_text.h"

#include <algorithm>
#include <set>

#include "platform/text/text_codec.h"

namespace shizi {
namespace {

// The note names at most this many left-out characters, so that a pasted
// page does not become a page-long note.
constexpr std::size_t kNamedInNote = 20;

std::string NamedList(const std::vector<char32_t>& dropped) {
  std::string list;
  for (std::size_t i = 0; i < dropped.size() && i < kNamedInNote; ++i) {
    // Quoted, so that a dropped 、 or ， is not read as the list's own.
    if (i > 0) list += "、";
    list += "“" + Utf8Of(dropped[i]) + "”";
  }
  if (dropped.size() > kNamedInNote) list += "等";
  return list;
}

bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == 0x3000;
}

}  // namespace

bool IsHanCharacter(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x20000 && c <= 0x323AF) || (c >= 0xF900 && c <= 0xFAFF);
}

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

HanCharacters TakeHanCharacters(std::string_view utf8) {
  HanCharacters result;
  const std::optional<std::u32string> text = Utf8ToCodePoints(utf8);
  if (!text) {
    result.droppedNote =
        "这段文字不是 UTF-8 编码，无法读取；请把文字复制粘贴进来，或另存为 UTF-8。";
    return result;
  }
  std::set<char32_t> seen;
  std::vector<char32_t> repeats;
  std::vector<char32_t> others;
  std::set<char32_t> othersSeen;
  for (const char32_t c : *text) {
    if (IsHanCharacter(c)) {
      if (seen.insert(c).second) {
        result.characters.push_back(Utf8Of(c));
      } else if (std::find(repeats.begin(), repeats.end(), c) == repeats.end()) {
        repeats.push_back(c);
      }
    } else if (!IsBlank(c) && othersSeen.insert(c).second) {
      others.push_back(c);
    }
  }
  if (!repeats.empty()) result.droppedNote += "去掉了重复的字：" + NamedList(repeats) + "。";
  if (!others.empty()) result.droppedNote += "去掉了不是汉字的：" + NamedList(others) + "。";
  return result;
}

}  // namespace shizi
