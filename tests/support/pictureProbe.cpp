// Reading a grabbed page as the user sees it.
#include "pictureProbe.h"

#include <QPixmap>
#include <QWidget>
#include <cstdlib>

namespace picture {

QImage of(QWidget *window) {
  // Resetting the device pixel ratio makes width, height and rect give the image's own pixel
  // count, the coordinates that pixel() takes.
  QImage image = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  image.setDevicePixelRatio(1);
  return image;
}

QRgb over(QRgb argb, QRgb background) {
  const int a = qAlpha(argb);
  // Adding 127 before the division rounds to the nearest value. Half alpha (128) of 255 over 0
  // gives (32640 + 127) / 255 = 128.
  auto mix = [a](int front, int back) { return (front * a + back * (255 - a) + 127) / 255; };
  return qRgb(mix(qRed(argb), qRed(background)), mix(qGreen(argb), qGreen(background)),
              mix(qBlue(argb), qBlue(background)));
}

// Alpha is not compared.
bool near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString text(QRgb colour) {
  // The alpha byte is dropped and the rest padded to six hex digits: 0xFF00FF00 gives "#00ff00".
  return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

QRect boxAt(const QImage &image, QPoint inside, QRgb colour) {
  // The box reaches only as far as the colour runs along the point's own row and column. Colour
  // beyond those two lines does not widen it.
  if (!image.rect().contains(inside) || !near(image.pixel(inside), colour)) return QRect();
  int left = inside.x();
  int right = inside.x();
  int top = inside.y();
  int bottom = inside.y();
  while (left > 0 && near(image.pixel(left - 1, inside.y()), colour)) --left;
  while (right + 1 < image.width() && near(image.pixel(right + 1, inside.y()), colour)) ++right;
  while (top > 0 && near(image.pixel(inside.x(), top - 1), colour)) --top;
  while (bottom + 1 < image.height() && near(image.pixel(inside.x(), bottom + 1), colour)) ++bottom;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

namespace {

// The stretches of the colour among the pixels that pixelAt gives for 0 to length - 1.
template <typename PixelAt>
QList<Stretch> stretches(int length, int from, QRgb colour, int minWidth, PixelAt pixelAt) {
  QList<Stretch> found;
  int start = -1;
  // The loop runs one step past the last pixel, where inside is false, so a stretch that reaches
  // the end is still closed. With length 10, colour at 6 to 9 and minWidth 4, it closes at 10 with
  // width 4 and is kept.
  for (int at = qMax(0, from); at <= length; ++at) {
    const bool inside = at < length && near(pixelAt(at), colour);
    if (inside && start < 0) start = at;
    if (!inside && start >= 0) {
      if (at - start >= minWidth) found.append({start, at - start});
      start = -1;
    }
  }
  return found;
}

}  // namespace

QList<Stretch> stretchesAlong(const QImage &image, int y, int x, QRgb colour, int minWidth) {
  // A row outside the image gives no stretches, and a negative x is treated as 0 by stretches.
  if (y < 0 || y >= image.height()) return {};
  return stretches(image.width(), x, colour, minWidth, [&](int at) { return image.pixel(at, y); });
}

QList<Stretch> stretchesDown(const QImage &image, int x, int y, QRgb colour, int minWidth) {
  if (x < 0 || x >= image.width()) return {};
  return stretches(image.height(), y, colour, minWidth, [&](int at) { return image.pixel(x, at); });
}

QList<int> widths(const QList<Stretch> &stretches) {
  QList<int> result;
  for (const Stretch &s : stretches) result.append(s.width);
  return result;
}

int count(const QImage &image, const QRect &area, QRgb colour) {
  int n = 0;
  // The area is clipped to the image first, so a rectangle reaching past the edge counts only
  // pixels that exist.
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) n += near(image.pixel(x, y), colour) ? 1 : 0;
  return n;
}

}  // namespace picture
