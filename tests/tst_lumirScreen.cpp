// The lumir settings screen against the simulated device: the start and its read, the key grid of
// each layout variant, the device menu, setting writes on another channel, the LED sliders, the
// release-wait field, preset loading, and a screen closed while its device work runs.
#include <QLineEdit>

#include "app/firmUpdate.h"
#include "common/files.h"
#include "common/folders.h"
#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/sliderDebounce.h"
#include "common/widgets/tn.h"
#include "device/keyButton.h"
#include "device/lumirLedSlider.h"
#include "device/lumirSetting.h"
#include "device/presetFile.h"
#include "editors/macroEditor.h"
#include "editors/stickAdjust.h"
#include "i18n/localeSettings.h"
#include "input/keySelection.h"
#include "qvtest.h"
#include "screenFixture.h"
#include "simControl.h"

using namespace screentest;

namespace {

// lumir's read keeps the port open and pauses 100 ms after it: it is over sooner than the others'.
constexpr int kAfterRead = 1800;
const QString kFirstRead = QStringLiteral("channel01;");

void configureLumir(const QJsonObject &extra = {}) {
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-lumir"), 10, 0, extra)});
}

QStringList names(std::initializer_list<const char *> list) {
  QStringList result;
  for (const char *name : list) result.append(QString::fromLatin1(name));
  return result;
}

// The lumir screen in its page frame, on top of another page, in a window of the opening size.
struct Screen : ScreenPage<LumirView> {
  explicit Screen(const QString &variant = QStringLiteral("std"))
      : ScreenPage(new LumirView(QStringLiteral("qv-lumir"), variant, kPort), QStringLiteral("QV-LUMIR")) {}

  QRect place(const QString &name) const {
    KeyButton *k = key(name);
    return k ? QRect(k->mapTo(view, QPoint(0, 0)), k->button()->size()) : QRect();
  }
  // The drop-down beside a caption in a sensitivity panel.
  QString captioned(const QString &caption) const {
    for (TN *label : view->findChildren<TN *>())
      if (label->isVisible() && label->text() == caption)
        if (auto *d = label->parentWidget()->parentWidget()->findChild<DropdownItem *>()) return d->objectName();
    return QString();
  }
  LedSlider *led(const QString &name) const { return view->findChild<LedSlider *>(name); }
  QLineEdit *releaseWait() const { return view->findChild<QLineEdit *>(QStringLiteral("releaseWait")); }
};

}  // namespace

class TestLumirScreen : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();

  void startReadsFirstChannelAndMenuOpensPages();
  void keyGridFollowsLayout_data();
  void keyGridFollowsLayout();
  void settingWritesOnOtherChannel();
  void keyButtonWritesFourRecordsThenCompletes();
  void ledSliderWritesOnRelease();
  void releaseWaitWritesValidNumbers();
  void presetLoadWritesKeysAndSettings();
  void closingMidReadFinishesDeviceWork();
  void functionKeySurvivesRead();

 private:
  StartTables startTables;
};

void TestLumirScreen::initTestCase() {
  LocaleSettings::setLocale(AppLocale::en);
  // The firmware page asks the web server at once; nothing listens here.
  qputenv("QVDESK_SERVER", "http://127.0.0.1:9");
  startTables.note({QStringLiteral("qv-lumir")});
}

void TestLumirScreen::init() {
  // The tables are program-wide: every case starts from the program's start values.
  startTables.restore();
}

void TestLumirScreen::cleanupTestCase() {
  sim::reset();
}

