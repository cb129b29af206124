// The devices' key codes and the labels that name them in each keyboard layout.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A code list and a label list are parallel: the label at position i names the code at
// position i. Every list is built on first use and never changes afterwards.

// orlen, kivra, fenmor, pardel and wexan: 187 codes, one label list per layout.
const QList<int> &arrayKeyCode();
const QStringList &arrayKeyQwerty();
const QStringList &arrayKeyQwertyJis();
const QStringList &arrayKeyAzerty();
const QStringList &arrayKeyQwertz();

// lumir's keyboard keys: 130 codes, one label list per layout.
const QList<int> &arrayKeyCodeExt();
const QStringList &arrayKeyQwertyExt();
const QStringList &arrayKeyQwertyJisExt();
const QStringList &arrayKeyAzertyExt();
const QStringList &arrayKeyQwertzExt();

// lumir's function keys: 123 codes from 256 to 510, one label list for every layout.
const QList<int> &arrayKeyFnCode();
const QStringList &arrayKeyFn();

// The code at the first position of the label; -1 when the label is absent (or lies beyond
// the end of the code list).
int codeForLabel(const QList<int> &codes, const QStringList &labels, const QString &label);
// The label at the first position of the code; no value when the code is absent (or lies
// beyond the end of the label list).
std::optional<QString> labelForCode(const QList<int> &codes, const QStringList &labels, int code);

// lumir matches codes against its keyboard keys followed by its function keys: a new list on
// every call, so the program-wide tables stay as they are.
QList<int> lumirKeyCodes();
// The given Ext label list followed by arrayKeyFn, as a new list.
QStringList lumirLabels(const QStringList &extLabels);
