// A key's button on a settings screen.
#include "device/keyButton.h"

#include "input/keyButtons.h"

#include "common/widgets/boxes.h"

#include <QPushButton>
#include <QVBoxLayout>

KeyButton::KeyButton(const QString &keyName, QRgb background, int width, int height, QWidget *parent)
    : QWidget(parent), name(keyName) {
  setObjectName(QStringLiteral("key-") + keyName);
  ButtonLook look;
  look.background = background;
  look.textSize = 12;
  look.weight = 500;
  look.padding = QMargins(10, 5, 5, 5);
  look.alignLeft = true;
  pushButton = raisedButton(QString(), look);
  pushButton->setObjectName(QStringLiteral("keyButton"));
  pushButton->setFixedSize(width, height);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->setSpacing(0);
  layout->addWidget(pushButton);
  setFixedSize(width + 6, height + 6);
}

void KeyButton::setCaption(const QString &caption) {
  if (shown == caption) return;
  shown = caption;
  // A key such as azerty's "&" would otherwise be taken for a shortcut mark and vanish.
  pushButton->setText(literalCaption(caption));
}

QString KeyButton::caption() const {
  return shown;
}
