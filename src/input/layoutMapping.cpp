// Mapping a key's "qwerty" label to the label of the user's layout, through the label lists.
#include "input/layoutMapping.h"

#include <QStringList>
#include <optional>

#include "common/tables/keyCodes.h"

namespace {

std::optional<int> parameter(const ParamTable &params, const QString &name) {
  if (!params.contains(name)) return std::nullopt;
  return params.value(name);
}

// The shown label before the two corrections of Japanese-only keys.
QString mappedLabel(const QString &label, std::optional<int> layout, std::optional<int> family) {
  QStringList reference;
  QStringList target;
  if (family == 0) {
    reference = arrayKeyQwerty();
    if (layout == 1) target = arrayKeyQwertyJis();
    if (layout == 2) target = arrayKeyAzerty();
    if (layout == 3) target = arrayKeyQwertz();
  } else if (family == 1) {
    reference = lumirLabels(arrayKeyQwertyExt());
    if (layout == 1) target = lumirLabels(arrayKeyQwertyJisExt());
    if (layout == 2) target = lumirLabels(arrayKeyAzertyExt());
    if (layout == 3) target = lumirLabels(arrayKeyQwertzExt());
  } else {
    return {};
  }
  const qsizetype at = reference.indexOf(label);
  // A key the lists do not know is the same in every layout.
  if (at < 0) return label;
  if (layout == 0) return label;
  if (layout == 1 || layout == 2 || layout == 3) return target.value(at);
  return {};
}

}  // namespace

QString keyboardTransfer(const QString &label, const ParamTable &params) {
  const std::optional<int> layout = parameter(params, QStringLiteral("keyboard"));
  const std::optional<int> family = parameter(params, QStringLiteral("keyboardLength"));
  QString shown = mappedLabel(label, layout, family);
  // The half/full-width key exists on Japanese keyboards only; the lists leave it unnamed elsewhere.
  if (label == QStringLiteral("半全") && layout != 1) shown.clear();
  // Japanese keyboards have their own "_" key, and the "qwerty" one stands for it.
  if (label == QStringLiteral("_") && layout == 1) shown = label;
  return shown;
}

bool isJisLayout(const ParamTable &params) {
  return params.contains(QStringLiteral("keyboard")) && params.value(QStringLiteral("keyboard")) == 1;
}
