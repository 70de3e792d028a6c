// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures made at the size they show at, copied one picture pixel to one
// screen pixel. Drawn through a painter that scales, a picture is resampled
// at every paint, and Qt shares the rows of a large drawing among the
// threads of its pool: on a stage at 1.8 each frame of an animation woke
// two threads, ten times a second. Copied one to one in bands of a few
// rows, it costs the interface thread alone less than that did. Interface
// thread only.
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

namespace shizi::ui {

// The screen pixels AREA (in PAINTER's coordinates) covers: its size
// rounded. Empty where PAINTER turns or shears, or paints for a screen of
// more than one pixel a point, where a picture is drawn scaled as ever.
QSize OneToOneSize(const QPainter& painter, const QRectF& area);

// Draws IMAGE over AREA one to one; false, drawing nothing, unless IMAGE
// has OneToOneSize(painter, area).
bool DrawOneToOne(QPainter& painter, const QRectF& area, const QImage& image);

}  // namespace shizi::ui
