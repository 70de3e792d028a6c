// SPDX-License-Identifier: GPL-3.0-or-later
// What the record store remembers of the images it checked: enough to know
// one again, for the last two, and nothing that a file could be made to
// match without being that image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/store_file_access.h"

namespace shizi {
namespace {

TEST(CheckedImages, KnowsTheLastTwoImagesAgain) {
  struct Case {
    const char* name;
    std::vector<std::string> added;
    std::string looked;
    bool held;
  };
  const std::string page(40000, 'p'), copy(40000, 'c');
  std::string copyRenamed = copy;
  copyRenamed[39999] = 'r';
  const Case cases[] = {
      {"nothing added", {}, page, false},
      {"the one added", {page}, page, true},
      {"the one before the last", {page, copy}, page, true},
      {"one byte different", {copy}, copyRenamed, false},
      {"a third pushes the first out", {page, copy, copyRenamed}, page, false},
      {"one held again pushes nothing out", {page, copy, page}, copy, true},
      {"the empty image is an image", {std::string()}, std::string(), true},
  };
  for (const Case& c : cases) {
    CheckedImages checked;
    for (const std::string& image : c.added) checked.Add(checked.DigestOf(image));
    EXPECT_EQ(checked.Holds(checked.DigestOf(c.looked)), c.held) << c.name;
  }
}

TEST(CheckedImages, DigestsAreKeyedPerStore) {
  // A digest computed elsewhere, without this store's key, matches nothing.
  const std::string image(1000, 'x');
  CheckedImages one, other;
  EXPECT_EQ(one.DigestOf(image), one.DigestOf(image));
  EXPECT_NE(one.DigestOf(image), other.DigestOf(image));
}

}  // namespace
}  // namespace shizi
