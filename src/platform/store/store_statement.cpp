// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/store_statement.h"

#include <variant>

namespace shizi {

Statement::Statement(sqlite3* db, std::string_view sql) {
  failed_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
                SQLITE_OK ||
            stmt_ == nullptr;
}

Statement& Statement::Check(int status) {
  if (status != SQLITE_OK) failed_ = true;
  return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
  return stmt_ ? Check(sqlite3_bind_int64(stmt_, index, value)) : *this;
}

Statement& Statement::Bind(int index, const FieldValue& value) {
  if (!stmt_) return *this;
  if (const auto* text = std::get_if<std::string>(&value)) {
    return Check(text->empty() ? sqlite3_bind_zeroblob(stmt_, index, 0)
                               : sqlite3_bind_blob64(stmt_, index, text->data(), text->size(),
                                                     SQLITE_TRANSIENT));
  }
  return Bind(index, std::get<std::int64_t>(value));
}

Statement& Statement::BindStatic(int index, const char* text) {
  return stmt_ ? Check(sqlite3_bind_text(stmt_, index, text, -1, SQLITE_STATIC)) : *this;
}

int Statement::Step() {
  if (failed_) return SQLITE_ERROR;
  const int status = sqlite3_step(stmt_);
  if (status != SQLITE_ROW && status != SQLITE_DONE) failed_ = true;
  return status;
}

void Statement::Reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  failed_ = false;
}

std::string Statement::Bytes(int column) const {
  const void* data = sqlite3_column_blob(stmt_, column);
  const int size = sqlite3_column_bytes(stmt_, column);
  return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
              : std::string();
}

}  // namespace shizi
