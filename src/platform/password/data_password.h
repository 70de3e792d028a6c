// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data password of the character data files: a six-digit decimal text
// built from a number fixed at build time, made just before each open and
// wiped as soon as the open has used it. It keeps the data from casual
// reading and editing; it is no secret from someone who has the program.
#include <string>
#include <string_view>

namespace shizi {

class DataPassword {
 public:
  DataPassword();
  ~DataPassword();
  DataPassword(const DataPassword&) = delete;
  DataPassword& operator=(const DataPassword&) = delete;

  std::string_view text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace shizi
