// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `shizi-bank build`: writes a sound bank from the curriculum, the digits'
// readings, the lexicon and the recordings folder.
#include <string>

namespace shizi {

// Returns the process exit status; messages go to stderr. Every character of
// the lexicon (character, rank, readings comma-separated with the one a
// child meets first first; none when `lexiconTsv` is empty) is keyed under
// its first reading, every one of the curriculum under its own.
int RunBankBuild(const std::string& outPath, const std::string& curriculumTsv,
                 const std::string& digitsTsv, const std::string& recordingsDir,
                 const std::string& lexiconTsv = "");

}  // namespace shizi
