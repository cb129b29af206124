// The confirmation dialog and the one-line text dialog, and the awaitable calls that show them.
#pragma once

#include <QString>

#include "common/widgets/dialogBarrier.h"

class QLineEdit;

// A message with OK (answers true) and Cancel (answers false).
class GeneralDialog : public DialogCard {
  Q_OBJECT
 public:
  explicit GeneralDialog(const QString &message, QWidget *parent = nullptr);
};

// A title over a one-line field holding the initial text, with OK or Enter (answers the field's text)
// and Cancel (answers the empty text). The whole text is selected whenever the field takes the focus.
class TextEditingDialog : public DialogCard {
  Q_OBJECT
 public:
  TextEditingDialog(const QString &initialText, const QString &title, QWidget *parent = nullptr);
  QWidget *initialFocus() const override;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QLineEdit *field;
};

class DialogUtilsGeneral {
 public:
  // true for OK, false for Cancel, no value when dismissed.
  static QCoro::Task<std::optional<bool>> showEditingDialog(QWidget *context, QString message);
};

class DialogUtils {
 public:
  // The field's text for OK or Enter, the empty text for Cancel, no value when dismissed.
  static QCoro::Task<std::optional<QString>> showEditingDialog(QWidget *context, QString title, QString initialText);
};
