// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fatal/fatal.h"

#include <cstdio>
#include <cstdlib>

namespace shizi {
namespace {

// Without a window toolkit the box's text goes to the error stream.
void PrintBoxText(int code, const std::string& message) {
  std::fprintf(stderr, "%s\n", FatalBoxText(code, message).c_str());
}

FatalHandler& Handler() {
  static FatalHandler handler = PrintBoxText;
  return handler;
}

}  // namespace

FatalHandler SetFatalHandler(FatalHandler handler) {
  FatalHandler previous = std::move(Handler());
  Handler() = handler ? std::move(handler) : FatalHandler(PrintBoxText);
  return previous;
}

void RaiseFatal(int code, const std::string& utf8Message) {
  Handler()(code, utf8Message);
  std::_Exit(-1 & 0xFF);
}

std::string FatalBoxText(int code, const std::string& utf8Message) {
  std::string text = "运行时出错!\n\n";
  if (code != 0) text += "错误代码：" + std::to_string(code) + "\n\n";
  text += "错误信息：" + utf8Message;
  return text;
}

ScopedThrowingFatalHandler::ScopedThrowingFatalHandler()
    : previous_(SetFatalHandler(
          [](int code, const std::string& message) { throw FatalStop(code, message); })) {}

ScopedThrowingFatalHandler::~ScopedThrowingFatalHandler() { SetFatalHandler(std::move(previous_)); }

}  // namespace shizi
