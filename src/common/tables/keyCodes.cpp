// The devices' key codes and the labels that name them in each keyboard layout.
#include "common/tables/keyCodes.h"

#include <initializer_list>
#include <utility>

namespace {

// Two parallel lists: codes[i] pairs with labels[i]. Every layout list and every Ext list relies
// on these positions, so appending anywhere but the end shifts all later rows.
struct KeyRows {
  QList<int> codes;
  QStringList labels;

  // Codes and labels paired one by one.
  void rows(std::initializer_list<int> newCodes, const QStringList &newLabels) {
    // Checked only in debug builds. In a release build, a mismatch leaves the two lists out of
    // step for every later row.
    Q_ASSERT(qsizetype(newCodes.size()) == newLabels.size());
    codes.append(QList<int>(newCodes));
    labels.append(newLabels);
  }
  // Consecutive codes from firstCode, one per label.
  void run(int firstCode, const QStringList &newLabels) {
    // run(97, letters('a', 'z')) gives codes 97 to 122 for "a" to "z".
    for (qsizetype i = 0; i < newLabels.size(); ++i) codes.append(firstCode + int(i));
    labels.append(newLabels);
  }
};

// "F1", "F2", ... with the numbers from first to last.
QStringList numbered(const QString &prefix, int first, int last, const QString &suffix = QString()) {
  // numbered("F", 1, 12) gives "F1" to "F12", and numbered("Ch", 1, 10, "-Alt") gives "Ch1-Alt" to
  // "Ch10-Alt". When first is greater than last, the list is empty.
  QStringList result;
  for (int n = first; n <= last; ++n) result.append(prefix + QString::number(n) + suffix);
  return result;
}

QStringList letters(char first, char last) {
  QStringList result;
  // Both ends are included.
  for (char c = first; c <= last; ++c) result.append(QString(QLatin1Char(c)));
  return result;
}

// The 187 rows in "qwerty": a printable key carries the ASCII code of its qwerty character,
// modifier and special keys the Arduino Keyboard library's values, the rest the firmware's own.
KeyRows qwertyRows() {
  // Positions follow the order of the calls: 0 is the empty label with code 0, 1 to 26 the
  // letters, 27 to 36 the digits, 92 to 108 the number pad (codes 15 to 31), 155 to 157 and 180 to
  // 182 the unnamed Japanese keys. The last row is position 186.
  KeyRows r;
  r.rows({0}, {QString()});
  r.run(97, letters('a', 'z'));
  r.run(49, numbered(QString(), 1, 9));
  r.rows({48}, {"0"});
  r.rows({177, 32, 179, 129, 133, 128, 132, 130, 134},
         {"ESC", "Space", "Tab", "L-Shift", "R-Shift", "L-Ctrl", "R-Ctrl", "L-Alt", "R-Alt"});
  r.rows({218, 216, 217, 215}, {"Up", "Left", "Down", "Right"});
  r.rows({178, 212, 176}, {"BS", "DEL", "Enter"});
  r.run(194, numbered("F", 1, 12));
  r.rows({44, 45, 46, 47}, {",", "-", ".", "/"});
  r.rows({230, 131, 135}, {"Channel", "L-Command", "R-Command"});
  r.rows({59, 58}, {";", ":"});
  r.run(231, {"L-Click", "M-Click", "R-Click", "WheelFwd", "WheelBwd"});
  r.rows({193}, {"CapsLock"});
  r.rows({91, 93, 60, 62, 43, 92}, {"[", "]", "<", ">", "+", "\\"});
  r.rows({209, 210, 213, 211, 214}, {"INS", "Home", "End", "PageUp", "PageDown"});
  r.rows({61}, {"="});
  r.run(15, QStringList{"NumLock", "Num/", "Num*", "Num-", "Num+", "NumEnter"} + numbered("Num", 1, 9) +
                QStringList{"Num0", "Num."});
  r.run(1, numbered("Pad", 1, 14));
  r.rows({238}, {"Pad15"});
  r.run(240, numbered("F", 13, 24));
  r.rows({236}, {"Channel-Alt"});
  r.rows({34, 39, 96, 126, 95}, {"\"", "'", "`", "~", "_"});
  r.run(219, numbered("Macro.", 1, 10));
  r.rows({252, 253}, {"Macro.11", "Macro.12"});
  r.rows({229}, {"Sleep"});
  // Japanese-keyboard keys: only "qwerty-jis" names them.
  r.rows({150, 151, 152}, {QString(), QString(), QString()});
  r.rows({206, 207, 208}, {"PrintScr", "ScrLock", "Pause"});
  r.run(187, {"SideFwd", "SideBwd", "TiltLeft", "TiltRight"});
  r.run(180, {"Mode-Game", "Mode-Work", "Mode-Mouse", "Mode-Pad"});
  r.run(184, {"PadSTK-L", "PadSTK-R", "PadSTK-L-and-V"});
  r.rows({191, 192, 239}, {"VolUp", "VolDown", "VolMute"});
  r.rows({153}, {QString()});
  r.run(166, {"PadUp", "PadLeft", "PadDown", "PadRight"});
  r.rows({154, 155, 156}, {QString(), QString(), QString()});
  r.run(171, {"Wheel2", "Wheel3", "BallScroll", "BallScroll-Alt"});
  return r;
}

// The other layouts name the same physical keys, so they differ from "qwerty" only in the
// labels at a few positions.
using Overrides = std::initializer_list<std::pair<int, const char16_t *>>;

// Each call rebuilds the qwerty rows and replaces only the labels at the given positions. Position
// 1 keeps code 97, but azerty labels it "q".
QStringList qwertyWith(Overrides overrides) {
  QStringList labels = qwertyRows().labels;
  for (const auto &[position, label] : overrides) labels[position] = QString::fromUtf16(label);
  return labels;
}

QStringList jisLabels() {
  return qwertyWith({{73, u"+"},
                     {80, u"@"},
                     {81, u"["},
                     {84, u"~"},
                     {85, u"]"},
                     {91, u"^"},
                     {137, u"*"},
                     {138, u":"},
                     {139, u""},
                     {140, u""},
                     {141, u"="},
                     {155, u"￥"},
                     {156, u"|"},
                     {157, u"_"},
                     {175, u"半全"},
                     {180, u"カひ"},
                     {181, u"変換"},
                     {182, u"無変換"}});
}

QStringList azertyLabels() {
  return qwertyWith({{1, u"q"},  {13, u","}, {17, u"a"},  {23, u"z"},  {26, u"w"},  {27, u"&"}, {28, u"é"}, {29, u"\""},
                     {30, u"'"}, {31, u"("}, {32, u"-"},  {33, u"è"},  {34, u"_"},  {35, u"ç"}, {36, u"à"}, {65, u";"},
                     {66, u")"}, {67, u":"}, {68, u"!"},  {72, u"m"},  {73, u"M"},  {80, u"^"}, {81, u"$"}, {82, u"."},
                     {83, u"/"}, {85, u"*"}, {137, u"%"}, {138, u"ù"}, {139, u"²"}, {140, u""}, {141, u"°"}});
}

QStringList qwertzLabels() {
  return qwertyWith({{25, u"z"},
                     {26, u"y"},
                     {66, u"ß"},
                     {68, u"-"},
                     {72, u"ö"},
                     {73, u"Ö"},
                     {80, u"ü"},
                     {81, u"+"},
                     {82, u";"},
                     {83, u":"},
                     {84, u"`"},
                     {85, u"#"},
                     {91, u"´"},
                     {137, u"Ä"},
                     {138, u"ä"},
                     {139, u"^"},
                     {140, u"°"},
                     {141, u"?"}});
}

// The rows of the 187-entry lists that lumir's keyboard keys take over, in order: lumir has
// no channel, mouse, gamepad, macro, mode, stick, volume or wheel keys among them (its function
// keys carry those).
QList<int> extPositions() {
  // With the ranges below, 130 positions are kept: pads 1 to 15, macros, Sleep, mouse, side, mode,
  // stick, volume, wheel, Channel and Channel-Alt rows are left out.
  QList<int> positions;
  const std::pair<int, int> ranges[] = {{0, 68},    {70, 73},   {79, 79},   {80, 91},   {92, 108}, {124, 135},
                                        {137, 141}, {155, 157}, {158, 160}, {175, 175}, {180, 182}};
  for (const auto &[first, last] : ranges)
    for (int p = first; p <= last; ++p) positions.append(p);
  return positions;
}

QStringList extRowsOf(const QStringList &labels) {
  QStringList result;
  // The Ext label lists follow the same order as arrayKeyCodeExt, so their entries pair by
  // position.
  for (int p : extPositions()) result.append(labels.at(p));
  return result;
}

// lumir's firmware gives the number pad the codes 219-235 and the Japanese-keyboard keys 1-7.
int extCode(int code) {
  // NumLock goes from 15 to 219. The unnamed Japanese keys' codes 150, 151, 152, 153, 154, 155 and
  // 156 become 1 to 7. In qwerty, the codes these ranges land on belong to rows that extPositions
  // leaves out (pads, macros, mouse, Channel, Sleep), so no two Ext codes coincide.
  if (code >= 15 && code <= 31) return code + 204;
  if (code >= 150 && code <= 156) return code - 149;
  return code;
}

KeyRows fnRows() {
  KeyRows r;
  // Every function-key code is 256 or more, above every qwerty code, so arrayKeyFnCode never
  // overlaps arrayKeyCodeExt. The runs leave gaps, such as 271 to 275, without a row.
  r.run(256, numbered("Pad", 1, 15));
  r.run(276, {"PadUp", "PadLeft", "PadDown", "PadRight"});
  r.run(280, {"PadSTK-L", "PadSTK-R", "PadSTK-L-and-V"});
  r.run(288, numbered("Macro.", 1, 60));
  r.run(352, {"L-Click", "M-Click", "R-Click", "WheelFwd", "WheelBwd", "SideFwd", "SideBwd", "TiltLeft", "TiltRight"});
  r.run(365, {"VolUp", "VolDown", "VolMute"});
  r.run(370, {"Wheel2", "Wheel3"});
  r.run(480, {"Ch-", "Ch+"});
  r.run(482, numbered("Ch", 1, 10));
  r.run(494, numbered("Ch", 1, 10, "-Alt"));
  r.run(506, {"Mode-Game", "Mode-Work", "Mode-Mouse", "Mode-Pad"});
  r.run(510, {"Sleep"});
  return r;
}

}  // namespace

