// SPDX-License-Identifier: GPL-3.0-or-later
#include <stdexcept>

#include "platform/store/store_contents.h"
#include "platform/text/text_codec.h"
#include "tests/lesson/lesson_fixture.h"

namespace shizi::testing {

void MakeStoreFile(const std::string& file, const std::vector<std::string>& fields,
                   const std::vector<Row>& rowsUtf8) {
  StoreContents contents;
  for (const std::string& spec : fields) {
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
  std::string why;
  if (!CreateStoreFile(file, TestPassword(), contents, &why))
    throw std::runtime_error("cannot make " + file + ": " + why);
}

}  // namespace shizi::testing
