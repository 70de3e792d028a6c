// SPDX-License-Identifier: GPL-3.0-or-later
// Data that cannot be read stops the program with the fatal error box.
#include <functional>

#include "tests/lesson/lesson_fixture.h"

namespace shizi::testing {
namespace {

struct FatalCase {
  const char* name;
  std::function<void()> prepare;  // in the test's current folder
  std::function<void(LessonTest&)> act;
  int code;
  const char* message;
};

void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }

class LessonFatalTest : public LessonTest, public ::testing::WithParamInterface<FatalCase> {};

std::vector<std::string> WithIntegerField(std::vector<std::string> fields, std::size_t i) {
  fields[i] += ":int";
  return fields;
}

Row WithNumber(Row row, std::size_t i) {
  row[i] = "7";
  return row;
}

void StartUp(LessonTest& t) { t.Start(); }

TEST_P(LessonFatalTest, StopsWithTheFatalErrorBox) {
  const FatalCase& c = GetParam();
  c.prepare();
  try {
    c.act(*this);
    FAIL() << "no fatal error";
  } catch (const FatalStop& stop) {
    EXPECT_EQ(stop.code, c.code);
    EXPECT_STREQ(stop.what(), c.message);
  }
}

const auto kPageFields = PageStoreFields();
const char* kNoStore = fatal_message::kNoCurrentStore;
const char* kNoField = fatal_message::kNoSuchField;
const char* kMismatch = fatal_message::kTypeMismatch;

INSTANTIATE_TEST_SUITE_P(
    Lesson, LessonFatalTest,
    ::testing::Values(
        FatalCase{"NoCharacterData", [] {}, StartUp, 0, kNoStore},
        FatalCase{"NoFieldA1", [] { MakeStoreFile("sz1.sys", {"x1", "b1"}, {{"山", "shān"}}); }, StartUp, 0, kNoField},
        FatalCase{"A1NotAText",
                  [] { MakeStoreFile("sz1.sys", WithIntegerField(kPageFields, 0), {WithNumber(CharacterRow("山"), 0)}); },
                  StartUp, 5, kMismatch},
        FatalCase{"WorkingCopyMissingWhilePageStoreIsCurrent",
                  [] { MakeStoreFile("sz1.sys", kPageFields, {CharacterRow("山")}); },
                  [](LessonTest& t) {
                    StartUp(t);
                    std::filesystem::remove("sz2.sys");
                    t.ClickCharacter(1);
                  },
                  0, kNoField},
        FatalCase{"DetailFieldNotAText",
                  [] { MakeStoreFile("sz1.sys", WithIntegerField(kPageFields, 2), {WithNumber(CharacterRow("山"), 2)}); },
                  [](LessonTest& t) {
                    StartUp(t);
                    t.ClickCharacter(1);
                  },
                  5, kMismatch}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shizi::testing
