// A picture from the program's assets scaled to cover a box of fixed size.
#pragma once

#include <QPixmap>
#include <QWidget>

// What does not fit the box is cut at the edges, centred. A picture that cannot be loaded leaves the
// box empty.
class CoverPicture : public QWidget {
 public:
  CoverPicture(const QString &path, QSize size, QWidget *parent = nullptr);

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QPixmap picture;
};