void TestLumirScreen::startReadsFirstChannelAndMenuOpensPages() {
  // Channel "1" in Work mode, a key with a modifier and a function key, channel "2" elsewhere.
  configureLumir(
      {{"releaseWait", 30},
       {"memory",
        QJsonObject{
            {"100", 1}, {"102", 90}, {"110", 4}, {"113", 6}, {"1005", 97}, {"2005", 128}, {"1054", 256}, {"150", 3}}}});
  Screen screen;
  QVERIFY(screen.loading());
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("lumir-loading"));
  QVERIFY(readEnded(kFirstRead, kAfterRead));
  QCOMPARE(sim::commands(kPort), (QStringList{"version", "releaseWait", "keyboard", "channel01;"}));
  QVERIFY(!screen.loading());
  QCOMPARE(screen.status(), qtTrId("main2.keyUpdated"));
  QCOMPARE(screen.caption(QStringLiteral("6")), QStringLiteral("6 : L-Ctrl + a"));
  QCOMPARE(screen.caption(QStringLiteral("Fwd2")), QStringLiteral("<no button>"));
  QCOMPARE(lumirKeys().value(QStringLiteral("Fwd2")), QStringLiteral("Fwd2 : Pad1"));
  QCOMPARE(screen.shown(QStringLiteral("channel")), QStringLiteral("1"));
  QCOMPARE(screen.shown(QStringLiteral("mode")), QStringLiteral("Work"));
  QCOMPARE(screen.shown(QStringLiteral("wheelVelocity")), QStringLiteral("5"));
  QCOMPARE(screen.shown(QStringLiteral("keyboard")), QStringLiteral("qwerty"));
  QCOMPARE(screen.releaseWait()->text(), QStringLiteral("30"));
  QCOMPARE(qRound(screen.led(QStringLiteral("ledR"))->component()), 90);
  QCOMPARE(screen.led(QStringLiteral("ledB"))->component(), 127.0);
  // Work mode: no Fwd2 button nor Fwd2 sensitivity, five buttons 150 x 40.
  QVERIFY(!screen.dropdown(QStringLiteral("senseFwd2")));
  QCOMPARE(screen.place(QStringLiteral("Right")).size(), QSize(150, 40));
  QCOMPARE(screen.place(QStringLiteral("P1")).size(), QSize(150, 40));
  QCOMPARE(lumirParams().value(QStringLiteral("mode")), 1);
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("lumir-std-work"));

  // The device menu: each page on top of the screen, and the clear asks before it writes.
  sim::clearLog(kPort);
  struct Entry {
    const char *button;
    std::function<bool(QWidget *)> isPage;
  };
  const QList<Entry> pages{
      {"firmwareUpdateButton", [](QWidget *w) { return qobject_cast<FirmUpdate *>(w) != nullptr; }},
      {"stickAdjustmentButton", [](QWidget *w) { return qobject_cast<StickAdjust *>(w) != nullptr; }},
      {"macroEditorButton", [](QWidget *w) { return qobject_cast<MacroEditor *>(w) != nullptr; }}};
  for (const Entry &entry : pages) {
    screen.click(QString::fromLatin1(entry.button));
    QVERIFY2(entry.isPage(screen.stack.top()), entry.button);
    screen.stack.pop(screen.stack.top());
    QCOMPARE(screen.stack.top(), screen.page.data());
  }
  // The macro editor gets the labels in force: the layout's and the function keys'.
  QCOMPARE(screen.view->frame().state().labels, arrayKeyQwertyExt() + arrayKeyFn());
  screen.click(QStringLiteral("allKeyClearButton"));
  QVERIFY(answerDialog(&screen.stack, QStringLiteral("cancelButton")));
  pause(200);
  QVERIFY(!screen.loading());
  QCOMPARE(sim::commands(kPort), QStringList());
}

void TestLumirScreen::keyGridFollowsLayout_data() {
  QTest::addColumn<QString>("variant");
  // Each row from left to right; the side row by the top key of each column and panel.
  QTest::addColumn<QList<QStringList>>("rows");
  QTest::addColumn<QStringList>("side");
  QTest::addColumn<int>("numberedHeight");

  const QList<QStringList> std{names({"1", "2", "3", "4", "5", "6"}), names({"7", "8", "9", "10", "11"}),
                               names({"12", "13", "14", "15", "16"}), names({"17", "18", "19", "20", "21", "22"})};
  QList<QStringList> flip;
  for (QStringList keys : std) {
    std::reverse(keys.begin(), keys.end());
    flip.append(keys);
  }
  QTest::newRow("std") << "std" << (std + QList<QStringList>{names({"Y1", "Y2", "Y3", "Y4"})})
                       << names({"P2", "P1", "Up1", "P3", "Z1"}) << 35;
  QTest::newRow("flip") << "flip" << (flip + QList<QStringList>{names({"Y4", "Y3", "Y2", "Y1"})})
                        << names({"Z1", "P3", "Up1", "P1", "P2"}) << 40;
}

