// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first-grade character lists shipped with the maker, by lesson, read
// from a file of lines term<TAB>lesson<TAB>title<TAB>characters.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace shizi {

struct ListedLesson {
  std::string term;
  std::string lesson;
  std::string title;
  std::string characters;
};

// Nothing when the file cannot be read; `why` then says so in Chinese.
std::optional<std::vector<ListedLesson>> ReadFirstGradeList(const std::filesystem::path& file,
                                                            std::string* why);

}  // namespace shizi
