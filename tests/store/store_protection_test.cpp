// SPDX-License-Identifier: GPL-3.0-or-later
// A store file that is not exactly what this program wrote with this
// password must fail to open cleanly: no crash, no records, no current store.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <ostream>

#include <cstring>
#include <functional>

#include "platform/store/record_store.h"
#include "platform/store/store_file.h"
#include "store_test_folder.h"

namespace shizi::testing {
namespace {

std::string FlipByte(std::string bytes, std::ptrdiff_t position) {
  const std::size_t at = position >= 0 ? static_cast<std::size_t>(position)
                                       : bytes.size() - static_cast<std::size_t>(-position);
  bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
  return bytes;
}

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// A file sealed properly with the right password around an image that is no
// store database: what someone with the program could make.
std::string SealedAround(const std::string& image) {
  StoreSalt salt{};
  const auto key = StoreKey::Derive(kPassword, salt, kStoreKdfCost);
  return SealStoreImage(image, *key, salt, kStoreKdfCost);
}

std::string PlainSqliteImage(const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
  std::string image(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(size));
  sqlite3_free(bytes);
  sqlite3_close(db);
  return image;
}

// The database image inside a valid store file.
std::string ImageOf(const std::string& fileBytes) {
  const auto header = ParseStoreHeader(fileBytes);
  const auto key = StoreKey::Derive(kPassword, header->salt, header->cost);
  std::string image(StoreImageBytes(fileBytes), '\0');
  EXPECT_TRUE(DecryptStoreImage(fileBytes, *key, reinterpret_cast<unsigned char*>(image.data())));
  return image;
}

// `image` after running `sql` on it.
std::string WithSql(const std::string& image, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
  std::memcpy(buffer, image.data(), image.size());
  sqlite3_deserialize(db, "main", buffer, static_cast<sqlite3_int64>(image.size()),
                      static_cast<sqlite3_int64>(image.size()),
                      SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
  std::string changed(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(size));
  sqlite3_free(bytes);
  sqlite3_close(db);
  return changed;
}

struct DamageCase {
  const char* name;
  // From the bytes of a valid store to the bytes to try.
  std::function<std::string(const std::string&)> damage;
  const char* password = kPassword;
};

void PrintTo(const DamageCase& row, std::ostream* out) { *out << row.name; }

const DamageCase kCases[] = {
    {"WrongPassword", [](const std::string& b) { return b; }, "135791"},
    {"EmptyPassword", [](const std::string& b) { return b; }, ""},
    {"FlippedMagic", [](const std::string& b) { return FlipByte(b, 0); }},
    {"FlippedVersion", [](const std::string& b) { return FlipByte(b, 8); }},
    {"FlippedPasses", [](const std::string& b) { return FlipByte(b, 16); }},
    {"FlippedMemory", [](const std::string& b) { return FlipByte(b, 21); }},
    {"FlippedSalt", [](const std::string& b) { return FlipByte(b, 30); }},
    {"FlippedNonce", [](const std::string& b) { return FlipByte(b, 50); }},
    {"FlippedFirstCiphertextByte", [](const std::string& b) { return FlipByte(b, 64); }},
    {"FlippedMiddleCiphertextByte",
     [](const std::string& b) { return FlipByte(b, static_cast<std::ptrdiff_t>(b.size() / 2)); }},
    {"FlippedTag", [](const std::string& b) { return FlipByte(b, -1); }},
    {"FlippedFirstTagByte", [](const std::string& b) { return FlipByte(b, -16); }},
    {"TruncatedByOneByte", [](const std::string& b) { return b.substr(0, b.size() - 1); }},
    {"TruncatedToHalf", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
    {"HeaderOnly", [](const std::string& b) { return b.substr(0, kStoreHeaderBytes); }},
    {"ByteAppended", [](const std::string& b) { return b + "x"; }},
    {"EmptyFile", [](const std::string&) { return std::string(); }},
    {"TextFile", [](const std::string&) { return std::string(4096, 'a'); }},
    {"PlainSqliteFile",
     [](const std::string&) {
       return PlainSqliteImage("CREATE TABLE t(a1); INSERT INTO t VALUES('x')");
     }},
    {"HugeKeyDerivationCost",
     [](const std::string& b) {
       std::string bytes = b;
       PutU32(bytes, 16, 0xFFFFFFFFu);
       PutU32(bytes, 20, 0xFFFFFFFFu);
       return bytes;
     }},
    {"SealedGarbage", [](const std::string&) { return SealedAround(std::string(4096, '\x5a')); }},
    {"SealedForeignDatabase",
     [](const std::string&) {
       return SealedAround(
           PlainSqliteImage("CREATE TABLE store_records(record INTEGER PRIMARY KEY, f1 BLOB)"));
     }},
    {"SealedTruncatedImage",
     [](const std::string& b) {
       const std::string image = ImageOf(b);
       return SealedAround(image.substr(0, image.size() - 1024));
     }},
    {"SealedImageWithAnExtraTable",
     [](const std::string& b) {
       return SealedAround(WithSql(ImageOf(b), "CREATE TABLE extra(x)"));
     }},
    {"SealedImageWithARecordGap",
     [](const std::string& b) {
       return SealedAround(WithSql(ImageOf(b), "DELETE FROM store_records WHERE record = 2"));
     }},
    {"SealedImageWithACellOfTheWrongType",
     [](const std::string& b) {
       return SealedAround(WithSql(ImageOf(b), "UPDATE store_records SET f3 = 5 WHERE record = 4"));
     }},
    {"SealedImageWithTwoFieldsOfOneName",
     [](const std::string& b) {
       return SealedAround(WithSql(
           ImageOf(b), "UPDATE store_fields SET name = CAST('A1' AS BLOB) WHERE position = 2"));
     }},
};

class StoreProtection : public StoreTestFolder, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StoreProtection, RefusesToOpen) {
  MakeStore("valid.sys", CharacterRecords(5));
  const std::string valid = ReadBytes("valid.sys");
  WriteBytes("damaged.sys", GetParam().damage(valid));

  RecordStore store;
  // Having opened the valid file, whose image the damaged one may share all
  // but a cell of, the store still checks the damaged one in full.
  ASSERT_TRUE(store.OpenStore("valid.sys", kPassword, Access::Shared));
  ASSERT_TRUE(store.CloseStore());
  EXPECT_FALSE(store.OpenStore("damaged.sys", GetParam().password, Access::Shared));
  EXPECT_FALSE(store.OpenStore("damaged.sys", GetParam().password, Access::Exclusive));
  EXPECT_FALSE(store.SelectStore("damaged"));
  EXPECT_EQ(store.RecordCount(), 0);
  EXPECT_FALSE(ReadStoreFile("damaged.sys", GetParam().password));
  // The untouched file still opens: the failure above was the damage.
  EXPECT_TRUE(store.OpenStore("valid.sys", kPassword, Access::Shared));
}

INSTANTIATE_TEST_SUITE_P(Damage, StoreProtection, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shizi::testing
