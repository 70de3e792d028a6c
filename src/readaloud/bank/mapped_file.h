// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file's bytes mapped into memory, read-only and private, for as long as
// the object lives. The sound bank is read through one, so that its
// recordings cost the program no memory of its own: their pages belong to
// the kernel's cache of the file, come in when first played and may be
// dropped again under pressure.
//
// The file must not shrink while it is mapped: a page beyond its new end
// would fault (SIGBUS) when read. The bank lies beside the executable and
// its libraries, which are mapped the same way and which whoever could cut
// the bank short could cut short as well; updates replace the file by a
// rename, which leaves the mapped one whole. Its bytes are read against the
// size it had when it was mapped, so a change in place gives other bytes,
// never a read beyond the mapping. Only read, so any thread may read it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace shizi {

class MappedFile {
 public:
  // Null when the path names no readable regular file or the file cannot
  // be mapped. An empty file maps to no bytes.
  static std::unique_ptr<const MappedFile> Map(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const std::uint8_t> bytes() const { return {start_, size_}; }

 private:
  MappedFile(const std::uint8_t* start, std::size_t size) : start_(start), size_(size) {}
  const std::uint8_t* start_;
  std::size_t size_;
};

}  // namespace shizi
