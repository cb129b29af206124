// Reading and recombining selection texts.
#include "input/selectionText.h"

const QStringList &combinationKeyLabels() {
  static const QStringList labels{QStringLiteral("L-Shift"),   QStringLiteral("L-Ctrl"),   QStringLiteral("L-Alt"),
                                  QStringLiteral("L-Command"), QStringLiteral("R-Shift"),  QStringLiteral("R-Ctrl"),
                                  QStringLiteral("R-Alt"),     QStringLiteral("R-Command")};
  return labels;
}

QString selectionFromDisplayText(const QString &keyDisplayText) {
  static const QString separator = QStringLiteral(" : ");
  const qsizetype at = keyDisplayText.indexOf(separator);
  if (at < 0) return {};
  // The content may hold " : " itself, so only the first one splits.
  return keyDisplayText.mid(at + separator.size());
}

std::optional<QString> combinationKeyText(int slot, const QString &selected, const QString &modifier) {
  if (selected.isEmpty()) return std::nullopt;
  const qsizetype first = selected.indexOf(kKeySeparator);
  const qsizetype last = selected.lastIndexOf(kKeySeparator);
  const qsizetype separators = selected.count(kKeySeparator);
  const QString afterFirst = selected.mid(first + kKeySeparator.size());

  if (separators == 0) {
    // A bare key takes a first modifier; a second one needs a first one to stand before.
    return slot == 0 ? modifier + kKeySeparator + selected : selected;
  }
  // No selection starts with a separator; such a text is left as it is.
  if (first == 0) return selected;

  if (slot == 0) {
    if (separators == 1) return modifier + kKeySeparator + afterFirst;
    return selected.left(first) + kKeySeparator + modifier + kKeySeparator + selected.mid(last + kKeySeparator.size());
  }
  if (separators == 1) return modifier + kKeySeparator + selected;
  return modifier + kKeySeparator + afterFirst;
}
