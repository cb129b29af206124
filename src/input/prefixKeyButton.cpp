// The picker key with a fixed prefix.
#include "input/prefixKeyButton.h"

#include <QPushButton>

KBP::KBP(const QString &label, QRgb colour, qreal width, qreal height, SelectionCallback onSelect,
         const QString &prefix, QWidget *parent)
    : QWidget(parent), caption(label), keyPrefix(prefix) {
  // The object name joins prefix and caption, e.g. "key-NumLock" for prefix "Num" and caption
  // "Lock".
  setObjectName(QStringLiteral("key-") + prefix + label);
  QPushButton *face = addKeyFace(this, label, colour, QSize(qRound(width), qRound(height)));
  // A null callback leaves the face inert; a press hands over prefix plus caption, not the caption
  // alone.
  connect(face, &QPushButton::clicked, this, [this, onSelect] {
    if (onSelect) onSelect(keyText());
  });
}
