// SPDX-License-Identifier: GPL-3.0-or-later
// What one click on a character costs the record store: open the working
// copy shared, read a2 of every record, close. Median of many runs, split
// into its phases, beside a plain SQLite scan of the same rows from an
// unencrypted file; for the 400 records the program comes with, and for
// the 3,500 and 100,000 that a bigger curriculum could bring.
//
//   bench_store [records...]
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/record_store.h"
#include "platform/store/store_contents.h"
#include "platform/store/store_file_access.h"

#include "bench_figures.h"
#include "synthetic_characters.h"

namespace {

using shizi::bench::CpuMs;
using shizi::bench::Median;
using shizi::bench::NowMs;
using shizi::bench::SyntheticCharacterData;

using namespace shizi;
namespace fs = std::filesystem;

// Runs for 400 records; fewer for more, so that each size takes about as long.
constexpr int kRunsAt400 = 200;
constexpr const char* kPassword = "123456";

void WritePlainSqlite(const fs::path& path, const StoreContents& contents) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE records(a2 BLOB, b2 BLOB, c2 BLOB, d2 BLOB, e2 BLOB, f2 BLOB, "
               "g2 BLOB, h2 BLOB, i2 BLOB, j2 BLOB); BEGIN",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO records VALUES(?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
  for (const StoreRow& row : contents.rows) {
    for (int i = 0; i < 10; ++i) {
      const std::string& text = std::get<std::string>(row[i]);
      sqlite3_bind_blob(insert, i + 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

std::size_t PlainScan(const fs::path& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* scan = nullptr;
  sqlite3_prepare_v2(db, "SELECT a2 FROM records ORDER BY rowid", -1, &scan, nullptr);
  std::size_t bytes = 0;
  while (sqlite3_step(scan) == SQLITE_ROW) bytes += sqlite3_column_bytes(scan, 0);
  sqlite3_finalize(scan);
  sqlite3_close(db);
  return bytes;
}

std::size_t StoreLookup(RecordStore& store) {
  store.OpenStore("sz2.sys", kPassword, Access::Shared);
  store.SelectStore("sz2");
  std::size_t bytes = 0;
  for (std::int64_t n = store.RecordCount(); n > 0; --n) {
    bytes += std::get<std::string>(store.ReadField("a2")).size();
    store.SkipRecords();
  }
  store.CloseStore();
  return bytes;
}

struct PhaseTimes {
  std::vector<double> read, kdf, decrypt, check, scan;
};

// The lookup's steps one by one, as OpenStoreFile and the scan take them.
void TimePhases(PhaseTimes& times) {
  double t = NowMs();
  std::optional<FileLock> lock = FileLock::Acquire("sz2.sys", LockKind::Shared);
  std::string bytes;
  lock->ReadAll(bytes, kMaxStoreFileBytes);
  times.read.push_back(NowMs() - t);

  t = NowMs();
  const std::optional<StoreHeader> header = ParseStoreHeader(bytes);
  const std::unique_ptr<StoreKey> key = StoreKey::Derive(kPassword, header->salt, header->cost);
  times.kdf.push_back(NowMs() - t);

  t = NowMs();
  const std::size_t imageBytes = StoreImageBytes(bytes);
  auto* image = static_cast<unsigned char*>(sqlite3_malloc64(imageBytes));
  DecryptStoreImage(bytes, *key, image);
  times.decrypt.push_back(NowMs() - t);

  t = NowMs();
  std::unique_ptr<StoreDatabase> database = StoreDatabase::FromImage(image, imageBytes);
  times.check.push_back(NowMs() - t);

  t = NowMs();
  const std::size_t a2 = *database->FindField("a2");
  std::size_t total = 0;
  for (std::int64_t record = 1; record <= database->recordCount(); ++record) {
    total += std::get<std::string>(database->Read(record, a2)).size();
  }
  database.reset();
  times.scan.push_back(NowMs() - t);
  if (total == 0) std::abort();
}

int RunFor(int records) {
  const int runs = std::max(7, kRunsAt400 * 400 / records);
  std::string pattern = (fs::temp_directory_path() / "shizi-bench-store-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  const fs::path folder = pattern;
  fs::current_path(folder);

  const StoreContents contents = SyntheticCharacterData(records, '2');
  if (!CreateStoreFile("sz2.sys", kPassword, contents)) return 1;
  WritePlainSqlite("plain.db", contents);

  RecordStore store;
  std::vector<double> whole, plain, wholeCpu, plainCpu;
  PhaseTimes phases;
  for (int warmUp = 0; warmUp < std::min(10, runs / 2); ++warmUp) {
    StoreLookup(store);
    PlainScan("plain.db");
    TimePhases(phases);
  }
  phases = {};
  for (int run = 0; run < runs; ++run) {
    double t = NowMs(), c = CpuMs();
    if (StoreLookup(store) == 0) return 1;
    whole.push_back(NowMs() - t);
    wholeCpu.push_back(CpuMs() - c);
    t = NowMs();
    c = CpuMs();
    if (PlainScan("plain.db") == 0) return 1;
    plain.push_back(NowMs() - t);
    plainCpu.push_back(CpuMs() - c);
    TimePhases(phases);
  }

  const double plainMs = Median(plain);
  const double wholeMs = Median(whole);
  std::printf("Record store lookup: %d records, a2 of each, median of %d runs (%.1f KiB file)\n",
              records, runs, static_cast<double>(fs::file_size("sz2.sys")) / 1024);
  std::printf("Key derivation: Argon2id, %u passes, %u KiB\n\n", kStoreKdfCost.opslimit,
              kStoreKdfCost.memlimit / 1024);
  std::printf("%-44s %10s\n", "phase", "median ms");
  const struct {
    const char* name;
    const std::vector<double>& samples;
  } rows[] = {
      {"lock and read the file", phases.read},
      {"key derivation (Argon2id)", phases.kdf},
      {"decryption (XChaCha20-Poly1305)", phases.decrypt},
      {"load and check the database image", phases.check},
      {"scan: a2 of every record", phases.scan},
  };
  double sum = 0;
  for (const auto& row : rows) {
    std::printf("%-44s %10.3f\n", row.name, Median(row.samples));
    sum += Median(row.samples);
  }
  std::printf("%-44s %10.3f\n", "sum of the phases", sum);
  std::printf("%-44s %10s %10s\n", "", "wall ms", "cpu ms");
  std::printf("%-44s %10.3f %10.3f  (%.1fx the plain scan)\n", "whole lookup through RecordStore",
              wholeMs, Median(wholeCpu), wholeMs / plainMs);
  std::printf("%-44s %10.3f %10.3f\n", "plain SQLite scan of an unencrypted file", plainMs,
              Median(plainCpu));
  std::printf(
      "\nWall times include whatever else the machine runs; the phases are wall\n"
      "times of the same steps taken one by one.\n");

  fs::current_path(folder.parent_path());
  fs::remove_all(folder);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {400, 3500, 100000};
  for (int records : sizes) {
    if (records < 1 || RunFor(records) != 0) return 1;
    std::printf("\n");
  }
  return 0;
}
