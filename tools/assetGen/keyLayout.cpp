// Where each model's keys sit on the device. Colours are those of the key buttons on the settings
// screens, so the user can match a key on the picture with its button by colour as well as by name.
#include "keyLayout.h"

#include <QTransform>

#include "canvas.h"

namespace assetgen {
namespace {

const QColor kIndigo(0x3F, 0x51, 0xB5);
const QColor kSkyBlue(0x03, 0xA9, 0xF4);
const QColor kPurple(0x9C, 0x27, 0xB0);
const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kOrange(0xFF, 0x98, 0x00);
const QColor kBlueGrey(0x60, 0x7D, 0x8B);
const QColor kBrown(0x79, 0x55, 0x48);

// An inclusive range: numbers(1, 5) gives "1" to "5", and first > last gives an empty list.
QStringList numbers(int first, int last) {
  QStringList labels;
  for (int n = first; n <= last; ++n) labels << QString::number(n);
  return labels;
}

QList<KeyCap> centredRow(qreal centreX, qreal y, QSizeF keySize, qreal gap, const QStringList &labels,
                         const QColor &colour) {
  // The row's full width is n keys plus n - 1 gaps, and its start is half that left of centreX:
  // six 38-wide keys with gap 3 span 243, starting at 150 - 121.5 = 28.5.
  const qreal width = labels.size() * keySize.width() + (labels.size() - 1) * gap;
  return keyRow({centreX - width / 2, y}, keySize, gap, labels, colour);
}

// The names follow Stick's field order: forward, left, backward, right.
Stick directionStick(QPointF centre, qreal radius, const QColor &colour) {
  return {centre,
          radius,
          colour,
          QStringLiteral("Fwd"),
          QStringLiteral("Left"),
          QStringLiteral("Bwd"),
          QStringLiteral("Right")};
}

// Flips a rectangle across a picture `width` wide: its new left edge is width minus its old right
// edge, so with width 300, a rect at x 22, 30 wide, moves to x 248.
QRectF mirroredRect(const QRectF &rect, qreal width) {
  return {width - rect.right(), rect.top(), rect.width(), rect.height()};
}

}  // namespace

// Key i lies i × (key height + gap) below origin; an empty label list gives no keys.
QList<KeyCap> keyColumn(QPointF origin, QSizeF keySize, qreal gap, const QStringList &labels, const QColor &colour) {
  QList<KeyCap> keys;
  for (int i = 0; i < labels.size(); ++i)
    keys.append({QRectF(origin + QPointF(0, i * (keySize.height() + gap)), keySize), labels[i], colour});
  return keys;
}

QList<KeyCap> keyRow(QPointF origin, QSizeF keySize, qreal gap, const QStringList &labels, const QColor &colour) {
  QList<KeyCap> keys;
  for (int i = 0; i < labels.size(); ++i)
    keys.append({QRectF(origin + QPointF(i * (keySize.width() + gap), 0), keySize), labels[i], colour});
  return keys;
}

// Positions flip, but labels, engraving text and stick direction names are copied unchanged and
// drawn unflipped, so text still reads left to right.
DeviceLayout mirrored(const DeviceLayout &layout) {
  const qreal width = layout.size.width();
  DeviceLayout result = layout;
  // The matrix maps x to width - x and leaves y unchanged.
  result.body = QTransform(-1, 0, 0, 1, width, 0).map(layout.body);
  for (KeyCap &key : result.keys) key.rect = mirroredRect(key.rect, width);
  for (Stick &stick : result.sticks) stick.centre.setX(width - stick.centre.x());
  for (Engraving &engraving : result.engravings) engraving.rect = mirroredRect(engraving.rect, width);
  return result;
}

DeviceLayout orlenLayout() {
  // The fields are model, size, then an empty body, key list, stick list and engraving list, all
  // filled in below.
  DeviceLayout layout{QStringLiteral("qv-orlen"), {300, 200}, {}, {}, {}, {}};
  // A keypad with a palm rest reaching down to the thumb stick.
  QPainterPath body(QPointF(26, 10));
  body.lineTo(274, 10);
  body.arcTo(QRectF(258, 10, 32, 32), 90, -90);
  body.lineTo(290, 158);
  body.arcTo(QRectF(222, 124, 68, 68), 0, -90);
  body.lineTo(172, 192);
  body.arcTo(QRectF(138, 124, 68, 68), 270, -90);
  body.lineTo(138, 130);
  // This sweep is positive, unlike the other corners, so it bends the opposite way and rounds the
  // concave corner where the lobe meets the keypad.
  body.arcTo(QRectF(110, 116, 28, 28), 0, 90);  // the inner corner, rounded like a moulding
  body.lineTo(26, 116);
  body.arcTo(QRectF(10, 84, 32, 32), 270, -90);
  body.lineTo(10, 26);
  body.arcTo(QRectF(10, 10, 32, 32), 180, -90);
  body.closeSubpath();
  layout.body = body;
  // Three rows of five hold keys 1 to 15; rows are 28 apart (24 high plus a 4 gap), so row 2 holds
  // 11 to 15 at y 78.
  for (int row = 0; row < 3; ++row)
    layout.keys << keyRow({22, 22.0 + row * 28}, {30, 24}, 4, numbers(5 * row + 1, 5 * row + 5), kIndigo);
  layout.keys << keyColumn({204, 22}, {40, 24}, 4, {QStringLiteral("Up"), QStringLiteral("Down")}, kPurple);
  layout.keys << KeyCap{{158, 134, 42, 28}, QStringLiteral("P1"), kOrange};
  layout.sticks << directionStick({242, 148}, 34, kOrange);
  layout.engravings << Engraving{{198, 80, 84, 20}, QStringLiteral("QV-ORLEN")};
  return layout;
}

DeviceLayout kivraLayout() {
  DeviceLayout layout{QStringLiteral("qv-kivra"), {300, 240}, {}, {}, {}, {}};
  layout.body = roundedRect({10, 56, 280, 128}, 24);
  // Five 48-wide keys with 5 gaps span x 24 to 284, inside the body's 10 to 290.
  layout.keys << keyRow({24, 72}, {48, 48}, 5, numbers(1, 5), kIndigo);
  layout.engravings << Engraving{{10, 134, 280, 30}, QStringLiteral("QV-KIVRA")};
  return layout;
}

DeviceLayout fenmorLayout() {
  DeviceLayout layout{QStringLiteral("qv-fenmor"), {300, 240}, {}, {}, {}, {}};
  layout.body = roundedRect({8, 6, 284, 228}, 16);
  for (int row = 0; row < 4; ++row)
    layout.keys << keyRow({74, 14.0 + row * 20}, {28, 17}, 3, numbers(5 * row + 1, 5 * row + 5), kIndigo);
  const QSizeF side(52, 15);
  layout.keys << keyColumn({21, 100}, side, 3, {"P2", "A", "B", "X", "Y"}, kSkyBlue);
  layout.keys << KeyCap{{95, 100, 48, 14}, QStringLiteral("P1"), kOrange};
  layout.keys << KeyCap{{99, 117, 40, 13}, QStringLiteral("Fwd2"), kOrange};
  layout.sticks << directionStick({119, 163}, 28, kOrange);
  layout.keys << keyColumn({165, 100}, {50, 15}, 3, {"Up1", "Down1", "Up2", "Down2"}, kPurple);
  layout.engravings << Engraving{{163, 174, 54, 14}, QStringLiteral("QV-FENMOR")};
  layout.keys << keyColumn({223, 100}, side, 3, {"P3", "AA", "BB", "XX", "YY"}, kGreen);
  // Four 48-wide keys with 6 gaps are 210 wide, so the row starts at x 45, centred on 150.
  layout.keys << centredRow(150, 203, {48, 15}, 6, {"Z1", "Z2", "Z3", "Z4"}, kBlueGrey);
  return layout;
}

DeviceLayout pardelLayout() {
  DeviceLayout layout{QStringLiteral("qv-pardel"), {300, 280}, {}, {}, {}, {}};
  layout.body = roundedRect({8, 6, 284, 268}, 18);
  for (int row = 0; row < 4; ++row)
    layout.keys << keyRow({52, 16.0 + row * 28}, {46, 24}, 4, numbers(4 * row + 1, 4 * row + 4), kIndigo);
  const QSizeF side(60, 17);
  // P2 sits one pitch (17 plus 3) above the column that starts at 154, so it lines up with that
  // column.
  layout.keys << KeyCap{{QPointF(20, 134), side}, QStringLiteral("P2"), kBlueGrey};
  layout.keys << keyColumn({20, 154}, side, 3, {"P3", "A", "B", "X", "Y"}, kSkyBlue);
  layout.keys << KeyCap{{QPointF(120, 134), side}, QStringLiteral("P1"), kPurple};
  layout.engravings << Engraving{{100, 190, 100, 22}, QStringLiteral("QV-PARDEL")};
  layout.keys << keyColumn({220, 134}, side, 3, {"Up1", "Down1", "Up2", "Down2", "Up3", "Down3"}, kPurple);
  return layout;
}

DeviceLayout wexanLayout() {
  DeviceLayout layout{QStringLiteral("qv-wexan"), {300, 280}, {}, {}, {}, {}};
  layout.body = roundedRect({8, 6, 284, 268}, 18);
  // Four 56-wide keys with 6 gaps are 242 wide, so the row starts at x 29.
  layout.keys << centredRow(150, 20, {56, 46}, 6, numbers(1, 4), kIndigo);
  const QSizeF side(60, 30);
  layout.keys << keyColumn({18, 80}, side, 6, {"Up1", "Down1", "Up2", "Down2", "P2"}, kPurple);
  layout.keys << KeyCap{{90, 80, 56, 30}, QStringLiteral("P3"), kBlueGrey};
  layout.engravings << Engraving{{84, 196, 132, 26}, QStringLiteral("QV-WEXAN")};
  layout.keys << keyColumn({222, 80}, side, 6, {"P1", "A", "B", "X", "Y"}, kGreen);
  return layout;
}

DeviceLayout lumirLayout() {
  DeviceLayout layout{QStringLiteral("qv-lumir"), {300, 250}, {}, {}, {}, {}};
  layout.body = roundedRect({6, 6, 288, 238}, 16);
  const QSizeF numbered(38, 17);
  // Rows alternate six and five keys (1-6, 7-11, 12-16, 17-22); each is centred on 150, so a
  // five-key row starts at 49 against 28.5 for a six-key row, offsetting its keys by half a pitch.
  layout.keys << centredRow(150, 14, numbered, 3, numbers(1, 6), kIndigo);
  layout.keys << centredRow(150, 34, numbered, 3, numbers(7, 11), kIndigo);
  layout.keys << centredRow(150, 54, numbered, 3, numbers(12, 16), kIndigo);
  layout.keys << centredRow(150, 74, numbered, 3, numbers(17, 22), kIndigo);
  const QSizeF side(40, 14);
  layout.keys << keyColumn({25, 100}, side, 3, {"P2", "A", "B", "X", "Y"}, kSkyBlue);
  layout.keys << KeyCap{{84, 100, 40, 14}, QStringLiteral("P1"), kOrange};
  layout.keys << KeyCap{{88, 117, 32, 13}, QStringLiteral("Fwd2"), kOrange};
  layout.sticks << directionStick({104, 166}, 27, kOrange);
  layout.keys << keyColumn({143, 100}, side, 3, {"Up1", "Down1", "Up2", "Down2", "Up3", "Down3"}, kPurple);
  layout.keys << keyColumn({189, 100}, side, 3, {"P3", "AA", "BB", "XX", "YY"}, kGreen);
  layout.keys << keyColumn({235, 100}, side, 3, {"Z1", "Z2", "Z3", "Z4"}, kBrown);
  layout.engravings << Engraving{{231, 172, 48, 14}, QStringLiteral("QV-LUMIR")};
  layout.keys << centredRow(150, 208, {44, 15}, 6, {"Y1", "Y2", "Y3", "Y4"}, kBlueGrey);
  return layout;
}

}  // namespace assetgen
