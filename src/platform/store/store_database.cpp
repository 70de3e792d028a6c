// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/store_database.h"

#include <sqlite3.h>

#include <map>

#include "platform/store/name_folding.h"

namespace shizi {
namespace {

// Marks an SQLite file as a Shizi store ("SzSt").
constexpr int kApplicationId = 0x537A5374;
constexpr int kSchemaVersion = 1;

constexpr const char* kFieldsTableSql =
    "CREATE TABLE store_fields(position INTEGER PRIMARY KEY, name BLOB NOT NULL, "
    "type TEXT NOT NULL)";

const char* TypeName(FieldType type) { return type == FieldType::Text ? "text" : "int"; }

std::string ColumnName(std::size_t field) { return "f" + std::to_string(field + 1); }

std::string RecordsTableSql(const std::vector<FieldSpec>& fields) {
  std::string sql = "CREATE TABLE store_records(record INTEGER PRIMARY KEY";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    sql += ", " + ColumnName(i) + (fields[i].type == FieldType::Text ? " BLOB" : " INTEGER");
  }
  return sql + ")";
}

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) {
    sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  // False at the end of the rows and on an error; failed() tells which.
  bool Row() { return Step() == SQLITE_ROW; }
  bool Done() { return Step() == SQLITE_DONE; }
  bool failed() const { return failed_; }
  sqlite3_stmt* get() const { return stmt_; }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  int Type(int column) const { return sqlite3_column_type(stmt_, column); }
  std::string Bytes(int column) const {
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                : std::string();
  }

 private:
  int Step() {
    const int status = stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR;
    if (status != SQLITE_ROW && status != SQLITE_DONE) failed_ = true;
    return status;
  }

  sqlite3_stmt* stmt_ = nullptr;
  bool failed_ = false;
};

bool Execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<std::int64_t> SingleInt(sqlite3* db, const std::string& sql) {
  Statement query(db, sql);
  if (!query.Row()) return std::nullopt;
  return query.Int(0);
}

bool BindValue(sqlite3_stmt* stmt, int index, const FieldValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    // A zero-length blob, not NULL: an empty text stays a text.
    return (text->empty() ? sqlite3_bind_zeroblob(stmt, index, 0)
                          : sqlite3_bind_blob64(stmt, index, text->data(), text->size(),
                                                SQLITE_TRANSIENT)) == SQLITE_OK;
  }
  return sqlite3_bind_int64(stmt, index, std::get<std::int64_t>(value)) == SQLITE_OK;
}

sqlite3* OpenMemoryDatabase() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  // The image comes from a file; let nothing in it run code or reach past
  // the database itself.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  return db;
}

}  // namespace

std::unique_ptr<StoreDatabase> StoreDatabase::FromImage(unsigned char* image, std::size_t size,
                                                        Checked checked) {
  sqlite3* db = OpenMemoryDatabase();
  if (!db) {
    sqlite3_free(image);
    return nullptr;
  }
  std::unique_ptr<StoreDatabase> database(new StoreDatabase(db));
  // With FREEONCLOSE SQLite owns the image from here on, also when this fails.
  const int status = sqlite3_deserialize(
      db, "main", image, static_cast<sqlite3_int64>(size), static_cast<sqlite3_int64>(size),
      SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
  if (status != SQLITE_OK || !database->Check(checked)) return nullptr;
  return database;
}

std::unique_ptr<StoreDatabase> StoreDatabase::Create(const std::vector<FieldSpec>& fields,
                                                     const std::vector<StoreRow>& rows) {
  if (!AreValidFields(fields)) return nullptr;
  for (const StoreRow& row : rows) {
    if (row.size() != fields.size()) return nullptr;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (!FitsField(row[i], fields[i].type)) return nullptr;
    }
  }
  sqlite3* db = OpenMemoryDatabase();
  if (!db) return nullptr;
  std::unique_ptr<StoreDatabase> database(new StoreDatabase(db));
  const std::string schema = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                             ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";" +
                             kFieldsTableSql + ";" + RecordsTableSql(fields) + ";BEGIN";
  if (!Execute(db, schema.c_str())) return nullptr;

  Statement addField(db, "INSERT INTO store_fields(position, name, type) VALUES(?1, ?2, ?3)");
  for (std::size_t i = 0; i < fields.size(); ++i) {
    sqlite3_reset(addField.get());
    sqlite3_bind_int64(addField.get(), 1, static_cast<std::int64_t>(i + 1));
    BindValue(addField.get(), 2, fields[i].name);
    sqlite3_bind_text(addField.get(), 3, TypeName(fields[i].type), -1, SQLITE_STATIC);
    if (!addField.Done()) return nullptr;
  }
  std::string insert = "INSERT INTO store_records VALUES(?1";
  for (std::size_t i = 0; i < fields.size(); ++i) insert += ", ?" + std::to_string(i + 2);
  Statement addRecord(db, insert + ")");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    sqlite3_reset(addRecord.get());
    sqlite3_bind_int64(addRecord.get(), 1, static_cast<std::int64_t>(r + 1));
    for (std::size_t i = 0; i < rows[r].size(); ++i) {
      if (!BindValue(addRecord.get(), static_cast<int>(i + 2), rows[r][i])) return nullptr;
    }
    if (!addRecord.Done()) return nullptr;
  }
  if (!Execute(db, "COMMIT") || !database->Check()) return nullptr;
  return database;
}

