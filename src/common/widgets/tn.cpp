// The program's text element.
#include "common/widgets/tn.h"

#include <QLocale>

QFont tnFont(qreal size, int weight) {
  QFont font;
  // fontconfig knows no "NotoSansJP": a bare family name would quietly become DejaVu Sans, so the
  // installed CJK face is named as the fallback.
  font.setFamilies({QStringLiteral("NotoSansJP"), QStringLiteral("Noto Sans CJK JP")});
  font.setPixelSize(qMax(1, qRound(size)));
  font.setWeight(static_cast<QFont::Weight>(qBound(1, weight, 1000)));
  return font;
}

QString cssColor(QRgb argb) {
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(qRed(argb)).arg(qGreen(argb)).arg(qBlue(argb)).arg(qAlpha(argb));
}

TN::TN(const QString &text, qreal size, int weight, QRgb argb, QWidget *parent) : QLabel(parent) {
  // Texts are shown as they stand, "\n" included; nothing in them is markup.
  setTextFormat(Qt::PlainText);
  // Japanese glyph forms for the shared Han characters, in English as well.
  setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
  setStyle(size, weight, argb);
  setText(text);
}

void TN::setStyle(qreal size, int weight, QRgb color) {
  textColor = color;
  setFont(tnFont(size, weight));
  // The label's own sheet, so a page's sheet cannot recolour it.
  setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cssColor(color)));
}
