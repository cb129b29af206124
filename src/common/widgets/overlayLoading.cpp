// The loading overlay.
#include "common/widgets/overlayLoading.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "common/widgets/tn.h"

namespace {

// A material indeterminate circular progress indicator: a white arc that turns while it grows and
// shrinks. It animates only while it is on screen, so a hidden overlay costs no timer.
class Spinner : public QWidget {
 public:
  explicit Spinner(QWidget *parent) : QWidget(parent), frames(new QTimer(this)) {
    setFixedSize(36, 36);
    // Its own sheet, so a page's sheet for plain widgets cannot paint a box behind the arc.
    setStyleSheet(QStringLiteral("background: transparent;"));
    frames->setInterval(16);
    connect(frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  }

 protected:
  void showEvent(QShowEvent *) override {
    clock.start();
    frames->start();
  }
  void hideEvent(QHideEvent *) override { frames->stop(); }

  void paintEvent(QPaintEvent *) override {
    const qreal t = clock.isValid() ? clock.elapsed() / 1000.0 : 0;
    constexpr qreal kCycle = 1.333;
    const qreal phase = std::fmod(t / kCycle, 1.0);
    auto smooth = [](qreal x) { return x * x * (3 - 2 * x); };
    // First half of a cycle the head runs ahead, second half the tail catches up.
    const qreal head = 10 + 260 * smooth(qMin<qreal>(1, phase * 2));
    const qreal tail = 260 * smooth(qMax<qreal>(0, phase * 2 - 1));
    const qreal rotation = std::fmod(t * 180 + std::floor(t / kCycle) * 260, 360);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::FlatCap));
    // Qt counts angles counter-clockwise in sixteenths of a degree; this arc runs clockwise from the top.
    const qreal start = 90 - rotation - tail;
    const qreal sweep = -(head - tail);
    p.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), qRound(start * 16), qRound(sweep * 16));
  }

 private:
  QTimer *frames;
  QElapsedTimer clock;
};

}  // namespace

OverlayLoading::OverlayLoading(QWidget *host) : QWidget(host), host(host) {
  setObjectName(QStringLiteral("overlayLoading"));
  setAttribute(Qt::WA_NoMousePropagation);
  hide();

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addStretch(1);
  layout->addWidget(new Spinner(this), 0, Qt::AlignHCenter);
  layout->addWidget(new TN(QStringLiteral("Processing..."), 25, 500, 0xFFFFFFFF, this), 0, Qt::AlignHCenter);
  layout->addStretch(1);

  host->installEventFilter(this);
  // A scroll area raises its scroll bars each time it lays itself out: every sibling is watched so
  // the cover can go back on top.
  for (QObject *sibling : host->children())
    if (sibling != this) sibling->installEventFilter(this);
  setGeometry(host->rect());
}

void OverlayLoading::setLoading(bool on) {
  loading = on;
  if (on) {
    setGeometry(host->rect());
    raise();
    show();
  } else {
    hide();
  }
}

bool OverlayLoading::eventFilter(QObject *watched, QEvent *event) {
  if (watched == host) {
    if (event->type() == QEvent::Resize) {
      setGeometry(host->rect());
    } else if (event->type() == QEvent::ChildAdded) {
      QObject *child = static_cast<QChildEvent *>(event)->child();
      if (child != this) child->installEventFilter(this);
      // Whatever the page adds while it loads still lies below the cover.
      if (loading) raise();
    }
  } else if (event->type() == QEvent::ZOrderChange && loading && watched->parent() == host) {
    raise();
  }
  return QWidget::eventFilter(watched, event);
}

bool OverlayLoading::event(QEvent *event) {
  switch (event->type()) {
    // Nothing below may be tapped, scrolled or dragged while it loads.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
      event->accept();
      return true;
    default:
      return QWidget::event(event);
  }
}

void OverlayLoading::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), QColor::fromRgba(0x99000000));
}
