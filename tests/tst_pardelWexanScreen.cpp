// The pardel and wexan screens against the simulated device: the start and channel read, the key grid
// of each layout variant, setting writes, the keyboard layout write, the device menu, preset loading,
// and a screen closed while its read runs.
#include <QVariantMap>

#include "app/firmUpdate.h"
#include "common/files.h"
#include "common/folders.h"
#include "common/tables/modelTables.h"
#include "device/keyButton.h"
#include "device/pardelSetting.h"
#include "device/presetFile.h"
#include "device/wexanSetting.h"
#include "editors/macroEditor.h"
#include "i18n/localeSettings.h"
#include "qvtest.h"
#include "screenFixture.h"
#include "simControl.h"

using namespace screentest;

namespace {

void configure(const QString &model, const QJsonObject &extra = {}) {
  sim::configure(QJsonArray{sim::device(kPort, model, 10, 0, extra)});
}

QJsonObject memory(const QVariantMap &cells) {
  return {{"memory", QJsonObject::fromVariantMap(cells)}};
}

QWidget *viewFor(const QString &model, const QString &variant) {
  if (model == u"qv-wexan") return new WexanView(model, variant, kPort);
  return new PardelView(model, variant, kPort);
}

HandSettingsScreen &controlsOf(QWidget *view) {
  if (auto *wexan = qobject_cast<WexanView *>(view)) return wexan->controls();
  return qobject_cast<PardelView *>(view)->controls();
}

// The screen as the settings screen choice opens it: a page holding the titled frame, on top of
// another page, in a window of the opening size.
struct Screen : ScreenPage<QWidget> {
  Screen(const QString &model, const QString &variant) : ScreenPage(viewFor(model, variant), model.toUpper()) {}

  // Where a key's button, or the jiggler panel, sits on the screen.
  QPoint at(const QString &name) const {
    QWidget *w = name == u"jiggler" ? visibleChild<QWidget>(view, QStringLiteral("jigglerPanel")) : key(name);
    return w ? w->mapTo(view, QPoint(0, 0)) : QPoint(-1, -1);
  }
};

ParamTable &paramsOf(const QString &model) {
  return *paramTableFor(model);
}

QString otherModel(const QString &model) {
  return model == u"qv-wexan" ? QStringLiteral("qv-pardel") : QStringLiteral("qv-wexan");
}

}  // namespace

class TestPardelWexanScreen : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase() { sim::reset(); }

  void startReadAndKeyGrid_data();
  void startReadAndKeyGrid();
  void settingWrites_data();
  void settingWrites();
  void layoutWriteRereadsThenCompletes();
  void deviceMenuAndPresetLoad_data();
  void deviceMenuAndPresetLoad();
  void closingMidReadFinishesDeviceWork();

 private:
  StartTables startTables;
};

void TestPardelWexanScreen::initTestCase() {
  LocaleSettings::setLocale(AppLocale::en);
  // The firmware page fetches its updater: from nowhere, quickly.
  qputenv("QVDESK_SERVER", "http://127.0.0.1:9");
  startTables.note({QStringLiteral("qv-pardel"), QStringLiteral("qv-wexan")});
}

void TestPardelWexanScreen::init() {
  // The tables are program-wide: every case starts from the program's start values.
  startTables.restore();
}

void TestPardelWexanScreen::startReadAndKeyGrid_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("variant");
  QTest::addColumn<QVariantMap>("cells");
  // The drop-downs' shown entries after the read.
  QTest::addColumn<QVariantMap>("shown");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("caption");
  // The numbered keys of the first grid row from the left, and their height.
  QTest::addColumn<QStringList>("numbered");
  QTest::addColumn<int>("height");
  // The lower row from the left, by a key of each group ("jiggler": the jiggler panel).
  QTest::addColumn<QStringList>("lower");
  // Keys in the key name list without a button.
  QTest::addColumn<QStringList>("buttonless");

  const QVariantMap inLists{{"100", 97}, {"150", 129}, {"901", 2}, {"905", 0}, {"143", 1}, {"142", 5}, {"907", 2}};
  const QVariantMap shownInLists{{"led", "Only A ON"},   {"ledColor", "Green"}, {"jiggler", "ON"},
                                 {"wheelVelocity", "6"}, {"channel", "A"},      {"keyboard", "azerty"}};
  // Values the device may report beyond the lists: no entry shown.
  const QVariantMap beyond{{"901", 7}, {"143", 3}, {"142", 30}, {"905", 255}};
  const QVariantMap shownBeyond{
      {"led", ""}, {"ledColor", "Blue"}, {"jiggler", ""}, {"wheelVelocity", ""}, {"keyboard", "qwerty"}};

  QTest::newRow("pardel rh") << "qv-pardel"
                             << "rh" << inLists << shownInLists << "1"
                             << "1 : L-Shift + q" << QStringList{"1", "2", "3", "4"} << 35
                             << QStringList{"P2", "P1", "Up1"} << QStringList{"Z1", "Z2"};
  QTest::newRow("pardel lh") << "qv-pardel"
                             << "lh" << beyond << shownBeyond << "16"
                             << "16 : " << QStringList{"4", "3", "2", "1"} << 40 << QStringList{"Up1", "P1", "P2"}
                             << QStringList{"Z1", "Z2"};
  QTest::newRow("wexan rh") << "qv-wexan"
                            << "rh" << inLists << shownInLists << "P2"
                            << "P2 : L-Shift + q" << QStringList{"1", "2", "3", "4"} << 35
                            << QStringList{"Up1", "P3", "jiggler", "P1"} << QStringList{"V1"};
  QTest::newRow("wexan lh") << "qv-wexan"
                            << "lh" << beyond << shownBeyond << "Y"
                            << "Y : " << QStringList{"4", "3", "2", "1"} << 40
                            << QStringList{"P1", "jiggler", "P3", "Up1"} << QStringList{"V1"};
}

