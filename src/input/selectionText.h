// The text a key selection hands back: reading it out of a key display text and putting
// combination keys in front of a key.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Joins a modifier to what follows it: "L-Ctrl + L-Shift + a".
inline const QString kKeySeparator = QStringLiteral(" + ");

// The eight combination keys, in the order their buttons stand in a panel.
const QStringList &combinationKeyLabels();

// The content of a key display text ("3 : L-Shift + a" gives "L-Shift + a"): everything after
// the first " : ". A text without the separator names no content and gives the empty text.
QString selectionFromDisplayText(const QString &keyDisplayText);

// The selection after pressing the combination key `modifier` of panel `slot` (0 puts the first
// modifier next to the key, 1 the second, outermost one) on the selection `selected`. No value
// when nothing is selected: a modifier alone is no selection.
std::optional<QString> combinationKeyText(int slot, const QString &selected, const QString &modifier);
