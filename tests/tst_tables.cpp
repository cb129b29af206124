// The shared tables: key codes and their labels per layout, per-model tables, drop-down entries.
#include <QSet>

#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "device/models/lumirModel.h"
#include "editors/macroWriter.h"
#include "input/layoutMapping.h"
#include "qvtest.h"

using namespace Qt::StringLiterals;

namespace {

// Codes and labels are parallel lists: the label at position i names the key whose code sits at
// position i. Every lookup in these tests passes both lists together, and the size test checks
// that they have the same length.
struct KeyList {
  QList<int> codes;
  QStringList labels;
};

// The code and label lists the screens pair up, by a short name.
KeyList keyList(const QString &name) {
  // Each non-lumir name returns one program-wide code list and one label list unchanged. The lumir
  // names pair lumirKeyCodes() with the label list that lumirLabels builds from one Ext label
  // list. The size and position rows expect that joined pair to hold 253 entries: the 130 Ext
  // rows, then the 123 function keys.
  if (name == "qwerty") return {arrayKeyCode(), arrayKeyQwerty()};
  if (name == "qwerty-jis") return {arrayKeyCode(), arrayKeyQwertyJis()};
  if (name == "azerty") return {arrayKeyCode(), arrayKeyAzerty()};
  if (name == "qwertz") return {arrayKeyCode(), arrayKeyQwertz()};
  if (name == "qwerty-ext") return {arrayKeyCodeExt(), arrayKeyQwertyExt()};
  if (name == "qwerty-jis-ext") return {arrayKeyCodeExt(), arrayKeyQwertyJisExt()};
  if (name == "azerty-ext") return {arrayKeyCodeExt(), arrayKeyAzertyExt()};
  if (name == "qwertz-ext") return {arrayKeyCodeExt(), arrayKeyQwertzExt()};
  if (name == "fn") return {arrayKeyFnCode(), arrayKeyFn()};
  if (name == "lumir qwerty") return {lumirKeyCodes(), lumirLabels(arrayKeyQwertyExt())};
  if (name == "lumir qwerty-jis") return {lumirKeyCodes(), lumirLabels(arrayKeyQwertyJisExt())};
  if (name == "lumir azerty") return {lumirKeyCodes(), lumirLabels(arrayKeyAzertyExt())};
  if (name == "lumir qwertz") return {lumirKeyCodes(), lumirLabels(arrayKeyQwertzExt())};
  // The lumir screen before its first channel read: joined codes, the Ext labels alone.
  if (name == "lumir before read") return {lumirKeyCodes(), arrayKeyQwertyJisExt()};
  // qFatal does not return. A misspelt name in a data row therefore stops the run instead of
  // comparing against empty lists.
  qFatal("unknown key list %s", qPrintable(name));
}

// Holds every name keyList knows except "lumir before read". That list's labels stop short of its
// codes, and only the lookup rows use it.
const QStringList allKeyLists = {"qwerty",           "qwerty-jis",   "azerty",      "qwertz", "qwerty-ext",
                                 "qwerty-jis-ext",   "azerty-ext",   "qwertz-ext",  "fn",     "lumir qwerty",
                                 "lumir qwerty-jis", "lumir azerty", "lumir qwertz"};

// Gives the decimal texts from first to last inclusive. For example, numberTexts(1, 5) gives "1"
// to "5", and the result is empty when first is greater than last.
QStringList numberTexts(int first, int last) {
  QStringList result;
  for (int n = first; n <= last; ++n) result.append(QString::number(n));
  return result;
}

// The key vocabulary as the devices' firmware knows it, written down from the maker's tables: the
// runs of the 187-entry lists, what each layout names differently, the rows lumir's keyboard keys
// take over and the codes lumir moves, and lumir's function keys. The lists under test must equal
// these entry for entry.

QList<int> codeRange(int first, int last) {
  // Gives the codes from first to last inclusive. For example, codeRange(97, 122) gives 26 codes,
  // one for each letter charRange('a', 'z') yields.
  QList<int> codes;
  for (int code = first; code <= last; ++code) codes.append(code);
  return codes;
}

// Gives one single-character label for each char from first to last inclusive, in ASCII order.
QStringList charRange(char first, char last) {
  QStringList labels;
  for (char c = first; c <= last; ++c) labels.append(QString(QLatin1Char(c)));
  return labels;
}

// Gives numbered labels with an optional suffix. For example, numbered("F", 1, 12) gives "F1" to
// "F12", and numbered("Ch", 1, 10, "-Alt") gives "Ch1-Alt" to "Ch10-Alt".
QStringList numbered(const QString &prefix, int first, int last, const QString &suffix = QString()) {
  QStringList labels;
  for (int n = first; n <= last; ++n) labels.append(prefix + QString::number(n) + suffix);
  return labels;
}

// Positions first to last pair the codes and labels one by one.
struct Run {
  // The first and last positions, both inclusive, that this run fills in the joined list.
  int first;
  int last;
  // There must be exactly last - first + 1 codes and the same number of labels; joined() stops the
  // run otherwise.
  QList<int> codes;
  QStringList labels;
};

// The runs cover positions 0 to 186, so the joined lists hold 187 entries. Position 0 pairs code 0
// with an empty label, and that pair is the "no key" entry. The empty labels at 155–157, 175 and
// 180–182 are the keys that kJisChanges names, so only qwerty-jis gives them text. Code 253
// (Macro.12) is the highest code here.
const QList<Run> kQwertyRuns = {
    {0, 0, {0}, {""}},
    {1, 26, codeRange(97, 122), charRange('a', 'z')},
    {27, 35, codeRange(49, 57), charRange('1', '9')},
    {36, 36, {48}, {"0"}},
    {37,
     45,
     {177, 32, 179, 129, 133, 128, 132, 130, 134},
     {"ESC", "Space", "Tab", "L-Shift", "R-Shift", "L-Ctrl", "R-Ctrl", "L-Alt", "R-Alt"}},
    {46, 49, {218, 216, 217, 215}, {"Up", "Left", "Down", "Right"}},
    {50, 52, {178, 212, 176}, {"BS", "DEL", "Enter"}},
    {53, 64, codeRange(194, 205), numbered("F", 1, 12)},
    {65, 68, {44, 45, 46, 47}, {",", "-", ".", "/"}},
    {69, 71, {230, 131, 135}, {"Channel", "L-Command", "R-Command"}},
    {72, 73, {59, 58}, {";", ":"}},
    {74, 78, codeRange(231, 235), {"L-Click", "M-Click", "R-Click", "WheelFwd", "WheelBwd"}},
    {79, 79, {193}, {"CapsLock"}},
    {80, 85, {91, 93, 60, 62, 43, 92}, {"[", "]", "<", ">", "+", "\\"}},
    {86, 90, {209, 210, 213, 211, 214}, {"INS", "Home", "End", "PageUp", "PageDown"}},
    {91, 91, {61}, {"="}},
    {92, 108, codeRange(15, 31),
     QStringList{"NumLock", "Num/", "Num*", "Num-", "Num+", "NumEnter"} + numbered("Num", 1, 9) +
         QStringList{"Num0", "Num."}},
    {109, 122, codeRange(1, 14), numbered("Pad", 1, 14)},
    {123, 123, {238}, {"Pad15"}},
    {124, 135, codeRange(240, 251), numbered("F", 13, 24)},
    {136, 136, {236}, {"Channel-Alt"}},
    {137, 141, {34, 39, 96, 126, 95}, {"\"", "'", "`", "~", "_"}},
    {142, 151, codeRange(219, 228), numbered("Macro.", 1, 10)},
    {152, 153, {252, 253}, {"Macro.11", "Macro.12"}},
    {154, 154, {229}, {"Sleep"}},
    {155, 157, {150, 151, 152}, {"", "", ""}},
    {158, 160, {206, 207, 208}, {"PrintScr", "ScrLock", "Pause"}},
    {161, 164, codeRange(187, 190), {"SideFwd", "SideBwd", "TiltLeft", "TiltRight"}},
    {165, 168, codeRange(180, 183), {"Mode-Game", "Mode-Work", "Mode-Mouse", "Mode-Pad"}},
    {169, 171, codeRange(184, 186), {"PadSTK-L", "PadSTK-R", "PadSTK-L-and-V"}},
    {172, 174, {191, 192, 239}, {"VolUp", "VolDown", "VolMute"}},
    {175, 175, {153}, {""}},
    {176, 179, codeRange(166, 169), {"PadUp", "PadLeft", "PadDown", "PadRight"}},
    {180, 182, {154, 155, 156}, {"", "", ""}},
    {183, 186, codeRange(171, 174), {"Wheel2", "Wheel3", "BallScroll", "BallScroll-Alt"}},
};

// The runs cover positions 0 to 122, so the joined lists hold 123 entries. All codes are 256 or
// more, above every code of the 187-entry lists, so joining the two never repeats a code. The
// codes skip between runs: Pad15 is 270 but PadUp is 276, so a code can't be worked out from its
// position.
const QList<Run> kFunctionRuns = {
    {0, 14, codeRange(256, 270), numbered("Pad", 1, 15)},
    {15, 18, codeRange(276, 279), {"PadUp", "PadLeft", "PadDown", "PadRight"}},
    {19, 21, codeRange(280, 282), {"PadSTK-L", "PadSTK-R", "PadSTK-L-and-V"}},
    {22, 81, codeRange(288, 347), numbered("Macro.", 1, 60)},
    {82,
     90,
     codeRange(352, 360),
     {"L-Click", "M-Click", "R-Click", "WheelFwd", "WheelBwd", "SideFwd", "SideBwd", "TiltLeft", "TiltRight"}},
    {91, 93, codeRange(365, 367), {"VolUp", "VolDown", "VolMute"}},
    {94, 95, codeRange(370, 371), {"Wheel2", "Wheel3"}},
    {96, 97, codeRange(480, 481), {"Ch-", "Ch+"}},
    {98, 107, codeRange(482, 491), numbered("Ch", 1, 10)},
    {108, 117, codeRange(494, 503), numbered("Ch", 1, 10, "-Alt")},
    {118, 121, codeRange(506, 509), {"Mode-Game", "Mode-Work", "Mode-Mouse", "Mode-Pad"}},
    {122, 122, {510}, {"Sleep"}},
};

// Where a layout's label differs from "qwerty", by position.
using Changes = QList<std::pair<int, QString>>;

// The JIS layout keeps every qwerty code and changes only the text. Position 84 (code 43) becomes
// "~", and position 73 (code 58) becomes "+". Positions 139 and 140 become empty, so this layout
// names neither code 96 nor code 126.
const Changes kJisChanges = {{73, "+"},        {80, "@"},        {81, "["},         {84, "~"},  {85, "]"},
                             {91, "^"},        {137, "*"},       {138, ":"},        {139, ""},  {140, ""},
                             {141, "="},       {155, u"￥"_s},   {156, "|"},        {157, "_"}, {175, u"半全"_s},
                             {180, u"カひ"_s}, {181, u"変換"_s}, {182, u"無変換"_s}};
// Only labels move here as well. "q" sits at position 1, which keeps code 97, and "a" sits at
// position 17, which keeps code 113; the lookup rows check both. Position 140 (code 126) is left
// unnamed.
const Changes kAzertyChanges = {
    {1, "q"},  {13, ","}, {17, "a"},  {23, "z"},     {26, "w"},     {27, "&"},    {28, u"é"_s}, {29, "\""},
    {30, "'"}, {31, "("}, {32, "-"},  {33, u"è"_s},  {34, "_"},     {35, u"ç"_s}, {36, u"à"_s}, {65, ";"},
    {66, ")"}, {67, ":"}, {68, "!"},  {72, "m"},     {73, "M"},     {80, "^"},    {81, "$"},    {82, "."},
    {83, "/"}, {85, "*"}, {137, "%"}, {138, u"ù"_s}, {139, u"²"_s}, {140, ""},    {141, u"°"_s}};
// Swaps the letter labels at positions 25 and 26. "z" now names code 121 and "y" names code 122,
// as the lookup rows expect.
const Changes kQwertzChanges = {{25, "z"},    {26, "y"},     {66, u"ß"_s},  {68, "-"},  {72, u"ö"_s},  {73, u"Ö"_s},
                                {80, u"ü"_s}, {81, "+"},     {82, ";"},     {83, ":"},  {84, "`"},     {85, "#"},
                                {91, u"´"_s}, {137, u"Ä"_s}, {138, u"ä"_s}, {139, "^"}, {140, u"°"_s}, {141, "?"}};

// The rows of the 187-entry lists that lumir's keyboard keys take over, in order.
const QList<std::pair<int, int>> kExtRows = {{0, 68},    {70, 73},   {79, 79},   {80, 91},   {92, 108}, {124, 135},
                                             {137, 141}, {155, 157}, {158, 160}, {175, 175}, {180, 182}};
// Ext positions first to last whose codes lumir moves: the new codes from firstCode on.
struct MovedCodes {
  // The first and last Ext positions, both inclusive, in the 130-entry list, not in the 187-entry
  // list.
  int first;
  int last;
  // The code given to the position first. Each later position gets a code one higher.
  int firstCode;
};
// For example, {86, 102, 219} gives NumLock at Ext 86 the code 219 and Num. at Ext 102 the code
// 235, and {127, 129, 5} gives Ext 127 to 129 the codes 5, 6 and 7. In the 187-entry lists, codes
// 219–235 belong to the Macro, Sleep, Channel and mouse rows, and codes 1–7 belong to the Pad
// rows. kExtRows leaves all of those rows out, so the Ext codes stay free of duplicates.
const QList<MovedCodes> kExtMovedCodes = {{86, 102, 219}, {120, 122, 1}, {126, 126, 4}, {127, 129, 5}};

// The runs joined, each starting where the one before ended.
KeyList joined(const QList<Run> &runs) {
  // Each run must start exactly at the current length, so gaps or overlaps between runs are
  // caught. Each run must also match its own span and pair every code with a label. A run that
  // breaks any of these stops the whole test binary before any comparison runs.
  KeyList list;
  for (const Run &run : runs) {
    if (run.first != list.codes.size() || run.last - run.first + 1 != run.codes.size() ||
        run.codes.size() != run.labels.size())
      qFatal("the run from %d to %d does not fit", run.first, run.last);
    list.codes += run.codes;
    list.labels += run.labels;
  }
  return list;
}

// The labels arrive by value, so the caller's list, typically the cached qwerty labels, is left as
// it was. Each pair overwrites one position; the rest keep the qwerty text.
QStringList withChanges(QStringList labels, const Changes &changes) {
  for (const auto &[position, label] : changes) labels[position] = label;
  return labels;
}

// The function-local static joins the qwerty runs once, on first use, and every later call returns
// the same list.
const KeyList &expectedQwerty() {
  static const KeyList list = joined(kQwertyRuns);
  return list;
}

// Any name other than the three changed layouts, "qwerty" included, gets the plain qwerty labels.
QStringList expectedLabels(const QString &layout) {
  const QStringList &qwerty = expectedQwerty().labels;
  if (layout == u"qwerty-jis") return withChanges(qwerty, kJisChanges);
  if (layout == u"azerty") return withChanges(qwerty, kAzertyChanges);
  if (layout == u"qwertz") return withChanges(qwerty, kQwertzChanges);
  return qwerty;
}

QList<int> expectedExtCodes() {
  QList<int> codes;
  // First concatenates the 187-entry codes row by row, producing 130 codes, then overwrites the
  // moved positions. The move indices refer to the 130-entry list, so this order is required. For
  // example, Ext 86 copies qwerty code 15 (NumLock) and is then set to 219.
  for (const auto &[first, last] : kExtRows) codes += expectedQwerty().codes.mid(first, last - first + 1);
  for (const MovedCodes &moved : kExtMovedCodes)
    for (int p = moved.first; p <= moved.last; ++p) codes[p] = moved.firstCode + (p - moved.first);
  return codes;
}

QStringList expectedExtLabels(const QString &layout) {
  const QStringList labels = expectedLabels(layout);
  QStringList ext;
  // Takes the same rows as expectedExtCodes but applies no moves. The text of a key stays its
  // layout's label, even where lumir gives the key a new code.
  for (const auto &[first, last] : kExtRows) ext += labels.mid(first, last - first + 1);
  return ext;
}

const KeyList &expectedFunctionKeys() {
  // Built once, like expectedQwerty, from the function runs.
  static const KeyList list = joined(kFunctionRuns);
  return list;
}

}  // namespace

