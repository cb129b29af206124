// The numeric-pad, gamepad and macro pickers of the key selection page: which keys each model
// gets, what a press selects, and what reaches the page that opened the dialog.
#include <QDesktopServices>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <memory>

#include "common/folders.h"
#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "common/widgets/tn.h"
#include "i18n/localeSettings.h"
#include "input/inputMacro.h"
#include "input/inputNumPad.h"
#include "input/inputPad.h"
#include "input/keyButtons.h"
#include "input/keySelection.h"
#include "input/pickerKeys.h"
#include "input/prefixKeyButton.h"
#include "pictureProbe.h"
#include "qvtest.h"
#include "selectionFixture.h"

using namespace selectiontest;
using qvtest::press;

namespace {

// One data row per entry in offeredTextsAreModelLabels, so each model's numeric-pad, gamepad and
// macro pickers are checked against the label list in all four layouts.
const QStringList kModels{"qv-orlen", "qv-kivra", "qv-fenmor", "qv-pardel", "qv-wexan", "qv-lumir"};
// The twelve mapped labels every numeric-pad picker is expected to hold, whatever the model;
// deviceControlPerModel adds the model's device-control labels and compares both sides sorted, so
// the order here does not matter.
const QStringList kMouseAndVolume{"L-Click", "M-Click",  "R-Click",   "WheelFwd", "WheelBwd", "SideFwd",
                                  "SideBwd", "TiltLeft", "TiltRight", "VolUp",    "VolDown",  "VolMute"};
// The seventeen numeric-pad captions; both the KBP count and the sorted caption list of a
// numeric-pad picker are checked against this list.
const QStringList kNumericCaptions{"Lock", "/", "*", "-", "7", "8", "9", "4",    "5",
                                   "6",    "+", "1", "2", "3", "0", ".", "Enter"};

// The keys a picker draws, as "caption=selection": a KB shows and selects its mapped label, a
// KBP its caption with the prefix in front.
QStringList drawnKeys(const QWidget *root) {
  // KB entries come first, then KBP entries, each in findChildren order, so every caller sorts
  // before comparing.
  QStringList keys;
  // A KB whose shownLabel is empty is skipped, so keys hidden in an unknown layout or list family
  // do not count as drawn.
  for (KB *key : root->findChildren<KB *>())
    if (!key->shownLabel().isEmpty()) keys.append(key->label() + u'=' + key->shownLabel());
  // KBP entries are never filtered: an empty caption still yields an entry, "=" followed by the
  // prefix.
  for (KBP *key : root->findChildren<KBP *>()) keys.append(key->label() + u'=' + key->keyText());
  return keys;
}

// Only the selection halves of drawnKeys, e.g. "Lock=NumLock" gives "NumLock";
// offeredTextsAreModelLabels checks these against the model's labels.
QStringList selections(const QWidget *root) {
  QStringList texts;
  // Splits at the first '=', so a caption must not itself contain '=' for the split to land
  // between caption and selection.
  for (const QString &key : drawnKeys(root)) texts.append(key.mid(key.indexOf(u'=') + 1));
  return texts;
}

// The drawn key with this caption; nullptr when there is none or more than one.
QWidget *keyWithCaption(const QWidget *root, const QString &caption) {
  // Matches are collected across both key kinds, so the same caption on a KB and a KBP counts as
  // ambiguous and yields nullptr rather than one of them.
  QList<QWidget *> found;
  for (KB *key : root->findChildren<KB *>())
    if (key->label() == caption && !key->shownLabel().isEmpty()) found.append(key);
  for (KBP *key : root->findChildren<KBP *>())
    if (key->label() == caption) found.append(key);
  // Returning nullptr for two matches makes a following QVERIFY fail instead of pressing whichever
  // key came first.
  return found.size() == 1 ? found.first() : nullptr;
}

// The clickable part of a key is its child QPushButton named "keyFace"; size and style checks use
// this face, not the key's outer box.
QPushButton *face(const QWidget *key) {
  // A null key gives a null face, so callers can chain face(keyWithCaption(...)) and catch a
  // missing or ambiguous key with one QVERIFY.
  return key ? key->findChild<QPushButton *>(QStringLiteral("keyFace")) : nullptr;
}

QString captionText(const QWidget *root, const QString &name) {
  const auto *label = root->findChild<QLabel *>(name);
  return label ? label->text() : QStringLiteral("<none>");
}

// One "slot:label" entry per KBC child; the gamepad and macro pickers are expected to give an
// empty list.
QStringList combinationKeys(const QWidget *root) {
  QStringList keys;
  // The two arg calls fill %1 with slot() and %2 with label() in that order.
  for (KBC *key : root->findChildren<KBC *>()) keys.append(QStringLiteral("%1:%2").arg(key->slot()).arg(key->label()));
  return keys;
}

// The addresses the desktop was asked to open.
class BrowserStandIn : public QObject {
  Q_OBJECT
 public:
  // Every URL handed over, in call order; the video case expects exactly one.
  QList<QUrl> opened;
 public slots:
  // Its name must match the method string given to QDesktopServices::setUrlHandler, which then
  // calls this slot with the URL instead of opening it.
  void open(const QUrl &url) { opened.append(url); }
};

}  // namespace

