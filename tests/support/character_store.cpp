// SPDX-License-Identifier: GPL-3.0-or-later
#include "character_store.h"

#include <stdexcept>

#include "platform/text/text_codec.h"

namespace shizi::testing {

StoreContents CharacterContents(const std::vector<std::string>& fieldSpecs,
                                const std::vector<Row>& rowsUtf8) {
  StoreContents contents;
  for (const std::string& spec : fieldSpecs) {
    const bool integer = spec.ends_with(":int");
    contents.fields.push_back({integer ? spec.substr(0, spec.size() - 4) : spec,
                               integer ? FieldType::Integer : FieldType::Text});
  }
  for (const Row& row : rowsUtf8) {
    StoreRow stored;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (contents.fields[i].type == FieldType::Integer)
        stored.emplace_back(std::int64_t{std::stoll(row[i])});
      else
        stored.emplace_back(Utf8ToGbk(row[i]).value());
    }
    contents.rows.push_back(std::move(stored));
  }
  return contents;
}

void WriteStoreFile(const std::string& file, const std::string& password,
                    const StoreContents& contents) {
  std::string why;
  if (!CreateStoreFile(file, password, contents, &why))
    throw std::runtime_error("cannot make " + file + ": " + why);
}

}  // namespace shizi::testing
