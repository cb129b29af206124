// Modal dialogs inside the window: a dimmed barrier over the whole window with a card centred on it,
// awaited by the caller instead of running a nested event loop.
#pragma once

#include <QCoroTask>
#include <QFrame>
#include <QVariant>
#include <optional>

// The dialog's card: white, rounded, with a shadow. A card ends its dialog by emitting answered.
class DialogCard : public QFrame {
  Q_OBJECT
 public:
  explicit DialogCard(QWidget *parent = nullptr);
  // The widget that takes the keyboard when the dialog opens; nullptr leaves it to the barrier.
  virtual QWidget *initialFocus() const { return nullptr; }

 signals:
  void answered(const QVariant &result);
};

// Shows the card over context's window and completes with the card's answer, or with no value when the
// user taps the barrier outside the card, presses Escape, or the window goes away. Takes the card.
QCoro::Task<std::optional<QVariant>> showModal(QWidget *context, DialogCard *card);
