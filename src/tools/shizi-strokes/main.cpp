// SPDX-License-Identifier: GPL-3.0-or-later
// shizi-strokes: packs the committed stroke data into the stroke order file
// the program reads, and shows what such a file holds.
//   shizi-strokes pack STROKES_TXT OUT
//   shizi-strokes dump FILE
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <variant>

#include "platform/files/whole_file.h"
#include "platform/replacement/file_replacement.h"
#include "strokes/stroke_file.h"
#include "strokes/stroke_file_format.h"
#include "tools/shizi-strokes/stroke_text.h"
#include "tools/shizi-strokes/stroke_writer.h"

namespace {

using namespace shizi;

int Usage() {
  std::cerr << "usage: shizi-strokes pack STROKES_TXT OUT\n"
               "       shizi-strokes dump FILE\n";
  return 2;
}

// The notice of the packed file adds how it was made from the text form.
constexpr std::string_view kPackedNote =
    "\nPacked unchanged from data/strokes/strokes.txt into this binary form by the Shizi build.";

// Far above the text form of the curriculum's strokes (about a megabyte).
constexpr std::size_t kMaxTextBytes = 64 << 20;

// The file, or nothing after saying why on the error stream.
std::optional<std::string> ReadInput(const std::string& path, std::size_t maxBytes) {
  WholeFile file = ReadWholeFile(path, maxBytes);
  if (file) return std::move(file.bytes);
  std::cerr << "shizi-strokes: cannot read " << path << ": " << file.Reason() << "\n";
  return std::nullopt;
}

int Pack(const std::string& textPath, const std::string& outPath) {
  const std::optional<std::string> text = ReadInput(textPath, kMaxTextBytes);
  if (!text) return 1;
  auto parsed = ParseStrokeText(*text);
  if (const auto* error = std::get_if<StrokeTextError>(&parsed)) {
    std::cerr << textPath << ":" << error->line << ": " << error->what << "\n";
    return 1;
  }
  StrokeLibrary library = std::get<StrokeLibrary>(std::move(parsed));
  library.notice += kPackedNote;
  const std::vector<std::uint8_t> bytes = WriteStrokeFile(library);
  // Whatever the program would refuse is refused here, at build time.
  const std::optional<StrokeLibrary> back = ReadStrokeFile(bytes);
  if (!back || back->characters != library.characters || back->notice != library.notice) {
    std::cerr << "shizi-strokes: " << textPath << " breaks a rule of the stroke order file "
              << "(one closed outline a stroke, a median, counts and coordinates in bounds)\n";
    return 1;
  }
  // Replaced whole, so that no half-written file is ever left under the
  // real name.
  int error = 0;
  if (!ReplaceFile(outPath,
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                   TargetLock::Check, &error)) {
    std::cerr << "shizi-strokes: cannot write " << outPath << ": " << std::strerror(error) << "\n";
    return 1;
  }
  return 0;
}

int Dump(const std::string& path) {
  const std::optional<std::string> bytes = ReadInput(path, stroke_file::kMaxFileBytes);
  if (!bytes) return 1;
  const std::optional<StrokeLibrary> library =
      ReadStrokeFile({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
  if (!library) {
    std::cerr << "shizi-strokes: " << path << " is not a sound stroke order file\n";
    return 1;
  }
  std::cout << library->notice << "\n";
  for (const auto& [key, strokes] : library->characters)
    std::cout << key << "\t" << strokes.size() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "pack") return Pack(argv[2], argv[3]);
  if (argc == 3 && std::string(argv[1]) == "dump") return Dump(argv[2]);
  return Usage();
}
