// The program's text element: a label in the Japanese Noto Sans face with a size, weight and colour.
#pragma once

#include <QFont>
#include <QLabel>
#include <QRgb>

// The font every text of the program uses: Noto Sans CJK JP at a pixel size and numeric weight (400..700).
QFont tnFont(qreal size, int weight);
// A colour with its opacity, as a style sheet writes it.
QString cssColor(QRgb argb);

class TN : public QLabel {
  Q_OBJECT
 public:
  TN(const QString &text, qreal size, int weight, QRgb argb, QWidget *parent = nullptr);

  void setStyle(qreal size, int weight, QRgb argb);
  QRgb color() const { return textColor; }

 private:
  QRgb textColor = 0;
};
