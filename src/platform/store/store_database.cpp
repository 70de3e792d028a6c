// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store/store_database.h"

#include <sqlite3.h>

#include <map>

#include "platform/store/name_folding.h"
#include "platform/store/store_statement.h"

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

bool Execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<std::int64_t> SingleInt(sqlite3* db, const std::string& sql) {
  Statement query(db, sql);
  if (!query.Row()) return std::nullopt;
  return query.Int(0);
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
    addField.Reset();
    addField.Bind(1, static_cast<std::int64_t>(i + 1))
        .Bind(2, fields[i].name)
        .BindStatic(3, TypeName(fields[i].type));
    if (!addField.Done()) return nullptr;
  }
  std::string insert = "INSERT INTO store_records VALUES(?1";
  for (std::size_t i = 0; i < fields.size(); ++i) insert += ", ?" + std::to_string(i + 2);
  Statement addRecord(db, insert + ")");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    addRecord.Reset();
    addRecord.Bind(1, static_cast<std::int64_t>(r + 1));
    for (std::size_t i = 0; i < rows[r].size(); ++i)
      addRecord.Bind(static_cast<int>(i + 2), rows[r][i]);
    if (!addRecord.Done()) return nullptr;
  }
  if (!Execute(db, "COMMIT") || !database->Check()) return nullptr;
  return database;
}

StoreDatabase::StoreDatabase(sqlite3* db) : db_(db) {}

StoreDatabase::~StoreDatabase() {
  reads_.clear();  // statements are finalized before their database closes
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
    Statement rows(db_,
                   "SELECT position, typeof(name), name, type FROM store_fields "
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
  reads_.clear();
  reads_.resize(fields_.size());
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

Statement& StoreDatabase::ReadStatement(std::size_t field) {
  if (!reads_[field]) {
    reads_[field] = std::make_unique<Statement>(
        db_,
        "SELECT " + ColumnName(field) + " FROM store_records WHERE record >= ?1 ORDER BY record");
  }
  return *reads_[field];
}

FieldValue StoreDatabase::Read(std::int64_t record, std::size_t field) {
  const bool text = fields_[field].type == FieldType::Text;
  FieldValue value = text ? FieldValue(std::string()) : FieldValue(std::int64_t{0});
  Statement& read = ReadStatement(field);
  // A scan reads record after record: the statement then stands on the
  // one asked for and one step reaches it, where a fresh search for each
  // record would cost many times more in a big store. Records are numbered
  // 1..n without gaps (Check), so the step after record r is record r + 1.
  if (readNext_[field] != record) {
    read.Reset();
    read.Bind(1, record);
  }
  readNext_[field] = 0;
  if (read.Row()) {
    readNext_[field] = record + 1;
    value = text ? FieldValue(read.Bytes(0)) : FieldValue(read.Int(0));
  }
  return value;
}

bool StoreDatabase::Rename(std::size_t field, std::string_view newName) {
  // No read stands open in the middle of a change to the schema's rows.
  for (std::size_t i = 0; i < reads_.size(); ++i) {
    if (reads_[i]) reads_[i]->Reset();
    readNext_[i] = 0;
  }
  if (field >= fields_.size() || !IsValidFieldName(newName)) return false;
  const std::string folded = FoldNameCase(newName);
  for (std::size_t i = 0; i < foldedNames_.size(); ++i) {
    if (i != field && foldedNames_[i] == folded) return false;
  }
  Statement update(db_, "UPDATE store_fields SET name = ?1 WHERE position = ?2");
  update.Bind(1, FieldValue(std::string(newName))).Bind(2, static_cast<std::int64_t>(field + 1));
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