// QtTest runs the private slots in the order they are declared, feeding each test slot from the
// _data slot of the same name. The tables-start tests therefore run before
// changingATableLeavesItsTwinsAndPersists, which writes to the shared tables and restores them at
// its end.
class TestTables : public QObject {
  Q_OBJECT
 private slots:
  void parallelListsHaveTheirSizes_data();
  void parallelListsHaveTheirSizes();
  void qwertyListsFollowTheRuns();
  void layoutLabelsFollowTheirChanges_data();
  void layoutLabelsFollowTheirChanges();
  void extListsTakeTheirRows_data();
  void extListsTakeTheirRows();
  void functionListsFollowTheRuns();
  void emptyLabelMeansNoKey_data();
  void emptyLabelMeansNoKey();
  void labelsAndCodesOccurOnce_data();
  void labelsAndCodesOccurOnce();
  void printableKeysCarryTheirQwertyCharacter_data();
  void printableKeysCarryTheirQwertyCharacter();
  void rowAtPosition_data();
  void rowAtPosition();
  void labelGivesCodeAtItsFirstPosition_data();
  void labelGivesCodeAtItsFirstPosition();
  void codeGivesLabel_data();
  void codeGivesLabel();
  void lumirJoinedListsAreNewLists();

  void modelLookup_data();
  void modelLookup();
  void keyNameLists_data();
  void keyNameLists();
  void keyTablesStartEmptyInTheirOrder_data();
  void keyTablesStartEmptyInTheirOrder();
  void paramTablesStartValues_data();
  void paramTablesStartValues();
  void dropDownEntries_data();
  void dropDownEntries();
  void macroSlotAddresses_data();
  void macroSlotAddresses();
  void equalTablesAreSeparateObjects_data();
  void equalTablesAreSeparateObjects();
  void changingATableLeavesItsTwinsAndPersists();

