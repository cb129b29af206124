// The key selection page: what one device key or macro step is to send, chosen on one of four
// pickers, handed back to the page that opened it.
#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "common/tables/orderedMap.h"

class BaseFrame;
class QPushButton;
class QVBoxLayout;
class TN;

struct KeySelectionState {
  QString selectedText;
  // The captions of the picker tabs, in tab order, in the language of the moment the page opened.
  QStringList tabCaptions;
  int currentTab = 0;
};

class KeySelection : public QWidget {
  Q_OBJECT
 public:
  // mode 0 (a device key) lets modifiers go with the key; mode 1 (a macro step) single keys only.
  // The parameter table is only read, and must outlive the page (the program's tables do).
  KeySelection(const QString &keyDisplayText, const QStringList &labels, const ParamTable &params, const QString &model,
               int mode, QWidget *parent = nullptr);

  const KeySelectionState &state() const { return pageState; }
  QString model() const { return modelName; }
  int mode() const { return selectionMode; }

  // Every picker selects through this: the whole new selection, modifiers included.
  void setKey(const QString &text);
  // Shows the picker whose tab has this caption.
  void chooseTab(const QString &caption);
  void redraw();

 private:
  QWidget *buildPicker(int tab);
  void finish(bool withResult);

  QString keyDisplayText;
  // The opener's label list; the keyboard picker names its keys from the layout tables instead.
  QStringList labels;
  const ParamTable &params;
  QString modelName;
  int selectionMode;
  KeySelectionState pageState;

  BaseFrame *frame;
  TN *prompt;
  TN *selected;
  QPushButton *clearButton;
  QPushButton *cancelButton;
  TN *source;
  QVBoxLayout *pickerArea;
  QPointer<QWidget> picker;
  int pickerTab = -1;
};

// Pushes a key selection page above the page holding `from` and waits for it to close: the
// chosen text for OK (the empty text after Clear), no value for Cancel, the back control, or
// when `from` is on no page stack.
QCoro::Task<std::optional<QString>> openKeySelection(QWidget *from, QString keyDisplayText, QStringList labels,
                                                     const ParamTable &params, QString model, int mode);
