// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/lesson_tsv.h"

#include "platform/text/text_codec.h"
#include "tools/lessonmaker/row_check.h"

namespace shizi {
namespace {

// Reads a lesson from tab-separated text and writes it back. The parser checks size and encoding
// for the text as a whole, then walks it line by line, cuts each line that is not blank into cells
// and hands them to RowFromFields. The first bad line clears the rows gathered so far, so a
// problem never comes with half a lesson. Blank lines still advance the index, so the line numbers
// in messages match those an editor shows.
std::string LineName(std::size_t index) { return "第 " + std::to_string(index + 1) + " 行"; }

}  // namespace

LessonTsv ParseLessonTsv(std::string_view bytes) {
  LessonTsv result;
  if (bytes.size() > kMaxLessonFileBytes) {
    result.problem = "文件太大（超过 4 MB），不像是一课的内容；请检查是不是选错了文件";
    return result;
  }
  // Left in place, the mark would become part of the first row's character.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (!Utf8ToCodePoints(bytes)) {
    result.problem =
        "文件不是 UTF-8 编码（可能是 GBK 或其他编码）；请在编辑器或表格软件里另存为 UTF-8 "
        "文本后再导入";
    return result;
  }
  std::size_t start = 0;
  for (std::size_t index = 0; start < bytes.size(); ++index) {
    std::size_t end = bytes.find('\n', start);
    // A last line without a newline runs to the end of the text; start then passes the size and
    // the loop ends.
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (line.size() > kMaxLessonLineBytes) {
      result.problem = LineName(index) + "太长（" + std::to_string(line.size()) +
                       " 字节）；每行应是一个字、读音、四个词和它们的拼音";
      result.rows.clear();
      return result;
    }
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    std::vector<std::string> cells;
    std::size_t cellStart = 0;
    // Empty cells are kept, the last one too: "a", tab, "b", tab gives three cells, so a blank
    // pinyin does not shift the count.
    while (true) {
      const std::size_t tab = line.find('\t', cellStart);
      cells.emplace_back(
          line.substr(cellStart, tab == std::string_view::npos ? tab : tab - cellStart));
      if (tab == std::string_view::npos) break;
      cellStart = tab + 1;
    }
    if (cells.size() != kLessonFieldCount) {
      result.problem = LineName(index) + "有 " + std::to_string(cells.size()) + " 栏，应有 " +
                       std::to_string(kLessonFieldCount) +
                       " 栏（字、读音、四个词、四个词的拼音，用 Tab 分开）";
      result.rows.clear();
      return result;
    }
    // Tested before the push, so a lesson of exactly kMaxLessonRows rows is accepted and one more
    // row refuses it.
    if (result.rows.size() == kMaxLessonRows) {
      result.problem = "一课最多 " + std::to_string(kMaxLessonRows) + " 个字；请把文件分成几课";
      result.rows.clear();
      return result;
    }
    result.rows.push_back(RowFromFields(cells));
  }
  if (result.rows.empty()) result.problem = "文件里没有课程内容";
  return result;
}

std::string FormatLessonTsv(const std::vector<LessonRow>& rows) {
  std::string text;
  for (const LessonRow& row : rows) {
    const std::vector<std::string> fields = RowFields(row);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) text += '\t';
      text += fields[i];
    }
    text += '\n';
  }
  return text;
}

}  // namespace shizi