class TestPickers : public QObject {
  Q_OBJECT
 private slots:
  // Runs before every case: languageSwitchRedrawsPicker leaves the locale set to Japanese, and
  // other cases compare English captions.
  void init() { LocaleSettings::setLocale(AppLocale::en); }
  void prefixKey_data();
  void prefixKey();
  void deviceControlPerModel_data();
  void deviceControlPerModel();
  void numPadPresses_data();
  void numPadPresses();
  void layoutsAndMappedKeys_data();
  void layoutsAndMappedKeys();
  void combinationKeysOnNumPad_data();
  void combinationKeysOnNumPad();
  void keyLooks_data();
  void keyLooks();
  void padPicker_data();
  void padPicker();
  void videoButtonOpensTheVideo();
  void macroRows_data();
  void macroRows();
  void macroPicker_data();
  void macroPicker();
  void offeredTextsAreModelLabels_data();
  void offeredTextsAreModelLabels();
  void resultsReachThePage_data();
  void resultsReachThePage();
  void languageSwitchRedrawsPicker_data();
  void languageSwitchRedrawsPicker();
  void screenshots_data();
  void screenshots();
};

// The expected selection is the prefix followed by the caption, e.g. "Macro." and "10" give
// "Macro.10".
void TestPickers::prefixKey_data() {
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<QString>("selection");
  QTest::newRow("numeric pad") << "Lock"
                               << "Num"
                               << "NumLock";
  QTest::newRow("gamepad") << "STK-L"
                           << "Pad"
                           << "PadSTK-L";
  QTest::newRow("macro") << "10"
                         << "Macro."
                         << "Macro.10";
  // Unlike a mapped key, an empty caption still makes a key.
  QTest::newRow("empty caption") << ""
                                 << "Num"
                                 << "Num";
}

void TestPickers::prefixKey() {
  QFETCH(QString, label);
  QFETCH(QString, prefix);
  QFETCH(QString, selection);
  QStringList calls;
  // Face of 40 by 30; the lambda records every text the key reports, and the prefix goes last.
  KBP key(
      label, 0xFF8BC34A, 40, 30, [&](const QString &text) { calls.append(text); }, prefix);
  QPushButton *button = face(&key);
  QVERIFY(button);
  QCOMPARE(button->text(), label);
  // The 40 by 30 face plus 3 on each axis gives 43 by 33, the same margin keyLooks checks on every
  // picker key.
  QCOMPARE(key.size(), QSize(43, 33));
  QTest::mouseClick(button, Qt::LeftButton);
  // One click must give exactly one callback, with the prefixed text.
  QCOMPARE(calls, QStringList{selection});
}

void TestPickers::deviceControlPerModel_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<bool>("caption");
  // The device-control rows, each row's captions joined with spaces.
  QTest::addColumn<QStringList>("rows");

  // The channel row shared by orlen, fenmor, pardel and wexan; lumir has its own channel rows
  // instead.
  const QString channel = QStringLiteral("Channel Channel-Alt");
  QTest::newRow("orlen") << "qv-orlen" << true << QStringList{channel, "Mode-Game Mode-Work Mode-Mouse Mode-Pad Sleep"};
  QTest::newRow("kivra") << "qv-kivra" << false << QStringList{};
  // Model names that differ only in case must give the same rows and caption as the lower-case
  // name.
  QTest::newRow("kivra in capitals") << "QV-KIVRA" << false << QStringList{};
  QTest::newRow("fenmor") << "qv-fenmor" << true
                          << QStringList{channel, "Mode-Game Mode-Work Mode-Mouse Mode-Pad Wheel2 Sleep"};
  QTest::newRow("pardel") << "qv-pardel" << true
                          << QStringList{channel, "BallScroll BallScroll-Alt Wheel2 Wheel3 Sleep"};
  QTest::newRow("wexan, no Wheel3") << "qv-wexan" << true
                                    << QStringList{channel, "BallScroll BallScroll-Alt Wheel2 Sleep"};
  QTest::newRow("wexan in capitals") << "QV-Wexan" << true
                                     << QStringList{channel, "BallScroll BallScroll-Alt Wheel2 Sleep"};
  QTest::newRow("lumir") << "qv-lumir" << true
                         << QStringList{"Ch- Ch+ Ch1 Ch2 Ch3 Ch4 Ch5 Ch6 Ch7 Ch8 Ch9 Ch10",
                                        "Ch1-Alt Ch2-Alt Ch3-Alt Ch4-Alt Ch5-Alt Ch6-Alt Ch7-Alt Ch8-Alt Ch9-Alt "
                                        "Ch10-Alt",
                                        "Mode-Game Mode-Work Mode-Mouse Mode-Pad Wheel2 Wheel3 Sleep"};
  // Unknown and empty names get no device-control rows yet still show the caption; among these
  // rows kivra alone expects no caption.
  QTest::newRow("no model: caption only") << "qv-other" << true << QStringList{};
  QTest::newRow("empty name: caption only") << "" << true << QStringList{};
}

void TestPickers::deviceControlPerModel() {
  QFETCH(QString, model);
  QFETCH(bool, caption);
  QFETCH(QStringList, rows);

  QStringList listed;
  QStringList deviceKeys;
  // listed keeps one space-joined string per row for the row comparison, while deviceKeys collects
  // every label for the picker comparison below.
  for (const QList<PickerKey> &row : deviceControlRows(model)) {
    QStringList labels;
    for (const PickerKey &key : row) labels.append(key.label);
    listed.append(labels.join(u' '));
    deviceKeys += labels;
  }
  QCOMPARE(listed, rows);

  // Layout 0 and list family 0, the combination under which layoutsAndMappedKeys expects mapped
  // keys to be drawn.
  const ParamTable table = params(0, 0);
  // No callback, empty selection and mode 0: only the drawn content is inspected.
  InputNumPad picker(nullptr, QString(), table, model, 0);
  QCOMPARE(captionText(&picker, QStringLiteral("deviceControlCaption")),
           caption ? QStringLiteral("Device Control") : QStringLiteral("<none>"));
  QStringList mapped;
  for (KB *key : picker.findChildren<KB *>()) mapped.append(key->label());
  // The picker's KB labels must be exactly the mouse and volume keys plus this model's
  // device-control keys; after sorting, a duplicate or a missing label makes the lists differ.
  QStringList expected = kMouseAndVolume + deviceKeys;
  mapped.sort();
  expected.sort();
  QCOMPARE(mapped, expected);
  // The numeric pad is the same for every model.
  QCOMPARE(picker.findChildren<KBP *>().size(), kNumericCaptions.size());
}

