// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report of a fault the program cannot go on after: the fatal error box
// (a step that fails while the program goes on is told in a notice box
// instead, by whoever handles the step). Whoever finds a fatal fault calls
// RaiseFatal; the installed handler shows the box, and
// when it returns the process ends with status -1, so RaiseFatal never
// returns normally.
// Tests install a handler that throws FatalStop to see the code and message.
#include <functional>
#include <stdexcept>
#include <string>

namespace shizi {

// Code 0 means an uncoded error: the box then has no "错误代码" line.
using FatalHandler = std::function<void(int code, const std::string& utf8Message)>;

// The messages of the program's fatal faults, as the user sees them.
namespace fatal_message {
inline constexpr const char* kTypeMismatch = "数据或数组类型不匹配";  // code 5
inline constexpr int kTypeMismatchCode = 5;
inline constexpr const char* kNoCurrentStore = "未指定当前数据库或者指定数据库未打开";
inline constexpr const char* kNoSuchField = "指定字段不存在";
inline constexpr const char* kMainWindowNotLoaded = "载入启动窗口失败";
}  // namespace fatal_message

// Replaces the handler; returns the previous one. Interface thread only.
FatalHandler SetFatalHandler(FatalHandler handler);

// Calls the handler; when it returns, the process ends with status -1.
[[noreturn]] void RaiseFatal(int code, const std::string& utf8Message);

// The box's text, laid out as the user sees it.
std::string FatalBoxText(int code, const std::string& utf8Message);

// What a test handler throws.
struct FatalStop : std::runtime_error {
  FatalStop(int c, const std::string& m) : std::runtime_error(m), code(c) {}
  int code;
};

// Installs a throwing handler for the lifetime of the object.
class ScopedThrowingFatalHandler {
 public:
  ScopedThrowingFatalHandler();
  ~ScopedThrowingFatalHandler();
  ScopedThrowingFatalHandler(const ScopedThrowingFatalHandler&) = delete;
  ScopedThrowingFatalHandler& operator=(const ScopedThrowingFatalHandler&) = delete;

 private:
  FatalHandler previous_;
};

}  // namespace shizi
