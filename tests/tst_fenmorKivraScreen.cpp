// The fenmor and kivra settings screens against the simulated device: the start and channel read,
// the key grid per layout variant, the panels per mode and firmware, setting writes reaching the
// device, the device menu, preset loading and a screen closed while its read runs.

#include "app/firmUpdate.h"
#include "common/files.h"
#include "common/folders.h"
#include "common/tables/modelTables.h"
#include "common/widgets/sliderDebounce.h"
#include "common/widgets/tn.h"
#include "device/fenmorSetting.h"
#include "device/kivraSetting.h"
#include "device/presetFile.h"
#include "device/settingPanels.h"
#include "editors/macroEditor.h"
#include "editors/stickAdjust.h"
#include "i18n/localeSettings.h"
#include "qvtest.h"
#include "screenFixture.h"
#include "simControl.h"

using namespace screentest;

namespace {

const QString kFenmor = QStringLiteral("qv-fenmor");
const QString kKivra = QStringLiteral("qv-kivra");

// Replaces the simulator's device list with a single device of this model and firmware version on
// kPort; extra carries preset memory and faults. Calling it again within a case reconfigures the
// same port, which is why failedSettingWriteChangesNothing passes its memory a second time.
void configure(const QString &model, int version, const QJsonObject &extra = {}) {
  sim::configure(QJsonArray{sim::device(kPort, model, version, 0, extra)});
}

// Lines are joined with newlines and written without a trailing one. QVERIFY returns only from
// this helper, so a failure here is recorded but the calling case goes on.
void putPreset(const QString &model, const QString &name, const QStringList &lines) {
  QVERIFY(makeFolder(presetFolderFor(model)));
  QVERIFY(writeWholeFile(presetFolderFor(model) + u'/' + name, lines.join(u'\n').toUtf8()));
}

// Any model other than kKivra gets a FenmorView.
QWidget *viewFor(const QString &model, const QString &variant) {
  if (model == kKivra) return new KivraView(model, variant, kPort);
  return new FenmorView(model, variant, kPort);
}

// The model's screen on a page of its own, on top of another page, in a window of the opening size.
struct Screen : ScreenPage<QWidget> {
  // The page title is the upper-cased model name, and the layout variant defaults to "std".
  explicit Screen(const QString &model, const QString &variant = QStringLiteral("std"))
      : ScreenPage(viewFor(model, variant), model.toUpper()) {}

  // Gives null on a Kivra screen, since the cast fails for a KivraView.
  FenmorView *fenmor() const { return qobject_cast<FenmorView *>(view); }
  // Where a widget sits on the screen.
  QPoint at(const QWidget *widget) const { return widget->mapTo(view, QPoint(0, 0)); }
  // Positions are taken relative to the view, so comparisons between keys do not depend on where
  // the page sits in the window.
  QPoint at(const QString &keyName) const { return at(key(keyName)); }
  // Null while the check box is hidden or absent, which is how the cases check that a mode has no
  // rotation setting.
  panels::ControlledCheck *rotation() const {
    return visibleChild<panels::ControlledCheck>(view, QStringLiteral("rotation"));
  }
  // Presses a device-menu button and gives the page it pushed, taken off the stack again.
  QWidget *openFromMenu(const QString &button) {
    // If the button pushes nothing, the top is the settings page itself; it is left on the stack
    // and returned, and the caller's cast then fails.
    click(button);
    QWidget *top = stack.top();
    // Popping puts the stack back on the settings page so the next menu button can be pressed;
    // fenmorOlderFirmwareAndDeviceMenu checks that the page is on top afterwards.
    if (top != page) stack.pop(top);
    return top;
  }
};

}  // namespace

class TestFenmorKivraScreen : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  // Clears the simulator's configuration once the last case has run.
  void cleanupTestCase() { sim::reset(); }

  void fenmorKeyGridFollowsVariant_data();
  void fenmorKeyGridFollowsVariant();
  void fenmorOlderFirmwareAndDeviceMenu();
  void fenmorModesAndRotation();
  void fenmorLedColourPerChannel();
  void fenmorPresetLoadWritesSettings();
  void kivraKeyRowAndScrollSpeed_data();
  void kivraKeyRowAndScrollSpeed();
  void kivraUnansweredQueryKeeps65535();
  void kivraLayoutRereadAndDeviceMenu();
  void kivraPresetLoadStoresScrollSpeed();
  void failedSettingWriteChangesNothing_data();
  void failedSettingWriteChangesNothing();
  void closingMidReadFinishesDeviceWork_data();
  void closingMidReadFinishesDeviceWork();

 private:
  // Snapshot of the program-wide tables for both models, taken once in initTestCase and restored
  // before every case.
  StartTables startTables;
};