void TestPickers::numPadPresses_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("selection");

  // Numeric-pad presses select the caption with "Num" in front, e.g. "Lock" gives "NumLock" and
  // "." gives "Num.".
  QTest::newRow("Lock") << "qv-fenmor"
                        << "Lock"
                        << "NumLock";
  QTest::newRow("point") << "qv-fenmor"
                         << "."
                         << "Num.";
  QTest::newRow("Enter of the numeric pad") << "qv-fenmor"
                                            << "Enter"
                                            << "NumEnter";
  QTest::newRow("zero") << "qv-kivra"
                        << "0"
                        << "Num0";
  QTest::newRow("minus") << "qv-lumir"
                         << "-"
                         << "Num-";
  QTest::newRow("plus") << "qv-lumir"
                        << "+"
                        << "Num+";
  // Mouse, volume and device-control keys select their caption unchanged.
  QTest::newRow("mouse") << "qv-kivra"
                         << "R-Click"
                         << "R-Click";
  QTest::newRow("volume") << "qv-wexan"
                          << "VolMute"
                          << "VolMute";
  QTest::newRow("channel") << "qv-orlen"
                           << "Channel-Alt"
                           << "Channel-Alt";
  QTest::newRow("lumir channel") << "qv-lumir"
                                 << "Ch10-Alt"
                                 << "Ch10-Alt";
  QTest::newRow("ball scroll") << "qv-pardel"
                               << "BallScroll"
                               << "BallScroll";
}

void TestPickers::numPadPresses() {
  QFETCH(QString, model);
  QFETCH(QString, caption);
  QFETCH(QString, selection);
  // Lumir gets list family 1, every other model 0, matching the lumir rows of
  // layoutsAndMappedKeys.
  const ParamTable table = params(1, model == QStringLiteral("qv-lumir") ? 1 : 0);
  QStringList calls;
  // The picker starts with "L-Shift + a" selected, so a callback without "L-Shift" shows that the
  // press replaced the modifiers too.
  InputNumPad picker([&](const QString &text) { calls.append(text); }, QStringLiteral("L-Shift + a"), table, model, 0);
  // Fails here when the caption is missing from this model's picker or appears on two keys.
  QPushButton *button = face(keyWithCaption(&picker, caption));
  QVERIFY(button);
  QTest::mouseClick(button, Qt::LeftButton);
  // A key replaces the whole selection, modifiers included.
  QCOMPARE(calls, QStringList{selection});
}

void TestPickers::layoutsAndMappedKeys_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<int>("keyboard");
  QTest::addColumn<int>("length");
  QTest::addColumn<bool>("mappedDrawn");

  // Each model with the list family its parameter table holds.
  QTest::newRow("qwerty") << "qv-fenmor" << 0 << 0 << true;
  QTest::newRow("qwerty-jis") << "qv-pardel" << 1 << 0 << true;
  QTest::newRow("azerty") << "qv-orlen" << 2 << 0 << true;
  QTest::newRow("qwertz, lumir") << "qv-lumir" << 3 << 1 << true;
  QTest::newRow("layout 7") << "qv-fenmor" << 7 << 0 << false;
  QTest::newRow("layout -1, lumir") << "qv-lumir" << -1 << 1 << false;
  QTest::newRow("list family 2") << "qv-wexan" << 0 << 2 << false;
}

void TestPickers::layoutsAndMappedKeys() {
  QFETCH(QString, model);
  QFETCH(int, keyboard);
  QFETCH(int, length);
  QFETCH(bool, mappedDrawn);
  // The first argument is the layout number and the second the list family, as the data columns
  // name them.
  const ParamTable table = params(keyboard, length);
  InputNumPad picker(nullptr, QString(), table, model, 0);
  const QList<KB *> mapped = picker.findChildren<KB *>();
  // Guards the loop below: an empty list would pass it without checking anything.
  QVERIFY(!mapped.isEmpty());
  for (KB *key : mapped) {
    // Mapped keys keep their labels in every known layout, and vanish without a gap otherwise.
    QCOMPARE(key->shownLabel(), mappedDrawn ? key->label() : QString());
    // A hidden key must also take no width, so the keys around it close up.
    if (!mappedDrawn) QCOMPARE(key->width(), 0);
  }
  QStringList numeric;
  // Numeric-pad keys with a face are counted in every layout, so the numeric pad stays whole even
  // when the mapped keys vanish.
  for (KBP *key : picker.findChildren<KBP *>())
    if (face(key)) numeric.append(key->label());
  numeric.sort();
  QStringList expected = kNumericCaptions;
  expected.sort();
  QCOMPARE(numeric, expected);
}

