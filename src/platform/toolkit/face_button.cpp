// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/face_button.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <utility>

#include "platform/text/text_codec.h"
#include "platform/toolkit/picture.h"
#include "platform/toolkit/scaled_picture.h"

namespace shizi::ui {
namespace {

// Room the push button's frame keeps around its face.
constexpr int kFaceMargin = 8;

// A push button as the style draws it, its face drawn from the double-size
// artwork where the screen shows it large: the style would take the
// icon's single size and enlarge it.
class FaceButton final : public QPushButton {
 public:
  FaceButton(ByteBlock face, QWidget* parent) : QPushButton(parent), face_(std::move(face)) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!DrawSharp()) {
      sharp_ = QImage();
      QPushButton::paintEvent(event);
    }
  }

 private:
  bool DrawSharp() {
    QStylePainter painter(this);
    if (!WantsDoubleSize(DrawingScale(painter))) return false;
    if (sharp_.isNull()) sharp_ = DecodePicture(DoubleSizeArt(face_));
    if (sharp_.isNull()) return false;
    QStyleOptionButton option;
    initStyleOption(&option);
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);
    // Where the style puts the icon: centred in the contents, shifted
    // while the button is down.
    const QSize face = sharp_.size() / 2;
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    QRect at(contents.x() + (contents.width() - face.width()) / 2,
             contents.y() + (contents.height() - face.height()) / 2, face.width(), face.height());
    if (option.state & (QStyle::State_On | QStyle::State_Sunken))
      at.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(at), sharp_);
    return true;
  }

  ByteBlock face_;
  QImage sharp_;  // the double-size face, decoded while it is in use
};

QPixmap FacePicture(const ControlLayout& layout) {
  const QImage picture = DecodePicture(layout.picture);
  if (!picture.isNull()) return QPixmap::fromImage(picture);
  QPixmap placeholder(std::max(1, layout.rect.width - 2 * kFaceMargin),
                      std::max(1, layout.rect.height - 2 * kFaceMargin));
  placeholder.fill(Qt::transparent);
  QPainter painter(&placeholder);
  DrawPlaceholder(painter, placeholder.rect());
  return placeholder;
}

QPushButton* MakeFaceButton(const ControlLayout& layout, QWidget* parent) {
  const QPixmap face = FacePicture(layout);
  auto* button = new FaceButton(layout.picture, parent);
  QIcon icon;
  icon.addPixmap(face, QIcon::Normal);
  // A window disabled under a modal one keeps its look; only its input stops.
  icon.addPixmap(face, QIcon::Disabled);
  button->setIcon(icon);
  button->setIconSize(face.size());
  button->setAccessibleName(QString::fromStdString(GbkToUtf8(layout.text)));
  button->setFocusPolicy(Qt::StrongFocus);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

FaceButtonControl::FaceButtonControl(const ControlLayout& layout, QWidget* parent,
                                     HandlerRunner run)
    : button_(MakeFaceButton(layout, parent)), onClicked_(layout.onClicked), run_(std::move(run)) {
  QObject::connect(button_, &QAbstractButton::clicked, button_, [this] { Raise(Event::Clicked); });
}

void FaceButtonControl::Raise(Event event) {
  if (event == Event::Clicked) run_(onClicked_);
}

}  // namespace shizi::ui
