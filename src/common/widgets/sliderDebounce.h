// A horizontal 0..100 slider in the material look that reports its value 200 ms after the last movement.
#pragma once

#include <QSlider>
#include <functional>

class SliderDebounce : public QSlider {
  Q_OBJECT
 public:
  // The position starts at value and is the slider's own afterwards.
  SliderDebounce(double value, std::function<void(double)> onChange, QWidget *parent = nullptr);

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
  qreal trackLeft() const;
  qreal trackWidth() const;

  std::function<void(double)> onChange;
};
