// SPDX-License-Identifier: GPL-3.0-or-later
#include "create_command.h"

#include <charconv>
#include <istream>
#include <iterator>
#include <ostream>
#include <string_view>

#include "characterdata/character_field_names.h"
#include "platform/password/data_password.h"
#include "platform/store/store_contents.h"
#include "platform/text/text_codec.h"

namespace shizi {
namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<std::vector<FieldSpec>> ParseFields(const std::string& fieldList,
                                                  std::ostream& errors) {
  std::vector<FieldSpec> fields;
  for (std::string part : Split(fieldList, ',')) {
    FieldType type = FieldType::Text;
    if (part.ends_with(":int")) {
      type = FieldType::Integer;
      part.resize(part.size() - 4);
    } else if (part.ends_with(":text")) {
      part.resize(part.size() - 5);
    }
    const std::optional<std::string> name = Utf8ToGbk(part);
    if (!name) {
      errors << "shizi-store: field name \"" << part << "\" has no GBK form\n";
      return std::nullopt;
    }
    fields.push_back({*name, type});
  }
  std::string why;
  if (!AreValidFields(fields, &why)) {
    errors << "shizi-store: " << GbkToUtf8(why) << "\n";
    return std::nullopt;
  }
  return fields;
}

std::optional<FieldValue> ParseCell(const std::string& cell, const FieldSpec& field,
                                    std::size_t lineNumber, std::ostream& errors) {
  const std::string fieldName = GbkToUtf8(field.name);
  if (field.type == FieldType::Integer) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), number);
    if (cell.empty() || error != std::errc() || end != cell.data() + cell.size()) {
      errors << "shizi-store: line " << lineNumber << ": \"" << cell
             << "\" is not an integer, as field " << fieldName << " needs\n";
      return std::nullopt;
    }
    return number;
  }
  std::optional<std::string> text = Utf8ToGbk(cell);
  if (!text) {
    errors << "shizi-store: line " << lineNumber << ": the text of field " << fieldName
           << " is not UTF-8 or has a character without a GBK form\n";
    return std::nullopt;
  }
  return std::move(*text);
}

}  // namespace

int RunStoreCreate(const std::string& outPath, const std::string& fieldList, std::istream& rows,
                   std::ostream& errors) {
  std::optional<std::vector<FieldSpec>> fields = ParseFields(fieldList, errors);
  if (!fields) return 1;
  StoreContents contents{std::move(*fields), {}};

  const std::string input{std::istreambuf_iterator<char>(rows), std::istreambuf_iterator<char>()};
  std::vector<std::string> lines = Split(input, '\n');
  if (lines.back().empty()) lines.pop_back();  // the newline ending the last line
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = std::move(lines[i]);
    if (line.ends_with('\r')) line.pop_back();
    const std::vector<std::string> cells = Split(line, '\t');
    if (cells.size() != contents.fields.size()) {
      errors << "shizi-store: line " << i + 1 << ": " << cells.size() << " cells, "
             << contents.fields.size() << " fields\n";
      return 1;
    }
    StoreRow row;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      std::optional<FieldValue> value = ParseCell(cells[c], contents.fields[c], i + 1, errors);
      if (!value) return 1;
      row.push_back(std::move(*value));
    }
    contents.rows.push_back(std::move(row));
  }

  std::string why;
  const DataPassword password;
  if (!CreateStoreFile(outPath, password.text(), contents, &why)) {
    errors << "shizi-store: " << outPath << ": " << why << "\n";
    return 1;
  }
  return 0;
}

int RunCharacterStoreCreate(const std::string& outPath, std::istream& rows, std::ostream& errors) {
  std::string fieldList;
  for (const CharacterFieldName& field : kCharacterFieldNames) {
    if (!fieldList.empty()) fieldList += ',';
    fieldList += field.pageName;
  }
  return RunStoreCreate(outPath, fieldList, rows, errors);
}

}  // namespace shizi
