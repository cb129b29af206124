// The wexan settings screen and its key grid.
#include "device/wexanSetting.h"

#include <algorithm>

#include "device/keyButton.h"
#include "device/models/wexanModel.h"

namespace {

// Key colours by group: indigo for the numbered keys, purple for the Up/Down/P2 column, blue-grey
// for P3, green for the button column.
constexpr QRgb kIndigo = 0xFF3F51B5;
constexpr QRgb kPurple = 0xFF9C27B0;
constexpr QRgb kBlueGrey = 0xFF607D8B;
constexpr QRgb kGreen = 0xFF4CAF50;

QWidget *keyColumn(HandSettingsScreen &screen, std::initializer_list<const char *> names, QRgb background) {
  QList<QWidget *> keys;
  // Keys are stacked top to bottom in the order the names are given.
  for (const char *name : names) keys.append(screen.key(QString::fromLatin1(name), background, 35));
  return panels::widgetColumn(keys);
}

// One row of the four numbered keys, then the wheel column, "P3", the jiggler panel and the button
// column. "V1" has no button.
QWidget *keyGrid(HandSettingsScreen &screen, bool mirrored) {
  QList<QWidget *> numbered;
  // Mirrored, the numbers run backwards: i = 0 gives "4" and i = 3 gives "1"; otherwise i = 0
  // gives "1". Mirrored keys also get 40 instead of 35.
  for (int i = 0; i < 4; ++i)
    numbered.append(screen.key(QString::number(mirrored ? 4 - i : 1 + i), kIndigo, mirrored ? 40 : 35));

  QList<QWidget *> items{keyColumn(screen, {"Up1", "Down1", "Up2", "Down2", "P2"}, kPurple),
                         screen.key(QStringLiteral("P3"), kBlueGrey, 35), screen.modeJiggler(),
                         keyColumn(screen, {"P1", "A", "B", "X", "Y"}, kGreen)};
  // Mirrored, the row reads button column, jiggler, P3, then the wheel column.
  if (mirrored) std::reverse(items.begin(), items.end());
  // The numbered row sits centred vertically above the row of columns, which are aligned at the
  // top.
  return panels::widgetColumn({panels::widgetRow(numbered, Qt::AlignVCenter), panels::widgetRow(items, Qt::AlignTop)});
}

const HandScreen &wexanScreen() {
  // Built once on the first call; the returned reference stays valid for the rest of the program.
  static const HandScreen screen{&wexanHand, 0xFFE6DEDA, &keyGrid};
  return screen;
}

}  // namespace

WexanView::WexanView(const QString &model, const QString &variant, const QString &port, QWidget *parent)
    : QWidget(parent), screen(this, wexanScreen(), variant, port) {
  // The model name goes unused; what the screen shows comes from wexanScreen().
  Q_UNUSED(model);
  setObjectName(QStringLiteral("wexanView"));
}

void WexanView::showEvent(QShowEvent *event) {
  // The base handler runs first, then the shared parts put up the overlay if the screen is still
  // loading.
  QWidget::showEvent(event);
  screen.shown();
}
