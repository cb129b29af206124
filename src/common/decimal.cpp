// Whole decimal numbers read from outside text.
#include "common/decimal.h"

std::optional<int> decimalNumber(QStringView text) {
  text = text.trimmed();
  QStringView digits = text;
  if (!digits.isEmpty() && (digits.front() == u'+' || digits.front() == u'-')) digits = digits.mid(1);
  if (digits.isEmpty()) return std::nullopt;
  // The accepted form is spelled out here instead of being left to the conversion's own rules.
  for (const QChar c : digits)
    if (c < u'0' || c > u'9') return std::nullopt;
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}