  void orderedMapKeepsInsertionOrder();
};

// Expects 187 entries for the plain layout lists, 130 for the Ext lists and 123 for the function
// keys. The lumir joined list is the Ext list followed by the function keys, 130 + 123 = 253.
void TestTables::parallelListsHaveTheirSizes_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<int>("size");
  for (const char *name : {"qwerty", "qwerty-jis", "azerty", "qwertz"}) QTest::newRow(name) << QString(name) << 187;
  for (const char *name : {"qwerty-ext", "qwerty-jis-ext", "azerty-ext", "qwertz-ext"})
    QTest::newRow(name) << QString(name) << 130;
  QTest::newRow("fn") << "fn" << 123;
  QTest::newRow("lumir joined") << "lumir azerty" << 253;
}

// Both sizes are checked, so a label list one entry short fails here even when the codes are
// right.
void TestTables::parallelListsHaveTheirSizes() {
  QFETCH(QString, list);
  QFETCH(int, size);
  const KeyList keys = keyList(list);
  QCOMPARE(keys.codes.size(), size);
  QCOMPARE(keys.labels.size(), size);
}

void TestTables::qwertyListsFollowTheRuns() {
  // Compares the whole lists entry for entry, so one swapped code or label anywhere in the 187
  // entries fails.
  QCOMPARE(arrayKeyCode(), expectedQwerty().codes);
  QCOMPARE(arrayKeyQwerty(), expectedQwerty().labels);
}

void TestTables::layoutLabelsFollowTheirChanges_data() {
  QTest::addColumn<QString>("layout");
  // Plain "qwerty" needs no row: expectedLabels returns the run labels for it, which
  // qwertyListsFollowTheRuns already compares.
  for (const char *layout : {"qwerty-jis", "azerty", "qwertz"}) QTest::newRow(layout) << QString(layout);
}

void TestTables::layoutLabelsFollowTheirChanges() {
  QFETCH(QString, layout);
  QCOMPARE(keyList(layout).labels, expectedLabels(layout));
}

void TestTables::extListsTakeTheirRows_data() {
  QTest::addColumn<QString>("layout");
  for (const char *layout : {"qwerty", "qwerty-jis", "azerty", "qwertz"}) QTest::newRow(layout) << QString(layout);
}

void TestTables::extListsTakeTheirRows() {
  QFETCH(QString, layout);
  // Every layout's Ext list must carry the same 130 codes. Only the labels differ by layout.
  const KeyList ext = keyList(layout + QStringLiteral("-ext"));
  QCOMPARE(ext.codes, expectedExtCodes());
  QCOMPARE(ext.labels, expectedExtLabels(layout));
}

void TestTables::functionListsFollowTheRuns() {
  // Checks the function-key lists entry for entry against the 123 joined function runs.
  QCOMPARE(arrayKeyFnCode(), expectedFunctionKeys().codes);
  QCOMPARE(arrayKeyFn(), expectedFunctionKeys().labels);
}

void TestTables::emptyLabelMeansNoKey_data() {
  // A Japanese-keyboard key has a label only in "qwerty-jis"; elsewhere its label is empty and
  // must still lead back to code 0, never to the Japanese key's code.
  QTest::addColumn<QString>("list");
  // jisCode is a code at a position that kJisChanges names. jisLabel is the text the list gives
  // it, empty in every layout but qwerty-jis.
  QTest::addColumn<int>("jisCode");
  QTest::addColumn<QString>("jisLabel");
  QTest::newRow("qwerty") << "qwerty" << 150 << "";
  QTest::newRow("qwerty-jis") << "qwerty-jis" << 150 << u"￥"_s;
  QTest::newRow("azerty") << "azerty" << 153 << "";
  QTest::newRow("qwertz") << "qwertz" << 156 << "";
  // Code 1 is the first moved JIS code, at Ext 120. In qwerty-ext its position has no text.
  QTest::newRow("qwerty-ext") << "qwerty-ext" << 1 << "";
  QTest::newRow("qwerty-jis-ext") << "qwerty-jis-ext" << 4 << u"半全"_s;
  QTest::newRow("azerty-ext") << "azerty-ext" << 5 << "";
  QTest::newRow("qwertz-ext") << "qwertz-ext" << 7 << "";
  // The lumir rows reach the same Ext codes through the joined list. Code 3 sits at Ext 122, and
  // code 7 sits at Ext 129, the last keyboard row before the function keys.
  QTest::newRow("lumir qwerty") << "lumir qwerty" << 3 << "";
  QTest::newRow("lumir qwerty-jis") << "lumir qwerty-jis" << 7 << u"無変換"_s;
}

void TestTables::emptyLabelMeansNoKey() {
  QFETCH(QString, list);
  QFETCH(int, jisCode);
  QFETCH(QString, jisLabel);
  const KeyList keys = keyList(list);
  // Position 0 is the first of several empty labels. An empty label must therefore look up to code
  // 0, whichever unnamed key comes later.
  QCOMPARE(keys.codes.first(), 0);
  QCOMPARE(labelForCode(keys.codes, keys.labels, 0), std::optional<QString>(QString()));
  QCOMPARE(codeForLabel(keys.codes, keys.labels, QString()), 0);
  QCOMPARE(labelForCode(keys.codes, keys.labels, jisCode), std::optional<QString>(jisLabel));
  // Only a non-empty label is looked up back to its code, because an empty label always leads to 0
  // at position 0.
  if (!jisLabel.isEmpty()) QCOMPARE(codeForLabel(keys.codes, keys.labels, jisLabel), jisCode);
}

void TestTables::labelsAndCodesOccurOnce_data() {
  QTest::addColumn<QString>("list");
  // Runs over every list, so the joined lumir lists are checked as a whole too, not only their
  // parts.
  for (const QString &name : allKeyLists) QTest::newRow(qPrintable(name)) << name;
}