void TestPickers::combinationKeysOnNumPad_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("selected");
  QTest::addColumn<QString>("button");
  QTest::addColumn<QStringList>("calls");

  // A combi1 button puts its modifier in front of the key: "NumEnter" with R-Ctrl becomes "R-Ctrl
  // + NumEnter".
  QTest::newRow("first modifier") << 0 << "NumEnter"
                                  << "combi1-R-Ctrl" << QStringList{"R-Ctrl + NumEnter"};
  // A combi2 button adds an outer modifier: "R-Ctrl + NumEnter" with L-Alt becomes "L-Alt + R-Ctrl
  // + NumEnter".
  QTest::newRow("second modifier") << 0 << "R-Ctrl + NumEnter"
                                   << "combi2-L-Alt" << QStringList{"L-Alt + R-Ctrl + NumEnter"};
  // combi1 swaps only the modifier next to the key: R-Ctrl becomes L-Shift and L-Alt stays in
  // front.
  QTest::newRow("replace first, keep second") << 0 << "L-Alt + R-Ctrl + Num."
                                              << "combi1-L-Shift" << QStringList{"L-Alt + L-Shift + Num."};
  // Without a first modifier the second is not added, yet one callback with the unchanged text is
  // still expected.
  QTest::newRow("second on bare key leaves it") << 0 << "Num+"
                                                << "combi2-L-Ctrl" << QStringList{"Num+"};
  // With nothing selected a modifier press produces no callback at all.
  QTest::newRow("nothing selected") << 0 << ""
                                    << "combi1-L-Shift" << QStringList{};
  QTest::newRow("mouse function") << 0 << "WheelFwd"
                                  << "combi1-L-Command" << QStringList{"L-Command + WheelFwd"};
}

void TestPickers::combinationKeysOnNumPad() {
  QFETCH(int, mode);
  QFETCH(QString, selected);
  QFETCH(QString, button);
  QFETCH(QStringList, calls);
  const ParamTable table = params(0, 0);
  QStringList made;
  InputNumPad picker([&](const QString &text) { made.append(text); }, selected, table, QStringLiteral("qv-fenmor"),
                     mode);
  picker.show();
  QVERIFY(press(&picker, button));
  QCOMPARE(made, calls);
  // combi1 buttons are slot 0, combi2 buttons slot 1.
  const int slot = button.startsWith(QStringLiteral("combi1")) ? 0 : 1;
  // section(u'-', 1) keeps everything after the first '-', so "combi1-R-Ctrl" records "R-Ctrl";
  // only the pressed slot is remembered, and the other stays empty even when the selection already
  // held a modifier there.
  QCOMPARE(picker.state().lastCombination[slot], button.section(u'-', 1));
  QCOMPARE(picker.state().lastCombination[1 - slot], QString());
}

void TestPickers::keyLooks_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<int>("tab");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QRgb>("colour");

  // tab picks the picker: 1 numeric pad, 2 gamepad, 3 macro; the data uses no other value.
  QTest::newRow("Lock") << "qv-fenmor" << 1 << "Lock" << QSize(70, 30) << QRgb(0xFF8BC34A);
  QTest::newRow("numeric 0") << "qv-fenmor" << 1 << "0" << QSize(83, 30) << QRgb(0xFF9575CD);
  QTest::newRow("numeric Enter") << "qv-fenmor" << 1 << "Enter" << QSize(55, 63) << QRgb(0xFF8BC34A);
  QTest::newRow("wheel forward") << "qv-fenmor" << 1 << "WheelFwd" << QSize(90, 30) << QRgb(0xCCFF9800);
  QTest::newRow("volume") << "qv-fenmor" << 1 << "VolDown" << QSize(80, 30) << QRgb(0xCC3F51B5);
  QTest::newRow("Channel-Alt") << "qv-fenmor" << 1 << "Channel-Alt" << QSize(100, 30) << QRgb(0xCC607D8B);
  QTest::newRow("Wheel2") << "qv-fenmor" << 1 << "Wheel2" << QSize(100, 30) << QRgb(0xFF795548);
  QTest::newRow("Sleep") << "qv-pardel" << 1 << "Sleep" << QSize(70, 30) << QRgb(0xCC673AB7);
  QTest::newRow("BallScroll-Alt") << "qv-wexan" << 1 << "BallScroll-Alt" << QSize(100, 30) << QRgb(0xFF00BCD4);
  // Ch+ and Ch10 share a size but not a colour; only Ch1-Alt is narrower than the other Alt
  // channel keys.
  QTest::newRow("Ch+") << "qv-lumir" << 1 << "Ch+" << QSize(60, 30) << QRgb(0xFFFF5722);
  QTest::newRow("Ch10") << "qv-lumir" << 1 << "Ch10" << QSize(60, 30) << QRgb(0xFF607D8B);
  QTest::newRow("Ch1-Alt") << "qv-lumir" << 1 << "Ch1-Alt" << QSize(68, 30) << QRgb(0xFF009688);
  QTest::newRow("Ch2-Alt") << "qv-lumir" << 1 << "Ch2-Alt" << QSize(80, 30) << QRgb(0xFF009688);
  QTest::newRow("pad 7") << "qv-fenmor" << 2 << "7" << QSize(80, 30) << QRgb(0xFF2196F3);
  QTest::newRow("pad 5") << "qv-fenmor" << 2 << "5" << QSize(80, 30) << QRgb(0xB34CAF50);
  QTest::newRow("pad Left") << "qv-fenmor" << 2 << "Left" << QSize(50, 50) << QRgb(0xCCE040FB);
  QTest::newRow("pad 15") << "qv-fenmor" << 2 << "15" << QSize(45, 30) << QRgb(0x8A000000);
  QTest::newRow("pad 10") << "qv-fenmor" << 2 << "10" << QSize(70, 60) << QRgb(0x999C27B0);
  QTest::newRow("pad 4") << "qv-fenmor" << 2 << "4" << QSize(50, 50) << QRgb(0x99F44336);
  QTest::newRow("STK-L-and-V") << "qv-fenmor" << 2 << "STK-L-and-V" << QSize(110, 30) << QRgb(0xFF009688);
  QTest::newRow("macro 60") << "qv-lumir" << 3 << "60" << QSize(55, 40) << QRgb(0x80E91E63);
}

