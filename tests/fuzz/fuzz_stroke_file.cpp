// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the stroke order file reader. Besides crashes, leaks
// and undefined behaviour it stops on a result that breaks what the drawing
// relies on: every stroke one closed outline with the points its verbs
// take, a median, counts and coordinates in bounds; and a file read back unchanged
// after writing what was read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "strokes/stroke_file.h"
#include "strokes/stroke_file_format.h"
#include "tools/shizi-strokes/stroke_writer.h"

namespace {

using namespace shizi;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "stroke reader invariant broken: %s\n", what);
  std::abort();
}

bool InBounds(const StrokePoint& p) {
  return p.x >= stroke_file::kMinCoordinate && p.x <= stroke_file::kMaxCoordinate &&
         p.y >= stroke_file::kMinCoordinate && p.y <= stroke_file::kMaxCoordinate;
}

void CheckStroke(const StrokeShape& stroke) {
  Check(stroke.verbs.size() >= 2, "outline of fewer than two verbs");
  Check(stroke.verbs.size() <= stroke_file::kMaxVerbs, "outline over the bound");
  Check(stroke.median.size() <= stroke_file::kMaxMedianPoints, "median over the bound");
  Check(stroke.verbs.front() == OutlineVerb::Move && stroke.verbs.back() == OutlineVerb::Close,
        "outline not one closed path");
  std::size_t points = 0;
  for (OutlineVerb verb : stroke.verbs) points += PointsOf(verb);
  Check(points == stroke.points.size(), "points do not match the verbs");
  Check(!stroke.median.empty(), "stroke without a median");
  for (const StrokePoint& p : stroke.points) Check(InBounds(p), "outline point out of bounds");
  for (const StrokePoint& p : stroke.median) Check(InBounds(p), "median point out of bounds");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<StrokeLibrary> library = ReadStrokeFile(std::span(data, size));
  if (!library) return 0;
  Check(library->notice.size() <= stroke_file::kMaxNotice, "notice over the bound");
  for (const auto& [key, strokes] : library->characters) {
    Check(!key.empty() && key.size() <= stroke_file::kMaxKeyBytes, "key length");
    Check(!strokes.empty() && strokes.size() <= stroke_file::kMaxStrokes, "stroke count");
    std::size_t verbs = 0;
    for (const StrokeShape& stroke : strokes) {
      CheckStroke(stroke);
      verbs += stroke.verbs.size();
    }
    Check(verbs <= stroke_file::kMaxCharacterVerbs, "character's outlines over the bound");
  }
  // Every value has one encoding, so what was read writes back to the same
  // bytes.
  const std::vector<std::uint8_t> again = WriteStrokeFile(*library);
  Check(std::span(again).size() == size && std::equal(again.begin(), again.end(), data),
        "not read as written");
  return 0;
}
