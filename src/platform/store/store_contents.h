// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole store at once, for the shizi-store tool and for tests that need
// stores of a given make-up: writing one from fields and rows, reading one
// back.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store_fields.h"

namespace shizi {

struct StoreContents {
  std::vector<FieldSpec> fields;
  std::vector<StoreRow> rows;
  friend bool operator==(const StoreContents&, const StoreContents&) = default;
};

// Makes `path` afresh (replacing any file that nobody holds open) with a new
// salt, the program's key derivation cost and `password`. On failure says
// why in `why` and leaves `path` as it was.
bool CreateStoreFile(const std::filesystem::path& path, std::string_view password,
                     const StoreContents& contents, std::string* why = nullptr);

// Nothing when the file cannot be opened as a store with `password`.
std::optional<StoreContents> ReadStoreFile(const std::filesystem::path& path,
                                           std::string_view password);

}  // namespace shizi
