// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader of whole files against everything that may stand where a
// file is expected. A row that blocks never ends: the test's time limit
// then fails it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "platform/files/whole_file.h"
#include "temporary_folder.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Root reads any file: for the row of a file without the right to read it,
// the test reads as nobody while the object lives.
class ReadingAsNobody {
 public:
  ReadingAsNobody() : wasRoot_(::geteuid() == 0) {
    if (wasRoot_) {
      EXPECT_EQ(::seteuid(65534), 0);
    }
  }
  ~ReadingAsNobody() {
    if (wasRoot_) {
      EXPECT_EQ(::seteuid(0), 0);
    }
  }
  ReadingAsNobody(const ReadingAsNobody&) = delete;
  ReadingAsNobody& operator=(const ReadingAsNobody&) = delete;

 private:
  bool wasRoot_;
};

TEST(WholeFile, ReadsRegularFilesOnlyAndNeverWaits) {
  testing::TemporaryFolder folder;
  const fs::path dir = folder.path();
  const std::string text = "一二三\n";
  // Each row's thing to read, made when the row runs; the path to read.
  auto file = [&](const char* name, const std::string& bytes) {
    Write(dir / name, bytes);
    return (dir / name).string();
  };
  auto fifo = [&](const char* name) {
    EXPECT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
    return (dir / name).string();
  };
  auto link = [&](const char* name, const std::string& to) {
    fs::create_symlink(to, dir / name);
    return (dir / name).string();
  };
  const struct {
    const char* name;
    std::function<std::string()> make;
    std::size_t maxBytes;
    FileReadError error;
    const char* bytes;  // when read
  } cases[] = {
      {"regular file", [&] { return file("a", text); }, 100, FileReadError::None, text.c_str()},
      {"file exactly at the bound", [&] { return file("b", text); }, text.size(),
       FileReadError::None, text.c_str()},
      {"empty file", [&] { return file("c", ""); }, 100, FileReadError::None, ""},
      {"missing", [&] { return (dir / "none").string(); }, 100, FileReadError::Missing, nullptr},
      {"below a file, not a folder", [&] { return file("d", text) + "/x"; }, 100,
       FileReadError::Missing, nullptr},
      {"folder", [&] { return dir.string(); }, 100, FileReadError::NotRegularFile, nullptr},
      {"FIFO without a writer", [&] { return fifo("fifo"); }, 100, FileReadError::NotRegularFile,
       nullptr},
      {"endless device", [] { return std::string("/dev/zero"); }, 100,
       FileReadError::NotRegularFile, nullptr},
      {"one byte over the bound", [&] { return file("e", text); }, text.size() - 1,
       FileReadError::TooLarge, nullptr},
      {"longer than its size says",  // /proc's files say 0 and hold more
       [] { return std::string("/proc/self/status"); }, 16, FileReadError::TooLarge, nullptr},
      {"link to a regular file",
       [&] {
         file("f", text);
         return link("link", (dir / "f").string());
       },
       100, FileReadError::None, text.c_str()},
      {"dangling link", [&] { return link("dangling", (dir / "nowhere").string()); }, 100,
       FileReadError::Missing, nullptr},
      {"link to a FIFO",
       [&] {
         fifo("fifo2");
         return link("fifolink", (dir / "fifo2").string());
       },
       100, FileReadError::NotRegularFile, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WholeFile read = ReadWholeFile(c.make(), c.maxBytes);
    EXPECT_EQ(read.error, c.error) << read.Reason();
    EXPECT_EQ(static_cast<bool>(read), c.error == FileReadError::None);
    EXPECT_EQ(read.bytes, c.bytes ? c.bytes : "") << "a refused file gives no bytes";
  }
}

TEST(WholeFile, FileWithoutTheRightToReadItIsRefused) {
  testing::TemporaryFolder folder;
  ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
  const fs::path file = folder.path() / "secret";
  Write(file, "x");
  ASSERT_EQ(::chmod(file.c_str(), 0), 0);
  ReadingAsNobody nobody;
  const WholeFile read = ReadWholeFile(file.string(), 100);
  EXPECT_EQ(read.error, FileReadError::NoRight);
  EXPECT_EQ(read.systemError, EACCES);
  EXPECT_EQ(read.Reason(), "no right to read it");
}

TEST(WholeFile, OpenDescriptorIsReadFromItsFirstByteAndLeftWhereItWas) {
  testing::TemporaryFolder folder;
  const fs::path file = folder.path() / "a";
  Write(file, "abcdef");
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::lseek(fd, 4, SEEK_SET), 4);
  EXPECT_EQ(ReadWholeFile(fd, 100).bytes, "abcdef");
  EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 4);
  EXPECT_EQ(ReadWholeFile(fd, 5).error, FileReadError::TooLarge);
  ::close(fd);

  ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
  const int fifo = ::open((folder.path() / "fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fifo, 0);
  EXPECT_EQ(ReadWholeFile(fifo, 100).error, FileReadError::NotRegularFile);
  ::close(fifo);
}

TEST(WholeFile, OpenedRegularFileReadsWithoutTheNonBlockingFlag) {
  testing::TemporaryFolder folder;
  Write(folder.path() / "a", "abc");
  const OpenedFile opened = OpenRegularFile((folder.path() / "a").string());
  ASSERT_GE(opened.fd, 0);
  EXPECT_EQ(::fcntl(opened.fd, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_NE(::fcntl(opened.fd, F_GETFD) & FD_CLOEXEC, 0) << "inherited by started programs";
  ::close(opened.fd);
  EXPECT_EQ(OpenRegularFile(folder.path().string()).fd, -1);
  EXPECT_EQ(OpenRegularFile(folder.path().string()).error, FileReadError::NotRegularFile);
}

}  // namespace
}  // namespace shizi
