// The record modification page: writes one raw record, typed as two texts, to a chosen device port.
#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QWidget>

class BaseFrame;
class DropdownItem;
class QLineEdit;
class QPushButton;
class TN;

struct PointerEditState {
  QStringList allPorts;
  // The listed ports whose USB manufacturer text names "Arduino", in list order.
  QStringList devicePorts;
  QString chosenPort;
  QString recordA;
  QString recordB;
  QString message;
};

class PointerEdit : public QWidget {
  Q_OBJECT
 public:
  // Lists the ports once; a device connected later shows up when the page is opened again.
  explicit PointerEdit(QWidget *parent = nullptr);

  const PointerEditState &state() const { return pageState; }

  // The port drop-down's callback.
  void changeAddress(const QString &name, const QString &chosen);
  // The Modify button: record A, record B and ";" to the chosen port, then "complete;".
  QCoro::Task<void> flashEEPROM();
  void textUpdate(const QString &message, int seconds);
  void redraw();

 private:
  void initState();

  PointerEditState pageState;

  BaseFrame *frame;
  TN *warning;
  TN *channelLabel;
  DropdownItem *portDropdown;
  TN *dataHeading;
  TN *recordALabel;
  TN *recordBLabel;
  QLineEdit *recordAField;
  QLineEdit *recordBField;
  TN *statusLine;
  QPushButton *modifyButton;
};
