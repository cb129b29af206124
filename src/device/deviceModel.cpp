// Record and command helpers shared by the models' descriptions.
#include "device/deviceModel.h"

#include "common/decimal.h"
#include "common/tables/keyCodes.h"

namespace {

// True only for text that is non-empty and made of the ASCII digits 0 to 9, so an empty address is
// never taken for a record.
bool allDigits(QStringView text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace

std::optional<ReplyRecord> readRecord(const QString &line, int width) {
  // The line needs at least one character after the address: with width 3, "123" is refused and
  // "1234" gives address 123 with the value read from "4".
  if (line.size() <= width) return std::nullopt;
  const QStringView address = QStringView(line).left(width);
  // The address is digits only: a sign or a blank there is no record.
  if (!allDigits(address)) return std::nullopt;
  // The value is everything after the address. If decimalNumber finds no number there, the whole
  // line is no record, even though its address was good.
  const std::optional<int> value = decimalNumber(QStringView(line).mid(width));
  if (!value) return std::nullopt;
  return ReplyRecord{address.toInt(), *value};
}

QString recordCommand(int address, int value, int width) {
  // Example: address 7, value 42, width 3 gives "00742;". The width is a minimum, so a longer
  // address is written whole.
  return QStringLiteral("%1%2;").arg(address, width, 10, QLatin1Char('0')).arg(value);
}

int channelBase(const ParamTable &params) {
  // Only a stored "channel" of exactly 1 gives 200; every other value gives 100.
  return params.value(QStringLiteral("channel")) == 1 ? 200 : 100;
}

QList<int> threeDigitKeyAddresses(int position, const ParamTable &params) {
  const int base = channelBase(params);
  // Example: channel 1, position 5 gives 205, 255 and 505 for the key, the first modifier and the
  // second modifier.
  return {base + position, base + position + 50, base + position + 300};
}

QList<int> fenmorKeyAddresses(int position, const ParamTable &params) {
  if (position < 41) return threeDigitKeyAddresses(position, params);
  // Example: position 42 on channel 0 gives first = 100 + 341 + 3 = 444, so its addresses are 444,
  // 445 and 446.
  const int first = channelBase(params) + 341 + 3 * (position - 41);
  return {first, first + 1, first + 2};
}

QList<int> lumirKeyAddresses(int position, const ParamTable &params) {
  // Example: channel 2, position 7 gives offset 207, so the addresses are 1207, 2207, 7207 and
  // then the flag at 6207.
  const int offset = 100 * params.value(QStringLiteral("channel")) + position;
  return {1000 + offset, 2000 + offset, 7000 + offset, 6000 + offset};
}

// The current list is not used. A keyboard value other than 0 to 3 gives no value.
std::optional<QStringList> threeDigitLabels(int keyboard, const QStringList &) {
  switch (keyboard) {
    case 0:
      return arrayKeyQwerty();
    case 1:
      return arrayKeyQwertyJis();
    case 2:
      return arrayKeyAzerty();
    case 3:
      return arrayKeyQwertz();
    default:
      return std::nullopt;
  }
}

QString mergeKeyDisplay(const QString &entry, const QString &keyName, const QString &label, int layer) {
  const QString separator = QStringLiteral(" : ");
  const qsizetype at = entry.indexOf(separator);
  // The previous content is whatever follows the first " : " in entry. An entry without the
  // separator, or one that starts with it, gives an empty previous.
  const QString previous = at > 0 ? entry.mid(at + separator.size()) : QString();
  QString content;
  if (layer == 0)
    content = label;
  else
    content = label.isEmpty() ? previous : label + QStringLiteral(" + ") + previous;
  return keyName + separator + content;
}

QString ReplyJoiner::take(const QString &chunk) {
  pending += chunk;
  // Example: pending "12\n34" returns "12\n" and keeps "34" for the next chunk. A chunk with no
  // line feed returns an empty string and keeps everything.
  const qsizetype lastFeed = pending.lastIndexOf(u'\n');
  if (lastFeed < 0) return QString();
  const QString lines = pending.left(lastFeed + 1);
  pending.remove(0, lastFeed + 1);
  return lines;
}

QString ReplyJoiner::rest() {
  QString left;
  // Swapping with an empty string leaves pending empty, so a second call returns nothing.
  left.swap(pending);
  return left;
}