void TestTables::labelsAndCodesOccurOnce() {
  QFETCH(QString, list);
  const KeyList keys = keyList(list);
  QSet<QString> labels;
  for (const QString &label : keys.labels) {
    // Empty labels are skipped because the unnamed keys share the empty text by design.
    if (label.isEmpty()) continue;
    QVERIFY2(!labels.contains(label), qPrintable("label twice: " + label));
    labels.insert(label);
  }
  QSet<int> codes;
  for (int code : keys.codes) {
    // Codes have no such exception: every code must appear once and be non-negative, including
    // code 0 at position 0. The lookup rows use -1 as the not-found result.
    QVERIFY2(!codes.contains(code), qPrintable("code twice: " + QString::number(code)));
    QVERIFY(code >= 0);
    codes.insert(code);
  }
}

void TestTables::printableKeysCarryTheirQwertyCharacter_data() {
  QTest::addColumn<QString>("list");
  QTest::newRow("qwerty") << "qwerty";
  QTest::newRow("qwerty-ext") << "qwerty-ext";
}

void TestTables::printableKeysCarryTheirQwertyCharacter() {
  // Checked both ways over the whole list: every one-character label carries its ASCII code,
  // and every printable ASCII code is named by its own character.
  QFETCH(QString, list);
  const KeyList keys = keyList(list);
  // Only the qwerty lists are checked, because the other layouts put non-ASCII or moved text on
  // ASCII codes. For example, "a" at position 1 must carry code 97, and code 34 must carry the
  // label "\"".
  for (qsizetype i = 0; i < keys.labels.size(); ++i) {
    const QString &label = keys.labels.at(i);
    if (label.size() == 1) QCOMPARE(keys.codes.at(i), int(label.at(0).unicode()));
    const int code = keys.codes.at(i);
    // The range starts above 32, because code 32 is labelled "Space" rather than a blank. The line
    // after the loop checks that pair separately.
    if (code > 32 && code < 127) QCOMPARE(label, QString(QChar(code)));
  }
  QCOMPARE(codeForLabel(keys.codes, keys.labels, "Space"), 32);
}

void TestTables::rowAtPosition_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("label");
  QTest::addColumn<int>("code");
  // The ends of every run, where an off-by-one in a table would show.
  QTest::newRow("digit zero after nine") << "qwerty" << 36 << "0" << 48;
  QTest::newRow("ESC") << "qwerty" << 37 << "ESC" << 177;
  QTest::newRow("R-Alt") << "qwerty" << 45 << "R-Alt" << 134;
  QTest::newRow("Right") << "qwerty" << 49 << "Right" << 215;
  QTest::newRow("Enter") << "qwerty" << 52 << "Enter" << 176;
  QTest::newRow("F1") << "qwerty" << 53 << "F1" << 194;
  QTest::newRow("Channel") << "qwerty" << 69 << "Channel" << 230;
  QTest::newRow("R-Command") << "qwerty" << 71 << "R-Command" << 135;
  QTest::newRow("WheelBwd") << "qwerty" << 78 << "WheelBwd" << 235;
  QTest::newRow("CapsLock") << "qwerty" << 79 << "CapsLock" << 193;
  QTest::newRow("backslash") << "qwerty" << 85 << "\\" << 92;
  QTest::newRow("PageDown") << "qwerty" << 90 << "PageDown" << 214;
  QTest::newRow("NumLock") << "qwerty" << 92 << "NumLock" << 15;
  QTest::newRow("Num.") << "qwerty" << 108 << "Num." << 31;
  QTest::newRow("Pad14") << "qwerty" << 122 << "Pad14" << 14;
  QTest::newRow("Pad15") << "qwerty" << 123 << "Pad15" << 238;
  QTest::newRow("F24") << "qwerty" << 135 << "F24" << 251;
  QTest::newRow("Channel-Alt") << "qwerty" << 136 << "Channel-Alt" << 236;
  QTest::newRow("Macro.10") << "qwerty" << 151 << "Macro.10" << 228;
  QTest::newRow("Macro.12") << "qwerty" << 153 << "Macro.12" << 253;
  QTest::newRow("Sleep") << "qwerty" << 154 << "Sleep" << 229;
  QTest::newRow("Pause") << "qwerty" << 160 << "Pause" << 208;
  QTest::newRow("Mode-Pad") << "qwerty" << 168 << "Mode-Pad" << 183;
  QTest::newRow("VolMute") << "qwerty" << 174 << "VolMute" << 239;
  QTest::newRow("PadRight") << "qwerty" << 179 << "PadRight" << 169;
  QTest::newRow("BallScroll-Alt") << "qwerty" << 186 << "BallScroll-Alt" << 174;
  // In the JIS list, "+" sits at 73 with code 58, while in qwerty it sits at 84 with code 43.
  // Labels and codes do not move together across layouts.
  QTest::newRow("jis plus at 73") << "qwerty-jis" << 73 << "+" << 58;
  QTest::newRow("qwerty plus at 84") << "qwerty" << 84 << "+" << 43;
  QTest::newRow("jis yen") << "qwerty-jis" << 155 << u"￥"_s << 150;
  QTest::newRow("jis hankaku") << "qwerty-jis" << 175 << u"半全"_s << 153;
  QTest::newRow("jis muhenkan") << "qwerty-jis" << 182 << u"無変換"_s << 156;
  QTest::newRow("azerty squared") << "azerty" << 139 << u"²"_s << 96;
  QTest::newRow("qwertz acute") << "qwertz" << 91 << u"´"_s << 61;
  // Ext lists: where each picked range starts and ends, and the codes lumir moves.
  QTest::newRow("ext slash") << "qwerty-ext" << 68 << "/" << 47;
  // Ext 69 holds qwerty row 70, because row 69 (Channel) is not taken over.
  QTest::newRow("ext skips Channel") << "qwerty-ext" << 69 << "L-Command" << 131;
  QTest::newRow("ext colon") << "qwerty-ext" << 72 << ":" << 58;
  // Ext 73 holds qwerty row 79, because rows 74–78 (the mouse buttons) are skipped.
  QTest::newRow("ext skips mouse") << "qwerty-ext" << 73 << "CapsLock" << 193;
  QTest::newRow("ext equals") << "qwerty-ext" << 85 << "=" << 61;
  // NumLock keeps its label but takes the moved code 219 instead of 15.
  QTest::newRow("ext NumLock") << "qwerty-ext" << 86 << "NumLock" << 219;
  QTest::newRow("ext Num.") << "qwerty-ext" << 102 << "Num." << 235;
  QTest::newRow("ext F13") << "qwerty-ext" << 103 << "F13" << 240;
  QTest::newRow("ext F24") << "qwerty-ext" << 114 << "F24" << 251;
  QTest::newRow("ext double quote") << "qwerty-ext" << 115 << "\"" << 34;
  QTest::newRow("ext underscore") << "qwerty-ext" << 119 << "_" << 95;
  // The three JIS keys at Ext 120–122 take the moved codes 1 to 3.
  QTest::newRow("ext yen") << "qwerty-jis-ext" << 120 << u"￥"_s << 1;
  QTest::newRow("ext jis underscore") << "qwerty-jis-ext" << 122 << "_" << 3;
  QTest::newRow("ext PrintScr") << "qwerty-ext" << 123 << "PrintScr" << 206;
  QTest::newRow("ext Pause") << "qwerty-ext" << 125 << "Pause" << 208;
  QTest::newRow("ext hankaku") << "qwerty-jis-ext" << 126 << u"半全"_s << 4;
  QTest::newRow("ext kana") << "qwerty-jis-ext" << 127 << u"カひ"_s << 5;
  QTest::newRow("ext muhenkan") << "qwerty-jis-ext" << 129 << u"無変換"_s << 7;
  // The Ext rows keep each layout's text: azerty's label at position 36 still carries digit zero's
  // code 48.
  QTest::newRow("ext azerty keeps labels") << "azerty-ext" << 36 << u"à"_s << 48;
  QTest::newRow("ext qwertz keeps labels") << "qwertz-ext" << 116 << u"ä"_s << 39;
  // Function keys and their place in lumir's joined lists.
  QTest::newRow("fn Pad1") << "fn" << 0 << "Pad1" << 256;
  QTest::newRow("fn Pad15") << "fn" << 14 << "Pad15" << 270;
  QTest::newRow("fn PadUp") << "fn" << 15 << "PadUp" << 276;
  QTest::newRow("fn PadSTK-L-and-V") << "fn" << 21 << "PadSTK-L-and-V" << 282;
  QTest::newRow("fn Macro.1") << "fn" << 22 << "Macro.1" << 288;
  QTest::newRow("fn Macro.60") << "fn" << 81 << "Macro.60" << 347;
  QTest::newRow("fn L-Click") << "fn" << 82 << "L-Click" << 352;
  QTest::newRow("fn TiltRight") << "fn" << 90 << "TiltRight" << 360;
  QTest::newRow("fn VolUp") << "fn" << 91 << "VolUp" << 365;
  QTest::newRow("fn Wheel3") << "fn" << 95 << "Wheel3" << 371;
  QTest::newRow("fn Ch-") << "fn" << 96 << "Ch-" << 480;
  QTest::newRow("fn Ch+") << "fn" << 97 << "Ch+" << 481;
  QTest::newRow("fn Ch10") << "fn" << 107 << "Ch10" << 491;
  QTest::newRow("fn Ch1-Alt") << "fn" << 108 << "Ch1-Alt" << 494;
  QTest::newRow("fn Ch10-Alt") << "fn" << 117 << "Ch10-Alt" << 503;
  QTest::newRow("fn Mode-Game") << "fn" << 118 << "Mode-Game" << 506;
  QTest::newRow("fn Sleep") << "fn" << 122 << "Sleep" << 510;
  // Ext 129 is the last keyboard row, unnamed in qwerty, and position 130 starts the function
  // keys. The joined list is therefore exactly Ext followed by function keys, with nothing between
  // them.
  QTest::newRow("joined last keyboard key") << "lumir qwerty" << 129 << "" << 7;
  QTest::newRow("joined first function key") << "lumir qwerty" << 130 << "Pad1" << 256;
  QTest::newRow("joined last function key") << "lumir qwertz" << 252 << "Sleep" << 510;
}