void TestPickers::keyLooks() {
  QFETCH(QString, model);
  QFETCH(int, tab);
  QFETCH(QString, caption);
  QFETCH(QSize, size);
  QFETCH(QRgb, colour);
  const ParamTable table = params(0, 0);
  std::unique_ptr<QWidget> picker;
  if (tab == 1) picker = std::make_unique<InputNumPad>(nullptr, QString(), table, model, 0);
  if (tab == 2) picker = std::make_unique<InputPad>(nullptr, table, model);
  if (tab == 3) picker = std::make_unique<InputMacro>(nullptr, table, model);
  // Fails when the caption is absent from this picker or shared by two keys.
  QWidget *key = keyWithCaption(picker.get(), caption);
  QVERIFY(key);
  QCOMPARE(face(key)->size(), size);
  // The face sits 3 in from the left and 3 above the bottom of the key's box.
  QCOMPARE(key->size(), size + QSize(3, 3));
  // The colour is matched as the text cssColor makes of it inside the face's style sheet; the full
  // sheet is printed when the check fails.
  QVERIFY2(face(key)->styleSheet().contains(QStringLiteral("background: ") + cssColor(colour)),
           qPrintable(face(key)->styleSheet()));
}

void TestPickers::padPicker_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<bool>("stickEmulation");
  QTest::newRow("orlen") << "qv-orlen" << true;
  // Kivra alone has no stick emulation: no stick keys and no stick caption.
  QTest::newRow("kivra") << "qv-kivra" << false;
  QTest::newRow("kivra in capitals") << "Qv-Kivra" << false;
  QTest::newRow("fenmor") << "qv-fenmor" << true;
  QTest::newRow("pardel") << "qv-pardel" << true;
  QTest::newRow("wexan") << "qv-wexan" << true;
  QTest::newRow("lumir") << "qv-lumir" << true;
}

void TestPickers::padPicker() {
  QFETCH(QString, model);
  QFETCH(bool, stickEmulation);
  const ParamTable table = params(0, 0);
  QStringList calls;
  InputPad picker([&](const QString &text) { calls.append(text); }, table, model);

  QStringList expected;
  // Each gamepad key selects its caption with "Pad" in front, e.g. "7=Pad7" and "Up=PadUp".
  for (int n = 1; n <= 15; ++n) expected.append(QStringLiteral("%1=Pad%1").arg(n));
  for (const QString &direction : QStringList{"Up", "Left", "Right", "Down"})
    expected.append(direction + "=Pad" + direction);
  // The three stick keys are expected only where stick emulation is offered.
  if (stickEmulation)
    for (const QString &stick : QStringList{"STK-L", "STK-R", "STK-L-and-V"}) expected.append(stick + "=Pad" + stick);
  QStringList keys = drawnKeys(&picker);
  keys.sort();
  expected.sort();
  QCOMPARE(keys, expected);
  // The gamepad draws no combination keys, unlike the numeric pad.
  QVERIFY(combinationKeys(&picker).isEmpty());
  QCOMPARE(captionText(&picker, QStringLiteral("stickCaption")),
           stickEmulation ? QStringLiteral("Stick Emulation Change") : QStringLiteral("<none>"));

  // Each of the twelve picture captions is a QLabel named "padCaption-" plus its own text.
  for (const QString &text :
       QStringList{"LT", "RT", "LB", "RB", "Back", "Start", "L-Stick", "R-Stick", "X", "Y", "A", "B"})
    QCOMPARE(captionText(&picker, QStringLiteral("padCaption-") + text), text);
  QCOMPARE(captionText(&picker, QStringLiteral("padWarning")),
           QStringLiteral("!!! Currently, Pad mode is not supported for Mac.!!!"));
  QCOMPARE(captionText(&picker, QStringLiteral("xinputNote")),
           QStringLiteral("If you would like to use X-Input, you need to consider X360CE.\nPlease check following "
                          "YouTube."));
  auto *video = picker.findChild<QPushButton *>(QStringLiteral("x360ceButton"));
  QVERIFY(video);
  QCOMPARE(video->text(), QStringLiteral("How to set up X360CE"));
  QCOMPARE(video->size(), QSize(170, 30));
  auto *padPicture = picker.findChild<QWidget *>(QStringLiteral("padPicture"));
  QVERIFY(padPicture);
  QCOMPARE(padPicture->size(), QSize(618, 381));

  // "10" on the gamepad is button 10 of the pad.
  QTest::mouseClick(face(keyWithCaption(&picker, QStringLiteral("10"))), Qt::LeftButton);
  QCOMPARE(calls, QStringList{"Pad10"});
}

void TestPickers::videoButtonOpensTheVideo() {
  BrowserStandIn browser;
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
  const ParamTable table = params(0, 0);
  InputPad picker(nullptr, table, QStringLiteral("qv-fenmor"));
  picker.show();
  QTest::mouseClick(picker.findChild<QPushButton *>(QStringLiteral("x360ceButton")), Qt::LeftButton);
  // Unset before the checks, so a failing QCOMPARE cannot leave the handler installed for the
  // cases that follow.
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  // Exactly one URL, the one web::x360ceVideo gives.
  QCOMPARE(browser.opened, QList<QUrl>{QUrl(web::x360ceVideo())});
  QCOMPARE(browser.opened.first().scheme(), QStringLiteral("https"));
  QVERIFY(browser.opened.first().isValid());
}