void TestFenmorKivraScreen::initTestCase() {
  // English, so that translated status texts and captions match the English literals the cases
  // compare against.
  LocaleSettings::setLocale(AppLocale::en);
  startTables.note({kFenmor, kKivra});
}

void TestFenmorKivraScreen::init() {
  // The tables are program-wide: every case starts from the program's start values.
  startTables.restore();
  // Preset files are removed so that a file written by one case is never offered in the next.
  for (const QString &model : {kFenmor, kKivra}) QDir(presetFolderFor(model)).removeRecursively();
}

void TestFenmorKivraScreen::fenmorKeyGridFollowsVariant_data() {
  QTest::addColumn<QString>("variant");
  QTest::newRow("std") << "std";
  QTest::newRow("flip") << "flip";
}

void TestFenmorKivraScreen::fenmorKeyGridFollowsVariant() {
  QFETCH(QString, variant);
  const bool flip = variant == u"flip";
  // These three memory values are what the caption checks below expect: 97 shows as "a", 98 as "b"
  // and 128 as "L-Ctrl".
  configure(kFenmor, 45, {{"memory", QJsonObject{{"100", 97}, {"127", 98}, {"441", 128}}}});
  Screen screen(kFenmor, variant);
  // The read starts with the screen itself, so loading is already true before any event has run.
  QVERIFY(screen.loading());
  QVERIFY(readEnded());
  // Firmware 45 is asked for "hole"; compare the version 37 case, whose list has no such command.
  QCOMPARE(sim::commands(kPort), (QStringList{"version", "keyboard", "hole", "read100;"}));
  QVERIFY(!screen.loading());
  QCOMPARE(screen.caption(QStringLiteral("1")), QStringLiteral("1 : a"));
  QCOMPARE(screen.caption(QStringLiteral("Z1")), QStringLiteral("Z1 : b"));
  QCOMPARE(screen.caption(QStringLiteral("Up2")), QStringLiteral("Up2 : L-Ctrl"));

  // Four rows of five: "std" runs 1 to 5 from the left, "flip" 5 to 1.
  for (int n = 1; n < 5; ++n) {
    const int left = screen.at(QString::number(n)).x();
    const int right = screen.at(QString::number(n + 1)).x();
    QVERIFY2(flip ? left > right : left < right, qPrintable(QString::number(n)));
  }
  // With rows of five, key 16 opens the fourth row (1, 6, 11, 16), so it shares key 1's column in
  // either variant and lies below key 11.
  QCOMPARE(screen.at(QStringLiteral("16")).x(), screen.at(QStringLiteral("1")).x());
  QVERIFY(screen.at(QStringLiteral("16")).y() > screen.at(QStringLiteral("11")).y());
  QCOMPARE(screen.key(QStringLiteral("20"))->button()->size(), QSize(140, 30));

  // The key area: P2 group, mode panel, sensitivity panel, Up/Down group, P3 group; "flip" has the
  // groups the other way round and the P2 group taller.
  QList<int> order{screen.at(QStringLiteral("P2")).x(), screen.at(QStringLiteral("P1")).x(),
                   screen.at(screen.dropdown(QStringLiteral("senseFwd"))).x(), screen.at(QStringLiteral("Up1")).x(),
                   screen.at(QStringLiteral("P3")).x()};
  // The list is built in "std" order. For "flip" it is rearranged to P3, Up/Down, mode panel,
  // sensitivity panel, P2, which must then be ascending: the groups are mirrored, but the mode
  // panel still comes before the sensitivity panel.
  if (flip) order = {order[4], order[3], order[1], order[2], order[0]};
  for (qsizetype i = 1; i < order.size(); ++i) QVERIFY2(order[i - 1] < order[i], qPrintable(QString::number(i)));
  // Y is the one key whose height depends on the variant; YY stays 35 in both.
  QCOMPARE(screen.key(QStringLiteral("Y"))->button()->height(), flip ? 40 : 35);
  QCOMPARE(screen.key(QStringLiteral("YY"))->button()->height(), 35);
  const int z1 = screen.at(QStringLiteral("Z1")).x();
  const int z4 = screen.at(QStringLiteral("Z4")).x();
  QVERIFY(flip ? z4 < z1 : z1 < z4);
  QVERIFY(screen.at(QStringLiteral("Z1")).y() > screen.at(QStringLiteral("Y")).y());

  // The device's factory settings.
  QCOMPARE(screen.shown(QStringLiteral("led")), QStringLiteral("ON"));
  QCOMPARE(screen.shown(QStringLiteral("keyboard")), QStringLiteral("qwerty"));
  QCOMPARE(screen.shown(QStringLiteral("channel")), QStringLiteral("A"));
  QCOMPARE(screen.shown(QStringLiteral("mode")), QStringLiteral("Game"));
  QCOMPARE(screen.shown(QStringLiteral("ledColor")), QStringLiteral("Blue"));
  QCOMPARE(screen.shown(QStringLiteral("wheelVelocity")), QStringLiteral("1"));
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("fenmor-") + variant);
}

