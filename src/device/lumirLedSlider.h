// One LED colour component's slider on the lumir screen: 0 to 127 in 128 steps, drawn in its colour,
// reporting every step while dragged and the value once more when released.
#pragma once

#include <QSlider>
#include <functional>

class LedSlider : public QSlider {
  Q_OBJECT
 public:
  // moved gets every new position while the pointer holds the slider; released gets the position
  // the pointer lets go at (a single tap counts as a release too).
  // The values are those of the steps (63.5 at the middle one); the owner rounds them.
  LedSlider(QRgb colour, std::function<void(double)> moved, std::function<void(double)> released,
            QWidget *parent = nullptr);

  // The owner's redraw: the step nearest to a component value. A value that rounds to the one
  // shown leaves the slider where the pointer put it.
  void showComponent(int component);
  double component() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;

 private:
  int valueAt(qreal x) const;
  qreal trackWidth() const;
  void follow(qreal x);

  QRgb activeColour;
  std::function<void(double)> moved;
  std::function<void(double)> released;
};
