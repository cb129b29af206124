// The picker key with a fixed prefix.
#include "input/prefixKeyButton.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/boxes.h"

KBP::KBP(const QString &label, QRgb colour, qreal width, qreal height, SelectionCallback onSelect,
         const QString &prefix, QWidget *parent)
    : QWidget(parent), caption(label), keyPrefix(prefix) {
  setObjectName(QStringLiteral("key-") + prefix + label);
  auto *face = raisedButton(literalCaption(label), ButtonLook{colour, 0xFFFFFFFF, 14, 500, QMargins(3, 3, 3, 3), 5});
  face->setObjectName(QStringLiteral("keyFace"));
  const QSize size(qRound(width), qRound(height));
  face->setFixedSize(size);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 0, 0, 3);
  layout->setSpacing(0);
  layout->addWidget(face);
  setFixedSize(size + QSize(3, 3));
  connect(face, &QPushButton::clicked, this, [this, onSelect] {
    if (onSelect) onSelect(keyText());
  });
}
