// Modal dialogs inside the window: a dimmed barrier over the whole window with a card centred on it,
// awaited by the caller instead of running a nested event loop.
#pragma once

#include <QCoroTask>
#include <QFrame>
#include <QPointer>
#include <QVariant>
#include <optional>

// The dialog's card: white, rounded, with a shadow, holding the dialog built into it. The dialog
// ends itself through answer.
class DialogCard final : public QFrame {
  Q_OBJECT
 public:
  explicit DialogCard(QWidget *parent = nullptr);
  // The widget that takes the keyboard when the dialog opens; none leaves it to the barrier.
  QWidget *initialFocus() const { return focusTarget; }
  void setInitialFocus(QWidget *widget) { focusTarget = widget; }
  // Puts the dialog, built for this card, on it.
  void setContent(QWidget *dialog);
  void answer(const QVariant &result) { emit answered(result); }

 signals:
  void answered(const QVariant &result);

 private:
  QPointer<QWidget> focusTarget;
};

// Shows the card over context's window and completes with the card's answer, or with no value when the
// user taps the barrier outside the card, presses Escape, or the window goes away. Takes the card.
QCoro::Task<std::optional<QVariant>> showModal(QWidget *context, DialogCard *card);
