// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/text_codec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "platform/little_endian.h"

namespace shizi {
namespace {

// Owns one iconv descriptor. Opening one loads the code page's tables,
// which costs far more than converting a word, so each conversion below
// keeps one per thread for the whole run.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of `in`; on a sequence that cannot be converted, skips
  // what `skip` says of the bytes left and appends `replacement`, or fails
  // when there is none.
  template <typename Skip>
  std::optional<std::string> Run(std::string_view in, Skip skip, std::string_view replacement) {
    if (!ok()) return std::nullopt;
    // A descriptor is kept for many runs: each starts from the initial state.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buffer[1024];
    while (true) {
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      std::size_t rc = iconv(cd_, srcLeft ? &src : nullptr, &srcLeft, &dst, &dstLeft);
      out.append(buffer, dst - buffer);
      if (rc != static_cast<std::size_t>(-1)) {
        if (srcLeft == 0) break;
        continue;
      }
      if (errno == E2BIG) continue;
      if (replacement.empty()) return std::nullopt;
      // EILSEQ, or EINVAL for a sequence cut off at the end.
      std::size_t n = std::min<std::size_t>(std::max<std::size_t>(skip(src, srcLeft), 1), srcLeft);
      src += n;
      srcLeft -= n;
      out.append(replacement);
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      if (srcLeft == 0) break;
    }
    return out;
  }

 private:
  iconv_t cd_;
};

std::size_t OneByte(const char*, std::size_t) { return 1; }

// A character beyond the basic plane is a surrogate pair: one "?" for both.
std::size_t OneUtf16Character(const char* p, std::size_t left) {
  const unsigned high = static_cast<unsigned char>(p[1]);
  return left >= 4 && high >= 0xD8 && high <= 0xDB ? 4 : 2;
}

}  // namespace

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
  // GB18030 would accept every character; plain GBK is what the data holds.
  thread_local Converter converter("GBK", "UTF-8");
  return converter.Run(utf8, OneByte, {});
}

std::string GbkToUtf8(std::string_view gbk) {
  thread_local Converter converter("UTF-8", "GBK");
  return converter.Run(gbk, OneByte, "\xEF\xBF\xBD").value_or(std::string{});
}

std::optional<std::u32string> Utf8ToCodePoints(std::string_view utf8) {
  thread_local Converter converter("UTF-32LE", "UTF-8");
  const std::optional<std::string> utf32 = converter.Run(utf8, OneByte, {});
  if (!utf32) return std::nullopt;
  std::u32string points(utf32->size() / 4, U'\0');
  for (std::size_t i = 0; i < points.size(); ++i)
    points[i] = little_endian::U32(utf32->data() + 4 * i);
  return points;
}

std::string Utf16LeToGbk(std::string_view utf16le) {
  thread_local Converter converter("GBK", "UTF-16LE");
  return converter.Run(utf16le, OneUtf16Character, "?").value_or(std::string{});
}

}  // namespace shizi
