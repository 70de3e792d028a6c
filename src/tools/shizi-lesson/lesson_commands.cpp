// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shizi-lesson/lesson_commands.h"

#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <optional>
#include <ostream>

#include "platform/files/whole_file.h"
#include "platform/replacement/file_replacement.h"
#include "tools/lessonmaker/lesson_from_text.h"
#include "tools/lessonmaker/lesson_tsv.h"
#include "tools/lessonmaker/lexicon.h"
#include "tools/lessonmaker/program_locations.h"
#include "tools/lessonmaker/row_check.h"

namespace shizi {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "用法：shizi-lesson make --out 文件夹 [--reading 字=读音]... 文字\n"
    "      shizi-lesson import 课程.tsv --out 文件夹\n"
    "      shizi-lesson export 文件夹 课程.tsv\n"
    "选项 --lexicon 文件夹：用另一份字库\n";

struct Options {
  std::vector<std::string> words;  // what is not an option
  std::string out;
  std::string lexicon;
  std::map<std::string, std::string> readings;
  std::string problem;
};

Options ReadOptions(const std::vector<std::string>& arguments) {
  Options options;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool takesValue =
        argument == "--out" || argument == "--reading" || argument == "--lexicon";
    if (takesValue && i + 1 == arguments.size()) {
      options.problem = argument + " 后面缺少值";
      return options;
    }
    if (argument == "--out") {
      options.out = arguments[++i];
    } else if (argument == "--lexicon") {
      options.lexicon = arguments[++i];
    } else if (argument == "--reading") {
      const std::string& choice = arguments[++i];
      const std::size_t equals = choice.find('=');
      if (equals == std::string::npos || equals == 0 || equals + 1 == choice.size()) {
        options.problem = "--reading 要写成 字=读音，例如 长=zhǎng，不是“" + choice + "”";
        return options;
      }
      options.readings[choice.substr(0, equals)] = choice.substr(equals + 1);
    } else if (argument.starts_with("--")) {
      options.problem = "不认识的选项 " + argument;
      return options;
    } else {
      options.words.push_back(argument);
    }
  }
  return options;
}

std::optional<Lexicon> LoadLexicon(const Options& options, std::ostream& errors) {
  const fs::path folder =
      options.lexicon.empty() ? SharedDataPath("lexicon") : fs::path(options.lexicon);
  std::string why;
  std::optional<Lexicon> lexicon = Lexicon::Read(folder, &why);
  if (!lexicon) errors << "shizi-lesson: " << why << "\n";
  return lexicon;
}

// The rows written into --out: a folder made for them is taken away again
// when the write fails, so that a failure leaves nothing behind.
int WriteOut(const std::string& out, const std::vector<LessonRow>& rows, const Lexicon& lexicon,
             const LessonVoicesWriter& voices, std::ostream& errors) {
  if (out.empty()) {
    errors << "shizi-lesson: 请用 --out 指定课程的文件夹\n";
    return 2;
  }
  if (std::string problem = LessonProblem(rows, lexicon); !problem.empty()) {
    errors << "shizi-lesson: " << problem << "\n";
    return 1;
  }
  const bool made = mkdir(out.c_str(), 0700) == 0;
  if (!made && errno != EEXIST) {
    errors << "shizi-lesson: " << WriteFailureMessage(out, errno) << "\n";
    return 1;
  }
  const std::string problem = WriteLessonFolder(out, rows, lexicon, voices);
  if (problem.empty()) return 0;
  if (made) {
    std::error_code ignored;
    fs::remove_all(out, ignored);
  }
  errors << "shizi-lesson: " << problem << "\n";
  return 1;
}

int Make(const Options& options, const LessonVoicesWriter& voices, std::ostream& errors) {
  if (options.words.size() != 2) {
    errors << kUsage;
    return 2;
  }
  const std::optional<Lexicon> lexicon = LoadLexicon(options, errors);
  if (!lexicon) return 1;
  const LessonFromTextResult made = LessonFromText(options.words[1], options.readings, *lexicon);
  if (!made.problem.empty()) {
    errors << "shizi-lesson: " << made.problem << "\n";
    return 1;
  }
  if (!made.note.empty()) errors << "shizi-lesson: " << made.note << "\n";
  return WriteOut(options.out, made.rows, *lexicon, voices, errors);
}

int Import(const Options& options, const LessonVoicesWriter& voices, std::ostream& errors) {
  if (options.words.size() != 2) {
    errors << kUsage;
    return 2;
  }
  const std::optional<Lexicon> lexicon = LoadLexicon(options, errors);
  if (!lexicon) return 1;
  const WholeFile file = ReadWholeFile(options.words[1], kMaxLessonFileBytes + 1);
  if (!file) {
    errors << "shizi-lesson: 读不了“" << options.words[1] << "”（" << file.Reason() << "）\n";
    return 1;
  }
  const LessonTsv parsed = ParseLessonTsv(file.bytes);
  if (!parsed.problem.empty()) {
    errors << "shizi-lesson: " << options.words[1] << ": " << parsed.problem << "\n";
    return 1;
  }
  return WriteOut(options.out, parsed.rows, *lexicon, voices, errors);
}

int Export(const Options& options, std::ostream& errors) {
  if (options.words.size() != 3 || !options.out.empty()) {
    errors << kUsage;
    return 2;
  }
  const LessonOnDisk lesson = ReadLessonFolder(options.words[1]);
  if (!lesson.problem.empty()) {
    errors << "shizi-lesson: " << lesson.problem << "\n";
    return 1;
  }
  int error = 0;
  if (!ReplaceFile(options.words[2], FormatLessonTsv(lesson.rows), TargetLock::Check, &error)) {
    errors << "shizi-lesson: " << WriteFailureMessage(options.words[2], error) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunLessonCommand(const std::vector<std::string>& arguments, const LessonVoicesWriter& voices,
                     std::ostream&, std::ostream& errors) {
  const Options options = ReadOptions(arguments);
  if (!options.problem.empty()) {
    errors << "shizi-lesson: " << options.problem << "\n" << kUsage;
    return 2;
  }
  const std::string command = options.words.empty() ? std::string() : options.words[0];
  if (command == "make") return Make(options, voices, errors);
  if (command == "import") return Import(options, voices, errors);
  if (command == "export") return Export(options, errors);
  errors << kUsage;
  return 2;
}

}  // namespace shizi
