// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the sound bank reader. Besides crashes, leaks and
// undefined behaviour it stops on a result that breaks what the engine
// relies on: only whole entries under keys, no block over the bound, and
// the same tables however the bytes arrive.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <span>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "readaloud/bank/bank_archive.h"
#include "readaloud/bank/bank_tables.h"
#include "readaloud/bank/sound_bank.h"

namespace {

using namespace shizi;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "bank reader invariant broken: %s\n", what);
  std::abort();
}

void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

class ChunkedSource final : public ByteSource {
 public:
  ChunkedSource(std::span<const std::uint8_t> bytes, std::size_t chunk)
      : bytes_(bytes), chunk_(chunk) {}
  std::size_t Read(std::uint8_t* dst, std::size_t max) override {
    std::size_t n = std::min({max, chunk_, bytes_.size() - next_});
    if (n) std::memcpy(dst, bytes_.data() + next_, n);
    next_ += n;
    return n;
  }
  std::optional<std::uint64_t> Size() const override { return bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t chunk_;
  std::size_t next_ = 0;
};

void CheckEntry(const CHtDict& e) {
  double size = e.m_dSize;
  if (size == 0 || std::isnan(size)) {
    Check(!e.m_hData, "entry of size 0 or NaN has a block");
    return;
  }
  Check(size > 0 && std::isfinite(size), "negative or infinite size accepted");
  Check(e.m_hData.has_value(), "entry with a size has no block");
  Check(e.m_hData->size() <= BankArchive::kMaxBlockBytes, "block over the bound");
  Check(e.m_hData->size() == static_cast<std::size_t>(size),
        "block size is not the truncated size");
  Check(e.m_hData->view().data != nullptr, "block without bytes");
}

// Returns the bytes of all blocks.
std::uint64_t CheckTables(const BankTables& t, std::size_t inputSize) {
  std::set<const CHtDict*> owned;
  std::uint64_t blockBytes = 0;
  for (const auto& e : t.entries) {
    Check(e != nullptr, "null owned entry");
    owned.insert(e.get());
    CheckEntry(*e);
    if (e->m_hData) blockBytes += e->m_hData->size();
  }
  // Blocks come from the file's bytes, save the zeros of the one last entry.
  Check(blockBytes <= inputSize + BankArchive::kMaxBlockBytes, "more block bytes than the file");
  for (const BankTable* table : {&t.characters, &t.recordings}) {
    for (const auto& [key, slot] : *table) {
      Check((slot.entry == nullptr) == (slot.ref == 0), "null entry with a number or the reverse");
      Check(slot.entry == nullptr || owned.count(slot.entry),
            "key stands for an entry nobody owns");
    }
  }
  if (t.damage) Check(t.damage->offset <= inputSize, "stopped beyond the file");
  return blockBytes;
}

bool SameEntry(const CHtDict* a, const CHtDict* b) {
  if ((a == nullptr) != (b == nullptr)) return false;
  if (a == nullptr) return true;
  if (a->m_strName != b->m_strName || a->m_strInfo != b->m_strInfo) return false;
  if (std::memcmp(&a->m_dSize, &b->m_dSize, sizeof(double)) != 0) return false;
  if (a->m_hData.has_value() != b->m_hData.has_value()) return false;
  if (!a->m_hData) return true;
  return a->m_hData->view().view() == b->m_hData->view().view();
}

bool SameTable(const BankTable& a, const BankTable& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || i->second.ref != j->second.ref) return false;
    if (!SameEntry(i->second.entry, j->second.entry)) return false;
  }
  return true;
}

void CompareRereads(const BankTables& whole, std::span<const std::uint8_t> bytes) {
  // The buffer's edges must not show: the same bytes in odd pieces.
  std::size_t chunk = bytes.empty() ? 1 : 1 + bytes.back() % 13;
  ChunkedSource source(bytes, chunk);
  BankTables pieces = ReadBankArchive(source);
  Check(whole.damage.has_value() == pieces.damage.has_value(), "damage depends on the pieces");
  Check(SameTable(whole.characters, pieces.characters), "character table depends on the pieces");
  Check(SameTable(whole.recordings, pieces.recordings), "recording table depends on the pieces");

  // And from a file, as the program reads it: one in-memory file, reopened
  // by path for each input, keeps this fast.
  static const int fd = ::memfd_create("bank", 0);
  bool written = fd >= 0 && ::ftruncate(fd, 0) == 0 &&
                 (bytes.empty() || ::pwrite(fd, bytes.data(), bytes.size(), 0) ==
                                       static_cast<ssize_t>(bytes.size()));
  if (written) {
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    auto loaded = LoadSoundBank(path);
    Check(whole.damage.has_value() == loaded->damaged(), "damage differs when read from a file");
    Check(SameTable(whole.characters, loaded->tables().characters),
          "file: character table differs");
    Check(SameTable(whole.recordings, loaded->tables().recordings),
          "file: recording table differs");
  }
}

// Read where they lie: the same tables, and every lent block inside the
// bytes.
void CompareInPlace(const BankTables& whole, std::span<const std::uint8_t> bytes) {
  BankTables inPlace = ReadBankArchiveInPlace(bytes);
  CheckTables(inPlace, bytes.size());
  Check(whole.damage.has_value() == inPlace.damage.has_value(), "damage differs in place");
  Check(SameTable(whole.characters, inPlace.characters), "in place: character table differs");
  Check(SameTable(whole.recordings, inPlace.recordings), "in place: recording table differs");
  for (const auto& e : inPlace.entries) {
    if (!e->m_hData || !e->m_hData->lent()) continue;
    const ByteBlock block = e->m_hData->view();
    Check(block.data >= bytes.data() && block.size <= bytes.size() &&
              static_cast<std::size_t>(block.data - bytes.data()) <= bytes.size() - block.size,
          "lent block outside the bytes");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  BankTables whole = ReadBankArchive(bytes);
  // Reading a near-bound zero-filled block again costs more than the edges
  // it could show; small inputs with small blocks find those.
  bool readAgain = CheckTables(whole, size) <= (std::uint64_t{1} << 20);

  if (readAgain) CompareRereads(whole, bytes);
  CompareInPlace(whole, bytes);

  // The engine's lookup agrees with the tables.
  SoundBank bank(std::move(whole));
  for (const auto& [key, slot] : bank.tables().characters) {
    auto played = bank.RecordingFor(key);
    const CHtDict* rec = slot.entry ? bank.FindRecording(slot.entry->m_strName) : nullptr;
    bool expected = rec && rec->m_hData;
    Check(played.has_value() == expected, "RecordingFor disagrees with the tables");
    if (expected) Check(played->data == rec->m_hData->view().data, "RecordingFor copied");
  }
  return 0;
}
