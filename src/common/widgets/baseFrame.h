// The frame of every full page: a title bar, below it the body scrollable both ways with scroll
// bars always shown, and an optional floating button.
#pragma once

#include <QWidget>

class QLabel;
class QScrollArea;
class QToolButton;

class BaseFrame : public QWidget {
  Q_OBJECT
 public:
  BaseFrame(QWidget *body, const QString &title, QWidget *floatingButton = nullptr, QWidget *parent = nullptr);

  void setTitle(const QString &title);
  QString title() const;
  // The area below the title bar that the body scrolls in; the loading overlay covers it.
  QWidget *bodyArea() const;
  QWidget *body() const { return bodyWidget; }
  // The floating button's place: the bottom right of the body area.
  QWidget *floatingButton() const { return floating; }

 protected:
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  void placeFloatingButton();
  void updateBackControl();

  QWidget *bodyWidget;
  QWidget *floating;
  QLabel *titleLabel;
  QToolButton *backButton;
  QScrollArea *scroll;
};