void TestPardelWexanScreen::startReadAndKeyGrid() {
  QFETCH(QString, model);
  QFETCH(QString, variant);
  QFETCH(QVariantMap, cells);
  QFETCH(QVariantMap, shown);
  QFETCH(QString, key);
  QFETCH(QString, caption);
  QFETCH(QStringList, numbered);
  QFETCH(int, height);
  QFETCH(QStringList, lower);
  QFETCH(QStringList, buttonless);

  configure(model, memory(cells));
  Screen screen(model, variant);
  QVERIFY(screen.loading());
  pause(300);
  qvtest::saveScreenshot(&screen.stack, model.mid(3) + QStringLiteral("-loading-") + variant);
  QVERIFY(readEnded());
  QCOMPARE(sim::commands(kPort), (QStringList{"version", "keyboard", "read100;"}));
  QVERIFY(!screen.loading());
  QCOMPARE(screen.status(), qtTrId("main2.keyUpdated"));
  QCOMPARE(screen.caption(key), caption);
  for (auto it = shown.cbegin(); it != shown.cend(); ++it) QCOMPARE(screen.shown(it.key()), it.value().toString());

  // Every key of the model has one button, but those without a place on the device.
  const QStringList &names = *keyNamesFor(model);
  for (const QString &name : names) {
    const qsizetype buttons = screen.view->findChildren<KeyButton *>(QStringLiteral("key-") + name).size();
    QCOMPARE(buttons, buttonless.contains(name) ? 0 : 1);
  }
  QCOMPARE(screen.view->findChildren<KeyButton *>().size(), names.size() - buttonless.size());

  for (qsizetype i = 1; i < numbered.size(); ++i) {
    QVERIFY(screen.at(numbered.at(i - 1)).x() < screen.at(numbered.at(i)).x());
    QCOMPARE(screen.at(numbered.at(i)).y(), screen.at(numbered.at(0)).y());
  }
  QCOMPARE(screen.key(numbered.first())->button()->height(), height);
  QCOMPARE(screen.key(numbered.first())->button()->width(), 140);
  // The lower row starts below the numbered keys, its groups side by side from the top.
  const int lowerTop = screen.at(lower.first()).y();
  QVERIFY(lowerTop > screen.at(QStringLiteral("4")).y());
  for (qsizetype i = 1; i < lower.size(); ++i) {
    QVERIFY2(screen.at(lower.at(i - 1)).x() < screen.at(lower.at(i)).x(), qPrintable(lower.at(i)));
    if (lower.at(i) != u"jiggler") QCOMPARE(screen.at(lower.at(i)).y(), lowerTop);
  }
  QCOMPARE(screen.key(QStringLiteral("Up1"))->button()->height(), 35);
  if (model == u"qv-pardel") {
    // Sixteen numbered keys in four rows; P1 over the jiggler panel.
    QCOMPARE(screen.at(QStringLiteral("16")).x(), screen.at(QStringLiteral("4")).x());
    QCOMPARE(screen.at(QStringLiteral("13")).x(), screen.at(QStringLiteral("1")).x());
    QCOMPARE(screen.at(QStringLiteral("13")).y(), screen.at(QStringLiteral("16")).y());
    QVERIFY(screen.at(QStringLiteral("13")).y() > screen.at(QStringLiteral("9")).y());
    // The panel sits 5 inside its margin.
    QCOMPARE(screen.at(QStringLiteral("jiggler")).x(), screen.at(QStringLiteral("P1")).x() + 5);
    QVERIFY(screen.at(QStringLiteral("jiggler")).y() > screen.at(QStringLiteral("P1")).y());
    QCOMPARE(screen.at(QStringLiteral("Y")).x(), screen.at(QStringLiteral("P2")).x());
  } else {
    // P2 closes the purple column.
    QCOMPARE(screen.at(QStringLiteral("P2")).x(), screen.at(QStringLiteral("Up1")).x());
    QVERIFY(screen.at(QStringLiteral("P2")).y() > screen.at(QStringLiteral("Down2")).y());
    QCOMPARE(screen.at(QStringLiteral("jiggler")).y(), lowerTop + 5);
  }
  qvtest::saveScreenshot(&screen.stack, model.mid(3) + u'-' + variant);
}