void TestLumirScreen::keyGridFollowsLayout() {
  QFETCH(QString, variant);
  QFETCH(QList<QStringList>, rows);
  QFETCH(QStringList, side);
  QFETCH(int, numberedHeight);

  // A mode and a red component no control has an entry or a position for.
  configureLumir({{"memory", QJsonObject{{"100", 255}, {"102", 200}}}});
  Screen screen(variant);
  QVERIFY(readEnded(kFirstRead, kAfterRead));

  // Every key of the list but V1, V2 and V3 has exactly one button.
  for (const QString &name : arrayLumirFunction()) {
    const qsizetype buttons = screen.view->findChildren<KeyButton *>(QStringLiteral("key-") + name).size();
    QCOMPARE(buttons, qsizetype(name.startsWith(u'V') ? 0 : 1));
  }

  // Rows one below the other, each running left to right and starting at the same left edge.
  int lastBottom = -1;
  for (qsizetype r = 0; r < rows.size(); ++r) {
    const QStringList &keys = rows.at(r);
    const bool numbered = r < 4;
    const QRect first = screen.place(keys.first());
    QCOMPARE(first.x(), screen.place(rows.first().first()).x());
    QVERIFY2(first.y() > lastBottom, qPrintable(keys.first()));
    for (qsizetype i = 1; i < keys.size(); ++i) {
      const QRect here = screen.place(keys.at(i));
      QCOMPARE(here.y(), first.y());
      QVERIFY2(here.x() > screen.place(keys.at(i - 1)).x(), qPrintable(keys.at(i)));
    }
    for (const QString &k : keys) QCOMPARE(screen.place(k).size(), QSize(140, numbered ? numberedHeight : 35));
    lastBottom = first.bottom();
    // The side row sits between the numbered rows and the Y row.
    if (r == 3) {
      for (qsizetype i = 0; i < side.size(); ++i) {
        const QRect top = screen.place(side.at(i));
        QVERIFY2(top.y() > lastBottom, qPrintable(side.at(i)));
        if (i > 0) QVERIFY2(top.x() > screen.place(side.at(i - 1)).x(), qPrintable(side.at(i)));
      }
      lastBottom = screen.place(QStringLiteral("Down3")).bottom();
    }
  }
  // Columns stand top to bottom in their order; the gamepad column follows the numbered rows' height.
  for (const QStringList &columnKeys :
       {names({"P2", "A", "B", "X", "Y"}), names({"Up1", "Down1", "Up2", "Down2", "Up3", "Down3"}),
        names({"P3", "AA", "BB", "XX", "YY"}), names({"Z1", "Z2", "Z3", "Z4"}),
        names({"P1", "Fwd2", "Fwd", "Left", "Bwd", "Right"})}) {
    for (qsizetype i = 1; i < columnKeys.size(); ++i) {
      QCOMPARE(screen.place(columnKeys.at(i)).x(), screen.place(columnKeys.first()).x());
      QVERIFY(screen.place(columnKeys.at(i)).y() > screen.place(columnKeys.at(i - 1)).y());
    }
  }
  QCOMPARE(screen.place(QStringLiteral("Y")).height(), numberedHeight);
  QCOMPARE(screen.place(QStringLiteral("Z4")).size(), QSize(140, 35));
  // Out of range: the Game panels with no mode shown, the red slider at its end.
  QCOMPARE(screen.place(QStringLiteral("Fwd2")).size(), QSize(150, 35));
  QCOMPARE(screen.shown(QStringLiteral("mode")), QString());
  QCOMPARE(screen.shown(QStringLiteral("senseFwd2")), QStringLiteral("OFF"));
  QCOMPARE(screen.led(QStringLiteral("ledR"))->component(), 127.0);
  QCOMPARE(lumirParams().value(QStringLiteral("ledR")), 200);
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("lumir-%1-game").arg(variant));
}