void TestPickers::macroRows_data() {
  QTest::addColumn<int>("slotCount");
  QTest::addColumn<QList<QList<int>>>("rows");
  // Zero and negative counts both give no rows.
  QTest::newRow("no slots") << 0 << QList<QList<int>>{};
  QTest::newRow("a negative count") << -4 << QList<QList<int>>{};
  QTest::newRow("one") << 1 << QList<QList<int>>{{1}};
  // Rows hold ten numbers each: ten still fit in one row, and eleven start a second row holding
  // only 11.
  QTest::newRow("ten fill one row") << 10 << QList<QList<int>>{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
  QTest::newRow("eleven start a second") << 11 << QList<QList<int>>{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11}};
  QTest::newRow("twelve") << 12 << QList<QList<int>>{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {11, 12}};
}

void TestPickers::macroRows() {
  QFETCH(int, slotCount);
  QFETCH(QList<QList<int>>, rows);
  QCOMPARE(macroButtonRows(slotCount), rows);
}

void TestPickers::macroPicker_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<int>("slotCount");
  QTest::addColumn<int>("rows");
  QTest::newRow("orlen has no macros") << "qv-orlen" << 0 << 0;
  QTest::newRow("kivra") << "qv-kivra" << 12 << 2;
  QTest::newRow("fenmor") << "qv-fenmor" << 12 << 2;
  QTest::newRow("pardel") << "qv-pardel" << 12 << 2;
  QTest::newRow("wexan") << "qv-wexan" << 12 << 2;
  // Sixty slots give six rows of ten; twelve give two rows, ten and two.
  QTest::newRow("lumir") << "qv-lumir" << 60 << 6;
  QTest::newRow("lumir in capitals") << "QV-LUMIR" << 60 << 6;
  QTest::newRow("no model") << "qv-other" << 0 << 0;
}

void TestPickers::macroPicker() {
  QFETCH(QString, model);
  QFETCH(int, slotCount);
  QFETCH(int, rows);
  const ParamTable table = params(0, 0);
  QStringList calls;
  InputMacro picker([&](const QString &text) { calls.append(text); }, table, model);
  picker.show();
  // Waits until the window is shown, so the positions mapTo reports below come from the laid-out
  // picker.
  QVERIFY(QTest::qWaitForWindowExposed(&picker));

  QCOMPARE(picker.state().macroSlots.size(), slotCount);
  QCOMPARE(picker.state().rows, rows);
  QCOMPARE(captionText(&picker, QStringLiteral("macroCaption")), QStringLiteral("Macro"));
  QVERIFY(combinationKeys(&picker).isEmpty());

  // Macro n sits in row (n - 1) / 10, at place (n - 1) % 10 from the left.
  const QList<KBP *> keys = picker.findChildren<KBP *>();
  // One KBP per macro slot and no others.
  QCOMPARE(keys.size(), slotCount);
  QMap<int, QPoint> places;
  for (KBP *key : keys) {
    const int number = key->label().toInt();
    // Every macro key selects "Macro." followed by its caption.
    QCOMPARE(key->keyText(), QStringLiteral("Macro.") + key->label());
    places.insert(number, key->mapTo(&picker, QPoint()));
  }
  // The highest number must equal slotCount; an empty map stands for 0, and places.lastKey would
  // not be called on it.
  QCOMPARE(places.keys().isEmpty() ? 0 : places.lastKey(), slotCount);
  for (int number = 1; number <= slotCount; ++number) {
    const QPoint first = places.value(1);
    const QPoint at = places.value(number);
    // Rows are 43 apart and places 58 apart, the 55 by 40 macro face plus the 3 margin on each
    // axis, so keys touch; macro 23 sits 2 rows down and 2 places right, 86 and 116 from macro 1.
    QCOMPARE(at.y() - first.y(), (number - 1) / 10 * 43);
    QCOMPARE(at.x() - first.x(), (number - 1) % 10 * 58);
  }
  // Pickers with fewer than ten slots have no key "10" to press.
  if (slotCount >= 10) {
    QTest::mouseClick(face(keyWithCaption(&picker, QStringLiteral("10"))), Qt::LeftButton);
    QCOMPARE(calls, QStringList{"Macro.10"});
  }
}

void TestPickers::offeredTextsAreModelLabels_data() {
  QTest::addColumn<QString>("model");
  for (const QString &model : kModels) QTest::newRow(qPrintable(model)) << model;
}

void TestPickers::offeredTextsAreModelLabels() {
  QFETCH(QString, model);
  // The model's own table, as a settings screen hands it on, in each of the four layouts.
  ParamTable table = *paramTableFor(model);
  // Lumir selections are checked against lumirLabels of the extended qwerty list, every other
  // model against arrayKeyQwerty.
  const QStringList labels = model == QStringLiteral("qv-lumir") ? lumirLabels(arrayKeyQwertyExt()) : arrayKeyQwerty();
  for (int keyboard = 0; keyboard <= 3; ++keyboard) {
    table.insert(QStringLiteral("keyboard"), keyboard);
    InputNumPad numPad(nullptr, QString(), table, model, 0);
    InputPad pad(nullptr, table, model);
    InputMacro macro(nullptr, table, model);
    // All three pickers together; the emptiness check keeps the loop from passing with nothing to
    // compare.
    const QStringList offered = selections(&numPad) + selections(&pad) + selections(&macro);
    QVERIFY(!offered.isEmpty());
    for (const QString &text : offered)
      QVERIFY2(labels.contains(text), qPrintable(QStringLiteral("%1 in layout %2").arg(text).arg(keyboard)));
  }
}