void TestFenmorKivraScreen::fenmorOlderFirmwareAndDeviceMenu() {
  // A "hole" from an earlier visit stays: version 37 is not asked for it.
  fenmorParams()[QStringLiteral("hole")] = 5;
  // A value of 0 at 198 is the Game mode, as the mode check below confirms.
  configure(kFenmor, 37, {{"memory", QJsonObject{{"198", 0}}}});
  Screen screen(kFenmor);
  QVERIFY(readEnded());
  QCOMPARE(sim::commands(kPort), (QStringList{"version", "keyboard", "read100;"}));
  QCOMPARE(fenmorParams().value(QStringLiteral("hole")), 5);

  // Game mode on older firmware: the Work panels, no Fwd2, two Up/Down keys.
  QCOMPARE(screen.shown(QStringLiteral("mode")), QStringLiteral("Game"));
  // On this firmware Fwd is 40 high; on version 45 the Game panels also have a Fwd2 key of their
  // own.
  QCOMPARE(screen.key(QStringLiteral("Fwd"))->button()->height(), 40);
  QVERIFY(!screen.key(QStringLiteral("Fwd2")));
  QVERIFY(!screen.dropdown(QStringLiteral("senseFwd2")));
  QVERIFY(screen.dropdown(QStringLiteral("senseRight")));
  QVERIFY(screen.key(QStringLiteral("Down1")));
  QVERIFY(!screen.key(QStringLiteral("Up2")));
  QVERIFY(!screen.key(QStringLiteral("Down2")));
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("fenmor-version37"));

  // Each menu button must push the expected page type, and openFromMenu pops it again before the
  // next press.
  QVERIFY(qobject_cast<FirmUpdate *>(screen.openFromMenu(QStringLiteral("firmwareUpdateButton"))));
  QVERIFY(qobject_cast<StickAdjust *>(screen.openFromMenu(QStringLiteral("stickAdjustmentButton"))));
  QVERIFY(qobject_cast<MacroEditor *>(screen.openFromMenu(QStringLiteral("macroEditorButton"))));
  QCOMPARE(screen.stack.top(), screen.page.data());
}

