// SPDX-License-Identifier: GPL-3.0-or-later
// The stroke order file reader against good files and damaged ones: a
// damaged file is refused whole, never half read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "strokes/stroke_file.h"
#include "strokes/stroke_file_format.h"
#include "tools/shizi-strokes/stroke_writer.h"

namespace shizi {
namespace {

using Bytes = std::vector<std::uint8_t>;
using V = OutlineVerb;

StrokeShape Stroke(std::vector<V> verbs, std::vector<StrokePoint> points,
                   std::vector<StrokePoint> median) {
  return {std::move(verbs), std::move(points), std::move(median)};
}

// 一 as one stroke with every kind of segment, 二 with two; coordinates
// below zero and far apart, so that differences of both signs and of
// several bytes occur.
StrokeLibrary SmallLibrary() {
  StrokeLibrary library;
  library.notice = "Test strokes. Changed today.";
  library.characters["一"] = {
      Stroke({V::Move, V::Line, V::Quad, V::Cubic, V::Close},
             {{100, 400}, {900, 380}, {930, 420}, {840, 470}, {500, 440}, {200, 410}, {-100, 395}},
             {{121, 393}, {920, 401}})};
  library.characters["二"] = {
      Stroke({V::Move, V::Line, V::Close}, {{300, 600}, {740, 615}}, {{293, 587}}),
      Stroke({V::Move, V::Quad, V::Close}, {{0, 0}, {3072, -2048}, {1014, 212}},
             {{111, 221}, {929, 220}})};
  return library;
}

Bytes Write(const StrokeLibrary& library) { return WriteStrokeFile(library); }

// Where the first character's key starts: magic, version, notice.
std::size_t FirstKeyOffset(const StrokeLibrary& library) {
  return stroke_file::kMagic.size() + 1 + 1 + library.notice.size() + 1;
}

StrokeLibrary With(const std::function<void(StrokeLibrary&)>& change) {
  StrokeLibrary library = SmallLibrary();
  change(library);
  return library;
}

Bytes WrittenWith(const std::function<void(StrokeLibrary&)>& change) { return Write(With(change)); }

// A stroke whose outline is `curves` cubic curves, with `medianPoints`
// median points: a zigzag across the whole box, the costliest shape to fill.
StrokeShape Curvy(std::size_t curves, std::size_t medianPoints = 2) {
  StrokeShape stroke;
  stroke.verbs.push_back(V::Move);
  stroke.points.push_back({0, 0});
  for (std::size_t i = 0; i < curves; ++i) {
    stroke.verbs.push_back(V::Cubic);
    const int side = i % 2 ? 0 : 1000;
    stroke.points.insert(stroke.points.end(), {{side, 0}, {side, 900}, {1000 - side, 900}});
  }
  stroke.verbs.push_back(V::Close);
  for (std::size_t i = 0; i < medianPoints; ++i)
    stroke.median.push_back({static_cast<int>(i), static_cast<int>(i)});
  return stroke;
}

// 一 as `strokes` copies of `stroke`.
StrokeLibrary WithStrokes(std::size_t strokes, const StrokeShape& stroke) {
  return With([&](StrokeLibrary& l) { l.characters["一"].assign(strokes, stroke); });
}

Bytes Edited(const std::function<void(Bytes&)>& edit) {
  Bytes bytes = Write(SmallLibrary());
  edit(bytes);
  return bytes;
}

TEST(StrokeFile, GoodFilesReadBackAsWritten) {
  const struct {
    const char* name;
    StrokeLibrary library;
  } cases[] = {
      {"two characters", SmallLibrary()},
      {"no characters", StrokeLibrary{"notice only", {}}},
      {"empty notice", With([](StrokeLibrary& l) { l.notice.clear(); })},
      {"sixteen strokes",
       With([](StrokeLibrary& l) { l.characters["二"].resize(16, l.characters["二"][0]); })},
      {"strokes at the bound", WithStrokes(64, Curvy(1))},
      {"verbs of a stroke at the bound", WithStrokes(1, Curvy(126))},
      {"verbs of a character at the bound", WithStrokes(12, Curvy(126))},
      {"median points at the bound", WithStrokes(1, Curvy(1, 64))},
  };
  for (const auto& c : cases) {
    const std::optional<StrokeLibrary> read = ReadStrokeFile(Write(c.library));
    ASSERT_TRUE(read) << c.name;
    EXPECT_EQ(read->notice, c.library.notice) << c.name;
    EXPECT_EQ(read->characters, c.library.characters) << c.name;
  }
}

TEST(StrokeFile, DamagedFilesAreRefusedWhole) {
  const std::size_t key = FirstKeyOffset(SmallLibrary());
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"another magic", Edited([](Bytes& b) { b[0] = 'X'; })},
      {"another version", Edited([](Bytes& b) { b[8] = 2; })},
      {"a byte after the end", Edited([](Bytes& b) { b.push_back(0); })},
      {"notice longer than the file",
       Edited([](Bytes& b) { b[9] = 0xe0, b.insert(b.begin() + 10, 0x1f); })},
      {"count with a needless extra byte",
       Edited([key](Bytes& b) { b[key - 1] = 0x82, b.insert(b.begin() + key, 0x00); })},
      {"character count far beyond the bytes", Edited([key](Bytes& b) { b[key - 1] = 100; })},
      {"character count above the bound", Edited([key](Bytes& b) {
         b.erase(b.begin() + key - 1), b.insert(b.begin() + key - 1, {0xb1, 0xea, 0x01});
       })},
      {"empty key", Edited([key](Bytes& b) { b[key] = 0; })},
      {"keys out of order",
       Edited([key](Bytes& b) { b[key + 1] = 0xe9; })},  // 一 becomes a key after 二
      {"a character without strokes",
       WrittenWith([](StrokeLibrary& l) { l.characters["一"].clear(); })},
      {"strokes above the bound",
       WrittenWith([](StrokeLibrary& l) { l.characters["二"].resize(65, l.characters["二"][0]); })},
      // Within what the format could say, far beyond any real character:
      // drawing it would take a whole core for the drawing's length.
      {"64 strokes of 510 curves each", Write(WithStrokes(64, Curvy(510)))},
      {"verbs of a stroke above the bound", Write(WithStrokes(1, Curvy(127)))},
      {"verbs of a character above the bound", Write(With([](StrokeLibrary& l) {
         l.characters["一"].assign(12, Curvy(126));
         l.characters["一"].push_back(Curvy(1));
       }))},
      {"median points above the bound", Write(WithStrokes(1, Curvy(1, 65)))},
      {"outline without its move", WrittenWith([](StrokeLibrary& l) {
         l.characters["一"][0] = Stroke({V::Line, V::Close}, {{1, 1}}, {{1, 1}});
       })},
      {"outline of two parts", WrittenWith([](StrokeLibrary& l) {
         l.characters["一"][0] = Stroke({V::Move, V::Move, V::Close}, {{1, 1}, {2, 2}}, {{1, 1}});
       })},
      {"outline left open", WrittenWith([](StrokeLibrary& l) {
         l.characters["一"][0] = Stroke({V::Move, V::Line}, {{1, 1}, {2, 2}}, {{1, 1}});
       })},
      {"close before the end", WrittenWith([](StrokeLibrary& l) {
         l.characters["一"][0] =
             Stroke({V::Move, V::Close, V::Line, V::Close}, {{1, 1}, {2, 2}}, {{1, 1}});
       })},
      {"unknown verb",
       Edited([key](Bytes& b) { b[key + 1 + 3 + 1 + 1 + 1] = 5; })},  // 一's second verb
      {"stroke without a median",
       WrittenWith([](StrokeLibrary& l) { l.characters["一"][0].median.clear(); })},
      {"coordinate above the bound",
       WrittenWith([](StrokeLibrary& l) { l.characters["二"][1].points[1].x = 3073; })},
      {"coordinate below the bound",
       WrittenWith([](StrokeLibrary& l) { l.characters["二"][1].median[0].y = -2049; })},
      {"key longer than a character",
       WrittenWith([](StrokeLibrary& l) { l.characters["一二"] = l.characters["一"]; })},
  };
  for (const auto& c : cases) EXPECT_FALSE(ReadStrokeFile(c.bytes)) << c.name;
}