const QList<int> &arrayKeyCode() {
  // Each table is built once, on first use. The initialisation of a function-local static is
  // thread-safe in C++11.
  static const QList<int> table = qwertyRows().codes;
  return table;
}

const QStringList &arrayKeyQwerty() {
  static const QStringList table = qwertyRows().labels;
  return table;
}

const QStringList &arrayKeyQwertyJis() {
  static const QStringList table = jisLabels();
  return table;
}

const QStringList &arrayKeyAzerty() {
  static const QStringList table = azertyLabels();
  return table;
}

const QStringList &arrayKeyQwertz() {
  static const QStringList table = qwertzLabels();
  return table;
}

const QList<int> &arrayKeyCodeExt() {
  // Takes the qwerty code at each kept position and renumbers it through extCode.
  static const QList<int> table = [] {
    const QList<int> codes = qwertyRows().codes;
    QList<int> result;
    for (int p : extPositions()) result.append(extCode(codes.at(p)));
    return result;
  }();
  return table;
}

const QStringList &arrayKeyQwertyExt() {
  static const QStringList table = extRowsOf(qwertyRows().labels);
  return table;
}

const QStringList &arrayKeyQwertyJisExt() {
  static const QStringList table = extRowsOf(jisLabels());
  return table;
}

const QStringList &arrayKeyAzertyExt() {
  static const QStringList table = extRowsOf(azertyLabels());
  return table;
}

