// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/store_fields.h"

#include <set>

#include "platform/store/name_folding.h"

namespace shizi {

bool IsValidFieldName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxFieldNameBytes;
}

bool AreValidFields(const std::vector<FieldSpec>& fields, std::string* why) {
  auto fail = [why](std::string message) {
    if (why) *why = std::move(message);
    return false;
  };
  if (fields.empty()) return fail("a store needs at least one field");
  if (fields.size() > kMaxFieldCount) return fail("too many fields");
  std::set<std::string> folded;
  for (const FieldSpec& field : fields) {
    if (!IsValidFieldName(field.name)) {
      return fail("field name \"" + field.name + "\" must be 1 to 16 bytes long");
    }
    if (!folded.insert(FoldNameCase(field.name)).second) {
      return fail("field name \"" + field.name + "\" is used twice (names ignore case)");
    }
  }
  return true;
}

bool FitsField(const FieldValue& value, FieldType type) {
  return type == FieldType::Text ? std::holds_alternative<std::string>(value)
                                 : std::holds_alternative<std::int64_t>(value);
}

}  // namespace shizi