void TestLumirScreen::settingWritesOnOtherChannel() {
  configureLumir({{"memory", QJsonObject{{"200", 1}, {"1205", 97}, {"105", 0}}}});
  Screen screen;
  QVERIFY(readEnded(kFirstRead, kAfterRead));
  QCOMPARE(screen.shown(QStringLiteral("mode")), QStringLiteral("Game"));

  sim::clearLog(kPort);
  screen.choose(QStringLiteral("channel"), QStringLiteral("3"));
  QVERIFY(readEnded(QStringLiteral("channel03;"), kAfterRead));
  QCOMPARE(sim::commands(kPort), (QStringList{"version", "releaseWait", "keyboard", "channel03;"}));
  QCOMPARE(lumirParams().value(QStringLiteral("channel")), 2);
  QCOMPARE(screen.shown(QStringLiteral("channel")), QStringLiteral("3"));
  QCOMPARE(screen.shown(QStringLiteral("mode")), QStringLiteral("Work"));
  QCOMPARE(screen.caption(QStringLiteral("6")), QStringLiteral("6 : a"));

  // Pad on channel "3": the write, the completion, then the message; the Pad panels.
  sim::clearLog(kPort);
  screen.choose(QStringLiteral("mode"), QStringLiteral("Pad"));
  QVERIFY(qvtest::runUntil([&] { return screen.status() == qtTrId("main2.macPadMode"); }, 3000));
  QCOMPARE(sim::commands(kPort), (QStringList{"02003;", "complete;"}));
  QCOMPARE(sim::memory(kPort, 200), 3);
  QCOMPARE(screen.shown(QStringLiteral("mode")), QStringLiteral("Pad"));
  QVERIFY(!screen.key(QStringLiteral("Fwd")));
  QVERIFY(visibleChild<QWidget>(screen.view, QStringLiteral("stickPicture")));
  QCOMPARE(screen.place(QStringLiteral("P1")).size(), QSize(140, 35));
  for (const auto &[caption, param] : {std::pair{"X ", "senseFwd"}, std::pair{"Y ", "senseLeft"},
                                       std::pair{"Z ", "senseBwd"}, std::pair{"Rz", "senseRight"}})
    QCOMPARE(screen.captioned(QString::fromLatin1(caption)), QString::fromLatin1(param));
  screen.choose(QStringLiteral("stick"), QStringLiteral("Right Stick"));
  QVERIFY(qvtest::runUntil([] { return sim::memory(kPort, 209) == 1; }, 3000));
  QVERIFY(
      qvtest::runUntil([&] { return screen.shown(QStringLiteral("stick")) == QStringLiteral("Right Stick"); }, 1000));
  QVERIFY(settled(5000));
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("lumir-std-pad"));

  screen.choose(QStringLiteral("mode"), QStringLiteral("Mouse"));
  QVERIFY(
      qvtest::runUntil([&] { return visibleChild<SliderDebounce>(screen.view, QStringLiteral("mouseSpeed")); }, 3000));
  QCOMPARE(sim::memory(kPort, 200), 2);
  QCOMPARE(screen.place(QStringLiteral("P1")).size(), QSize(130, 35));
  QCOMPARE(screen.captioned(QStringLiteral("X")), QStringLiteral("senseLeft"));
  QCOMPARE(screen.captioned(QStringLiteral("Y")), QStringLiteral("senseFwd"));
  QVERIFY(settled(5000));
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("lumir-std-mouse"));

  // The layout write reads the current channel again, with the new layout's labels.
  sim::clearLog(kPort);
  screen.choose(QStringLiteral("keyboard"), QStringLiteral("azerty"));
  QVERIFY(readEnded(QStringLiteral("channel03;"), kAfterRead));
  QCOMPARE(sim::commands(kPort), (QStringList{"00042;", "version", "releaseWait", "keyboard", "channel03;"}));
  QCOMPARE(screen.caption(QStringLiteral("6")), QStringLiteral("6 : q"));

  // A write the device never gets leaves the mode as it was.
  configureLumir({{"faults", QJsonObject{{"neverOpens", true}}}});
  screen.choose(QStringLiteral("mode"), QStringLiteral("Game"));
  QVERIFY(qvtest::runUntil([&] { return screen.status() == qtTrId("main2.writeError"); }, 5000));
  QCOMPARE(lumirParams().value(QStringLiteral("mode")), 2);
  QCOMPARE(screen.shown(QStringLiteral("mode")), QStringLiteral("Mouse"));
}

