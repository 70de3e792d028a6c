// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a store holds: an ordered list of named, typed fields and records of
// one value per field.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/record_store.h"

namespace shizi {

enum class FieldType { Text, Integer };

struct FieldSpec {
  std::string name;  // GBK bytes, 1 to kMaxFieldNameBytes long
  FieldType type = FieldType::Text;
  friend bool operator==(const FieldSpec&, const FieldSpec&) = default;
};

using StoreRow = std::vector<FieldValue>;

inline constexpr std::size_t kMaxFieldNameBytes = 16;
// Far above any real store; keeps a hostile file from making a table that
// is slow to check.
inline constexpr std::size_t kMaxFieldCount = 255;

bool IsValidFieldName(std::string_view name);

// Names valid, unique without regard to case, 1 to kMaxFieldCount fields.
// On failure says why in `why`.
bool AreValidFields(const std::vector<FieldSpec>& fields, std::string* why = nullptr);

bool FitsField(const FieldValue& value, FieldType type);

}  // namespace shizi