void TestPardelWexanScreen::settingWrites_data() {
  QTest::addColumn<QString>("model");
  QTest::newRow("pardel") << "qv-pardel";
  QTest::newRow("wexan") << "qv-wexan";
}

void TestPardelWexanScreen::settingWrites() {
  QFETCH(QString, model);
  configure(model);
  Screen screen(model, QStringLiteral("rh"));
  QVERIFY(readEnded());
  const ParamTable other = paramsOf(otherModel(model));

  struct Choice {
    const char *dropdown;
    const char *entry;
    const char *command;
    int address;
    int stored;
    const char *param;
    int value;
  };
  // Channel A, then channel B.
  const QList<QList<Choice>> channels{{{"led", "Only B ON", "9013;", 901, 3, "led", 3},
                                       {"jiggler", "ON", "1431;", 143, 1, "jiggler", 1},
                                       {"ledColor", "Green", "9050;", 905, 0, "ledA", 1},
                                       {"wheelVelocity", "24", "14223;", 142, 23, "wheelVel", 23}},
                                      {{"ledColor", "Blue", "9060;", 906, 0, "ledB", 0},
                                       {"jiggler", "OFF", "2430;", 243, 0, "jiggler", 0},
                                       {"wheelVelocity", "5", "2424;", 242, 4, "wheelVel", 4}}};
  for (qsizetype ch = 0; ch < channels.size(); ++ch) {
    if (ch == 1) {
      QVERIFY(settled());
      sim::clearLog(kPort);
      screen.choose(QStringLiteral("channel"), QStringLiteral("B"));
      QVERIFY(readEnded(QStringLiteral("read200;")));
      QCOMPARE(sim::commands(kPort), (QStringList{"version", "keyboard", "read200;"}));
      QCOMPARE(screen.shown(QStringLiteral("channel")), QStringLiteral("B"));
      // The colour drop-down follows the channel: B's factory record 255 is green.
      QCOMPARE(screen.shown(QStringLiteral("ledColor")), QStringLiteral("Green"));
    }
    for (const Choice &c : channels.at(ch)) {
      QVERIFY(settled());
      sim::clearLog(kPort);
      screen.choose(QString::fromLatin1(c.dropdown), QString::fromLatin1(c.entry));
      QCOMPARE(commandsOnceThere(2, 100).join(u' '), (QStringList{c.command, "complete;"}).join(u' '));
      QCOMPARE(sim::memory(kPort, c.address), c.stored);
      QCOMPARE(paramsOf(model).value(QString::fromLatin1(c.param)), c.value);
      QCOMPARE(screen.shown(QString::fromLatin1(c.dropdown)), QString::fromLatin1(c.entry));
    }
  }
  QCOMPARE(paramsOf(otherModel(model)), other);
  qvtest::saveScreenshot(&screen.stack, model.mid(3) + QStringLiteral("-channelB"));

  // A write the device does not take: the message, no completion, the old entry.
  configure(model, {{"faults", QJsonObject{{"neverOpens", true}}}});
  screen.choose(QStringLiteral("wheelVelocity"), QStringLiteral("12"));
  QVERIFY(qvtest::runUntil([&] { return screen.status() == qtTrId("main2.writeError"); }, 5000));
  pause(200);
  QCOMPARE(sim::log(kPort).size(), 5);
  QCOMPARE(sim::commands(kPort), QStringList());
  QCOMPARE(screen.shown(QStringLiteral("wheelVelocity")), QStringLiteral("5"));
  QCOMPARE(paramsOf(model).value(QStringLiteral("wheelVel")), 4);
  qvtest::saveScreenshot(&screen.stack, model.mid(3) + QStringLiteral("-writeError"));
}

