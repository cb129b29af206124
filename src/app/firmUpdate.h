// The firmware update screen: fetches the updater programs when they are missing, lists the
// model's firmware files and writes the chosen one into the device.
#pragma once

#include <QCoroTask>
#include <QStringList>
#include <QWidget>

class BaseFrame;
class OverlayLoading;
class QListWidget;
class QPushButton;
class TN;

struct FirmUpdateState {
  bool loading = false;
  // The updater programs are missing and being fetched.
  bool updaterDownloading = false;
  QStringList firmwareFiles;
  int selectedIndex = -1;
  QString statusMessage;
  QString bootPort;
  QString separator = QStringLiteral("/");
  QStringList updaterFiles;
  // Downloads of the updater since the page opened; bounded, as a broken archive would otherwise
  // be fetched again and again.
  int updaterAttempts = 0;
  // The updater could not be fetched: the page says so in place of the list, with only the Back
  // to Home button below.
  bool updaterFailed = false;
};

class FirmUpdate : public QWidget {
  Q_OBJECT
 public:
  // Starts the updater check and the file list (neither awaited).
  FirmUpdate(const QString &port, const QString &model, QWidget *parent = nullptr);

  const FirmUpdateState &state() const { return pageState; }

  void loadFiles();
  void updaterCheck();
  QCoro::Task<void> updaterDownload();
  // The write of the chosen file, started by the Update button. (It hides QWidget::update(), which
  // nothing calls on this page.)
  QCoro::Task<void> update();
  void textUpdate(const QString &message, int seconds);
  void redraw();

 private:
  void rowChosen(int row);

  QString portName;
  QString modelName;
  FirmUpdateState pageState;

  BaseFrame *frame;
  OverlayLoading *overlay;
  TN *downloadingText;
  TN *updaterError;
  QWidget *listColumn;
  TN *filesTitle;
  TN *instruction;
  QListWidget *fileList;
  TN *statusLine;
  QWidget *buttonRow;
  QPushButton *updateButton;
  QPushButton *backButton;
};