void TestTables::rowAtPosition() {
  QFETCH(QString, list);
  QFETCH(int, position);
  QFETCH(QString, label);
  QFETCH(int, code);
  const KeyList keys = keyList(list);
  QCOMPARE(keys.labels.at(position), label);
  QCOMPARE(keys.codes.at(position), code);
}

void TestTables::labelGivesCodeAtItsFirstPosition_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<QString>("label");
  QTest::addColumn<int>("code");
  // The code stays the qwerty character's, whichever layout names the key.
  QTest::newRow("azerty q") << "azerty"
                            << "q" << 97;
  // The azerty label "a" sits at position 17, which keeps code 113, so the lookup gives 113 and
  // not the code of the first letter run.
  QTest::newRow("azerty a") << "azerty"
                            << "a" << 113;
  QTest::newRow("azerty M") << "azerty"
                            << "M" << 58;
  QTest::newRow("qwertz z") << "qwertz"
                            << "z" << 121;
  QTest::newRow("qwertz y") << "qwertz"
                            << "y" << 122;
  // In qwertz, "ß" sits at position 66, whose qwerty code is 45 ("-").
  QTest::newRow("qwertz sharp s") << "qwertz" << u"ß"_s << 45;
  QTest::newRow("qwerty plus") << "qwerty"
                               << "+" << 43;
  QTest::newRow("qwerty-jis plus") << "qwerty-jis"
                                   << "+" << 58;
  // In the JIS list, "~" sits at 84, which keeps the qwerty "+" code 43.
  QTest::newRow("qwerty-jis tilde") << "qwerty-jis"
                                    << "~" << 43;
  QTest::newRow("azerty ext q") << "azerty-ext"
                                << "q" << 97;
  // The same label can give a different code depending on the list. Pad1 is code 1 in the
  // 187-entry list but 256 in lumir's joined list, because the Ext rows leave out the Pad row.
  QTest::newRow("orlen Pad1") << "qwerty"
                              << "Pad1" << 1;
  QTest::newRow("lumir Pad1") << "lumir qwerty-jis"
                              << "Pad1" << 256;
  QTest::newRow("orlen Sleep") << "qwerty"
                               << "Sleep" << 229;
  QTest::newRow("lumir Sleep") << "lumir qwerty"
                               << "Sleep" << 510;
  QTest::newRow("orlen Num1") << "qwerty"
                              << "Num1" << 21;
  // Num1 is the seventh entry of the Num run. In qwerty that is code 15 + 6 = 21; in lumir's moved
  // Ext codes it is 219 + 6 = 225.
  QTest::newRow("lumir Num1") << "lumir azerty"
                              << "Num1" << 225;
  // A label that no list position holds gives -1.
  QTest::newRow("unknown label") << "qwerty"
                                 << "Macro.13" << -1;
  // With only the 130 Ext labels, no label reads "Pad1", even though the code list already holds
  // 256.
  QTest::newRow("function key under Ext labels alone") << "lumir before read"
                                                       << "Pad1" << -1;
  QTest::newRow("layout's own label only") << "qwerty" << u"ß"_s << -1;
}

void TestTables::labelGivesCodeAtItsFirstPosition() {
  QFETCH(QString, list);
  QFETCH(QString, label);
  QFETCH(int, code);
  const KeyList keys = keyList(list);
  // Looks up the label over the whole list and compares the code found, or -1, with the row.
  QCOMPARE(codeForLabel(keys.codes, keys.labels, label), code);
}

void TestTables::codeGivesLabel_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<int>("code");
  // An empty optional means the code is in no position. An optional holding an empty string means
  // the code is there, but its key has no text in this layout.
  QTest::addColumn<std::optional<QString>>("label");
  QTest::newRow("azerty 97") << "azerty" << 97 << std::optional(u"q"_s);
  QTest::newRow("qwerty 219 is a macro") << "qwerty" << 219 << std::optional(u"Macro.1"_s);
  // Code 219 names Macro.1 in the 187-entry list but NumLock in lumir's list, because of the moved
  // codes.
  QTest::newRow("lumir 219 is NumLock") << "lumir qwerty" << 219 << std::optional(u"NumLock"_s);
  QTest::newRow("lumir 1 is yen") << "lumir qwerty-jis" << 1 << std::optional(u"￥"_s);
  QTest::newRow("lumir 5 is kana") << "lumir qwerty-jis" << 5 << std::optional(u"カひ"_s);
  // Code 1 is present in lumir's list, at Ext 120, but only the JIS labels give it text.
  QTest::newRow("lumir 1 unnamed in qwerty") << "lumir qwerty" << 1 << std::optional(QString());
  QTest::newRow("lumir 256") << "lumir azerty" << 256 << std::optional(u"Pad1"_s);
  QTest::newRow("256 on orlen") << "qwerty" << 256 << std::optional<QString>();
  QTest::newRow("255 is no code") << "qwerty" << 255 << std::optional<QString>();
  // Code 15 was NumLock's code before the move to 219, and lumir's list no longer holds it.
  QTest::newRow("old Num code on lumir") << "lumir qwerty" << 15 << std::optional<QString>();
  QTest::newRow("negative") << "qwerty" << -1 << std::optional<QString>();
  // The code is found, but the label list ends before its position.
  QTest::newRow("function code before first read") << "lumir before read" << 256 << std::optional<QString>();
  // Code 4 sits at Ext 126, inside the label list, so it still finds its JIS text.
  QTest::newRow("keyboard code before first read") << "lumir before read" << 4 << std::optional(u"半全"_s);
}

void TestTables::codeGivesLabel() {
  QFETCH(QString, list);
  QFETCH(int, code);
  QFETCH(std::optional<QString>, label);
  const KeyList keys = keyList(list);
  // Compares the whole optional, so "not found" and "found but unnamed" fail each other's rows.
  QCOMPARE(labelForCode(keys.codes, keys.labels, code), label);
}

