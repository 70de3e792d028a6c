// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared set-up of the toolkit tests: the application, window and control
// look-ups by layout name, grabbing pictures, and waiting on real events
// with a deadline.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/toolkit_testing.h"

namespace shizi::test {

inline QString Q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), utf8.size()); }

class ToolkitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ui::InitToolkit(); }
  void TearDown() override {
    ui::CloseAllWindowsForTest();
    ui::ProcessEventsForTest();
  }

  static QWidget* Window(std::string_view name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == Q(name)) return w;
    return nullptr;
  }
  template <typename T = QWidget>
  static T* Control(std::string_view window, std::string_view name) {
    QWidget* w = Window(window);
    return w ? w->findChild<T*>(Q(name)) : nullptr;
  }
  static QImage Grab(std::string_view window) {
    ui::ProcessEventsForTest();
    return Window(window)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  // Dispatches real events until `done` holds or the deadline passes. The
  // deadline only bounds a fault: it is far beyond what a busy machine needs.
  static bool WaitUntil(const std::function<bool()>& done, int milliseconds = 30000) {
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
  }

  static std::vector<std::uint8_t> PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
  }
  static ByteBlock Block(const std::vector<std::uint8_t>& bytes) {
    return {bytes.data(), bytes.size()};
  }

  static ui::ControlLayout Label(std::string name, ui::Rect rect) {
    return {.name = std::move(name), .kind = ui::ControlKind::TransLabel, .rect = rect};
  }
  static ui::ControlLayout Timer(std::string name, int period, ui::Handler onPeriodic) {
    return {.name = std::move(name),
            .kind = ui::ControlKind::Timer,
            .period = period,
            .onPeriodic = std::move(onPeriodic)};
  }
  static ui::WindowLayout Layout(std::string name, int width, int height,
                                 std::vector<ui::ControlLayout> controls = {}) {
    return {
        .name = std::move(name), .width = width, .height = height, .controls = std::move(controls)};
  }
};

}  // namespace shizi::test
