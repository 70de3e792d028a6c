// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the lesson voice file reader. Besides crashes, leaks
// and undefined behaviour it stops on a result the program could not use:
// a key that is not one double-byte character, a name that is not a
// recording's, or a map that does not read back the same once written.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/text/text_codec.h"
#include "readaloud/bank/lesson_voice_file.h"

namespace {

using namespace shizi;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "lesson voice reader invariant broken: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const LessonVoiceMap voices =
      ParseLessonVoices(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<LessonVoiceLine> lines;
  for (const auto& [key, recording] : voices) {
    Check(key.size() == 2 && static_cast<unsigned char>(key[0]) >= 0x80, "key not one character");
    Check(IsRecordingName(recording), "not a recording's name");
    lines.push_back({GbkToUtf8(key), recording, ""});
  }
  Check(ParseLessonVoices(FormatLessonVoices(lines)) == voices, "not read as written");
  return 0;
}
