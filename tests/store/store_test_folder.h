// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh temporary folder that is the current folder for one test, and
// small stores made in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/store_contents.h"
#include "temporary_folder.h"

namespace shizi::testing {

inline constexpr const char* kPassword = "246810";

// Ten text fields `<letter><suffix>` (a1..j1) and `count` records whose
// texts name their record and field, e.g. "r3c1" for record 3, field c1;
// record 2's a-field is a GBK character, to see bytes come back unchanged.
StoreContents CharacterRecords(int count, const std::string& suffix = "1");

// The same texts read back, e.g. for comparing a copy with its source.
std::string RecordText(int record, char letter);

std::string ReadBytes(const std::string& fileName);
void WriteBytes(const std::string& fileName, const std::string& bytes);

class StoreTestFolder : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a store; fails the test when it cannot.
  void MakeStore(const std::string& fileName, const StoreContents& contents,
                 const std::string& password = kPassword);
  // Files of the folder whose names hold ".tmp-" (temporaries left behind).
  std::vector<std::string> Temporaries() const;

  std::filesystem::path folder_;

 private:
  std::optional<TemporaryFolder> temporary_;
};

}  // namespace shizi::testing