void TestTables::lumirJoinedListsAreNewLists() {
  // Every user of lumir's joined lists builds them: the screen's model, the macro writer and the
  // keyboard picker's mapping. Whatever they do with their lists, the program-wide tables they were
  // joined from stay as they were.
  const DeviceModel &lumir = lumirModel();
  // A copy the test may change freely. The later comparisons show whether that change reaches the
  // program-wide tables.
  QList<int> codes = lumir.keyCodes();
  QList<QStringList> labelLists{lumir.startLabels()};
  // Collects the start labels and the label lists for keyboards 0 to 3 and 7, each dereferenced
  // from labelsFor with the start labels passed as its second argument.
  for (int keyboard : {0, 1, 2, 3, 7}) labelLists.append(*lumir.labelsFor(keyboard, lumir.startLabels()));
  QList<int> macroCodes = macroTablesFor(QStringLiteral("qv-lumir")).keyCodes;
  for (int keyboard : {0, 1, 2, 3})
    (void)keyboardTransfer(QStringLiteral("Sleep"), {{"keyboard", keyboard}, {"keyboardLength", 1}});
  // Appending to the local copies, after every user has built its lists, must leave the shared Ext
  // and function tables as they were. The comparisons below check this.
  codes.append(999);
  macroCodes.append(999);
  for (QStringList &labels : labelLists) labels.append(QStringLiteral("extra"));

  QCOMPARE(arrayKeyCodeExt(), expectedExtCodes());
  QCOMPARE(arrayKeyQwertyExt(), expectedExtLabels(QStringLiteral("qwerty")));
  QCOMPARE(arrayKeyQwertyJisExt(), expectedExtLabels(QStringLiteral("qwerty-jis")));
  QCOMPARE(arrayKeyAzertyExt(), expectedExtLabels(QStringLiteral("azerty")));
  QCOMPARE(arrayKeyQwertzExt(), expectedExtLabels(QStringLiteral("qwertz")));
  QCOMPARE(arrayKeyFnCode(), expectedFunctionKeys().codes);
  QCOMPARE(arrayKeyFn(), expectedFunctionKeys().labels);
  // And the next user gets the joined lists afresh.
  QCOMPARE(lumir.keyCodes(), expectedExtCodes() + expectedFunctionKeys().codes);
  // Keyboard 2 gives the azerty Ext labels followed by the function labels. Azerty is the third
  // entry of arrayKeyboard's layout list.
  QCOMPARE(*lumir.labelsFor(2, {}), expectedExtLabels(QStringLiteral("azerty")) + expectedFunctionKeys().labels);
  // The start labels are the JIS Ext labels alone, with no function labels. These are the same
  // lists that "lumir before read" pairs with the joined codes.
  QCOMPARE(lumir.startLabels(), expectedExtLabels(QStringLiteral("qwerty-jis")));
}

void TestTables::modelLookup_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<quintptr>("names");
  QTest::addColumn<quintptr>("keys");
  QTest::addColumn<quintptr>("params");
  QTest::addColumn<quintptr>("macroAddresses");
  QTest::addColumn<quintptr>("macroItems");
  // Records the address of each table, so the test demands that each lookup returns the very table
  // object, not an equal copy.
  auto at = [](const auto &table) { return quintptr(&table); };
  // orlen has no macro tables, so both of its macro lookups must give null.
  QTest::newRow("orlen") << "qv-orlen" << at(arrayOrlenFunction()) << at(orlenKeys()) << at(orlenParams())
                         << quintptr(0) << quintptr(0);
  QTest::newRow("kivra") << "qv-kivra" << at(arrayKivraFunction()) << at(kivraKeys()) << at(kivraParams())
                         << at(kivraMacroAddress()) << at(kivraMacroItem());
  QTest::newRow("fenmor") << "qv-fenmor" << at(arrayFenmorFunction()) << at(fenmorKeys()) << at(fenmorParams())
                          << at(fenmorMacroAddress()) << at(fenmorMacroItem());
  QTest::newRow("pardel") << "qv-pardel" << at(arrayPardelFunction()) << at(pardelKeys()) << at(pardelParams())
                          << at(pardelMacroAddress()) << at(pardelMacroItem());
  QTest::newRow("wexan") << "qv-wexan" << at(arrayWexanFunction()) << at(wexanKeys()) << at(wexanParams())
                         << at(wexanMacroAddress()) << at(wexanMacroItem());
  QTest::newRow("lumir") << "qv-lumir" << at(arrayLumirFunction()) << at(lumirKeys()) << at(lumirParams())
                         << at(lumirMacroAddress()) << at(lumirMacroItem());
  // Model names must match exactly: a different case, a bare prefix, an empty name or a missing
  // prefix all give null from every lookup.
  const std::pair<const char *, QString> unknowns[] = {
      {"upper case", "QV-ORLEN"}, {"prefix only", "qv-"}, {"empty", ""}, {"without prefix", "orlen"}};
  for (const auto &[tag, model] : unknowns)
    QTest::newRow(tag) << model << quintptr(0) << quintptr(0) << quintptr(0) << quintptr(0) << quintptr(0);
}

void TestTables::modelLookup() {
  QFETCH(QString, model);
  QFETCH(quintptr, names);
  QFETCH(quintptr, keys);
  QFETCH(quintptr, params);
  QFETCH(quintptr, macroAddresses);
  QFETCH(quintptr, macroItems);
  // Each lookup returns a pointer; it is cast to quintptr to compare with the recorded address or
  // with 0.
  QCOMPARE(quintptr(keyNamesFor(model)), names);
  QCOMPARE(quintptr(keyTableFor(model)), keys);
  QCOMPARE(quintptr(paramTableFor(model)), params);
  QCOMPARE(quintptr(macroAddressFor(model)), macroAddresses);
  QCOMPARE(quintptr(macroItemFor(model)), macroItems);
}

void TestTables::keyNameLists_data() {
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QStringList>("expected");
  // The orlen name list holds the texts "1" to "15", then seven direction and button names, 22
  // names in all.
  QTest::newRow("orlen") << arrayOrlenFunction()
                         << numberTexts(1, 15) + QStringList{"Up", "Down", "P1", "Fwd", "Left", "Bwd", "Right"};
  QTest::newRow("kivra") << arrayKivraFunction() << numberTexts(1, 5);
  QTest::newRow("fenmor") << arrayFenmorFunction()
                          << numberTexts(1, 20) + QStringList{"P2",   "A",   "B",     "X",   "Y",     "Z3",
                                                              "Z2",   "Z1",  "Z4",    "P1",  "P3",    "AA",
                                                              "BB",   "XX",  "YY",    "Up1", "Down1", "Fwd",
                                                              "Left", "Bwd", "Right", "Up2", "Down2", "Fwd2"};
  QTest::newRow("pardel") << arrayPardelFunction()
                          << QStringList{"1",  "2",  "3",  "4",   "P1",    "5",   "6",     "7",   "8",    "P2", "9",
                                         "10", "11", "12", "Z1",  "13",    "14",  "15",    "16",  "Z2",   "X",  "Y",
                                         "B",  "A",  "P3", "Up1", "Down1", "Up2", "Down2", "Up3", "Down3"};
  QTest::newRow("wexan") << arrayWexanFunction() << QStringList{"P2", "1", "2", "P3", "4",   "3",     "A",   "X",
                                                                "P1", "B", "Y", "V1", "Up1", "Down1", "Up2", "Down2"};
  // Lumir's names interleave: numbers 1–11, "Z2", numbers 12–16, "Z3", numbers 17–22, then the
  // remaining named keys.
  QTest::newRow("lumir") << arrayLumirFunction()
                         << numberTexts(1, 11) + QStringList{"Z2"} + numberTexts(12, 16) + QStringList{"Z3"} +
                                numberTexts(17, 22) +
                                QStringList{"XX",  "P3",   "AA",  "BB",    "YY",  "Z4",    "Y1",  "Y2",
                                            "Y3",  "Y4",   "P1",  "Z1",    "A",   "B",     "Y",   "X",
                                            "P2",  "V1",   "Up1", "Down1", "Up2", "Down2", "Up3", "Down3",
                                            "Fwd", "Left", "Bwd", "Right", "V2",  "V3",    "Fwd2"};
}

void TestTables::keyNameLists() {
  QFETCH(QStringList, names);
  QFETCH(QStringList, expected);
  QCOMPARE(names, expected);
}

