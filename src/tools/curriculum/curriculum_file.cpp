// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/curriculum/curriculum_file.h"

#include <sstream>

#include "platform/files/whole_file.h"

namespace shizi {
namespace {

// Far above the curriculum of a few hundred characters (tens of kilobytes).
constexpr std::size_t kMaxCurriculumBytes = 16 << 20;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

}  // namespace

std::optional<std::vector<CurriculumLine>> ReadCurriculumFile(const std::string& path) {
  WholeFile file = ReadWholeFile(path, kMaxCurriculumBytes);
  if (!file) return std::nullopt;
  std::istringstream text(std::move(file.bytes));

  std::vector<CurriculumLine> lines;
  std::string line;
  for (int number = 1; std::getline(text, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    lines.push_back({number, Fields(line)});
  }
  return lines;
}

}  // namespace shizi
