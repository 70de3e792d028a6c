// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the program's window figures: the least a Qt 6 program of
// the same shape does. A frameless 521 by 319 window with a stretched
// picture for 1.4 s, then a frameless 800 by 600 window with the main
// background stretched, 14 child controls and 4 prebuilt pointers cycled on
// them at 10 Hz. No data, no sound, no text.
//
//   bench_floor ARTWORK_FOLDER
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <array>
#include <vector>

namespace {

void Centre(QWidget& window) {
  const QRect screen = window.screen()->geometry();
  window.move(screen.center() - window.rect().center());
}

QLabel* Stretched(QWidget& parent, const QString& file) {
  auto* picture = new QLabel(&parent);
  picture->setPixmap(QPixmap(file));
  picture->setScaledContents(true);
  picture->setGeometry(parent.rect());
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString art = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

  QWidget splash(nullptr, Qt::FramelessWindowHint);
  splash.resize(521, 319);
  Stretched(splash, art + "/SplashBackground.jpg");
  Centre(splash);

  QWidget main(nullptr, Qt::FramelessWindowHint);
  main.resize(800, 600);
  Stretched(main, art + "/MainBackground.jpg");
  std::vector<QLabel*> controls;
  for (int i = 0; i < 14; ++i) {
    auto* control = new QLabel(&main);
    control->setGeometry(40 + 50 * i, 400, 48, 48);
    controls.push_back(control);
  }
  std::array<QCursor, 4> pointers;
  for (int i = 0; i < 4; ++i) {
    QPixmap frame(art + QString("/CursorFrame%1.cur").arg(i + 1));
    if (frame.isNull()) {
      frame = QPixmap(32, 32);
      frame.fill(QColor::fromHsv(90 * i, 255, 255));
    }
    pointers[i] = QCursor(frame, 0, 0);
  }
  Centre(main);

  int tick = 0;
  QTimer animation;
  QObject::connect(&animation, &QTimer::timeout, [&] {
    tick = (tick + 1) % 4;
    for (QLabel* control : controls) control->setCursor(pointers[tick]);
  });
  splash.show();
  QTimer::singleShot(1400, [&] {
    splash.close();
    main.show();
    animation.start(100);
  });
  return app.exec();
}