void TestPardelWexanScreen::layoutWriteRereadsThenCompletes() {
  configure(QStringLiteral("qv-wexan"), memory({{"101", 97}}));
  Screen screen(QStringLiteral("qv-wexan"), QStringLiteral("rh"));
  QVERIFY(readEnded());
  QCOMPARE(screen.caption(QStringLiteral("1")), QStringLiteral("1 : a"));

  sim::clearLog(kPort);
  screen.choose(QStringLiteral("keyboard"), QStringLiteral("azerty"));
  QVERIFY(qvtest::runUntil([] { return wexanParams().value(QStringLiteral("keyboard")) == 2; }, 1000));
  QVERIFY(qvtest::runUntil([&] { return screen.loading(); }, 3000));
  QVERIFY(readEnded());
  QStringList commands = sim::commands(kPort);
  QCOMPARE(commands.first(), QStringLiteral("9072;"));
  // The completion goes out while the new read runs.
  QCOMPARE(commands.count(QStringLiteral("complete;")), 1);
  commands.removeAll(QStringLiteral("complete;"));
  QCOMPARE(commands, (QStringList{"9072;", "version", "keyboard", "read100;"}));
  QCOMPARE(sim::memory(kPort, 907), 2);
  QCOMPARE(screen.caption(QStringLiteral("1")), QStringLiteral("1 : q"));
  QCOMPARE(screen.shown(QStringLiteral("keyboard")), QStringLiteral("azerty"));
  QVERIFY(settled());
}

void TestPardelWexanScreen::deviceMenuAndPresetLoad_data() {
  QTest::addColumn<QString>("model");
  // Key name -> content in the preset file.
  QTest::addColumn<QVariantMap>("contents");
  QTest::addColumn<QStringList>("paramLines");
  // The key writes of the first two keys, and the setting writes after the keys.
  QTest::addColumn<QStringList>("firstKeyWrites");
  QTest::addColumn<QStringList>("settingWrites");
  // Device cells after the load.
  QTest::addColumn<QVariantMap>("cells");

  QTest::newRow("pardel") << "qv-pardel" << QVariantMap{{"1", "L-Shift + a"}, {"Z2", "b"}}
                          << QStringList{"mode :_ 2", "wheelVel :_ 4", "mouseVel :_ 60"}
                          << QStringList{"10097;", "150129;", "4000;", "1010;", "1510;", "4010;"}
                          << QStringList{"19760;", "1424;"}
                          << QVariantMap{{"100", 97}, {"150", 129}, {"119", 98}, {"197", 60}, {"142", 4}};
  // A scroll speed beyond its list is stored but not written.
  QTest::newRow("wexan") << "qv-wexan" << QVariantMap{{"1", "L-Shift + a"}, {"V1", "b"}}
                         << QStringList{"mode :_ 2", "wheelVel :_ 30", "mouseVel :_ 60"}
                         << QStringList{"1000;", "1500;", "4000;", "10197;", "151129;", "4010;"}
                         << QStringList{"19760;"} << QVariantMap{{"101", 97}, {"151", 129}, {"111", 98}, {"197", 60}};
}

