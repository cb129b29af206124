// The barrier behind every dialog and the wait for the dialog's answer.
#include "common/widgets/dialogBarrier.h"

#include <QApplication>
#include <QCoroSignal>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr QRgb kBarrierColor = 0x8A000000;
constexpr int kCardRadius = 4;

// Lives in the awaiting coroutine, so the answer still arrives when the barrier is destroyed with
// its window. Its signal resumes the coroutine from the event loop, never from inside a click.
class DialogOutcome : public QObject {
  Q_OBJECT
 signals:
  void finished(bool hasValue, const QVariant &value);
};

class DialogBarrier : public QWidget {
 public:
  DialogBarrier(QWidget *window, DialogCard *card, DialogOutcome *outcome)
      : QWidget(window), window(window), card(card), outcome(outcome), previousFocus(QApplication::focusWidget()) {
    setObjectName(QStringLiteral("dialogBarrier"));
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    // Material dialogs keep this much room to the window's edges.
    layout->setContentsMargins(40, 24, 40, 24);
    layout->addWidget(card, 0, Qt::AlignCenter);
    connect(card, &DialogCard::answered, this, [this](const QVariant &result) { finish(true, result); });
    focusWatch = connect(qApp, &QApplication::focusChanged, this, &DialogBarrier::keepFocus);
    window->installEventFilter(this);
  }

  ~DialogBarrier() override {
    // The children about to go drop their focus; this half-destroyed barrier must not hear of it.
    disconnect(focusWatch);
    // Gone with its window before any answer: the caller gets no value.
    if (!done && outcome) emit outcome->finished(false, QVariant());
  }

  void open() {
    setGeometry(window->rect());
    raise();
    show();
    focusTarget()->setFocus(Qt::PopupFocusReason);
  }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched == window && event->type() == QEvent::Resize) setGeometry(window->rect());
    return QWidget::eventFilter(watched, event);
  }

  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor::fromRgba(kBarrierColor));
    // A soft shadow under the card, thickest at its edge and shifted a little down.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 5));
    const QRectF base = QRectF(card->geometry()).translated(0, 6);
    for (int spread = 16; spread >= 1; --spread)
      p.drawRoundedRect(base.adjusted(-spread, -spread, spread, spread), kCardRadius + spread, kCardRadius + spread);
  }

  void mousePressEvent(QMouseEvent *event) override {
    pressedOutside = !card->geometry().contains(event->position().toPoint());
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent *event) override {
    event->accept();
    // A tap on the barrier itself, pressed and released outside the card, dismisses.
    if (pressedOutside && !card->geometry().contains(event->position().toPoint())) finish(false, QVariant());
    pressedOutside = false;
  }
  void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
  void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
  void wheelEvent(QWheelEvent *event) override { event->accept(); }

  void keyPressEvent(QKeyEvent *event) override {
    if (event->key() == Qt::Key_Escape) {
      finish(false, QVariant());
      return;
    }
    // Keys the dialog leaves unused go nowhere else.
    event->accept();
  }

 private:
  QWidget *focusTarget() const {
    QWidget *target = card->initialFocus();
    return target ? target : const_cast<DialogBarrier *>(this);
  }

  // Keyboard focus stays inside the topmost dialog of the window, as pointer input does.
  void keepFocus(QWidget *, QWidget *now) {
    if (done || !now || now->window() != window || isAncestorOf(now) || now == this) return;
    for (QWidget *w = now; w; w = w->parentWidget())
      if (w->objectName() == QLatin1String("dialogBarrier")) return;  // a dialog above this one
    QPointer<QWidget> target(focusTarget());
    QMetaObject::invokeMethod(
        this,
        [target] {
          if (target) target->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
  }

  void finish(bool hasValue, const QVariant &value) {
    if (done) return;
    done = true;
    if (outcome) emit outcome->finished(hasValue, value);
    hide();
    if (previousFocus) previousFocus->setFocus(Qt::OtherFocusReason);
    deleteLater();
  }

  QWidget *window;
  DialogCard *card;
  QPointer<DialogOutcome> outcome;
  QPointer<QWidget> previousFocus;
  QMetaObject::Connection focusWatch;
  bool done = false;
  bool pressedOutside = false;
};

}  // namespace

DialogCard::DialogCard(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("dialogCard"));
  setAttribute(Qt::WA_StyledBackground, true);
  setAttribute(Qt::WA_NoMousePropagation);
  setStyleSheet(QStringLiteral("#dialogCard { background: white; border-radius: %1px; }").arg(kCardRadius));
  // The narrowest a material dialog gets.
  setMinimumWidth(280);
}

void DialogCard::setContent(QWidget *dialog) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dialog);
}

QCoro::Task<std::optional<QVariant>> showModal(QWidget *context, DialogCard *card) {
  QWidget *window = context ? context->window() : nullptr;
  if (!window) {
    delete card;
    co_return std::nullopt;
  }
  auto outcome = std::make_unique<DialogOutcome>();
  auto *barrier = new DialogBarrier(window, card, outcome.get());
  barrier->open();
  const auto [hasValue, value] = co_await qCoro(outcome.get(), &DialogOutcome::finished);
  if (!hasValue) co_return std::nullopt;
  co_return value;
}

#include "dialogBarrier.moc"
