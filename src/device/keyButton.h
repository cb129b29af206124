// A key's button on a settings screen: the key's display text on a coloured raised button.
#pragma once

#include <QRgb>
#include <QWidget>

class QPushButton;

// The button in a box of the given size with a margin of 3 on every side. The box is named
// "key-" followed by the key name.
class KeyButton : public QWidget {
  Q_OBJECT
 public:
  KeyButton(const QString &keyName, QRgb background, int width, int height, QWidget *parent = nullptr);

  QString keyName() const { return name; }
  QPushButton *button() const { return pushButton; }
  // The screen's redraw: the key's entry in the key table.
  void setCaption(const QString &caption);
  QString caption() const;

 private:
  QString name;
  QString shown;
  QPushButton *pushButton;
};
