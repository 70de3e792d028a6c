// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/lesson/lesson_fixture.h"

namespace shizi::testing {

void MakeStoreFile(const std::string& file, const std::vector<std::string>& fields,
                   const std::vector<Row>& rowsUtf8) {
  WriteStoreFile(file, TestPassword(), CharacterContents(fields, rowsUtf8));
}

}  // namespace shizi::testing