void TestTables::keyTablesStartEmptyInTheirOrder_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QStringList>("order");
  // For orlen, kivra and wexan the key table must list its keys in the same order as the name
  // list. The other three models use their own order, written out below.
  QTest::newRow("orlen") << "qv-orlen" << arrayOrlenFunction();
  QTest::newRow("kivra") << "qv-kivra" << arrayKivraFunction();
  QTest::newRow("wexan") << "qv-wexan" << arrayWexanFunction();
  QTest::newRow("fenmor") << "qv-fenmor"
                          << numberTexts(1, 20) + QStringList{"X",   "Y",    "A",     "B",     "XX",    "YY",
                                                              "AA",  "BB",   "Up1",   "Down1", "P1",    "P2",
                                                              "P3",  "Z1",   "Z2",    "Z3",    "Z4",    "Fwd",
                                                              "Bwd", "Left", "Right", "Up2",   "Down2", "Fwd2"};
  QTest::newRow("pardel") << "qv-pardel" << numberTexts(1, 16) + QStringList{"X",     "Y",   "A",     "B",     "P1",
                                                                             "P2",    "P3",  "Up1",   "Down1", "Up2",
                                                                             "Down2", "Up3", "Down3", "Z1",    "Z2"};
  QTest::newRow("lumir") << "qv-lumir"
                         << numberTexts(1, 22) + QStringList{"X",   "Y",   "A",     "B",     "XX",    "YY",  "AA",
                                                             "BB",  "Up1", "Down1", "Up2",   "Down2", "Up3", "Down3",
                                                             "P1",  "P2",  "P3",    "Z1",    "Z2",    "Z3",  "Z4",
                                                             "Fwd", "Bwd", "Left",  "Right", "Y1",    "Y2",  "Y3",
                                                             "Y4",  "V1",  "V2",    "V3",    "Fwd2"};
}

void TestTables::keyTablesStartEmptyInTheirOrder() {
  QFETCH(QString, model);
  QFETCH(QStringList, order);
  // Dereferenced without a check, because modelLookup shows that each of these model names gives a
  // table.
  const KeyTable &keys = *keyTableFor(model);
  // keys() returns the insertion order, so a table built in name-list order would fail for fenmor,
  // pardel and lumir.
  QCOMPARE(keys.keys(), order);
  // Every key of the name list has its entry, whatever the order.
  QCOMPARE(QSet<QString>(order.begin(), order.end()),
           QSet<QString>(keyNamesFor(model)->begin(), keyNamesFor(model)->end()));
  // Every key starts with empty text, and a failure names the key.
  for (const auto &[name, text] : keys) QVERIFY2(text.isEmpty(), qPrintable(name));
}

void TestTables::paramTablesStartValues_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QStringList>("nonZero");
  // Names are listed in table order. nonZero lists "name=value" in that same order for each value
  // that does not start at 0.
  QTest::newRow("orlen") << "qv-orlen" << QStringList{"hole",     "keyboard",  "keyboardLength", "version",  "mode",
                                                      "channel",  "mouseVel",  "rotation",       "wheelVel", "senseFwd",
                                                      "senseBwd", "senseLeft", "senseRight",     "stickMode"}
                         << QStringList{"mouseVel=50", "senseFwd=4"};
  QTest::newRow("kivra") << "qv-kivra" << QStringList{"keyboard", "keyboardLength", "version", "channel", "wheelVel"}
                         << QStringList{};
  QTest::newRow("fenmor") << "qv-fenmor"
                          << QStringList{"hole",           "led",       "ledA",     "ledB",     "keyboard",
                                         "keyboardLength", "version",   "mode",     "channel",  "mouseVel",
                                         "rotation",       "wheelVel",  "senseFwd", "senseBwd", "senseLeft",
                                         "senseRight",     "stickMode", "senseFwd2"}
                          << QStringList{"mouseVel=50", "senseFwd=4"};
  // pardel and wexan share this expected name list. equalTablesAreSeparateObjects still requires
  // their tables to be different objects.
  const QStringList threeDigitLed = {"led",  "ledA",    "ledB",     "keyboard", "keyboardLength", "version",
                                     "mode", "channel", "mouseVel", "wheelVel", "jiggler"};
  QTest::newRow("pardel") << "qv-pardel" << threeDigitLed << QStringList{"mouseVel=50"};
  QTest::newRow("wexan") << "qv-wexan" << threeDigitLed << QStringList{"mouseVel=50"};
  QTest::newRow("lumir") << "qv-lumir"
                         << QStringList{"hole",     "keyboard",  "keyboardLength", "version",   "releaseWait",
                                        "mode",     "channel",   "mouseVel",       "wheelVel",  "senseFwd",
                                        "senseBwd", "senseLeft", "senseRight",     "stickMode", "rotation",
                                        "led",      "ledR",      "ledG",           "ledB",      "senseFwd2"}
                         << QStringList{"hole=1", "keyboardLength=1", "mouseVel=50", "senseFwd=4"};
}

void TestTables::paramTablesStartValues() {
  QFETCH(QString, model);
  QFETCH(QStringList, names);
  QFETCH(QStringList, nonZero);
  const ParamTable &params = *paramTableFor(model);
  // keys() must come back in insertion order, not sorted; "hole" before "keyboard" before
  // "version" is not alphabetical.
  QCOMPARE(params.keys(), names);
  QStringList actualNonZero;
  // Walks the table in order and records only the non-zero values, so every other parameter must
  // start at 0.
  for (const auto &[name, value] : params)
    if (value != 0) actualNonZero.append(name + "=" + QString::number(value));
  QCOMPARE(actualNonZero, nonZero);
}

void TestTables::dropDownEntries_data() {
  QTest::addColumn<QStringList>("entries");
  QTest::addColumn<QStringList>("expected");
  // Several models are checked against one shared list each. Equal content here says nothing about
  // sharing an object; that is checked by equalTablesAreSeparateObjects.
  const QStringList modes = {"Game", "Work", "Mouse", "Pad"};
  const QStringList sticks = {"Left Stick", "Right Stick", "Left and View"};
  const QStringList ab = {"A", "B"};
  const QStringList leds = {"Blue", "Green"};
  const QStringList ledStatus = {"OFF", "ON", "Only A ON", "Only B ON"};
  const QStringList macroItems = {"Press Key", "Release Key", "Write Key", "Wait msec", "Wait sec", "Macro"};
  QTest::newRow("sensitivity") << arraySensitivity() << QStringList{"High4", "High3", "High2", "High1", "Normal",
                                                                    "Low1",  "Low2",  "Low3",  "Low4"};
  QTest::newRow("fwd2 sensitivity") << arrayFwd2Sensitivity() << QStringList{"OFF",    "Ex-Low",   "Low",  "Mid-Low",
                                                                             "Middle", "Mid-High", "High", "Ex-High"};
  QTest::newRow("wheel speed") << arrayWheelSpeed() << numberTexts(1, 24);
  QTest::newRow("keyboard") << arrayKeyboard() << QStringList{"qwerty", "qwerty-jis", "azerty", "qwertz"};
  QTest::newRow("orlen mode") << orlenMode() << modes;
  QTest::newRow("fenmor mode") << fenmorMode() << modes;
  QTest::newRow("lumir mode") << lumirMode() << modes;
  QTest::newRow("orlen stick") << orlenStickEmulate() << sticks;
  QTest::newRow("fenmor stick") << fenmorStickEmulate() << sticks;
  QTest::newRow("lumir stick") << lumirStickEmulate() << sticks;
  QTest::newRow("orlen channel") << orlenChannel() << ab;
  QTest::newRow("fenmor channel") << fenmorChannel() << ab;
  QTest::newRow("pardel channel") << pardelChannel() << ab;
  QTest::newRow("wexan channel") << wexanChannel() << ab;
  // Lumir's channels run from "1" to "10", unlike the A/B choice of the other models.
  QTest::newRow("lumir channel") << lumirChannel() << numberTexts(1, 10);
  QTest::newRow("fenmor led") << fenmorLed() << leds;
  QTest::newRow("pardel led") << pardelLed() << leds;
  QTest::newRow("wexan led") << wexanLed() << leds;
  QTest::newRow("fenmor led status") << fenmorLedStatus() << ledStatus;
  QTest::newRow("pardel led status") << pardelLedStatus() << ledStatus;
  QTest::newRow("wexan led status") << wexanLedStatus() << ledStatus;
  QTest::newRow("pardel jiggler") << pardelJiggler() << QStringList{"OFF", "ON"};
  QTest::newRow("wexan jiggler") << wexanJiggler() << QStringList{"OFF", "ON"};
  // The second entry is a Japanese-language name compared as a literal, so both entries and their
  // order are fixed.
  QTest::newRow("language") << arrayLanguage() << QStringList{"English", u"日本語"_s};
  QTest::newRow("kivra macro items") << kivraMacroItem() << macroItems;
  QTest::newRow("fenmor macro items") << fenmorMacroItem() << macroItems;
  QTest::newRow("pardel macro items") << pardelMacroItem() << macroItems;
  QTest::newRow("wexan macro items") << wexanMacroItem() << macroItems;
  QTest::newRow("lumir macro items") << lumirMacroItem() << macroItems;
  QTest::newRow("dual trigger items") << dualTriggerItem() << QStringList{"Press Write", "Release Write"};
  QTest::newRow("iteration mode") << iterationMode() << QStringList{"Momentary", "Alternate"};
  QTest::newRow("iteration mode lumir") << iterationModeWork() << QStringList{"Momentary", "Alternate", "DualTrigger"};
  QTest::newRow("position adding, Avobe as written") << positionAdding() << QStringList{"Below", "Avobe"};
}

