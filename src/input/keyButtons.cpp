// The key pickers' buttons.
#include "input/keyButtons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/boxes.h"
#include "common/widgets/tn.h"
#include "input/layoutMapping.h"
#include "input/selectionText.h"

namespace {

constexpr QRgb kGrey54 = 0x8A000000;
constexpr QRgb kCombinationGrey = 0xFF9E9E9E;

QPushButton *keyFace(const QString &text, QRgb colour) {
  return raisedButton(literalCaption(text), ButtonLook{colour, 0xFFFFFFFF, 14, 500, QMargins(3, 3, 3, 3), 5});
}

}  // namespace

QString literalCaption(const QString &text) {
  QString caption = text;
  return caption.replace(u'&', QStringLiteral("&&"));
}

KB::KB(const QString &label, QRgb colour, qreal width, qreal height, SelectionCallback onSelect,
       const ParamTable &params, QWidget *parent)
    : QWidget(parent), writtenLabel(label), shown(keyboardTransfer(label, params)) {
  setObjectName(QStringLiteral("key-") + label);
  if (shown.isEmpty()) {
    setFixedSize(0, 0);
    return;
  }
  auto *face = keyFace(shown, colour);
  face->setObjectName(QStringLiteral("keyFace"));
  const QSize size(qRound(width), qRound(height));
  face->setFixedSize(size);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 0, 0, 3);
  layout->setSpacing(0);
  layout->addWidget(face);
  setFixedSize(size + QSize(3, 3));
  // A key replaces the whole selection, so modifiers are chosen after the key.
  connect(face, &QPushButton::clicked, this, [this, onSelect] {
    if (onSelect) onSelect(shown);
  });
}

KBC::KBC(int slot, const QString &label, std::function<void(int, const QString &)> onPress, QWidget *parent)
    : QWidget(parent), panelSlot(slot), modifier(label) {
  setObjectName(QStringLiteral("combi%1-%2").arg(slot + 1).arg(label));
  auto *face = keyFace(label, kCombinationGrey);
  face->setObjectName(QStringLiteral("keyFace"));
  face->setFixedSize(95, 30);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(3, 0, 0, 3);
  layout->setSpacing(0);
  layout->addWidget(face);
  setFixedSize(98, 33);
  connect(face, &QPushButton::clicked, this, [this, onPress] {
    if (onPress) onPress(panelSlot, modifier);
  });
}

QWidget *combinationPanel(int slot, const std::function<void(int, const QString &)> &onPress) {
  auto *panel = new QWidget;
  panel->setObjectName(QStringLiteral("combinationPanel%1").arg(slot + 1));
  auto *column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto *caption = new TN(qtTrId("input.combiKey") + QStringLiteral(" %1").arg(slot + 1), 14, 500, kGrey54);
  caption->setObjectName(QStringLiteral("combinationCaption"));
  column->addWidget(caption, 0, Qt::AlignLeft);
  auto *row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (const QString &label : combinationKeyLabels()) row->addWidget(new KBC(slot, label, onPress));
  row->addStretch(1);
  column->addLayout(row);
  return panel;
}
