// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/first_grade_list.h"

#include "tools/curriculum/curriculum_file.h"

namespace shizi {

std::optional<std::vector<ListedLesson>> ReadFirstGradeList(const std::filesystem::path& file,
                                                            std::string* why) {
  const std::optional<std::vector<CurriculumLine>> lines = ReadCurriculumFile(file.string());
  if (!lines) {
    if (why) *why = "读不了识字表 " + file.string();
    return std::nullopt;
  }
  std::vector<ListedLesson> lessons;
  for (const CurriculumLine& line : *lines) {
    if (line.fields.empty() || line.fields[0].starts_with('#')) continue;
    if (line.fields.size() < 4) {
      if (why)
        *why = "识字表 " + file.string() + " 第 " + std::to_string(line.number) + " 行格式不对";
      return std::nullopt;
    }
    lessons.push_back({line.fields[0], line.fields[1], line.fields[2], line.fields[3]});
  }
  return lessons;
}

}  // namespace shizi
