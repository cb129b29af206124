// The debounced slider. A drag would otherwise send one device write per step.
#include "common/widgets/sliderDebounce.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/debounce.h"

namespace {

constexpr QRgb kActive = 0xFF795548;
constexpr QRgb kInactive = 0xFFBCAAA4;
// Room at each end for the thumb's press halo, as a material slider leaves it.
constexpr qreal kInset = 24;
constexpr qreal kThumbRadius = 10;
constexpr qreal kTrackHeight = 4;
constexpr qreal kActiveTrackHeight = 6;
constexpr int kHeight = 48;

}  // namespace

SliderDebounce::SliderDebounce(double value, std::function<void(double)> onChange, QWidget *parent)
    : QSlider(Qt::Horizontal, parent), onChange(std::move(onChange)) {
  setRange(0, 100);
  setSingleStep(1);
  setPageStep(10);
  setValue(qRound(value));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QSlider::valueChanged, this, [this](int moved) {
    // Every slider shares the tag: a second slider moved in time cancels the first one's report.
    debounce(QStringLiteral("slider-debounce"), 200, [report = this->onChange, moved] {
      if (report) report(moved);
    });
  });
}

QSize SliderDebounce::sizeHint() const {
  return QSize(200, kHeight);
}

QSize SliderDebounce::minimumSizeHint() const {
  return QSize(int(2 * kInset), kHeight);
}

qreal SliderDebounce::trackLeft() const {
  return kInset;
}

qreal SliderDebounce::trackWidth() const {
  return qMax<qreal>(1, width() - 2 * kInset);
}

int SliderDebounce::valueAt(qreal x) const {
  const qreal fraction = qBound<qreal>(0, (x - trackLeft()) / trackWidth(), 1);
  return minimum() + qRound(fraction * (maximum() - minimum()));
}

void SliderDebounce::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const qreal centreY = height() / 2.0;
  const qreal span = maximum() - minimum();
  const qreal thumbX = trackLeft() + trackWidth() * (span > 0 ? (sliderPosition() - minimum()) / span : 0);

  p.setBrush(QColor::fromRgba(kInactive));
  p.drawRoundedRect(QRectF(thumbX, centreY - kTrackHeight / 2, trackLeft() + trackWidth() - thumbX, kTrackHeight),
                    kTrackHeight / 2, kTrackHeight / 2);
  p.setBrush(QColor::fromRgba(kActive));
  p.drawRoundedRect(QRectF(trackLeft(), centreY - kActiveTrackHeight / 2, thumbX - trackLeft(), kActiveTrackHeight),
                    kActiveTrackHeight / 2, kActiveTrackHeight / 2);

  if (isSliderDown()) {
    QColor halo = QColor::fromRgba(kActive);
    halo.setAlpha(0x1F);
    p.setBrush(halo);
    p.drawEllipse(QPointF(thumbX, centreY), kInset, kInset);
  }
  p.setBrush(QColor::fromRgba(kActive));
  p.drawEllipse(QPointF(thumbX, centreY), kThumbRadius, kThumbRadius);
}

void SliderDebounce::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  // The thumb jumps to the pointer and follows it from there.
  setSliderDown(true);
  setSliderPosition(valueAt(event->position().x()));
  event->accept();
}

void SliderDebounce::mouseMoveEvent(QMouseEvent *event) {
  if (!isSliderDown()) {
    event->ignore();
    return;
  }
  setSliderPosition(valueAt(event->position().x()));
  event->accept();
}

void SliderDebounce::mouseReleaseEvent(QMouseEvent *event) {
  if (!isSliderDown() || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  setSliderPosition(valueAt(event->position().x()));
  setSliderDown(false);
  update();
  event->accept();
}

void SliderDebounce::wheelEvent(QWheelEvent *event) {
  // The wheel scrolls the page; it must not change a device setting in passing.
  event->ignore();
}