void TestFenmorKivraScreen::fenmorModesAndRotation() {
  // 148 is Fwd2's sensitivity address: a 2 here shows as "Low", and the preset case writes it as
  // "1486;".
  configure(kFenmor, 45, {{"memory", QJsonObject{{"148", 2}}}});
  Screen screen(kFenmor);
  QVERIFY(readEnded());
  // Game mode: Fwd2 has its key and its sensitivity, and there are four Up/Down keys.
  QCOMPARE(screen.key(QStringLiteral("Fwd2"))->button()->size(), QSize(150, 35));
  QCOMPARE(screen.shown(QStringLiteral("senseFwd2")), QStringLiteral("Low"));
  QCOMPARE(screen.shown(QStringLiteral("senseFwd")), QStringLiteral("Normal"));
  QVERIFY(screen.key(QStringLiteral("Down2")));
  // Game mode offers no rotation setting and no stick picture.
  QVERIFY(!screen.rotation());
  QVERIFY(!visibleChild<QWidget>(screen.view, QStringLiteral("stickPicture")));

  // The Fwd2 title follows the language with its fixed prefix.
  auto fwd2Title = [&] {
    for (TN *text : screen.view->findChildren<TN *>())
      if (text->isVisible() && text->text() == QStringLiteral("Fwd2 ") + qtTrId("main2.sensitivity")) return true;
    return false;
  };
  QVERIFY(fwd2Title());
  LocaleSettings::setLocale(AppLocale::ja);
  // Guards against a Japanese word equal to the English one, which would let the check below pass
  // without the title being retranslated.
  QVERIFY(qtTrId("main2.sensitivity") != QStringLiteral("Sensitivity"));
  QVERIFY(fwd2Title());
  // The pause lets the relayout after the language change finish before the screenshot is taken.
  pause(100);
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("fenmor-game-ja"));
  // English again, so the captions compared later in this case match.
  LocaleSettings::setLocale(AppLocale::en);
  QVERIFY(fwd2Title());

  // Clearing the log first leaves only the commands caused by the mode change.
  sim::clearLog(kPort);
  screen.choose(QStringLiteral("mode"), QStringLiteral("Pad"));
  // The Pad message comes after the completion command.
  QVERIFY(qvtest::runUntil([&] { return screen.status() == qtTrId("main2.macPadMode"); }, 3000));
  // Each command here reads as address then value: "1983;" puts 3 at 198, which the memory check
  // confirms and which the screen shows as Pad.
  QCOMPARE(sim::commands(kPort), (QStringList{"1983;", "complete;"}));
  QCOMPARE(sim::memory(kPort, 198), 3);
  QCOMPARE(screen.shown(QStringLiteral("stick")), QStringLiteral("Left Stick"));
  QVERIFY(visibleChild<QWidget>(screen.view, QStringLiteral("stickPicture")));
  // Pad mode removes the Fwd and Fwd2 keys and widens P1 to 140 by 35.
  QVERIFY(!screen.key(QStringLiteral("Fwd")));
  QVERIFY(!screen.key(QStringLiteral("Fwd2")));
  QCOMPARE(screen.key(QStringLiteral("P1"))->button()->size(), QSize(140, 35));
  // The device leaves rotation unset (255): not ticked.
  QVERIFY(screen.rotation());
  QVERIFY(!screen.rotation()->ticked());
  pause(200);
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("fenmor-pad"));

  // The check box shows the device's state once the write went through.
  sim::clearLog(kPort);
  // The check box only turns ticked once the device has taken "1961;", so the wait below also
  // covers the write.
  QTest::mouseClick(screen.rotation(), Qt::LeftButton);
  QVERIFY(qvtest::runUntil([&] { return screen.rotation()->ticked(); }, 3000));
  QCOMPARE(commandsOnceThere(2), (QStringList{"1961;", "complete;"}));
  QCOMPARE(sim::memory(kPort, 196), 1);

  // Switching to Mouse rebuilds the panels, so the case waits until the mouse speed slider is
  // visible before reading it.
  screen.choose(QStringLiteral("mode"), QStringLiteral("Mouse"));
  QVERIFY(
      qvtest::runUntil([&] { return visibleChild<SliderDebounce>(screen.view, QStringLiteral("mouseSpeed")); }, 3000));
  QCOMPARE(visibleChild<SliderDebounce>(screen.view, QStringLiteral("mouseSpeed"))->value(), 50);
  QVERIFY(!screen.dropdown(QStringLiteral("stick")));
  QVERIFY(!visibleChild<QWidget>(screen.view, QStringLiteral("stickPicture")));
  // Rotation stays ticked across the mode change, because 196 still holds 1 on the device.
  QVERIFY(screen.rotation()->ticked());
  QCOMPARE(screen.shown(QStringLiteral("senseLeft")), QStringLiteral("Normal"));
  QVERIFY(!screen.dropdown(QStringLiteral("senseBwd")));
  pause(300);
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("fenmor-mouse"));

  sim::clearLog(kPort);
  // Unticking writes 255, the unset value, back to 196 rather than 0.
  QTest::mouseClick(screen.rotation(), Qt::LeftButton);
  QVERIFY(qvtest::runUntil([&] { return !screen.rotation()->ticked(); }, 3000));
  QCOMPARE(commandsOnceThere(2), (QStringList{"196255;", "complete;"}));
  QCOMPARE(sim::memory(kPort, 196), 255);
  QVERIFY(settled());
}

