// The pardel settings screen and its key grid.
#include "device/pardelSetting.h"

#include <algorithm>

#include "device/keyButton.h"
#include "device/models/pardelModel.h"

namespace {

// Key colours: the numbered keys use indigo, P1 and the wheel keys purple, P2 blue grey, and P3 to
// Y light blue.
constexpr QRgb kIndigo = 0xFF3F51B5;
constexpr QRgb kPurple = 0xFF9C27B0;
constexpr QRgb kBlueGrey = 0xFF607D8B;
constexpr QRgb kLightBlue = 0xFF03A9F4;

// Sixteen numbered keys in four rows of four, then the button column, P1 over the jiggler panel and
// the wheel column. "Z1" and "Z2" have no button.
QWidget *keyGrid(HandSettingsScreen &screen, bool mirrored) {
  QList<QWidget *> rows;
  // The mirrored grid has taller numbered keys (40 against 35); every other key stays 35 high.
  const int height = mirrored ? 40 : 35;
  for (int r = 0; r < 4; ++r) {
    QList<QWidget *> keys;
    for (int i = 0; i < 4; ++i) {
      // Mirrored numbering runs each row backwards: row 0 reads 4, 3, 2, 1 instead of 1, 2, 3, 4,
      // and row 1 reads 8 to 5.
      const int number = mirrored ? 4 * r + 4 - i : 4 * r + 1 + i;
      keys.append(screen.key(QString::number(number), kIndigo, height));
    }
    rows.append(panels::widgetRow(keys, Qt::AlignVCenter));
  }

  // P2 heads the button column, above P3, A, B, X and Y.
  QList<QWidget *> buttons{screen.key(QStringLiteral("P2"), kBlueGrey, 35)};
  for (const char *name : {"P3", "A", "B", "X", "Y"})
    buttons.append(screen.key(QString::fromLatin1(name), kLightBlue, 35));
  QWidget *middle = panels::widgetColumn({screen.key(QStringLiteral("P1"), kPurple, 35), screen.modeJiggler()});
  QList<QWidget *> wheels;
  for (const char *name : {"Up1", "Down1", "Up2", "Down2", "Up3", "Down3"})
    wheels.append(screen.key(QString::fromLatin1(name), kPurple, 35));
  QList<QWidget *> groups{panels::widgetColumn(buttons), middle, panels::widgetColumn(wheels)};
  // Mirrored, the groups run wheels, then P1 with the jiggler, then buttons.
  if (mirrored) std::reverse(groups.begin(), groups.end());
  rows.append(panels::widgetRow(groups, Qt::AlignTop));
  return panels::widgetColumn(rows);
}

const HandScreen &pardelScreen() {
  // Built once, on the first call, and kept for the rest of the program; every view shares it.
  static const HandScreen screen{&pardelHand, 0xFFEFEBE9, &keyGrid};
  return screen;
}

}  // namespace

PardelView::PardelView(const QString &model, const QString &variant, const QString &port, QWidget *parent)
    : QWidget(parent), screen(this, pardelScreen(), variant, port) {
  Q_UNUSED(model);
  setObjectName(QStringLiteral("pardelView"));
}

void PardelView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // The base show event runs before the screen hears that it is shown.
  screen.shown();
}
