// The device card of the main screen: identifies its device and opens its settings screen.
#pragma once

#include "app/identification.h"

#include <QFrame>
#include <functional>

class QLabel;
class QPushButton;
class TN;

class DeviceCheck : public QFrame {
  Q_OBJECT
 public:
  using LoadingCallback = std::function<void(bool)>;

  // Starts the identification exchange at once (not awaited).
  DeviceCheck(const QString &portName, SerialPortPtr port, LoadingCallback changeLoading, QWidget *parent = nullptr);

  const DeviceCheckState &state() const { return cardState; }
  QString portName() const { return port; }
  // True once the identification exchange has ended (successfully or not).
  bool identified() const { return done; }

  void redraw();

 signals:
  void identificationEnded();

 protected:
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  QCoro::Task<void> identify();
  void onTap();
  void manualAccess();
  void openFirmwareUpdate();

  QString port;
  SerialPortPtr serialPort;
  LoadingCallback changeLoading;
  DeviceCheckState cardState;
  bool done = false;

  QLabel *picture;
  TN *modelLine;
  TN *latestFirmware;
  TN *errorLine;
  TN *portLine;
  QPushButton *manualButton;
  QWidget *firmwareButtonBox;
  QPushButton *firmwareButton;
};
