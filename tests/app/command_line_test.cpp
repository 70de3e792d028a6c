// SPDX-License-Identifier: GPL-3.0-or-later
// The arguments the program takes, as the user and the launcher give them,
// and those it refuses.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace shizi {
namespace {

std::optional<StartOptions> Read(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "shizi");
  return ReadCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, TheStartsTheProgramTakes) {
  using ui::DisplayMode;
  struct Row {
    const char* name;
    std::vector<const char*> arguments;
    DisplayMode display;
    const char* shipped;
  };
  const Row rows[] = {
      {"none", {}, DisplayMode::Window, nullptr},
      {"the launcher's",
       {"--user-folder", "/usr/share/shizi/sz1.sys"},
       DisplayMode::Window,
       "/usr/share/shizi/sz1.sys"},
      {"full screen", {"--fullscreen"}, DisplayMode::FullScreen, nullptr},
      {"full screen through the launcher",
       {"--fullscreen", "--user-folder", "/s/sz1.sys"},
       DisplayMode::FullScreen,
       "/s/sz1.sys"},
      {"the classroom after the folder",
       {"--user-folder", "/s/sz1.sys", "--classroom"},
       DisplayMode::Classroom,
       "/s/sz1.sys"},
      {"both: the classroom wins",
       {"--classroom", "--fullscreen"},
       DisplayMode::Classroom,
       nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::optional<StartOptions> options = Read(row.arguments);
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->display, row.display);
    EXPECT_EQ(options->shippedData.has_value(), row.shipped != nullptr);
    EXPECT_EQ(options->shippedData.value_or(""), row.shipped ? row.shipped : "");
  }
}

TEST(CommandLine, ArgumentsThatAreNotTheProgramsAreRefused) {
  const std::vector<const char*> rows[] = {
      {"--full-screen"},
      {"--user-folder"},
      {"--fullscreen", "--fullscreen"},
      {"--user-folder", "a", "--user-folder", "b"},
      {"sz1.sys"},
  };
  for (const auto& arguments : rows) EXPECT_FALSE(Read(arguments).has_value()) << arguments[0];
  EXPECT_NE(UsageLine().find("--classroom"), std::string::npos);
}

}  // namespace
}  // namespace shizi
