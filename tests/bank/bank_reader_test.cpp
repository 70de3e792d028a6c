// SPDX-License-Identifier: GPL-3.0-or-later
// The sound bank reader against hand-made files: every tag and length form,
// the size rules, where a file may end, and what damage leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "bank_bytes.h"
#include "readaloud/bank/bank_archive.h"
#include "readaloud/bank/bank_tables.h"
#include "readaloud/bank/sound_bank.h"

namespace shizi {
namespace {

using testing::BankBytes;

std::string Escaped(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c > 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

// The tables in one line: "c:KEY=REF" and "r:KEY=REF" per key in table
// order, "eREF:name|info|size|data" per entry under some key, then "ok" or
// "damaged". Two keys sharing one reference number must share the entry.
std::string Summary(const BankTables& t) {
  std::string out;
  std::map<std::uint64_t, const CHtDict*> entries;
  auto keys = [&](const char* label, const BankTable& table) {
    for (const auto& [key, slot] : table) {
      out += std::string(label) + ":" + Escaped(key) + "=" +
             (slot.entry ? std::to_string(slot.ref) : "null") + " ";
      if (!slot.entry) continue;
      auto [it, added] = entries.emplace(slot.ref, slot.entry);
      if (!added && it->second != slot.entry) out += "COPIED ";
    }
  };
  keys("c", t.characters);
  keys("r", t.recordings);
  for (const auto& [ref, e] : entries) {
    char size[32];
    std::snprintf(size, sizeof size, "%g", e->m_dSize);
    std::string data = e->m_hData ? "[" + Escaped(e->m_hData->view().view()) + "]" : "none";
    out += "e" + std::to_string(ref) + ":" + Escaped(e->m_strName) + "|" + Escaped(e->m_strInfo) +
           "|" + size + "|" + data + " ";
  }
  return out + (t.damage ? "damaged" : "ok");
}

// Every form is read twice: copied, and lent where it lies, as from a mapped
// file. The two must agree.
std::string Read(const BankBytes& b) {
  const std::string copied = Summary(ReadBankArchive(b.bytes));
  const std::string inPlace = Summary(ReadBankArchiveInPlace(b.bytes));
  return copied == inPlace ? copied : copied + " BUT IN PLACE " + inPlace;
}

BankBytes B() { return {}; }

// A character section whose one entry introduces the class (number 1) and is
// entry number 2, for rows about the recording section.
BankBytes OneCharacter() { return B().Count(1).Text("a").NewClass().Entry("x", "", ""); }
// Two pairs in the character section: a whole entry, then `second`.
BankBytes FirstWhole() { return B().Count(2).Text("a").NewClass().Entry("a", "", "").Text("b"); }

struct Row {
  const char* name;
  BankBytes bytes;
  std::string expected;
};

void ExpectRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) EXPECT_EQ(Read(row.bytes), row.expected) << row.name;
}

TEST(BankReader, SectionsAndEntryReferences) {
  ExpectRows({
      {"four zero bytes: two empty tables", B().Count(0).Count(0), "ok"},
      {"basic: the second section continues the numbering",
       OneCharacter().Count(1).Text("x").ClassTag(1).Entry("x", "i", "hello"),
       "c:a=2 r:x=3 e2:x||0|none e3:x|i|5|[hello] ok"},
      {"bytes after the second section are ignored",
       OneCharacter().Count(0).Raw("\xff\xff\x07garbage"), "c:a=2 e2:x||0|none ok"},
      {"back-reference across sections shares the entry",
       B().Count(1)
           .Text("a")
           .NewClass()
           .Entry("snd", "", "ab")
           .Count(2)
           .Text("snd")
           .BackRef(2)
           .Text("z")
           .ClassTag(1)
           .Entry("z", "", "c"),
       "c:a=2 r:snd=2 r:z=3 e2:snd||2|[ab] e3:z||1|[c] ok"},
      {"null tag takes no number",
       B().Count(2).Text("n").NullTag().Text("b").NewClass().Entry("b", "", "").Count(0),
       "c:b=2 c:n=null e2:b||0|none ok"},
      {"a repeated key keeps its later pair",
       B().Count(2)
           .Text("a")
           .NewClass()
           .Entry("first", "", "")
           .Text("a")
           .ClassTag(1)
           .Entry("second", "", "")
           .Count(0),
       "c:a=3 e3:second||0|none ok"},
      {"a later null pair hides the earlier entry",
       B().Count(2).Text("a").NewClass().Entry("x", "", "").Text("a").NullTag().Count(0),
       "c:a=null ok"},
      {"long counts",
       B().LongCount(2).Text("a").NewClass().Entry("a", "", "").Text("b").BackRef(2).LongCount(0),
       "c:a=2 c:b=2 e2:a||0|none ok"},
      {"long class tag", FirstWhole().LongClassTag(1).Entry("b", "", "").Count(0),
       "c:a=2 c:b=3 e2:a||0|none e3:b||0|none ok"},
      {"long back-reference", FirstWhole().LongBackRef(2).Count(0), "c:a=2 c:b=2 e2:a||0|none ok"},
      {"a second class description takes its own number",
       OneCharacter()
           .Count(3)
           .Text("x")
           .NewClass()
           .Entry("x", "", "")
           .Text("y")
           .ClassTag(3)
           .Entry("y", "", "")
           .Text("z")
           .ClassTag(1)
           .Entry("z", "", ""),
       "c:a=2 r:x=4 r:y=5 r:z=6 e2:x||0|none e4:x||0|none e5:y||0|none e6:z||0|none ok"},
  });
}

TEST(BankReader, TextLengthForms) {
  auto key = [](auto writeKey) {
    BankBytes b = B().Count(1);
    writeKey(b);
    return b.NewClass().Entry("", "", "").Count(0);
  };
  ExpectRows({
      {"empty", key([](BankBytes& b) { b.Text(""); }), "c:=2 e2:||0|none ok"},
      {"254 bytes", key([](BankBytes& b) { b.Text(std::string(254, 'k')); }),
       "c:" + std::string(254, 'k') + "=2 e2:||0|none ok"},
      {"2-byte length", key([](BankBytes& b) { b.Text16("key"); }), "c:key=2 e2:||0|none ok"},
      {"4-byte length", key([](BankBytes& b) { b.Text32("key"); }), "c:key=2 e2:||0|none ok"},
      {"UTF-16 becomes GBK", key([](BankBytes& b) { b.WideText(u"\u4e2d"); }),
       "c:\\xd6\\xd0=2 e2:||0|none ok"},
      {"UTF-16, 2-byte length", key([](BankBytes& b) { b.WideText(u"ab", 2); }),
       "c:ab=2 e2:||0|none ok"},
      {"UTF-16, 4-byte length", key([](BankBytes& b) { b.WideText(u"ab", 4); }),
       "c:ab=2 e2:||0|none ok"},
      {"UTF-16 character GBK lacks", key([](BankBytes& b) { b.WideText(u"\u0e01"); }),
       "c:?=2 e2:||0|none ok"},
      {"text forms in entry fields",
       B().Count(1).Text("a").NewClass().Text32("nm").WideText(u"in", 2).Double(0).Count(0),
       "c:a=2 e2:nm|in|0|none ok"},
  });
}

TEST(BankReader, SizeRules) {
  // The entry with the size under test stands in the character section, so
  // the recording section after it shows how many data bytes were taken.
  auto sized = [](double size, std::string_view data) {
    return B()
        .Count(1)
        .Text("a")
        .NewClass()
        .Fields("n", "", size, data)
        .Count(1)
        .Text("r")
        .ClassTag(1)
        .Entry("r", "", "z");
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double overBound = static_cast<double>(BankArchive::kMaxBlockBytes) + 1;
  ExpectRows({
      {"0: no block", sized(0, ""), "c:a=2 r:r=3 e2:n||0|none e3:r||1|[z] ok"},
      {"-0: no block", sized(-0.0, ""), "c:a=2 r:r=3 e2:n||-0|none e3:r||1|[z] ok"},
      {"NaN: no block", sized(nan, ""), "c:a=2 r:r=3 e2:n||nan|none e3:r||1|[z] ok"},
      {"1.9: one byte", sized(1.9, "Q"), "c:a=2 r:r=3 e2:n||1.9|[Q] e3:r||1|[z] ok"},
      {"0.5: an empty block", sized(0.5, ""), "c:a=2 r:r=3 e2:n||0.5|[] e3:r||1|[z] ok"},
      {"negative", sized(-1, "Q"), "damaged"},
      {"negative below 1", sized(-0.5, ""), "damaged"},
      {"infinite", sized(inf, ""), "damaged"},
      {"minus infinite", sized(-inf, ""), "damaged"},
      {"huge", sized(1e300, ""), "damaged"},
      {"one past the block bound", sized(overBound, ""), "damaged"},
  });
}

TEST(BankReader, WhereTheFileMayEnd) {
  auto lastEntry = [] { return OneCharacter().Count(1).Text("x").ClassTag(1); };
  ExpectRows({
      {"empty file", B(), "damaged"},
      {"only the first section", B().Count(0), "damaged"},
      {"inside the last entry's data: zero-filled", lastEntry().Fields("x", "", 6, "hel"),
       "c:a=2 r:x=3 e2:x||0|none e3:x||6|[hel\\x00\\x00\\x00] ok"},
      {"right after the last entry's size", lastEntry().Fields("x", "", 2),
       "c:a=2 r:x=3 e2:x||0|none e3:x||2|[\\x00\\x00] ok"},
      {"inside the last entry's data, class introduced there",
       OneCharacter().Count(1).Text("x").NewClass().Fields("x", "", 3, "h"),
       "c:a=2 r:x=4 e2:x||0|none e4:x||3|[h\\x00\\x00] ok"},
      {"inside data of a recording entry that is not last",
       OneCharacter().Count(2).Text("x").ClassTag(1).Fields("x", "", 6, "hel"),
       "c:a=2 e2:x||0|none damaged"},
      {"inside data of the last character entry",
       B().Count(2)
           .Text("a")
           .NewClass()
           .Entry("a", "", "")
           .Text("b")
           .ClassTag(1)
           .Fields("b", "", 6, "hel"),
       "c:a=2 e2:a||0|none damaged"},
      {"inside the last entry's size",
       lastEntry().Text("x").Text("").Raw(std::string_view("\0\0\0", 3)),
       "c:a=2 e2:x||0|none damaged"},
      {"inside the last entry's name", lastEntry().U8(5).Raw("ab"), "c:a=2 e2:x||0|none damaged"},
      {"inside the last key", OneCharacter().Count(1).U8(3).Raw("x"), "c:a=2 e2:x||0|none damaged"},
      {"inside a tag", OneCharacter().Count(1).Text("x").U8(1), "c:a=2 e2:x||0|none damaged"},
      {"inside a long count", B().U16(0xFFFF).U16(0), "damaged"},
      {"before the count's pairs", OneCharacter().LongCount(3000000000u),
       "c:a=2 e2:x||0|none damaged"},
      {"inside a 4-byte text length", B().Count(1).U8(0xFF).U16(0xFFFF).U32(0xFFFFFFF0u).Raw("ab"),
       "damaged"},
      {"inside a UTF-16 text",
       B().Count(1).U8(0xFF).U16(0xFFFE).U8(3).Raw(std::string_view("a\0b", 3)), "damaged"},
  });
}

TEST(BankReader, DamageKeepsOnlyWholeEntriesReadBefore) {
  const char* kept = "c:a=2 e2:a||0|none damaged";
  ExpectRows({
      {"class of another name", B().Count(1).Text("a").NewClass(0, "CHtDicx").Entry("a", "", ""),
       "damaged"},
      {"schema other than 0", B().Count(1).Text("a").NewClass(1).Entry("a", "", ""), "damaged"},
      {"class name of 64 bytes", B().Count(1).Text("a").NewClass(0, std::string(64, 'C')),
       "damaged"},
      {"class tag before any class", B().Count(1).Text("a").ClassTag(1).Entry("a", "", ""),
       "damaged"},
      {"back-reference before any entry", B().Count(1).Text("a").BackRef(1), "damaged"},
      {"class tag naming an entry", FirstWhole().ClassTag(2).Entry("b", "", ""), kept},
      {"class tag naming nothing read", FirstWhole().ClassTag(7).Entry("b", "", ""), kept},
      {"class tag 0x8000", FirstWhole().ClassTag(0).Entry("b", "", ""), kept},
      {"back-reference naming the class", FirstWhole().BackRef(1), kept},
      {"back-reference naming nothing read", FirstWhole().BackRef(3), kept},
      {"long class tag naming an entry", FirstWhole().LongClassTag(2).Entry("b", "", ""), kept},
      {"long class tag 0", FirstWhole().LongClassTag(0).Entry("b", "", ""), kept},
      {"long back-reference 0", FirstWhole().LongBackRef(0), kept},
      {"long back-reference naming nothing read", FirstWhole().LongBackRef(0x10000), kept},
      {"damage in the recording section keeps the character table",
       OneCharacter().Count(2).Text("x").ClassTag(1).Entry("x", "", "").Text("y").BackRef(9),
       "c:a=2 r:x=3 e2:x||0|none e3:x||0|none damaged"},
      {"a damaged entry is not stored", FirstWhole().ClassTag(1).Fields("b", "", -3), kept},
  });
}

// A bank whose texts and blocks cross the 4096-byte buffer's edges.
BankBytes LargeBank() {
  BankBytes b = B().Count(40);
  b.Text("a").NewClass().Entry("r0", "", "");
  for (int i = 1; i < 40; ++i) {
    b.Text16(std::string(300 + i, static_cast<char>('a' + i % 26)));
    b.ClassTag(1).Entry("r" + std::to_string(i), std::string(i * 5, 'i'), "");
  }
  b.Count(40);
  for (int i = 0; i < 40; ++i) {
    b.Text("r" + std::to_string(i)).ClassTag(1);
    b.Entry("r" + std::to_string(i), "",
            std::string(1000 + i * 97, static_cast<char>('A' + i % 26)));
  }
  return b;
}

// Hands out the bytes in pieces of a fixed size.
class ChunkedSource final : public ByteSource {
 public:
  ChunkedSource(const std::vector<std::uint8_t>& bytes, std::size_t chunk)
      : bytes_(bytes), chunk_(chunk) {}
  std::size_t Read(std::uint8_t* dst, std::size_t max) override {
    std::size_t n = std::min({max, chunk_, bytes_.size() - next_});
    std::copy_n(bytes_.begin() + next_, n, dst);
    next_ += n;
    return n;
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t chunk_;
  std::size_t next_ = 0;
};

std::string ReadFromFile(const BankBytes& b) {
  std::string path = ::testing::TempDir() + "bank-reader-test.dat";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.bytes.data()), b.bytes.size());
  FileByteSource source(path);
  std::string summary = Summary(ReadBankArchive(source));
  std::remove(path.c_str());
  return summary;
}

std::string LoadFromFile(const BankBytes& b) {
  std::string path = ::testing::TempDir() + "bank-reader-test.dat";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.bytes.data()), b.bytes.size());
  std::string summary = Summary(LoadSoundBank(path)->tables());
  std::remove(path.c_str());
  return summary;
}