void TestLumirScreen::keyButtonWritesFourRecordsThenCompletes() {
  configureLumir({{"memory", QJsonObject{{"1007", 97}}}});
  Screen screen;
  QVERIFY(readEnded(kFirstRead, kAfterRead));
  QCOMPARE(screen.caption(QStringLiteral("8")), QStringLiteral("8 : a"));
  sim::clearLog(kPort);

  // Key "8" (position 7) on channel "1": a function key with a modifier.
  QTest::mouseClick(screen.key(QStringLiteral("8"))->button(), Qt::LeftButton);
  auto *selection = qobject_cast<KeySelection *>(screen.stack.top());
  QVERIFY(selection);
  QCOMPARE(selection->state().selectedText, QStringLiteral("a"));
  selection->setKey(QStringLiteral("L-Shift + Pad1"));
  QTest::mouseClick(selection->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
  QVERIFY(qvtest::runUntil([&] { return screen.stack.top() == screen.page; }, 2000));
  QVERIFY(qvtest::runUntil([&] { return screen.loading(); }, 1000));

  // Pad1 is 256: sent as 0 with the extension flag 1; then the completion.
  QVERIFY(qvtest::runUntil([&] { return !screen.loading(); }, 10000));
  QCOMPARE(commandsOnceThere(5, 200), (QStringList{"10070;", "2007129;", "70070;", "60071;", "complete;"}));
  const QList<sim::Session> sessions = sim::log(kPort);
  QCOMPARE(sessions.size(), 5);
  for (int i = 0; i < 4; ++i) QCOMPARE(sessions.at(i).mode, QStringLiteral("w"));
  QCOMPARE(sessions.at(4).mode, QStringLiteral("rw"));
  QCOMPARE(sim::memory(kPort, 1007), 0);
  QCOMPARE(sim::memory(kPort, 2007), 129);
  QCOMPARE(sim::memory(kPort, 6007), 1);
  QCOMPARE(screen.caption(QStringLiteral("8")), QStringLiteral("8 : L-Shift + Pad1"));
  QCOMPARE(lumirKeys().value(QStringLiteral("8")), QStringLiteral("8 : L-Shift + Pad1"));
  QVERIFY(settled());
}

void TestLumirScreen::ledSliderWritesOnRelease() {
  configureLumir({{"memory", QJsonObject{{"150", 9}}}});
  Screen screen;
  QVERIFY(readEnded(kFirstRead, kAfterRead));
  screen.choose(QStringLiteral("channel"), QStringLiteral("2"));
  QVERIFY(readEnded(QStringLiteral("channel02;"), kAfterRead));
  QCOMPARE(lumirParams().value(QStringLiteral("ledR")), 0);

  sim::clearLog(kPort);
  LedSlider *red = screen.led(QStringLiteral("ledR"));
  const int y = red->height() / 2;
  QTest::mousePress(red, Qt::LeftButton, {}, QPoint(red->width() - 1, y));
  QCOMPARE(lumirParams().value(QStringLiteral("ledR")), 127);
  QTest::mouseMove(red, QPoint(red->width() / 4, y));
  const int dragged = lumirParams().value(QStringLiteral("ledR"));
  QVERIFY2(dragged > 0 && dragged < 63, qPrintable(QString::number(dragged)));
  QCOMPARE(qRound(red->component()), dragged);
  QTest::mouseMove(red, QPoint(red->width() / 3, y));
  pause(300);
  QCOMPARE(sim::commands(kPort), QStringList());

  // Let go on the middle step, 63.5: stored and sent as 64, for the channel shown as "2", then the
  // device shows the colour.
  QTest::mouseRelease(red, Qt::LeftButton, {}, QPoint(red->width() / 2, y));
  QCOMPARE(red->component(), 63.5);
  QCOMPARE(lumirParams().value(QStringLiteral("ledR")), 64);
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).size() == 2; }, 3000));
  QVERIFY(settled(5000));
  QCOMPARE(sim::commands(kPort), (QStringList{"015264;", "ledColor;"}));
  QCOMPARE(sim::memory(kPort, 152), 64);
  QCOMPARE(red->component(), 63.5);
}

