// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lessons a person has saved: one folder each under "lessons" in the
// user's data folder ($XDG_DATA_HOME/shizi/lessons/NAME). A maker holds the
// lesson it has open locked, so a second maker on the same lesson is told
// instead of overwriting the first one's work.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/replacement/file_lock.h"
#include "tools/lessonmaker/lesson_folder.h"

namespace shizi {

// Nothing when the environment names no home.
std::optional<std::filesystem::path> LessonShelfPath(const char* xdgDataHome, const char* home);

// "" when `name` can name a lesson's folder; else why not, in Chinese.
std::string LessonNameProblem(const std::string& name);

class LessonShelf {
 public:
  explicit LessonShelf(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path FolderOf(const std::string& name) const { return root_ / name; }

  // The saved lessons' names, sorted.
  std::vector<std::string> Names() const;

  // The lock of a lesson, held for as long as a maker has it open. Made
  // with its folder when there is none yet.
  struct Hold {
    std::optional<FileLock> lock;
    std::string problem;  // "" when held
  };
  Hold Take(const std::string& name) const;

  // Writes the lesson under `name` (the caller holds it); "" or why not.
  std::string Save(const std::string& name, const std::vector<LessonRow>& rows,
                   const Lexicon& lexicon, const LessonVoicesWriter& voices) const;
  // Refused when `to` is taken; the lock held on `from` stays good.
  std::string Rename(const std::string& from, const std::string& to) const;
  // Refused when another maker holds it; the caller must not hold it.
  std::string Delete(const std::string& name) const;

 private:
  std::string MakeRoot() const;
  std::filesystem::path root_;
};

}  // namespace shizi
