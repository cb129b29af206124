// The LED colour slider. The device takes the colour only on release, so a drag sends one write.
#include "device/lumirLedSlider.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kSteps = 128;
constexpr double kLargest = 127;
// Room at each end for the thumb, so it stays whole at 0 and 127.
constexpr qreal kInset = 12;
constexpr qreal kThumbRadius = 8;
constexpr qreal kTrackHeight = 4;
constexpr qreal kActiveTrackHeight = 6;
// The inactive part of the track is the colour at 20 % opacity.
constexpr int kInactiveAlpha = 0x33;

}  // namespace

LedSlider::LedSlider(QRgb colour, std::function<void(double)> moved, std::function<void(double)> released,
                     QWidget *parent)
    : QSlider(Qt::Horizontal, parent), activeColour(colour), moved(std::move(moved)), released(std::move(released)) {
  // The slider's own value is the step; component() turns it into the colour value.
  setRange(0, kSteps);
  setSingleStep(1);
  setPageStep(8);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Keys would move it without a release, and so without a write.
  setFocusPolicy(Qt::NoFocus);
}

void LedSlider::showComponent(int component) {
  if (qRound(this->component()) == component) return;
  setValue(qRound(qBound(0.0, double(component), kLargest) * kSteps / kLargest));
}

double LedSlider::component() const {
  return value() * kLargest / kSteps;
}

QSize LedSlider::sizeHint() const {
  return QSize(160, 25);
}

QSize LedSlider::minimumSizeHint() const {
  return QSize(int(4 * kInset), 25);
}

qreal LedSlider::trackWidth() const {
  return qMax<qreal>(1, width() - 2 * kInset);
}

int LedSlider::valueAt(qreal x) const {
  const qreal fraction = qBound<qreal>(0, (x - kInset) / trackWidth(), 1);
  return qRound(fraction * kSteps);
}

void LedSlider::follow(qreal x) {
  const int position = valueAt(x);
  if (position == value()) return;
  setValue(position);
  if (moved) moved(component());
}

void LedSlider::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const qreal centreY = height() / 2.0;
  const qreal thumbX = kInset + trackWidth() * value() / kSteps;
  QColor inactive = QColor::fromRgba(activeColour);
  inactive.setAlpha(kInactiveAlpha);
  p.setBrush(inactive);
  p.drawRoundedRect(QRectF(thumbX, centreY - kTrackHeight / 2, kInset + trackWidth() - thumbX, kTrackHeight),
                    kTrackHeight / 2, kTrackHeight / 2);
  p.setBrush(QColor::fromRgba(activeColour));
  p.drawRoundedRect(QRectF(kInset, centreY - kActiveTrackHeight / 2, thumbX - kInset, kActiveTrackHeight),
                    kActiveTrackHeight / 2, kActiveTrackHeight / 2);
  p.drawEllipse(QPointF(thumbX, centreY), kThumbRadius, kThumbRadius);
}

void LedSlider::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  // The thumb jumps to the pointer and follows it from there.
  setSliderDown(true);
  follow(event->position().x());
  event->accept();
}

void LedSlider::mouseMoveEvent(QMouseEvent *event) {
  if (!isSliderDown()) {
    event->ignore();
    return;
  }
  follow(event->position().x());
  event->accept();
}

void LedSlider::mouseReleaseEvent(QMouseEvent *event) {
  if (!isSliderDown() || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  follow(event->position().x());
  setSliderDown(false);
  event->accept();
  if (released) released(component());
}

void LedSlider::wheelEvent(QWheelEvent *event) {
  // The wheel scrolls the page; it must not change the colour in passing.
  event->ignore();
}