void TestLumirScreen::releaseWaitWritesValidNumbers() {
  configureLumir({{"releaseWait", 7}});
  Screen screen;
  QVERIFY(readEnded(kFirstRead, kAfterRead));
  QLineEdit *field = screen.releaseWait();
  QCOMPARE(field->text(), QStringLiteral("7"));
  QCOMPARE(field->width(), 60);

  sim::clearLog(kPort);
  auto retype = [&](const QString &text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
  };
  for (const auto &[typed, message] :
       {std::pair{"", "main2.enterNumber"}, std::pair{"x", "main2.enterNumber"}, std::pair{"-1", "main2.moreThan0"}}) {
    retype(QString::fromLatin1(typed));
    QCOMPARE(screen.status(), qtTrId(message));
  }
  pause(100);
  QCOMPARE(sim::commands(kPort), QStringList());

  // Each keystroke that leaves a number in range writes it; one more digit goes beyond 100.
  retype(QStringLiteral("5"));
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).size() == 2; }, 3000));
  QCOMPARE(sim::memory(kPort, 5), 5);
  QTest::keyClicks(field, QStringLiteral("0"));
  QVERIFY(qvtest::runUntil([] { return sim::memory(kPort, 5) == 50; }, 3000));
  QTest::keyClicks(field, QStringLiteral("0"));
  QCOMPARE(screen.status(), qtTrId("main2.lessThan100"));
  QVERIFY(settled(5000));
  QCOMPARE(sim::commands(kPort), (QStringList{"00055;", "complete;", "000550;", "complete;"}));
  QCOMPARE(lumirParams().value(QStringLiteral("releaseWait")), 50);
  QCOMPARE(field->text(), QStringLiteral("500"));

  // The next read puts the device's value back into the field.
  sim::setMemory(kPort, 5, 20);
  screen.choose(QStringLiteral("channel"), QStringLiteral("1"));
  QVERIFY(readEnded(kFirstRead, kAfterRead));
  QCOMPARE(field->text(), QStringLiteral("20"));
}

void TestLumirScreen::presetLoadWritesKeysAndSettings() {
  const QString folder = presetFolderFor(QStringLiteral("qv-lumir"));
  QDir(folder).removeRecursively();
  QVERIFY(makeFolder(folder));
  QStringList lines{QStringLiteral("QV-Lumir")};
  const QMap<QString, QString> contents{{"6", "L-Ctrl + a"}, {"Fwd2", "Pad1"}, {"V1", "b"}};
  for (const QString &name : arrayLumirFunction()) lines.append(name + QStringLiteral(" :_ ") + contents.value(name));
  lines += names({"mode :_ 2", "led :_ 0", "ledR :_ 10", "ledG :_ 20", "ledB :_ 30", "senseFwd :_ 1", "senseBwd :_ 2",
                  "senseLeft :_ 3", "senseRight :_ 5", "stickMode :_ 1", "rotation :_ 1", "mouseVel :_ 60",
                  "wheelVel :_ 3", "senseFwd2 :_ 6"});
  QVERIFY(writeWholeFile(folder + QStringLiteral("/mine"), lines.join(u'\n').toUtf8()));
  QVERIFY(writeWholeFile(folder + QStringLiteral("/orlen"), QByteArrayLiteral("qv-orlen\n1 :_ a")));

  configureLumir({{"memory", QJsonObject{{"1005", 98}, {"7005", 128}}}});
  Screen screen;
  QVERIFY(readEnded(kFirstRead, kAfterRead));
  // A file of another model: lumir's own message, nothing sent.
  sim::clearLog(kPort);
  screen.doubleTap(QStringLiteral("orlen"));
  QVERIFY(qvtest::runUntil([&] { return !screen.status().isEmpty(); }, 2000));
  QCOMPARE(screen.status(), QStringLiteral("Error:\nThe preset file is not for this device."));
  QVERIFY(!screen.loading());
  QCOMPARE(sim::commands(kPort), QStringList());

  screen.doubleTap(QStringLiteral("mine"));
  QVERIFY(qvtest::runUntil([&] { return screen.loading(); }, 2000));
  QVERIFY(qvtest::runUntil([&] { return screen.status() == qtTrId("main2.presetLoaded"); }, 30000));
  QVERIFY(!screen.loading());
  pause(500);
  QVERIFY(settled(5000));

  // Keys: the modifier replaces the old second one; a function key goes out with its flag.
  const QList<std::pair<int, int>> memory{{1005, 97},
                                          {2005, 128},
                                          {7005, 0},
                                          {6005, 0},
                                          {1054, 0},
                                          {6054, 1},
                                          {1041, 98},
                                          // The settings, all but "led" written.
                                          {100, 2},
                                          {101, 1},
                                          {102, 10},
                                          {103, 20},
                                          {104, 30},
                                          {105, 1},
                                          {106, 3},
                                          {107, 2},
                                          {108, 5},
                                          {109, 1},
                                          {110, 3},
                                          {111, 60},
                                          {112, 1},
                                          {113, 6}};
  for (const auto &[address, value] : memory) QCOMPARE(sim::memory(kPort, address), value);
  QCOMPARE(lumirParams().value(QStringLiteral("led")), 0);
  QCOMPARE(screen.caption(QStringLiteral("6")), QStringLiteral("6 : L-Ctrl + a"));
  QCOMPARE(screen.shown(QStringLiteral("mode")), QStringLiteral("Mouse"));
  const QStringList commands = sim::commands(kPort);
  QCOMPARE(commands.first(), QStringLiteral("00990;"));
  QCOMPARE(commands.count(QStringLiteral("ledColor;")), 3);
  // No completion after the key writes, one per other setting write.
  QCOMPARE(commands.count(QStringLiteral("complete;")), 10);
}

