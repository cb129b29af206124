// Layout helpers for the pages: fixed-size boxes with margins, and the raised buttons of every page.
#pragma once

#include <QIcon>
#include <QMargins>
#include <QPushButton>
#include <QRgb>
#include <QSize>

// A box of the given size around the child, with the margin outside it (the box's whole footprint
// is size plus margin). A dimension of -1 is left to the child.
QWidget *boxed(QWidget *child, QSize size, QMargins margin = {});
// Only a margin around the child.
QWidget *padded(QWidget *child, QMargins margin);

struct ButtonLook {
  QRgb background = 0xFF2196F3;
  QRgb foreground = 0xFFFFFFFF;
  qreal textSize = 14;
  int weight = 500;
  QMargins padding{10, 5, 5, 5};
  int radius = 5;
  bool alignLeft = false;
  // The label in the toolkit's plain text instead of the program's text element.
  bool plainText = false;
};

// A raised button with a label (and an optional icon before it) in the given look.
QPushButton *raisedButton(const QString &text, const ButtonLook &look, const QIcon &icon = {}, int iconSize = 0);

// A picture under asset/ by its path ("asset/img/no_image.png"), from the program's resources.
QPixmap assetPixmap(const QString &path);
QIcon assetIcon(const QString &path);
