// The main screen: device cards for the connected devices, the program version notice, the
// language choice and the maker's links.
#pragma once

#include <QCoroTask>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QWidget>

class BaseFrame;
class DeviceCheck;
class DropdownItem;
class OverlayLoading;
class QPushButton;
class QVBoxLayout;
class TN;

struct ExampleAppState {
  bool loading = false;
  int programVersion = 7;
  QStringList portNames;
  int languageIndex = 0;
  int latestProgramVersion = 1;
  bool newVersion = false;
  bool deviceFound = false;
};

// The maker's logo; the tenth and every later tap opens the record modification page.
class QvLogo : public QLabel {
  Q_OBJECT
 public:
  explicit QvLogo(QWidget *parent = nullptr);

 protected:
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  int tapCounter = 0;
};

class ExampleApp : public QWidget {
  Q_OBJECT
 public:
  // Starts the port scan, the language check and the version check.
  explicit ExampleApp(QWidget *parent = nullptr);

  const ExampleAppState &state() const { return appState; }
  QList<DeviceCheck *> cards() const;

  void initPorts();
  QCoro::Task<void> langCheck();
  QCoro::Task<void> verCheck();
  void changeLoading(bool loading);
  void changeLanguage(const QString &name, const QString &chosen);
  QCoro::Task<void> refresh();
  void redraw();

 private:
  QWidget *buildLeftPanel();
  QWidget *tBtn(const char *labelKey, const QString &fixedLabel, const QString &icon, const QString &address);
  void rebuildCards();

  ExampleAppState appState;
  // Bumped by every scan: the cards belong to one scan and are made anew for the next.
  int scanGeneration = 0;
  int cardsGeneration = -1;

  BaseFrame *frame;
  OverlayLoading *overlay;
  TN *settingTool;
  TN *latestVersion;
  TN *noDevice;
  QWidget *noDeviceBox;
  DropdownItem *language;
  QWidget *deviceList;
  QVBoxLayout *deviceListLayout;
  QList<QPair<QPushButton *, const char *>> linkButtons;
};