void TestLumirScreen::closingMidReadFinishesDeviceWork() {
  // The reply in four chunks 400 ms apart: the first holds no whole record, so the overlay stays
  // on; key Fwd2's second modifier comes in the last.
  configureLumir(
      {{"memory", QJsonObject{{"1054", 97}, {"7054", 128}}},
       {"faults", QJsonObject{{"split", QJsonObject{{"channel01;", QJsonObject{{"at", QJsonArray{3, 300, 1200}},
                                                                               {"gapMs", 400}}}}}}}});
  auto *screen = new Screen;
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).contains(QStringLiteral("channel01;")); }, 5000));
  pause(150);
  QVERIFY(screen->loading());
  // An LED write as well, then the back control while both run.
  screen->view->ledColorUpdate(QStringLiteral("ledG"), 50);
  auto *back = screen->page->findChild<QWidget *>(QStringLiteral("backButton"));
  QTest::mouseClick(back, Qt::LeftButton);
  QVERIFY(qvtest::runUntil([&] { return screen->page.isNull(); }, 2000));
  QVERIFY(screen->view.isNull());

  QVERIFY(readEnded(kFirstRead, kAfterRead));
  QVERIFY(settled(5000));
  QCOMPARE(lumirKeys().value(QStringLiteral("Fwd2")), QStringLiteral("Fwd2 : L-Ctrl + a"));
  QCOMPARE(sim::memory(kPort, 103), 50);
  QVERIFY(sim::commands(kPort).contains(QStringLiteral("ledColor;")));
  delete screen;
}

