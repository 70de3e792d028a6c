// SPDX-License-Identifier: GPL-3.0-or-later
#include "dump_command.h"

#include <ostream>

#include "platform/password/data_password.h"
#include "platform/store/store_contents.h"
#include "platform/text/text_codec.h"

namespace shizi {

int RunStoreDump(const std::string& path, std::ostream& out, std::ostream& errors) {
  std::optional<StoreContents> contents;
  {
    const DataPassword password;
    contents = ReadStoreFile(path, password.text());
  }
  if (!contents) {
    errors << "shizi-store: " << path
           << ": cannot be opened as a store (missing, open elsewhere, damaged, or made with "
              "another data password)\n";
    return 1;
  }
  const char* separator = "";
  for (const FieldSpec& field : contents->fields) {
    out << separator << GbkToUtf8(field.name) << (field.type == FieldType::Text ? ":text" : ":int");
    separator = "\t";
  }
  out << "\n";
  for (const StoreRow& row : contents->rows) {
    separator = "";
    for (const FieldValue& value : row) {
      out << separator;
      if (const auto* text = std::get_if<std::string>(&value)) {
        out << GbkToUtf8(*text);
      } else {
        out << std::get<std::int64_t>(value);
      }
      separator = "\t";
    }
    out << "\n";
  }
  out.flush();
  return out ? 0 : 1;
}

}  // namespace shizi