StoreDatabase::~StoreDatabase() {
  for (sqlite3_stmt* stmt : reads_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

bool StoreDatabase::Check(Checked checked) {
  if (SingleInt(db_, "PRAGMA application_id") != kApplicationId ||
      SingleInt(db_, "PRAGMA user_version") != kSchemaVersion) {
    return false;
  }
  // No integrity check of the b-trees: the type scan below reads every
  // record, and SQLite reports damage it meets as an error. An image that
  // decrypts was sealed by someone holding the password, who could as well
  // have written any valid store; the checks keep out only what this code
  // would misread.
  std::map<std::string, std::string> schema;  // name -> sql, tables only
  {
    Statement objects(db_, "SELECT type, name, sql FROM sqlite_schema");
    while (objects.Row()) {
      if (objects.Bytes(0) != "table") return false;
      schema[objects.Bytes(1)] = objects.Bytes(2);
    }
    if (objects.failed()) return false;
  }
  if (schema.size() != 2 || schema["store_fields"] != kFieldsTableSql) return false;

  std::vector<FieldSpec> fields;
  {
    Statement rows(db_, "SELECT position, typeof(name), name, type FROM store_fields "
                        "ORDER BY position");
    while (rows.Row()) {
      if (rows.Int(0) != static_cast<std::int64_t>(fields.size() + 1)) return false;
      if (rows.Bytes(1) != "blob") return false;
      const std::string type = rows.Bytes(3);
      if (type != "text" && type != "int") return false;
      fields.push_back({rows.Bytes(2), type == "text" ? FieldType::Text : FieldType::Integer});
    }
    if (rows.failed()) return false;
  }
  if (!AreValidFields(fields) || schema["store_records"] != RecordsTableSql(fields)) return false;

  {
    Statement numbering(db_, "SELECT count(*), min(record), max(record) FROM store_records");
    if (!numbering.Row()) return false;
    const std::int64_t count = numbering.Int(0);
    if (count > 0 && (numbering.Int(1) != 1 || numbering.Int(2) != count)) return false;
    recordCount_ = count;
  }
  // The one check that reads every cell: the bulk of an open of a big store.
  std::string misfits = "SELECT count(*) FROM store_records WHERE 0";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    misfits += " OR typeof(" + ColumnName(i) + ") <> '" +
               (fields[i].type == FieldType::Text ? "blob" : "integer") + "'";
  }
  if (checked == Checked::No && SingleInt(db_, misfits) != 0) return false;

  fields_ = std::move(fields);
  foldedNames_.clear();
  for (const FieldSpec& field : fields_) foldedNames_.push_back(FoldNameCase(field.name));
  reads_.assign(fields_.size(), nullptr);
  readNext_.assign(fields_.size(), 0);
  return true;
}

std::optional<std::size_t> StoreDatabase::FindField(std::string_view name) const {
  const std::string folded = FoldNameCase(name);
  for (std::size_t i = 0; i < foldedNames_.size(); ++i) {
    if (foldedNames_[i] == folded) return i;
  }
  return std::nullopt;
}

sqlite3_stmt* StoreDatabase::ReadStatement(std::size_t field) {
  if (!reads_[field]) {
    const std::string sql = "SELECT " + ColumnName(field) +
                            " FROM store_records WHERE record >= ?1 ORDER BY record";
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &reads_[field], nullptr);
  }
  return reads_[field];
}

FieldValue StoreDatabase::Read(std::int64_t record, std::size_t field) {
  const bool text = fields_[field].type == FieldType::Text;
  FieldValue value = text ? FieldValue(std::string()) : FieldValue(std::int64_t{0});
  sqlite3_stmt* stmt = ReadStatement(field);
  if (!stmt) return value;
  // A scan reads record after record: the statement then stands on the
  // one asked for and one step reaches it, where a fresh search for each
  // record would cost many times more in a big store. Records are numbered
  // 1..n without gaps (Check), so the step after record r is record r + 1.
  if (readNext_[field] != record) {
    sqlite3_reset(stmt);
    sqlite3_bind_int64(stmt, 1, record);
  }
  readNext_[field] = 0;
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    readNext_[field] = record + 1;
    if (text) {
      const void* data = sqlite3_column_blob(stmt, 0);
      const int size = sqlite3_column_bytes(stmt, 0);
      if (data) value = std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
    } else {
      value = std::int64_t{sqlite3_column_int64(stmt, 0)};
    }
  }
  return value;
}

bool StoreDatabase::Rename(std::size_t field, std::string_view newName) {
  // No read stands open in the middle of a change to the schema's rows.
  for (std::size_t i = 0; i < reads_.size(); ++i) {
    if (reads_[i]) sqlite3_reset(reads_[i]);
    readNext_[i] = 0;
  }
  if (field >= fields_.size() || !IsValidFieldName(newName)) return false;
  const std::string folded = FoldNameCase(newName);
  for (std::size_t i = 0; i < foldedNames_.size(); ++i) {
    if (i != field && foldedNames_[i] == folded) return false;
  }
  Statement update(db_, "UPDATE store_fields SET name = ?1 WHERE position = ?2");
  if (!update.ok()) return false;
  BindValue(update.get(), 1, std::string(newName));
  sqlite3_bind_int64(update.get(), 2, static_cast<std::int64_t>(field + 1));
  if (!update.Done() || sqlite3_changes(db_) != 1) return false;
  fields_[field].name = newName;
  foldedNames_[field] = folded;
  return true;
}

std::string StoreDatabase::Image() const {
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db_, "main", &size, 0);
  if (!bytes) return {};
  std::string image(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  sqlite3_free(bytes);
  return image;
}

}  // namespace shizi
