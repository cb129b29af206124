// The confirmation dialog and the one-line text dialog, and the awaitable calls that show them.
#pragma once

#include <QString>
#include <QWidget>

#include "common/widgets/dialogBarrier.h"

class QLineEdit;

// A message with OK (answers true) and Cancel (answers false). Builds itself onto the card.
class GeneralDialog : public QWidget {
  Q_OBJECT
 public:
  GeneralDialog(const QString &message, DialogCard *card);
};

// A title over a one-line field holding the initial text, with OK or Enter (answers the field's text)
// and Cancel (answers the empty text). The whole text is selected whenever the field takes the focus.
// Builds itself onto the card.
class TextEditingDialog : public QWidget {
  Q_OBJECT
 public:
  TextEditingDialog(const QString &initialText, const QString &title, DialogCard *card);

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
