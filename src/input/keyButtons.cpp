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

}  // namespace

QString literalCaption(const QString &text) {
  QString caption = text;
  // A copy is needed because text is const and replace works in place. For example, "Num Pad,
  // Mouse & Functions" becomes "Num Pad, Mouse && Functions".
  return caption.replace(u'&', QStringLiteral("&&"));
}

QPushButton *addKeyFace(QWidget *key, const QString &caption, QRgb colour, QSize size) {
  QPushButton *face =
      raisedButton(literalCaption(caption), ButtonLook{colour, 0xFFFFFFFF, 14, 500, QMargins(3, 3, 3, 3), 5});
  face->setObjectName(QStringLiteral("keyFace"));
  face->setFixedSize(size);
  // The layout is installed on the key widget itself. The face then sits 3 px from the key's left
  // edge and 3 px from its bottom edge, leaving room around the raised button.
  auto *layout = new QVBoxLayout(key);
  layout->setContentsMargins(3, 0, 0, 3);
  layout->setSpacing(0);
  layout->addWidget(face);
  // The key is 3 px larger than the face in each direction to hold those margins. For example, an
  // 80×30 face gives an 83×33 key.
  key->setFixedSize(size + QSize(3, 3));
  return face;
}

KB::KB(const QString &label, QRgb colour, qreal width, qreal height, SelectionCallback onSelect,
       const ParamTable &params, QWidget *parent)
    : QWidget(parent), writtenLabel(label), shown(keyboardTransfer(label, params)) {
  setObjectName(QStringLiteral("key-") + label);
  // A label the layout cannot show leaves the key with zero size, no face and no click handler, so
  // onSelect can never fire for it.
  if (shown.isEmpty()) {
    setFixedSize(0, 0);
    return;
  }
  QPushButton *face = addKeyFace(this, shown, colour, QSize(qRound(width), qRound(height)));
  // A key replaces the whole selection, so modifiers are chosen after the key.
  connect(face, &QPushButton::clicked, this, [this, onSelect] {
    if (onSelect) onSelect(shown);
  });
}

KBC::KBC(int slot, const QString &label, std::function<void(int, const QString &)> onPress, QWidget *parent)
    : QWidget(parent), panelSlot(slot), modifier(label) {
  // The name numbers slots from 1, so slot 0 gives "combi1-" followed by the label. This matches
  // the panel names built in combinationPanel.
  setObjectName(QStringLiteral("combi%1-%2").arg(slot + 1).arg(label));
  QPushButton *face = addKeyFace(this, label, kCombinationGrey, QSize(95, 30));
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
  // One button is created per label, in the order combinationKeyLabels returns them. The stretch
  // after them packs the buttons to the left.
  for (const QString &label : combinationKeyLabels()) row->addWidget(new KBC(slot, label, onPress));
  row->addStretch(1);
  column->addLayout(row);
  return panel;
}

void retranslateCombinationPanels(QWidget *picker) {
  // Only slots 0 and 1 are visited. Panels and captions are found through the object names set in
  // combinationPanel, so renaming either one silently stops the caption from being retranslated. A
  // missing panel or caption is simply skipped.
  for (int slot = 0; slot < 2; ++slot) {
    if (auto *panel = picker->findChild<QWidget *>(QStringLiteral("combinationPanel%1").arg(slot + 1)))
      if (auto *caption = panel->findChild<TN *>(QStringLiteral("combinationCaption")))
        caption->setText(qtTrId("input.combiKey") + QStringLiteral(" %1").arg(slot + 1));
  }
}

void pressCombination(QString (&lastPress)[2], int slot, const QString &selected, const QString &label,
                      const SelectionCallback &onSelect) {
  // The press is recorded even when combinationKeyText gives no value. slot indexes a two-element
  // array without a check, so it must be 0 or 1.
  lastPress[slot] = label;
  const std::optional<QString> text = combinationKeyText(slot, selected, label);
  if (text && onSelect) onSelect(*text);
}