void TestFenmorKivraScreen::fenmorLedColourPerChannel() {
  configure(kFenmor, 45);
  Screen screen(kFenmor);
  QVERIFY(readEnded());
  sim::clearLog(kPort);
  // Channel A's colour is at 905. The table's ledA entry reads 1 while the device memory holds 0,
  // so the two are compared separately.
  screen.choose(QStringLiteral("ledColor"), QStringLiteral("Green"));
  QVERIFY(qvtest::runUntil([&] { return screen.shown(QStringLiteral("ledColor")) == u"Green"; }, 3000));
  QCOMPARE(commandsOnceThere(2), (QStringList{"9050;", "complete;"}));
  QCOMPARE(sim::memory(kPort, 905), 0);
  QCOMPARE(fenmorParams().value(QStringLiteral("ledA")), 1);

  // Channel B shows its own colour: unset, green.
  screen.choose(QStringLiteral("channel"), QStringLiteral("B"));
  QVERIFY(readEnded(QStringLiteral("read200;")));
  QCOMPARE(screen.shown(QStringLiteral("channel")), QStringLiteral("B"));
  QCOMPARE(screen.shown(QStringLiteral("ledColor")), QStringLiteral("Green"));

  sim::clearLog(kPort);
  screen.choose(QStringLiteral("ledColor"), QStringLiteral("Blue"));
  QVERIFY(qvtest::runUntil([&] { return screen.shown(QStringLiteral("ledColor")) == u"Blue"; }, 3000));
  // Channel B's colour lives at 906, and the check on ledA shows that writing it leaves channel
  // A's entry at 1.
  QCOMPARE(commandsOnceThere(2), (QStringList{"9060;", "complete;"}));
  QCOMPARE(sim::memory(kPort, 906), 0);
  QCOMPARE(fenmorParams().value(QStringLiteral("ledA")), 1);

  // The LED condition belongs to the device; the scroll speed to channel B.
  sim::clearLog(kPort);
  // The LED condition goes to 901 whatever the channel. The scroll speed chosen on channel B goes
  // to 242, one below the shown value (24 becomes 23), and channel A's 142 stays 0.
  screen.choose(QStringLiteral("led"), QStringLiteral("Only B ON"));
  QVERIFY(qvtest::runUntil([&] { return screen.shown(QStringLiteral("led")) == u"Only B ON"; }, 3000));
  screen.choose(QStringLiteral("wheelVelocity"), QStringLiteral("24"));
  QVERIFY(qvtest::runUntil([&] { return screen.shown(QStringLiteral("wheelVelocity")) == u"24"; }, 3000));
  QVERIFY(settled());
  QCOMPARE(sim::memory(kPort, 901), 3);
  QCOMPARE(sim::memory(kPort, 242), 23);
  QCOMPARE(sim::memory(kPort, 142), 0);
}

void TestFenmorKivraScreen::fenmorPresetLoadWritesSettings() {
  configure(kFenmor, 45);
  // A preset starts with the model name, followed by one "name :_ content" line per key and then
  // one line per setting.
  QStringList lines{kFenmor};
  for (const QString &name : arrayFenmorFunction()) {
    QString content;
    if (name == u"1") content = QStringLiteral("a");
    if (name == u"Fwd2") content = QStringLiteral("L-Ctrl + b");
    lines.append(name + QStringLiteral(" :_ ") + content);
  }
  lines << "mode :_ 1"
        << "senseFwd :_ 0"
        << "senseLeft :_ 1"
        << "senseBwd :_ 2"
        << "senseRight :_ 3"
        << "stickMode :_ 1"
        << "wheelVel :_ 5"
        << "rotation :_ 1"
        << "mouseVel :_ 70"
        << "senseFwd2 :_ 6";
  // 55 is the model line plus 44 key lines plus the 10 setting lines.
  QCOMPARE(lines.size(), 55);
  putPreset(kFenmor, QStringLiteral("load"), lines);
  Screen screen(kFenmor);
  QVERIFY(readEnded());
  QVERIFY(screen.key(QStringLiteral("Fwd2")));

  sim::clearLog(kPort);
  screen.doubleTap(QStringLiteral("load"));
  QVERIFY(qvtest::runUntil([&] { return screen.status() == qtTrId("main2.presetLoaded"); }, 30000));
  QVERIFY(!screen.loading());
  // The loaded status can appear before every write has finished, so the case waits for all ten
  // completions.
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).count(QStringLiteral("complete;")) == 10; }, 5000));
  QVERIFY(settled());

  const QStringList commands = sim::commands(kPort);
  // Same first command as the Kivra preset load.
  QCOMPARE(commands.first(), QStringLiteral("00990;"));
  // Each of the 44 keys is written as three commands, with no completion in between; that is why
  // indices 1 + 43 * 3 and 1 + 44 * 3 land exactly on the last key and on the first setting. Key
  // 1's "a" is 97 at 100, and Fwd2's "L-Ctrl + b" is 98 at 447 and 128 at 448.
  QCOMPARE(commands.mid(1, 3), (QStringList{"10097;", "1500;", "4000;"}));
  QCOMPARE(commands.mid(1 + 43 * 3, 3), (QStringList{"44798;", "448128;", "4490;"}));
  QStringList settings;
  for (const QString &c : commands.mid(1 + 44 * 3))
    if (c != u"complete;") settings.append(c);
  // The settings go out in a fixed order, not in file order, with the mode last. For example,
  // mouseVel 70 is "19770;", stickMode 1 is "1471;", and mode 1 is "1981;".
  QCOMPARE(settings,
           (QStringList{"1430;", "1441;", "1452;", "1463;", "1486;", "19770;", "1471;", "1961;", "1425;", "1981;"}));
  QCOMPARE(sim::memory(kPort, 447), 98);
  QCOMPARE(fenmorKeys().value(QStringLiteral("Fwd2")), QStringLiteral("Fwd2 : L-Ctrl + b"));
  // Work mode now: the direction keys without Fwd2.
  QVERIFY(!screen.key(QStringLiteral("Fwd2")));
  QCOMPARE(screen.shown(QStringLiteral("mode")), QStringLiteral("Work"));
  QCOMPARE(screen.shown(QStringLiteral("senseRight")), QStringLiteral("High1"));
}