void TestPickers::resultsReachThePage_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("keyDisplayText");
  QTest::addColumn<QStringList>("presses");
  QTest::addColumn<bool>("hasResult");
  QTest::addColumn<QString>("result");

  const QString ok = QStringLiteral("okButton");
  // Each press is a button name for the helper: "tab-N" switches picker, "key-" plus a selection
  // presses that key, and okButton or cancelButton closes the dialog.
  QTest::newRow("numeric key with two modifiers")
      << "qv-fenmor" << 0 << "Fwd : a" << QStringList{"tab-1", "key-NumEnter", "combi1-R-Ctrl", "combi2-L-Alt", ok}
      << true << "L-Alt + R-Ctrl + NumEnter";
  QTest::newRow("mouse key") << "qv-kivra" << 0 << "3 : L-Shift + a" << QStringList{"tab-1", "key-L-Click", ok} << true
                             << "L-Click";
  QTest::newRow("device control") << "QV-LUMIR" << 0 << "3 : " << QStringList{"tab-1", "key-Ch3", ok} << true << "Ch3";
  QTest::newRow("gamepad 10") << "qv-fenmor" << 0 << "3 : a" << QStringList{"tab-2", "key-Pad10", ok} << true
                              << "Pad10";
  QTest::newRow("stick emulation") << "qv-wexan" << 0 << "3 : a" << QStringList{"tab-2", "key-PadSTK-L-and-V", ok}
                                   << true << "PadSTK-L-and-V";
  QTest::newRow("macro 10") << "qv-pardel" << 0 << "3 : a" << QStringList{"tab-3", "key-Macro.10", ok} << true
                            << "Macro.10";
  QTest::newRow("lumir macro 60") << "qv-lumir" << 0 << "3 : a" << QStringList{"tab-3", "key-Macro.60", ok} << true
                                  << "Macro.60";
  // A modifier pressed on another tab still applies to the macro chosen before.
  QTest::newRow("macro, then a modifier on the numeric tab")
      << "qv-fenmor" << 0 << "3 : a" << QStringList{"tab-3", "key-Macro.3", "tab-1", "combi1-L-Shift", ok} << true
      << "L-Shift + Macro.3";
  // Mode 1 with display text " : " still gives the numeric-pad key as the result.
  QTest::newRow("numeric key in a macro step")
      << "qv-lumir" << 1 << " : " << QStringList{"tab-1", "key-Num5", ok} << true << "Num5";
  // Cancelling gives no result even after a key was pressed.
  QTest::newRow("gamepad then cancel") << "qv-fenmor" << 0 << "3 : a"
                                       << QStringList{"tab-2", "key-PadUp", "cancelButton"} << false << "";
  // Switching tabs alone leaves the selection from the display text unchanged.
  QTest::newRow("switching tabs keeps the selection")
      << "qv-fenmor" << 0 << "3 : L-Shift + a" << QStringList{"tab-1", "tab-2", "tab-3", "tab-1", ok} << true
      << "L-Shift + a";
  // Clear followed by OK gives an empty result, which is not the same as cancelling and having
  // none.
  QTest::newRow("clear on the macro tab")
      << "qv-fenmor" << 0 << "3 : a" << QStringList{"tab-3", "clearButton", ok} << true << "";
}

void TestPickers::resultsReachThePage() {
  QFETCH(QString, model);
  QFETCH(int, mode);
  QFETCH(QString, keyDisplayText);
  QFETCH(QStringList, presses);
  QFETCH(bool, hasResult);
  QFETCH(QString, result);

  Window window;
  // Compared in lower case so the "QV-LUMIR" row also gets list family 1.
  const ParamTable table = params(0, model.toLower() == QStringLiteral("qv-lumir") ? 1 : 0);
  const Outcome outcome = selectThrough(window, keyDisplayText, &table, model, mode, presses);
  // If the helper itself failed a check, the case ends here instead of reading an outcome that may
  // hold nothing.
  if (QTest::currentTestFailed()) return;
  QCOMPARE(outcome->has_value(), hasResult);
  if (hasResult) QCOMPARE(**outcome, result);
  // Only the opening page stays on the stack, whether the dialog closed through OK or Cancel.
  QCOMPARE(window.stack.depth(), 1);
}

void TestPickers::languageSwitchRedrawsPicker_data() {
  QTest::addColumn<QString>("tab");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("key");
  QTest::newRow("numeric pad") << "tab-1"
                               << "deviceControlCaption"
                               << "input.deviceControl";
  QTest::newRow("gamepad") << "tab-2"
                           << "stickCaption"
                           << "input.stickChange";
  QTest::newRow("macro") << "tab-3"
                         << "macroCaption"
                         << "input.macro";
}

void TestPickers::languageSwitchRedrawsPicker() {
  QFETCH(QString, tab);
  QFETCH(QString, caption);
  QFETCH(QString, key);
  Window window;
  const ParamTable table = params(0, 0);
  // The page is pushed onto the window's stack before a tab is pressed.
  auto *page = new KeySelection(QStringLiteral("3 : a"), arrayKeyQwerty(), table, QStringLiteral("qv-fenmor"), 0);
  window.stack.push(page);
  QVERIFY(press(page, tab));
  // The caption first shows the English text for its translation key.
  QCOMPARE(captionText(page, caption), LocaleSettings::lookup(AppLocale::en, key));
  LocaleSettings::setLocale(AppLocale::ja);
  // The same label is checked again after the switch, with no new page or picker built, so it must
  // update in place.
  QCOMPARE(captionText(page, caption), LocaleSettings::lookup(AppLocale::ja, key));
  // Makes sure the two strings differ, since otherwise the check before it would pass without
  // anything being redrawn.
  QVERIFY(LocaleSettings::lookup(AppLocale::ja, key) != LocaleSettings::lookup(AppLocale::en, key));
}

