// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lessonmaker/lesson_folder.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "characterdata/character_field_names.h"
#include "platform/files/whole_file.h"
#include "platform/password/data_password.h"
#include "platform/replacement/file_replacement.h"
#include "platform/replacement/write_failure_cause.h"
#include "platform/store/store_contents.h"
#include "platform/text/text_codec.h"
#include "tools/lessonmaker/lesson_tsv.h"
#include "tools/lessonmaker/row_check.h"
#include "tools/shizi-store/create_command.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;

// A store of a few thousand rows is well under this; less free room than
// this means the write would fail half-way, so it is refused up front with
// a message the person can act on.
constexpr std::uintmax_t kRoomNeeded = 4u << 20;

bool HasRoom(const fs::path& folder) {
  struct statvfs stats {};
  if (statvfs(folder.c_str(), &stats) != 0) return true;  // the write will say
  return static_cast<std::uintmax_t>(stats.f_bavail) * stats.f_frsize >= kRoomNeeded;
}

}  // namespace

std::string WriteNoLessonVoices(const fs::path&, const std::vector<LessonVoiceChoice>&) {
  return {};
}

std::string WriteFailureMessage(const fs::path& where, int error) {
  const std::string place = "“" + where.string() + "”";
  if (error == ELOOP) return place + "是一个符号链接；为了安全，课程不写进链接，请换一个文件夹";
  const std::string cause = WriteFailureCause(error, where.filename().string());
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return "写不进" + place + "：" + cause + "；请换一个文件夹，或请管理员给你写入权限";
    case ENOSPC:
    case EDQUOT:
      return "写不进" + place + "：" + cause + "；请腾出一些空间再试";
    case EWOULDBLOCK:
      return "写不进" + place + "：" + cause + "（可能快乐识字正开着这课）；请先关掉它再试";
    default:
      return "写不进" + place + "：" + cause + "；请换一个文件夹再试";
  }
}

std::string LessonFolderProblem(const fs::path& folder) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(folder, error);
  if (error || !fs::exists(status)) return "文件夹“" + folder.string() + "”不存在";
  if (fs::is_symlink(status)) return WriteFailureMessage(folder, ELOOP);
  if (!fs::is_directory(status)) return "“" + folder.string() + "”不是文件夹；请换一个名字";
  if (access(folder.c_str(), W_OK) != 0) return WriteFailureMessage(folder, errno);
  if (!HasRoom(folder)) return WriteFailureMessage(folder, ENOSPC);
  return {};
}

std::string WriteLessonFolder(const fs::path& folder, const std::vector<LessonRow>& rows,
                              const Lexicon& lexicon, const LessonVoicesWriter& voices) {
  if (std::string problem = LessonProblem(rows, lexicon); !problem.empty()) return problem;
  if (std::string problem = LessonFolderProblem(folder); !problem.empty()) return problem;

  const fs::path data = folder / kLessonDataFile;
  // Kept so that the pair of files can be put back as it was when the
  // second write fails.
  const WholeFile before = ReadWholeFile(data.string(), kMaxLessonFileBytes * 4);

  const std::string text = FormatLessonTsv(rows);
  std::istringstream input(text);
  std::ostringstream errors;
  if (RunCharacterStoreCreate(data.string(), input, errors) != 0) {
    // The store says why in its own words; what the person can do about it
    // is the same as for any other write.
    const int cause = access(folder.c_str(), W_OK) != 0 ? errno : 0;
    return cause != 0 ? WriteFailureMessage(data, cause)
                      : "课程文件写不成（" + errors.str() + "）；请关掉正在用这课的快乐识字再试";
  }
  int error = 0;
  if (!ReplaceFile(folder / kLessonTextFile, text, TargetLock::Check, &error)) {
    if (before) ReplaceFile(data, before.bytes, TargetLock::Check);
    return WriteFailureMessage(folder / kLessonTextFile, error);
  }
  std::vector<LessonVoiceChoice> choices;
  for (const LessonRow& row : rows) choices.push_back({row.character, row.reading});
  return voices(folder, choices);
}

LessonOnDisk ReadLessonFolder(const fs::path& folder) {
  LessonOnDisk lesson;
  const WholeFile text =
      ReadWholeFile((folder / kLessonTextFile).string(), kMaxLessonFileBytes + 1);
  if (text) {
    LessonTsv parsed = ParseLessonTsv(text.bytes);
    lesson.rows = std::move(parsed.rows);
    lesson.problem = std::move(parsed.problem);
    return lesson;
  }
  if (text.error != FileReadError::Missing) {
    lesson.problem = "读不了“" + (folder / kLessonTextFile).string() + "”（" + text.Reason() + "）";
    return lesson;
  }
  const DataPassword password;
  const std::optional<StoreContents> store =
      ReadStoreFile(folder / kLessonDataFile, password.text());
  if (!store) {
    lesson.problem =
        "“" + folder.string() + "”里没有能读的课程（没有 lesson.tsv，sz1.sys 也打不开）";
    return lesson;
  }
  if (store->fields.size() < kLessonFieldCount) {
    lesson.problem = "“" + (folder / kLessonDataFile).string() + "”不是字的数据文件";
    return lesson;
  }
  for (const StoreRow& record : store->rows) {
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < kLessonFieldCount; ++i) {
      const std::string* gbk = std::get_if<std::string>(&record[i]);
      fields.push_back(gbk ? GbkToUtf8(*gbk) : std::string());
    }
    lesson.rows.push_back(RowFromFields(fields));
  }
  return lesson;
}

}  // namespace shizi