void TestLumirScreen::functionKeySurvivesRead() {
  const QString channel4 = QStringLiteral("channel04;");
  // Channel "4"'s reply cut where its extension flags begin (line 124, after 14 parameters, 55 key
  // codes and 55 first modifiers), with time between the two chunks to see the key before its flag.
  configureLumir({{"faults", QJsonObject{{"split", QJsonObject{{channel4, QJsonObject{{"beforeLines", QJsonArray{124}},
                                                                                      {"gapMs", 800}}}}}}}});
  Screen screen;
  QVERIFY(readEnded(kFirstRead, kAfterRead));
  screen.choose(QStringLiteral("channel"), QStringLiteral("4"));
  QVERIFY(readEnded(channel4, kAfterRead));
  QCOMPARE(screen.caption(QStringLiteral("8")), QStringLiteral("8 : "));

  // "L-Ctrl + Macro.13" on key "8": Macro.13 is code 300, sent as 44 with the flag 1.
  sim::clearLog(kPort);
  QTest::mouseClick(screen.key(QStringLiteral("8"))->button(), Qt::LeftButton);
  for (const char *name : {"tab-3", "key-Macro.13", "tab-0", "combi1-L-Ctrl", "okButton"})
    QVERIFY2(qvtest::press(screen.stack.top(), QString::fromLatin1(name)), name);
  QVERIFY(qvtest::runUntil([&] { return screen.stack.top() == screen.page; }, 3000));
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).contains(QStringLiteral("63071;")); }, 10000));
  QVERIFY(settled());
  QVERIFY(!screen.loading());
  QCOMPARE(sim::commands(kPort), (QStringList{"130744;", "2307128;", "73070;", "63071;", "complete;"}));
  QCOMPARE(screen.caption(QStringLiteral("8")), QStringLiteral("8 : L-Ctrl + Macro.13"));

  // Read again: the key code alone first shows ",", then its flag makes it the function key again.
  const QString function = QStringLiteral("8 : L-Ctrl + Macro.13");
  sim::clearLog(kPort);
  screen.choose(QStringLiteral("channel"), QStringLiteral("4"));
  QVERIFY(qvtest::runUntil([&] { return screen.caption(QStringLiteral("8")) == u"8 : L-Ctrl + ,"; }, 5000));
  QVERIFY(qvtest::runUntil([&] { return screen.caption(QStringLiteral("8")) == function; }, 3000));
  QVERIFY(readEnded(channel4, kAfterRead));
  QCOMPARE(screen.caption(QStringLiteral("8")), function);
  QCOMPARE(lumirKeys().value(QStringLiteral("8")), function);
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("lumir-function-key"));

  // Saved as it shows, and loaded back into a device that lost it.
  const QString folder = presetFolderFor(QStringLiteral("qv-lumir"));
  QFile::remove(folder + QStringLiteral("/fn"));
  screen.click(QStringLiteral("saveAsButton"));
  QVERIFY(answerDialog(&screen.stack, QStringLiteral("okButton"), QStringLiteral("fn")));
  QVERIFY(qvtest::runUntil([&] { return screen.status() == qtTrId("main2.presetSaved"); }, 3000));
  const QStringList lines = ReadFile(folder + QStringLiteral("/fn")).split(u'\n');
  QCOMPARE(lines.at(1 + 7), QStringLiteral("8 :_ L-Ctrl + Macro.13"));
  for (const int address : {1307, 2307, 6307}) sim::setMemory(kPort, address, 0);
  sim::clearLog(kPort);
  screen.doubleTap(QStringLiteral("fn"));
  QVERIFY(qvtest::runUntil([&] { return screen.status().startsWith(qtTrId("main2.presetLoaded")); }, 30000));
  QVERIFY(settled(5000));
  QVERIFY(sim::commands(kPort).contains(QStringLiteral("130744;")));
  for (const auto &[address, value] : {std::pair{1307, 44}, std::pair{2307, 128}, std::pair{6307, 1}})
    QCOMPARE(sim::memory(kPort, address), value);

  // A device that sends the read last first: the flag before its key code, the modifier too.
  configureLumir({{"memory", QJsonObject{{"1307", 44}, {"2307", 128}, {"6307", 1}}},
                  {"faults", QJsonObject{{"reversedReads", QJsonArray{channel4}}}}});
  screen.choose(QStringLiteral("channel"), QStringLiteral("1"));
  QVERIFY(readEnded(kFirstRead, kAfterRead));
  QCOMPARE(screen.caption(QStringLiteral("8")), QStringLiteral("8 : "));
  sim::clearLog(kPort);
  screen.choose(QStringLiteral("channel"), QStringLiteral("4"));
  QVERIFY(readEnded(channel4, kAfterRead));
  QCOMPARE(screen.caption(QStringLiteral("8")), function);
}

QV_TEST_MAIN(TestLumirScreen)
#include "tst_lumirScreen.moc"
