// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `shizi-store create OUT FIELDS < rows.tsv`: a store from UTF-8 rows, one
// record a line, cells tab-separated. FIELDS is "name[:int],name[:int],...";
// fields are text unless marked :int. Texts are stored as GBK.
#include <iosfwd>
#include <string>

namespace shizi {

// The exit status: 0, or 1 after a message on `errors` naming the line at
// fault. OUT is written only when every line is sound.
int RunStoreCreate(const std::string& outPath, const std::string& fieldList, std::istream& rows,
                   std::ostream& errors);

// `shizi-store create-characters OUT < rows.tsv`: the character data file,
// a store whose fields are the ten text fields of a character record in the
// page store's names and order.
int RunCharacterStoreCreate(const std::string& outPath, std::istream& rows, std::ostream& errors);

}  // namespace shizi
