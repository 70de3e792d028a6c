// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the program's window figures: the least a Qt 6 program of
// the same shape does. A frameless 521 by 319 window with a stretched
// picture for 1.4 s, then a frameless 800 by 600 window with the main
// background stretched, 14 child controls and 4 prebuilt pointers cycled on
// them at 10 Hz. Five of the controls show the first page's characters
// where the program shows them, in the CJK face it uses, so that the floor
// loads that font as the program must. No data, no sound, no other text.
// With --bird it also plays the main window's bird where the program shows
// it, as a plain label plays a GIF, to tell what the bird costs any Qt
// program from what the program adds to it.
//
//   bench_floor ARTWORK_FOLDER [--bird]
#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QLabel>
#include <QMovie>
#include <QPalette>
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
  const bool bird = argc > 2 && QByteArray(argv[2]) == "--bird";

  QWidget splash(nullptr, Qt::FramelessWindowHint);
  splash.resize(521, 319);
  Stretched(splash, art + "/SplashBackground.jpg");
  Centre(splash);

  QWidget main(nullptr, Qt::FramelessWindowHint);
  main.resize(800, 600);
  Stretched(main, art + "/MainBackground.jpg");
  std::vector<QLabel*> controls;
  struct Character {
    const char* text;
    QRect rect;
    QColor color;
  };
  const Character page[] = {{"一", {54, 406, 57, 48}, Qt::red},
                            {"二", {109, 406, 70, 48}, Qt::cyan},
                            {"三", {174, 406, 57, 48}, Qt::yellow},
                            {"四", {234, 406, 57, 48}, Qt::black},
                            {"五", {296, 406, 57, 48}, Qt::green}};
  QFont song(QStringLiteral("Noto Serif CJK SC"));
  song.setPixelSize(48);
  for (const Character& c : page) {
    auto* label = new QLabel(QString::fromUtf8(c.text), &main);
    label->setFont(song);
    label->setAlignment(Qt::AlignCenter);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, c.color);
    label->setPalette(colours);
    label->setGeometry(c.rect);
    controls.push_back(label);
  }
  for (int i = 0; i < 9; ++i) {
    auto* control = new QLabel(&main);
    control->setGeometry(400 + 40 * i, 400, 38, 48);
    controls.push_back(control);
  }
  QMovie flying(art + "/BirdAnimation.gif");
  if (bird) {
    auto* box = new QLabel(&main);
    box->setGeometry(309, 202, 72, 56);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setMovie(&flying);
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
    if (bird) flying.start();
  });
  return app.exec();
}
