// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The database inside a store file, held in memory while the store is open.
// Two tables: store_fields (position, name, type) names and types the
// fields; store_records (record 1..n, then one column per field, f1..fN)
// holds the records in order. Texts are stored as blobs, so GBK bytes come
// back exactly as written. Field names live in rows, not in the table's
// column names, so renaming a field touches one row.
//
// A database image is checked before use: its schema must be exactly
// the one this program writes, its records numbered 1..n without gaps and
// every cell of its field's type. Owned by one thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store_fields.h"

struct sqlite3;

namespace shizi {

class Statement;

class StoreDatabase {
 public:
  // How much of an image to check: all of it, or, for an image byte for
  // byte equal to one that passed before, only what the store reads of its
  // schema (its fields and the number of its records).
  enum class Checked { No, Before };
  // Takes `image` (from sqlite3_malloc64, `size` bytes), also on failure.
  // Nothing when it is not a valid store database.
  static std::unique_ptr<StoreDatabase> FromImage(unsigned char* image, std::size_t size,
                                                  Checked checked = Checked::No);
  // Nothing when the fields are not valid or a row does not fit them.
  static std::unique_ptr<StoreDatabase> Create(const std::vector<FieldSpec>& fields,
                                               const std::vector<StoreRow>& rows);
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  const std::vector<FieldSpec>& fields() const { return fields_; }
  std::int64_t recordCount() const { return recordCount_; }
  // Index of the field called `name`, any case.
  std::optional<std::size_t> FindField(std::string_view name) const;
  // `record` from 1 to recordCount().
  FieldValue Read(std::int64_t record, std::size_t field);
  // Renames in memory only; the caller writes the image.
  bool Rename(std::size_t field, std::string_view newName);
  // The database image, to be sealed into a file. Empty on failure.
  std::string Image() const;

 private:
  explicit StoreDatabase(sqlite3* db);
  bool Check(Checked checked = Checked::No);
  Statement& ReadStatement(std::size_t field);

  sqlite3* db_;
  std::vector<FieldSpec> fields_;
  std::vector<std::string> foldedNames_;
  std::vector<std::unique_ptr<Statement>> reads_;  // per field, prepared on first use
  // Per field: the record its read statement stands before, 0 for none.
  std::vector<std::int64_t> readNext_;
  std::int64_t recordCount_ = 0;
};

}  // namespace shizi
