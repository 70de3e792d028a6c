// SPDX-License-Identifier: GPL-3.0-or-later
#include "readaloud/bank/mapped_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <limits>
#include <new>

#include "platform/files/whole_file.h"

namespace shizi {

std::unique_ptr<const MappedFile> MappedFile::Map(const std::string& path) {
  const OpenedFile file = OpenRegularFile(path);
  if (file.fd < 0) return nullptr;
  if (file.size > std::numeric_limits<std::size_t>::max()) {
    ::close(file.fd);
    return nullptr;
  }
  const auto size = static_cast<std::size_t>(file.size);
  void* start = nullptr;
  // mmap refuses a length of 0: an empty file is mapped as no bytes.
  if (size > 0) start = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.fd, 0);
  // The mapping keeps the file; the descriptor is no longer needed.
  ::close(file.fd);
  if (start == MAP_FAILED) return nullptr;
  auto* mapped = new (std::nothrow) MappedFile(static_cast<const std::uint8_t*>(start), size);
  if (mapped == nullptr && start != nullptr) ::munmap(start, size);
  return std::unique_ptr<const MappedFile>(mapped);
}

MappedFile::~MappedFile() {
  if (start_ != nullptr) ::munmap(const_cast<std::uint8_t*>(start_), size_);
}

}  // namespace shizi