void TestFenmorKivraScreen::kivraKeyRowAndScrollSpeed_data() {
  QTest::addColumn<QString>("variant");
  QTest::newRow("std") << "std";
  QTest::newRow("flip") << "flip";
}

void TestFenmorKivraScreen::kivraKeyRowAndScrollSpeed() {
  QFETCH(QString, variant);
  // 102 is key 3's address (100 + 2). A 4 at 142 is shown as scroll speed 5, one above the stored
  // value.
  configure(kKivra, 10, {{"memory", QJsonObject{{"102", 97}, {"142", 4}}}});
  Screen screen(kKivra, variant);
  QVERIFY(screen.loading());
  QVERIFY(readEnded());
  // No "hole" query for this model.
  QCOMPARE(sim::commands(kPort), (QStringList{"version", "keyboard", "read100;"}));
  QVERIFY(!screen.loading());
  QCOMPARE(screen.caption(QStringLiteral("3")), QStringLiteral("3 : a"));
  // One row, 1 to 5 from the left, whichever the variant.
  for (int n = 1; n < 5; ++n) {
    QVERIFY(screen.at(QString::number(n)).x() < screen.at(QString::number(n + 1)).x());
    QCOMPARE(screen.at(QString::number(n)).y(), screen.at(QString::number(n + 1)).y());
  }
  QCOMPARE(screen.key(QStringLiteral("5"))->button()->size(), QSize(140, 40));
  QCOMPARE(screen.shown(QStringLiteral("wheelVelocity")), QStringLiteral("5"));
  QCOMPARE(screen.shown(QStringLiteral("keyboard")), QStringLiteral("qwerty"));
  // Kivra has no channel or mode dropdown and no stick adjustment in its menu.
  QVERIFY(!screen.dropdown(QStringLiteral("channel")));
  QVERIFY(!screen.dropdown(QStringLiteral("mode")));
  QVERIFY(!visibleChild<QWidget>(screen.view, QStringLiteral("stickAdjustmentButton")));
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("kivra-") + variant);

  sim::clearLog(kPort);
  screen.choose(QStringLiteral("wheelVelocity"), QStringLiteral("24"));
  QVERIFY(qvtest::runUntil([&] { return screen.shown(QStringLiteral("wheelVelocity")) == u"24"; }, 3000));
  // Choosing 24 stores 23 at 142, again one below the shown value.
  QCOMPARE(commandsOnceThere(2), (QStringList{"14223;", "complete;"}));
  QCOMPARE(sim::memory(kPort, 142), 23);
  QVERIFY(settled());
}

void TestFenmorKivraScreen::kivraUnansweredQueryKeeps65535() {
  // The port never opens, so the first query never gets an answer.
  configure(kKivra, 10, {{"faults", QJsonObject{{"neverOpens", true}}}});
  Screen screen(kKivra);
  QVERIFY(qvtest::runUntil([&] { return screen.status() == qtTrId("main2.readError"); }, 15000));
  QVERIFY(!screen.loading());
  // With no reply, the version entry keeps 65535.
  QCOMPARE(kivraParams().value(QStringLiteral("version")), 65535);
  // Tried a bounded number of times; nothing after the first word.
  QCOMPARE(sim::log(kPort).size(), 20);
  // The keyboard dropdown still shows qwerty after the failed read.
  QCOMPARE(screen.shown(QStringLiteral("keyboard")), QStringLiteral("qwerty"));
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("kivra-readError"));
}