void TestTables::dropDownEntries() {
  QFETCH(QStringList, entries);
  QFETCH(QStringList, expected);
  QCOMPARE(entries, expected);
}

void TestTables::macroSlotAddresses_data() {
  QTest::addColumn<QList<int>>("addresses");
  QTest::addColumn<int>("slotCount");
  QTest::addColumn<int>("slotNumber");
  QTest::addColumn<int>("address");
  // Slot numbers count from 1, as the user sees them.
  QTest::newRow("kivra third jumps to 300") << kivraMacroAddress() << 12 << 3 << 300;
  QTest::newRow("kivra fourth") << kivraMacroAddress() << 12 << 4 << 350;
  QTest::newRow("kivra fifth skips 400") << kivraMacroAddress() << 12 << 5 << 450;
  QTest::newRow("kivra twelfth") << kivraMacroAddress() << 12 << 12 << 850;
  QTest::newRow("fenmor second") << fenmorMacroAddress() << 12 << 2 << 50;
  QTest::newRow("pardel fourth") << pardelMacroAddress() << 12 << 4 << 350;
  QTest::newRow("wexan twelfth") << wexanMacroAddress() << 12 << 12 << 850;
  // Lumir's 60 slots step by 50 from 3000: slot n is at 3000 + 50 × (n - 1), so slot 60 is at
  // 5950.
  QTest::newRow("lumir first") << lumirMacroAddress() << 60 << 1 << 3000;
  QTest::newRow("lumir second") << lumirMacroAddress() << 60 << 2 << 3050;
  QTest::newRow("lumir sixtieth") << lumirMacroAddress() << 60 << 60 << 5950;
}

void TestTables::macroSlotAddresses() {
  QFETCH(QList<int>, addresses);
  QFETCH(int, slotCount);
  QFETCH(int, slotNumber);
  QFETCH(int, address);
  QCOMPARE(addresses.size(), slotCount);
  QCOMPARE(addresses.at(slotNumber - 1), address);
  // Every 12-slot table must equal this whole list, so one row per model checks all twelve
  // addresses.
  if (slotCount == 12) QCOMPARE(addresses, (QList<int>{0, 50, 300, 350, 450, 550, 600, 650, 700, 750, 800, 850}));
}

void TestTables::equalTablesAreSeparateObjects_data() {
  QTest::addColumn<QList<quintptr>>("tables");
  // Takes each accessor's result by reference and records its address, one entry per table.
  auto at = [](const auto &...tables) { return QList<quintptr>{quintptr(&tables)...}; };
  QTest::newRow("modes") << at(orlenMode(), fenmorMode(), lumirMode());
  QTest::newRow("sticks") << at(orlenStickEmulate(), fenmorStickEmulate(), lumirStickEmulate());
  QTest::newRow("channels") << at(orlenChannel(), fenmorChannel(), pardelChannel(), wexanChannel());
  QTest::newRow("leds") << at(fenmorLed(), pardelLed(), wexanLed());
  QTest::newRow("led status") << at(fenmorLedStatus(), pardelLedStatus(), wexanLedStatus());
  QTest::newRow("jigglers") << at(pardelJiggler(), wexanJiggler());
  QTest::newRow("macro addresses") << at(kivraMacroAddress(), fenmorMacroAddress(), pardelMacroAddress(),
                                         wexanMacroAddress());
  QTest::newRow("macro items") << at(kivraMacroItem(), fenmorMacroItem(), pardelMacroItem(), wexanMacroItem(),
                                     lumirMacroItem());
  QTest::newRow("params") << at(pardelParams(), wexanParams());
  QTest::newRow("key name lists and keys") << at(arrayOrlenFunction(), orlenKeys(), arrayWexanFunction(), wexanKeys());
}

void TestTables::equalTablesAreSeparateObjects() {
  QFETCH(QList<quintptr>, tables);
  // A QSet drops repeated addresses. If two accessors returned the same object, the set would come
  // out smaller than the list.
  QCOMPARE(QSet<quintptr>(tables.begin(), tables.end()).size(), tables.size());
}

void TestTables::changingATableLeavesItsTwinsAndPersists() {
  // Writes through the model's own accessors; the reads below go back through the lookup-by-name
  // functions.
  pardelParams()["mouseVel"] = 12;
  wexanParams()["jiggler"] = 1;
  orlenKeys()["Up"] = "Up : a";
  // Every later read reaches the same, changed table.
  QCOMPARE(paramTableFor("qv-pardel")->value("mouseVel"), 12);
  // The pardel change must not reach wexan, and the wexan change must not reach pardel, even
  // though the two tables start equal.
  QCOMPARE(pardelParams().value("jiggler"), 0);
  QCOMPARE(wexanParams().value("mouseVel"), 50);
  QCOMPARE(wexanParams().value("jiggler"), 1);
  QCOMPARE(keyTableFor("qv-orlen")->value("Up"), u"Up : a"_s);
  // Position 15 of the orlen name list is "Up", right after "1" to "15" at positions 0–14.
  QCOMPARE(arrayOrlenFunction().at(15), u"Up"_s);
  // Assigning to a key that already exists keeps the key order.
  QCOMPARE(orlenKeys().keys(), arrayOrlenFunction());
  // Restores the start values. The tables persist for the whole run, and later test runs must find
  // them as they began.
  pardelParams()["mouseVel"] = 50;
  wexanParams()["jiggler"] = 0;
  orlenKeys()["Up"] = QString();
}

void TestTables::orderedMapKeepsInsertionOrder() {
  // ParamTable keeps keys in first-insertion order, so "b" stays ahead of "a" even though a sorted
  // map would put it second.
  ParamTable params = {{"b", 1}, {"a", 2}};
  params.insert("c", 3);
  params.insert("b", 4);  // stays first
  params["d"] += 5;       // a new key starts at 0
  // The re-insert of "b" kept its place, and the new "d" from operator[] went to the end.
  QCOMPARE(params.keys(), (QStringList{"b", "a", "c", "d"}));
  QCOMPARE(params.value("b"), 4);
  QCOMPARE(params.value("d"), 5);
  QCOMPARE(params.value("missing"), 0);
  // value() takes an optional default for missing keys, and it is 0 when none is given.
  QCOMPARE(params.value("missing", -1), -1);
  QVERIFY(!params.contains("missing"));  // reading a value adds nothing
  QCOMPARE(params.size(), 4);
  QStringList walked;
  // Iteration yields name/value pairs through structured bindings, in insertion order, with b's
  // updated value.
  for (const auto &[name, value] : params) walked.append(name + "=" + QString::number(value));
  QCOMPARE(walked, (QStringList{"b=4", "a=2", "c=3", "d=5"}));
}

QV_TEST_MAIN(TestTables)
#include "tst_tables.moc"