const QStringList &arrayKeyQwertzExt() {
  static const QStringList table = extRowsOf(qwertzLabels());
  return table;
}

const QList<int> &arrayKeyFnCode() {
  static const QList<int> table = fnRows().codes;
  return table;
}

const QStringList &arrayKeyFn() {
  static const QStringList table = fnRows().labels;
  return table;
}

int codeForLabel(const QList<int> &codes, const QStringList &labels, const QString &label) {
  // The first matching label wins. The empty label matches position 0 and gives code 0, even where
  // later rows also have no label. In azerty, "q" maps to code 97.
  const qsizetype position = labels.indexOf(label);
  // -1 when the label is absent, or when it sits past the end of the codes list passed in.
  if (position < 0 || position >= codes.size()) return -1;
  return codes.at(position);
}

std::optional<QString> labelForCode(const QList<int> &codes, const QStringList &labels, int code) {
  // The first position holding the code wins. An empty label is a value; no value means the code
  // is absent.
  const qsizetype position = codes.indexOf(code);
  if (position < 0 || position >= labels.size()) return std::nullopt;
  return labels.at(position);
}

QList<int> lumirKeyCodes() {
  // The 130 Ext codes followed by the 123 function-key codes.
  return arrayKeyCodeExt() + arrayKeyFnCode();
}

QStringList lumirLabels(const QStringList &extLabels) {
  // The labels line up with lumirKeyCodes only when extLabels is one of the 130-entry Ext lists.
  return extLabels + arrayKeyFn();
}
