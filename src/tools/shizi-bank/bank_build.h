// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `shizi-bank build`: writes a sound bank from the curriculum, the digits'
// readings and the recordings folder.
#include <string>

namespace shizi {

// Returns the process exit status; messages go to stderr.
int RunBankBuild(const std::string& outPath, const std::string& curriculumTsv,
                 const std::string& digitsTsv, const std::string& recordingsDir);

}  // namespace shizi
