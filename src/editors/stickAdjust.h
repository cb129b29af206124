// The stick adjustment page of orlen, fenmor and lumir: neutral point, forward angle, device defaults.
#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "common/tables/orderedMap.h"

class BaseFrame;
class OverlayLoading;
class QPushButton;
class TN;

struct StickAdjustState {
  bool loading = false;
  QString statusMessage;
};

class StickAdjust : public QWidget {
  Q_OBJECT
 public:
  // params is the model's program-wide parameter table; the page reads "hole" from it and writes nothing.
  StickAdjust(const QString &port, const QString &model, ParamTable &params, QWidget *parent = nullptr);

  const StickAdjustState &state() const { return pageState; }

  // The three operations behind the page's buttons. A run goes on with the device when the page is
  // closed meanwhile; it then shows nothing.
  QCoro::Task<void> defaultSet();
  QCoro::Task<void> neutralAdjust();
  QCoro::Task<void> angleAdjust();
  // Shows the message; 5 s later the line is emptied.
  void textUpdate(const QString &message);
  void redraw();

 private:
  void setLoading(bool on);
  // The end of a neutral or angle run: overlay off and the message, when the page is still there.
  static void endRun(const QPointer<StickAdjust> &page, const char *message);

  QString portName;
  QString modelName;
  ParamTable &params;
  StickAdjustState pageState;

  BaseFrame *frame;
  OverlayLoading *overlay;
  TN *neutralHeading;
  TN *neutralText;
  TN *angleHeading;
  TN *angleText;
  TN *statusLine;
  QPushButton *calibrationButton;
  QPushButton *setAngleButton;
  QPushButton *setDefaultButton;
  QPushButton *backButton;
};