void TestPardelWexanScreen::deviceMenuAndPresetLoad() {
  QFETCH(QString, model);
  QFETCH(QVariantMap, contents);
  QFETCH(QStringList, paramLines);
  QFETCH(QStringList, firstKeyWrites);
  QFETCH(QStringList, settingWrites);
  QFETCH(QVariantMap, cells);

  const QStringList &names = *keyNamesFor(model);
  const QString folder = presetFolderFor(model);
  QDir(folder).removeRecursively();
  QVERIFY(makeFolder(folder));
  QStringList lines{model};
  for (const QString &name : names) lines.append(name + QStringLiteral(" :_ ") + contents.value(name).toString());
  QVERIFY(writeWholeFile(folder + QStringLiteral("/load"), (lines + paramLines).join(u'\n').toUtf8()));
  // Every key assigned on the device, so the clear shows.
  QVariantMap assigned;
  for (int p = 0; p < names.size(); ++p) assigned.insert(QString::number(100 + p), 97);
  configure(model, memory(assigned));
  Screen screen(model, QStringLiteral("rh"));
  QVERIFY(readEnded());

  // Firmware Update and Macro Editor open full pages on top of the screen.
  screen.click(QStringLiteral("firmwareUpdateButton"));
  QVERIFY(qobject_cast<FirmUpdate *>(screen.stack.top()));
  screen.stack.pop(screen.stack.top());
  screen.click(QStringLiteral("macroEditorButton"));
  QVERIFY(qobject_cast<MacroEditor *>(screen.stack.top()));
  qvtest::saveScreenshot(&screen.stack, model.mid(3) + QStringLiteral("-macroEditor"));
  screen.stack.pop(screen.stack.top());
  QCOMPARE(screen.stack.top(), screen.page.data());

  // All Key Clear, confirmed: three writes of 0 per key, one completion at the end.
  sim::clearLog(kPort);
  screen.click(QStringLiteral("allKeyClearButton"));
  QVERIFY(answerDialog(&screen.stack, QStringLiteral("okButton")));
  QVERIFY(qvtest::runUntil([&] { return screen.loading(); }, 2000));
  QVERIFY(qvtest::runUntil([&] { return !screen.loading(); }, 20000));
  const QStringList cleared = commandsOnceThere(3 * names.size() + 1, 100);
  QCOMPARE(cleared.size(), 3 * names.size() + 1);
  QCOMPARE(cleared.last(), QStringLiteral("complete;"));
  QCOMPARE(cleared.count(QStringLiteral("complete;")), 1);
  for (int p = 0; p < names.size(); ++p) QCOMPARE(sim::memory(kPort, 100 + p), 0);
  QCOMPARE(screen.caption(QStringLiteral("1")), QStringLiteral("1 : "));

  // A double tap loads the preset: the keys, then the settings 200 ms apart; "mode" is only stored.
  sim::clearLog(kPort);
  screen.doubleTap(screen.presetList()->visualItemRect(screen.presetList()->item(0)).center());
  QVERIFY(qvtest::runUntil([&] { return screen.loading(); }, 2000));
  QVERIFY(qvtest::runUntil([&] { return screen.status() == qtTrId("main2.presetLoaded"); }, 30000));
  QVERIFY(!screen.loading());
  const QStringList loaded = commandsOnceThere(1 + 3 * names.size() + 2 * settingWrites.size(), 100);
  QCOMPARE(loaded.first(), QStringLiteral("00990;"));
  QCOMPARE(loaded.mid(1, 6), firstKeyWrites);
  QStringList written;
  for (const QString &c : loaded.mid(1 + 3 * names.size()))
    if (c != u"complete;") written.append(c);
  QCOMPARE(written, settingWrites);
  QCOMPARE(loaded.count(QStringLiteral("complete;")), settingWrites.size());
  for (auto it = cells.cbegin(); it != cells.cend(); ++it)
    QCOMPARE(sim::memory(kPort, it.key().toInt()), it.value().toInt());
  QCOMPARE(paramsOf(model).value(QStringLiteral("mode")), 2);
  QCOMPARE(screen.caption(QStringLiteral("1")), QStringLiteral("1 : L-Shift + a"));
  QVERIFY(settled());
  qvtest::saveScreenshot(&screen.stack, model.mid(3) + QStringLiteral("-presetLoaded"));
}

void TestPardelWexanScreen::closingMidReadFinishesDeviceWork() {
  // The reply in three chunks 400 ms apart: the first holds no whole record, so the overlay stays on;
  // the second modifier of "Down2" comes in the last.
  configure(
      QStringLiteral("qv-wexan"),
      {{"memory", QJsonObject{{"115", 97}, {"415", 128}}},
       {"faults",
        QJsonObject{{"split", QJsonObject{{"read100;", QJsonObject{{"at", QJsonArray{3, 290}}, {"gapMs", 400}}}}}}}});
  Screen screen(QStringLiteral("qv-wexan"), QStringLiteral("lh"));
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).contains(QStringLiteral("read100;")); }, 5000));
  pause(150);
  // A setting write as well, then the back control while both run.
  controlsOf(screen.view).jigglerUpdate(QStringLiteral("jiggler"), QStringLiteral("ON"));
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).contains(QStringLiteral("1431;")); }, 2000));
  QVERIFY(screen.loading());
  QVERIFY(!wexanKeys().value(QStringLiteral("Down2")).contains(QStringLiteral("L-Ctrl")));
  QTest::mouseClick(screen.page->findChild<QWidget *>(QStringLiteral("backButton")), Qt::LeftButton);
  QVERIFY(qvtest::runUntil([&] { return screen.page.isNull(); }, 2000));
  QVERIFY(screen.view.isNull());

  QVERIFY(readEnded());
  QCOMPARE(wexanKeys().value(QStringLiteral("Down2")), QStringLiteral("Down2 : L-Ctrl + a"));
  QCOMPARE(sim::memory(kPort, 143), 1);
  QVERIFY(sim::commands(kPort).contains(QStringLiteral("complete;")));
  QVERIFY(settled());
}

QV_TEST_MAIN(TestPardelWexanScreen)
#include "tst_pardelWexanScreen.moc"
