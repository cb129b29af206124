// Reading a grabbed page as the user sees it: the colour at a point, and the boxes of one colour
// along a line of pixels.
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>

class QWidget;

namespace picture {

// The window's picture as drawn now, one pixel per logical pixel.
QImage of(QWidget *window);

// The colour a fill of argb shows over the background.
QRgb over(QRgb argb, QRgb background);
// Each channel within the tolerance.
bool near(QRgb a, QRgb b, int tolerance = 2);
QString text(QRgb colour);

// The box of the colour around the point: as far as the colour reaches along the point's row and
// column. The empty rectangle when the point has another colour.
QRect boxAt(const QImage &image, QPoint inside, QRgb colour);

// The stretches of the colour along row y from x on, left to right, as (left, width); a stretch
// shorter than minWidth (a glyph's edge) is left out.
struct Stretch {
  int left;
  int width;
  bool operator==(const Stretch &other) const = default;
};
QList<Stretch> stretchesAlong(const QImage &image, int y, int x, QRgb colour, int minWidth = 4);
// The same down column x from y on, as (top, height).
QList<Stretch> stretchesDown(const QImage &image, int x, int y, QRgb colour, int minWidth = 4);
// Their widths alone.
QList<int> widths(const QList<Stretch> &stretches);

// How many pixels of the rectangle have the colour.
int count(const QImage &image, const QRect &area, QRgb colour);

}  // namespace picture