void TestFenmorKivraScreen::kivraLayoutRereadAndDeviceMenu() {
  // 154 holds key 5's second value; All Key Clear below has to zero it.
  configure(kKivra, 10, {{"memory", QJsonObject{{"100", 97}, {"154", 129}}}});
  Screen screen(kKivra);
  QVERIFY(readEnded());
  QCOMPARE(screen.caption(QStringLiteral("1")), QStringLiteral("1 : a"));

  sim::clearLog(kPort);
  // A layout change writes 907 and then repeats the whole start read: version, keyboard and
  // read100.
  screen.choose(QStringLiteral("keyboard"), QStringLiteral("azerty"));
  QVERIFY(qvtest::runUntil([&] { return screen.loading(); }, 3000));
  QVERIFY(readEnded());
  QCOMPARE(sim::commands(kPort), (QStringList{"9072;", "version", "keyboard", "read100;"}));
  QCOMPARE(sim::memory(kPort, 907), 2);
  // The stored 97 is unchanged, yet key 1 now reads "q": captions are named through the chosen
  // layout.
  QCOMPARE(screen.caption(QStringLiteral("1")), QStringLiteral("1 : q"));
  QCOMPARE(screen.shown(QStringLiteral("keyboard")), QStringLiteral("azerty"));

  auto *editor = qobject_cast<MacroEditor *>(screen.openFromMenu(QStringLiteral("macroEditorButton")));
  QVERIFY(editor);
  QVERIFY(qobject_cast<FirmUpdate *>(screen.openFromMenu(QStringLiteral("firmwareUpdateButton"))));

  // All Key Clear: every key written empty, each followed by its own completion.
  sim::clearLog(kPort);
  screen.click(QStringLiteral("allKeyClearButton"));
  // All Key Clear only starts once its confirmation dialog has been answered with OK.
  QVERIFY(answerDialog(&screen.stack, QStringLiteral("okButton")));
  QVERIFY(qvtest::runUntil([&] { return !screen.loading() && screen.caption(QStringLiteral("5")) == u"5 : "; }, 10000));
  QStringList expected;
  // For each key p (0 to 4), addresses 100 + p, 150 + p and 400 + p are written 0, then a
  // completion follows. Key 1 gives "1000;", "1500;", "4000;", "complete;", which makes 20
  // commands for five keys.
  for (int p = 0; p < 5; ++p) {
    for (int address : {100 + p, 150 + p, 400 + p}) expected << QString::number(address) + QStringLiteral("0;");
    expected << QStringLiteral("complete;");
  }
  QCOMPARE(commandsOnceThere(20), expected);
  QCOMPARE(sim::memory(kPort, 100), 0);
  QCOMPARE(sim::memory(kPort, 154), 0);
  QCOMPARE(screen.caption(QStringLiteral("1")), QStringLiteral("1 : "));
  QVERIFY(settled());
}

void TestFenmorKivraScreen::kivraPresetLoadStoresScrollSpeed() {
  // A 2 at 142 is shown as "3" before the load.
  configure(kKivra, 10, {{"memory", QJsonObject{{"142", 2}}}});
  putPreset(kKivra, QStringLiteral("load"),
            {"qv-kivra", "1 :_ a", "2 :_ ", "3 :_ ", "4 :_ ", "5 :_ L-Shift + b", "wheelVel :_ 7"});
  Screen screen(kKivra);
  QVERIFY(readEnded());
  QCOMPARE(screen.shown(QStringLiteral("wheelVelocity")), QStringLiteral("3"));

  sim::clearLog(kPort);
  screen.doubleTap(QStringLiteral("load"));
  QVERIFY(qvtest::runUntil([&] { return screen.status() == qtTrId("main2.presetLoaded"); }, 20000));
  QVERIFY(!screen.loading());
  QVERIFY(settled());
  // The keys, each with its completion; the scroll speed only in the table.
  const QStringList commands = sim::commands(kPort);
  // 21 commands: the first command, then four for each of the five keys (three writes and a
  // completion). The scroll speed is never sent, unlike in the fenmor load.
  QCOMPARE(commands.size(), 1 + 5 * 4);
  QCOMPARE(commands.first(), QStringLiteral("00990;"));
  // Index 17 is key 5's block (1 + 4 * 4): "b" is 98 at 104 and L-Shift is 129 at 154.
  QCOMPARE(commands.mid(17), (QStringList{"10498;", "154129;", "4040;", "complete;"}));
  // The device keeps 2; the table holds the preset's 7, and the screen shows it as "8".
  QCOMPARE(sim::memory(kPort, 142), 2);
  QCOMPARE(kivraParams().value(QStringLiteral("wheelVel")), 7);
  QCOMPARE(screen.shown(QStringLiteral("wheelVelocity")), QStringLiteral("8"));
  QCOMPARE(screen.caption(QStringLiteral("5")), QStringLiteral("5 : L-Shift + b"));
}

void TestFenmorKivraScreen::failedSettingWriteChangesNothing_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("dropdown");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QString>("param");
  QTest::addColumn<int>("value");
  QTest::addColumn<int>("address");
  // Game mode with its Fwd2 key; the scroll speed 5 is stored as 4.
  QTest::newRow("fenmor mode") << kFenmor << "mode"
                               << "Game"
                               << "Pad"
                               << "mode" << 0 << 198;
  QTest::newRow("kivra scroll speed") << kKivra << "wheelVelocity"
                                      << "5"
                                      << "24"
                                      << "wheelVel" << 4 << 142;
}

