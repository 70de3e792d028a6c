// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the stroke order file (stroke_file_format.h). The file comes from
// outside the program: every count and coordinate is checked, and a file
// that breaks any rule is refused whole, so the pencil draws nothing rather
// than half a character. No GUI library; any thread.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "platform/stroke_shape.h"

namespace shizi {

struct StrokeLibrary {
  std::string notice;
  // Keyed by the character in UTF-8.
  std::map<std::string, CharacterStrokes, std::less<>> characters;
};

// Nothing when the bytes are not a whole, sound stroke order file.
std::optional<StrokeLibrary> ReadStrokeFile(std::span<const std::uint8_t> bytes);

// An empty library when the file is missing, unreadable, damaged, or not a
// regular file (a FIFO there is never waited for).
StrokeLibrary LoadStrokeFile(const std::string& path);

// StrokeOrder.dat beside the running executable.
std::string StrokeFilePath();

}  // namespace shizi
