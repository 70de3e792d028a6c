// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Store files of character records for tests, written straight from a
// table: field specs ("a1", or "n:int" for an integer field) and rows of
// UTF-8 cells, stored as GBK texts or integers.
#include <string>
#include <vector>

#include "platform/store/store_contents.h"

namespace shizi::testing {

using Row = std::vector<std::string>;

StoreContents CharacterContents(const std::vector<std::string>& fieldSpecs,
                                const std::vector<Row>& rowsUtf8);

// Throws std::runtime_error, naming the reason, when the file cannot be made.
void WriteStoreFile(const std::string& file, const std::string& password,
                    const StoreContents& contents);

}  // namespace shizi::testing