void TestFenmorKivraScreen::failedSettingWriteChangesNothing() {
  QFETCH(QString, model);
  QFETCH(QString, dropdown);
  QFETCH(QString, shown);
  QFETCH(QString, chosen);
  QFETCH(QString, param);
  QFETCH(int, value);
  QFETCH(int, address);
  const int version = model == kKivra ? 10 : 45;
  // The same 142 value serves both rows: Kivra shows it as scroll speed 5, and for fenmor it is
  // channel A's scroll speed.
  const QJsonObject memory{{"142", 4}};
  configure(model, version, {{"memory", memory}});
  Screen screen(model);
  QVERIFY(readEnded());
  QCOMPARE(screen.shown(dropdown), shown);

  // The device takes none of the five attempts; the port opens again afterwards, so anything sent
  // after the failure would show.
  configure(model, version, {{"memory", memory}, {"faults", QJsonObject{{"failOpens", 5}}}});
  screen.choose(dropdown, chosen);
  // The failure message is compared as an English literal, not through qtTrId.
  QVERIFY(qvtest::runUntil([&] { return screen.status() == QStringLiteral("Fail to write, Please retry."); }, 5000));
  // The pause leaves time for any late command to reach the log before it is counted.
  pause(500);
  // Five log entries for the five failed opens, and no command got through.
  QCOMPARE(sim::log(kPort).size(), 5);
  QCOMPARE(sim::commands(kPort), QStringList());
  QCOMPARE(sim::memory(kPort, address), model == kKivra ? 4 : 0);
  // The table entry, the memory and the dropdown all keep their values from before the choice.
  QCOMPARE(paramTableFor(model)->value(param), value);
  QCOMPARE(screen.shown(dropdown), shown);
  if (model == kFenmor) {
    // The Game panels stay: the Fwd2 key and its sensitivity, no stick picture.
    QVERIFY(screen.key(QStringLiteral("Fwd2")));
    QVERIFY(screen.dropdown(QStringLiteral("senseFwd2")));
    QVERIFY(!visibleChild<QWidget>(screen.view, QStringLiteral("stickPicture")));
  }
}

void TestFenmorKivraScreen::closingMidReadFinishesDeviceWork_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("address");
  QTest::addColumn<QList<int>>("cuts");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("entry");
  // The reply in chunks 400 ms apart, the record looked at in the last one.
  QTest::newRow("fenmor") << kFenmor << "447" << QList<int>{3, 700} << "Fwd2"
                          << "Fwd2 : a";
  QTest::newRow("kivra") << kKivra << "404" << QList<int>{3, 80} << "5"
                         << "5 : a + ";
}

void TestFenmorKivraScreen::closingMidReadFinishesDeviceWork() {
  QFETCH(QString, model);
  QFETCH(QString, address);
  QFETCH(QList<int>, cuts);
  QFETCH(QString, key);
  QFETCH(QString, entry);
  // The cut positions go to the simulator's split fault as a JSON array.
  QJsonArray at;
  for (int cut : cuts) at.append(cut);
  configure(model, model == kKivra ? 10 : 45,
            {{"memory", QJsonObject{{address, 97}}},
             {"faults", QJsonObject{{"split", QJsonObject{{"read100;", QJsonObject{{"at", at}, {"gapMs", 400}}}}}}}});
  Screen screen(model);
  // The case waits until the read has been sent, then pauses 150 ms, inside the first 400 ms gap,
  // so the screen is still loading when it is closed.
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).contains(QStringLiteral("read100;")); }, 5000));
  pause(150);
  QVERIFY(screen.loading());

  // The back button closes the page, and the page pointer turns null once the page has gone.
  QTest::mouseClick(screen.page->findChild<QWidget *>(QStringLiteral("backButton")), Qt::LeftButton);
  QVERIFY(qvtest::runUntil([&] { return screen.page.isNull(); }, 2000));
  KeyTable &keys = model == kKivra ? kivraKeys() : fenmorKeys();
  // Right after the close, the record in the last chunk has not arrived, so the table entry is
  // still empty.
  QCOMPARE(keys.value(key), QString());

  // The read still runs to its end without the screen, and the table then holds the entry from the
  // last chunk.
  QVERIFY(readEnded());
  QCOMPARE(keys.value(key), entry);
}

QV_TEST_MAIN(TestFenmorKivraScreen)
#include "tst_fenmorKivraScreen.moc"
