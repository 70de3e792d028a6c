// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/toolkit/face_button.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "platform/text/text_codec.h"
#include "platform/toolkit/picture.h"

namespace shizi::ui {
namespace {

// Room the push button's frame keeps around its face.
constexpr int kFaceMargin = 8;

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
  auto* button = new QPushButton(parent);
  const QPixmap face = FacePicture(layout);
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