TEST(StrokeFile, EveryCutShortFileIsRefused) {
  const Bytes whole = Write(SmallLibrary());
  ASSERT_TRUE(ReadStrokeFile(whole));
  for (std::size_t size = 0; size < whole.size(); ++size)
    EXPECT_FALSE(ReadStrokeFile({whole.data(), size})) << "cut to " << size << " bytes";
}

TEST(StrokeFile, MissingOrDamagedFileLoadsAsNoCharacters) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("stroke_file_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto save = [&](const char* name, const Bytes& bytes) {
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return (folder / name).string();
  };
  Bytes damaged = Write(SmallLibrary());
  damaged.pop_back();
  EXPECT_EQ(LoadStrokeFile(save("good.dat", Write(SmallLibrary()))).characters,
            SmallLibrary().characters);
  EXPECT_TRUE(LoadStrokeFile(save("damaged.dat", damaged)).characters.empty());
  EXPECT_TRUE(LoadStrokeFile((folder / "missing.dat").string()).characters.empty());
  EXPECT_TRUE(LoadStrokeFile(folder.string()).characters.empty()) << "a folder";
  // Opened as a file, a FIFO without a writer would wait for one for ever.
  ASSERT_EQ(::mkfifo((folder / "fifo.dat").c_str(), 0600), 0);
  EXPECT_TRUE(LoadStrokeFile((folder / "fifo.dat").string()).characters.empty()) << "a FIFO";
  std::filesystem::create_symlink("/dev/zero", folder / "device.dat");
  EXPECT_TRUE(LoadStrokeFile((folder / "device.dat").string()).characters.empty()) << "a device";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace shizi
