// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One prepared SQLite statement, finalized by its owner. A failure to
// prepare, bind or step is never lost: failed() tells, and a statement that
// failed steps to no row. Owned by the store database, interface thread only.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/store_fields.h"

namespace shizi {

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool failed() const { return failed_; }

  // Parameters count from 1. An empty text binds a zero-length blob, not
  // NULL, so that it stays a text.
  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, const FieldValue& value);
  Statement& BindStatic(int index, const char* text);

  // False at the end of the rows and on an error; failed() tells which.
  bool Row() { return Step() == SQLITE_ROW; }
  bool Done() { return Step() == SQLITE_DONE; }
  // Ready to run again, bindings kept; forgets a bind or step failure, not
  // a failure to prepare.
  void Reset();

  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string Bytes(int column) const;

 private:
  int Step();
  Statement& Check(int status);

  sqlite3_stmt* stmt_ = nullptr;
  bool failed_ = false;
};

}  // namespace shizi