void TestPickers::screenshots_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<int>("tab");
  // One row of keys as the picture shows it, left to right: their captions, colours and widths.
  QTest::addColumn<QStringList>("row");
  QTest::addColumn<QList<QRgb>>("colours");
  QTest::addColumn<QList<int>>("widths");
  QTest::addColumn<int>("height");
  // A colour no key of the picker shows; 0 for none.
  QTest::addColumn<QRgb>("absent");

  const QRgb cyan = 0xFF00BCD4;
  const QRgb teal = 0xFF009688;
  const QRgb pink = 0x80E91E63;
  // "Ch-", "Ch+", then Ch1 to Ch10: twelve keys, matching the twelve colours and widths of the
  // lumir row.
  QStringList channels{"Ch-", "Ch+"};
  QStringList lastMacros;
  for (int n = 1; n <= 10; ++n) {
    channels.append(QStringLiteral("Ch%1").arg(n));
    // Macros 51 to 60, the last of lumir's six rows.
    lastMacros.append(QString::number(50 + n));
  }
  // Lock is 70 wide, and each of the other three keys 35.
  QTest::newRow("numpad-fenmor") << "qv-fenmor" << 1 << QStringList{"Lock", "/", "*", "-"} << QList<QRgb>(4, 0xFF8BC34A)
                                 << QList<int>{70, 35, 35, 35} << 30 << QRgb(0);
  QTest::newRow("numpad-fenmor-device-control")
      << "qv-fenmor" << 1 << QStringList{"Mode-Game", "Mode-Work", "Mode-Mouse", "Mode-Pad", "Wheel2", "Sleep"}
      << QList<QRgb>{cyan, cyan, cyan, cyan, 0xFF795548, 0xCC673AB7} << QList<int>{100, 100, 100, 100, 100, 70} << 30
      << QRgb(0);
  QTest::newRow("numpad-lumir") << "qv-lumir" << 1 << channels
                                << QList<QRgb>{0xFFFF5722, 0xFFFF5722} + QList<QRgb>(10, 0xFF607D8B)
                                << QList<int>(12, 60) << 30 << QRgb(0);
  QTest::newRow("pad-fenmor") << "qv-fenmor" << 2 << QStringList{"STK-L", "STK-R", "STK-L-and-V"}
                              << QList<QRgb>(3, teal) << QList<int>{80, 80, 110} << 30 << QRgb(0);
  // Kivra's gamepad has no stick keys, so their teal must not show anywhere in the picture.
  QTest::newRow("pad-kivra") << "qv-kivra" << 2 << QStringList{"7", "8"} << QList<QRgb>(2, 0xFF2196F3)
                             << QList<int>{80, 80} << 30 << teal;
  QTest::newRow("macro-lumir") << "qv-lumir" << 3 << lastMacros << QList<QRgb>(10, pink) << QList<int>(10, 55) << 40
                               << QRgb(0);
  // Orlen has no macro slots: no keys to measure, and no macro pink anywhere.
  QTest::newRow("macro-orlen") << "qv-orlen" << 3 << QStringList() << QList<QRgb>() << QList<int>() << 40 << pink;
}

void TestPickers::screenshots() {
  QFETCH(QString, model);
  QFETCH(int, tab);
  QFETCH(QStringList, row);
  QFETCH(QList<QRgb>, colours);
  QFETCH(QList<int>, widths);
  QFETCH(int, height);
  QFETCH(QRgb, absent);
  Window window;
  const ParamTable table = params(0, model == QStringLiteral("qv-lumir") ? 1 : 0);
  auto *page = new KeySelection(QStringLiteral("3 : L-Shift + NumEnter"), arrayKeyQwerty(), table, model, 0);
  window.stack.push(page);
  // The tab is pressed only once the page is visible.
  QVERIFY(qvtest::runUntil([&] { return page->isVisible(); }, 2000));
  QVERIFY(press(page, QStringLiteral("tab-%1").arg(tab)));
  QTest::qWait(50);
  // What the picture shows, with the pointer away from every button.
  QTest::mouseMove(&window.stack, QPoint(1, 1));
  const QImage shot = picture::of(&window.stack);
  qvtest::saveScreenshot(&window.stack, QStringLiteral("pickers-") + QString::fromLatin1(QTest::currentDataTag()));
  // The page's own colour, under the keys that let it show through.
  const QRgb background = shot.pixel(5, shot.height() / 2);

  // Each key a box of its colour and size where it sits, measured on the line and the column 5
  // pixels in from its corner; the keys side by side in the order given.
  QPoint previous;
  for (qsizetype i = 0; i < row.size(); ++i) {
    // A missing or ambiguous caption fails here and names the caption.
    const QWidget *key = face(keyWithCaption(page, row.at(i)));
    QVERIFY2(key, qPrintable(row.at(i)));
    const QPoint place = key->mapTo(&window.stack, QPoint(0, 0));
    // The expected pixel: the key's colour over the sampled background, since several key colours
    // let it show through.
    const QRgb colour = picture::over(colours.at(i), background);
    // boxAt starts 5 in from the key's corner; the box found must begin at the face's corner with
    // exactly the listed width and height.
    QCOMPARE(picture::boxAt(shot, place + QPoint(5, 5), colour), QRect(place, QSize(widths.at(i), height)));
    if (i > 0) {
      // Keys in the list share one top edge and run left to right.
      QCOMPARE(place.y(), previous.y());
      QVERIFY2(place.x() > previous.x(), qPrintable(row.at(i)));
    }
    previous = place;
  }
  // A colour of 0 skips the check; otherwise no pixel of the picture may match that colour over
  // the background.
  if (absent) QCOMPARE(picture::count(shot, shot.rect(), picture::over(absent, background)), 0);
}

QV_TEST_MAIN(TestPickers)
#include "tst_pickers.moc"
