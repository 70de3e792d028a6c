// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson/saved_page.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <string>

#include "lesson/working_copy_error.h"
#include "platform/files/whole_file.h"
#include "platform/replacement/file_replacement.h"
#include "platform/replacement/write_failure_cause.h"

namespace shizi {
namespace {

// The first line names the file's kind and version, so that a file of the
// same name from anything else is seen as foreign.
constexpr std::string_view kHeader = "shizi saved page 1\n";
// Header, up to 19 digits and a newline: anything longer is not ours.
constexpr std::size_t kMostBytes = kHeader.size() + 20;

// The file at `name` when it is a regular file of this user's, at most
// kMostBytes long.
std::optional<std::string> ReadOwnSmallFile(std::string_view name) {
  const OpenedFile opened = OpenRegularFile(std::string(name));
  if (opened.fd < 0) return std::nullopt;
  // In a folder that several users share, each user's page is their own:
  // a file somebody else left there is nothing this user saved.
  struct stat owner {};
  const bool ours = ::fstat(opened.fd, &owner) == 0 && owner.st_uid == ::geteuid();
  WholeFile file = ours ? ReadWholeFile(opened.fd, kMostBytes) : WholeFile{};
  ::close(opened.fd);
  if (!ours || !file) return std::nullopt;
  return std::move(file.bytes);
}

}  // namespace

bool WriteSavedPage(std::int64_t firstRecord, int* error) {
  const std::string bytes = std::string(kHeader) + std::to_string(firstRecord) + "\n";
  return ReplaceFile(std::filesystem::path(kSavedPageFile), bytes, TargetLock::Check, error)
      .has_value();
}

std::optional<std::int64_t> ReadSavedPage() {
  const std::optional<std::string> file = ReadOwnSmallFile(kSavedPageFile);
  if (!file) return std::nullopt;
  const std::string& bytes = *file;
  if (!bytes.starts_with(kHeader) || !bytes.ends_with('\n')) return std::nullopt;
  const std::string_view digits =
      std::string_view(bytes).substr(kHeader.size(), bytes.size() - kHeader.size() - 1);
  if (digits.empty() || digits.front() == '0') return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  std::int64_t n = 0;
  const auto [end, parseError] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (parseError != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

std::string SavePageFailureMessage(const std::string& folder, int error, bool earlierPageKept) {
  return "这一页没能保存在文件夹“" + folder + "”中：" + WriteFailureCause(error, kSavedPageFile) +
         "。" + (earlierPageKept ? "原来保存的那一页还在。" : "");
}

}  // namespace shizi