TEST(BankReader, ResultDoesNotDependOnHowBytesArrive) {
  BankBytes large = LargeBank();
  BankBytes cutInLastBlock = large;
  cutInLastBlock.bytes.resize(large.bytes.size() - 3000);
  BankBytes cutInLastButOne = large;
  cutInLastButOne.bytes.resize(large.bytes.size() - 6000);
  struct Case {
    const BankBytes& bytes;
    std::string ending;
  };
  for (const Case& c : {Case{large, "] ok"}, Case{cutInLastBlock, "\\x00] ok"},
                        Case{cutInLastButOne, "] damaged"}}) {
    std::string whole = Read(c.bytes);
    EXPECT_TRUE(whole.ends_with(c.ending)) << whole.substr(whole.size() - 40);
    // Compared whole: the summaries are too long to print usefully.
    std::size_t size = c.bytes.bytes.size();
    EXPECT_TRUE(ReadFromFile(c.bytes) == whole) << "from a file, " << size << " bytes";
    EXPECT_TRUE(Summary(ReadBankArchiveInPlace(c.bytes.bytes)) == whole)
        << "in place, " << size << " bytes";
    EXPECT_TRUE(LoadFromFile(c.bytes) == whole) << "mapped, " << size << " bytes";
    for (std::size_t chunk : {1, 7, 4095, 4097}) {
      ChunkedSource source(c.bytes.bytes, chunk);
      EXPECT_TRUE(Summary(ReadBankArchive(source)) == whole)
          << "pieces of " << chunk << ", " << size << " bytes";
    }
  }
}

}  // namespace
}  // namespace shizi
