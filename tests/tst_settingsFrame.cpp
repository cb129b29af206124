// The settings screen frame on the orlen screen against the simulated device: the start and channel
// read, the overlay, the status line, setting writes, and a screen closed while its device work runs.
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>
#include <ctime>

#include "app/appWindow.h"
#include "app/deviceCheck.h"
#include "app/exampleApp.h"
#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "common/widgets/baseFrame.h"
#include "common/widgets/sliderDebounce.h"
#include "device/models/lumirModel.h"
#include "device/models/orlenModel.h"
#include "device/orlenSetting.h"
#include "editors/stickAdjust.h"
#include "i18n/localeSettings.h"
#include "qvtest.h"
#include "screenFixture.h"
#include "simControl.h"

using namespace screentest;

namespace {

void configureOrlen(const QJsonObject &extra = {}) {
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6, 0, extra)});
}

// The orlen page as a device card opens it, on top of another page, in a window of the opening size.
struct Screen : DeviceCard {
  explicit Screen(const QString &variant = QStringLiteral("std")) : DeviceCard(QStringLiteral("qv-orlen"), variant) {}

  // Where the key's button sits on the screen.
  QPoint at(const QString &name) const { return key(name)->mapTo(view(), QPoint(0, 0)); }
  void close() { stack.pop(page); }
};

}  // namespace

class TestSettingsFrame : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();

  void startReadsChannelAAndReopenShowsLastVisit();
  void firstKeyRecordHidesOverlay();
  void statusLineShowsLastMessageUntilFirstTimer();
  void unansweredQueryEndsWithReadError();
  void readWithoutReplyEndsWithReadError();
  void readPauses_data();
  void readPauses();
  void closingMidReadFinishesDeviceWork();
  void modePanelsFollowMode();
  void failedLayoutWriteKeepsNewLayout();
  void layoutWriteRereadsWithNewLabels();
  void notSetLayoutReadsAsQwerty();
  void flipMirrorsKeyGrid();
  void overlayHoldsScrollBars();
  void chosenChannelShowsAtOnce_data();
  void chosenChannelShowsAtOnce();
  void deviceTextDrawnAsItStands();

 private:
  StartTables startTables;
};

void TestSettingsFrame::initTestCase() {
  LocaleSettings::setLocale(AppLocale::en);
  startTables.note({QStringLiteral("qv-orlen"), QStringLiteral("qv-lumir")});
}

void TestSettingsFrame::init() {
  // The tables are program-wide: every case starts from the program's start values.
  startTables.restore();
}

void TestSettingsFrame::cleanupTestCase() {
  sim::reset();
}

void TestSettingsFrame::startReadsChannelAAndReopenShowsLastVisit() {
  configureOrlen({{"memory", QJsonObject{{"117", 176}, {"167", 128}, {"143", 2}}}});
  {
    Screen screen;
    QVERIFY(screen.loading());
    QVERIFY(readEnded());
    QCOMPARE(sim::commands(kPort), (QStringList{"version", "keyboard", "read100;"}));
    QVERIFY(!screen.loading());
    QCOMPARE(orlenParams().value(QStringLiteral("channel")), 0);
    QCOMPARE(screen.caption(QStringLiteral("P1")), QStringLiteral("P1 : L-Ctrl + Enter"));
    QCOMPARE(screen.caption(QStringLiteral("3")), QStringLiteral("3 : "));
    QCOMPARE(screen.dropdown(QStringLiteral("senseFwd"))->value(), QStringLiteral("High2"));
    QCOMPARE(screen.dropdown(QStringLiteral("channel"))->value(), QStringLiteral("A"));
    QCOMPARE(screen.dropdown(QStringLiteral("keyboard"))->value(), QStringLiteral("qwerty"));
    // "std": the top row runs 1 to 5 from the left, 35 high.
    for (int n = 1; n < 5; ++n) QVERIFY(screen.at(QString::number(n)).x() < screen.at(QString::number(n + 1)).x());
    QCOMPARE(screen.key(QStringLiteral("1"))->button()->height(), 35);
    screen.close();
  }

  // The device changed meanwhile: the screen opens with the last visit's values, then the read
  // replaces them.
  sim::setMemory(kPort, 117, 97);
  sim::clearLog(kPort);
  Screen again;
  QCOMPARE(again.caption(QStringLiteral("P1")), QStringLiteral("P1 : L-Ctrl + Enter"));
  QCOMPARE(again.dropdown(QStringLiteral("senseFwd"))->value(), QStringLiteral("High2"));
  QVERIFY(readEnded());
  QCOMPARE(again.caption(QStringLiteral("P1")), QStringLiteral("P1 : L-Ctrl + a"));
}

void TestSettingsFrame::firstKeyRecordHidesOverlay() {
  // Five records of key "1" to "5" first; the rest comes 900 ms later.
  configureOrlen(
      {{"memory", QJsonObject{{"421", 128}}},
       {"faults",
        QJsonObject{{"split", QJsonObject{{"read100;", QJsonObject{{"at", QJsonArray{30}}, {"gapMs", 900}}}}}}}});
  Screen screen;
  QVERIFY(qvtest::runUntil([&] { return !screen.loading(); }, 10000));
  QCOMPARE(orlenKeys().value(QStringLiteral("5")), QStringLiteral("5 : "));
  QCOMPARE(orlenKeys().value(QStringLiteral("6")), QString());
  QCOMPARE(screen.status(), qtTrId("main2.keyUpdated"));
  QVERIFY(readEnded());
  QCOMPARE(screen.caption(QStringLiteral("Right")), QStringLiteral("Right : L-Ctrl + "));
  QVERIFY(!screen.loading());
}

void TestSettingsFrame::statusLineShowsLastMessageUntilFirstTimer() {
  auto *screen = new QWidget;
  QStringList redraws;
  SettingsFrame *frame = nullptr;
  SettingsFrame settings(orlenModel(), QStringLiteral("std"), kPort, screen,
                         [&] { redraws.append(frame->state().statusMessage); });
  frame = &settings;

  QElapsedTimer clock;
  clock.start();
  for (int i = 1; i <= 5; ++i) {
    settings.textUpdate(QStringLiteral("message %1").arg(i));
    pause(500);
  }
  QCOMPARE(settings.state().statusMessage, QStringLiteral("message 5"));
  QCOMPARE(redraws.last(), QStringLiteral("message 5"));
  // The first message's timer empties the line, though later messages came after it.
  QVERIFY(qvtest::runUntil([&] { return settings.state().statusMessage.isEmpty(); }, 8000));
  // Before the second message's timer (5.5 s) could have done it.
  QVERIFY2(clock.elapsed() >= 5000 && clock.elapsed() < 5450, qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(redraws.last(), QString());

  // Without its screen the frame shows nothing.
  delete screen;
  const qsizetype before = redraws.size();
  settings.textUpdate(QStringLiteral("too late"));
  settings.setLoading(true);
  QCOMPARE(redraws.size(), before);
  QCOMPARE(settings.state().statusMessage, QString());
}

void TestSettingsFrame::unansweredQueryEndsWithReadError() {
  configureOrlen({{"faults", QJsonObject{{"unanswered", QJsonArray{"keyboard"}}}}});
  Screen screen;
  QVERIFY(qvtest::runUntil([&] { return screen.status() == qtTrId("main2.readError"); }, 60000));
  QVERIFY(!screen.loading());
  // Asked a bounded number of times, and no read without the layout.
  QStringList expected{QStringLiteral("version")};
  for (int i = 0; i < 20; ++i) expected << QStringLiteral("keyboard");
  QCOMPARE(sim::commands(kPort), expected);
  QCOMPARE(orlenParams().value(QStringLiteral("keyboard")), 0);
}

void TestSettingsFrame::readWithoutReplyEndsWithReadError() {
  configureOrlen({{"faults", QJsonObject{{"unanswered", QJsonArray{"read100;"}}}}});
  Screen screen;
  QVERIFY(qvtest::runUntil([&] { return screen.status() == qtTrId("main2.readError"); }, 10000));
  QVERIFY(!screen.loading());
  QCOMPARE(screen.caption(QStringLiteral("1")), QString());
  QVERIFY(readEnded());
}

void TestSettingsFrame::readPauses_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QStringList>("exchanges");
  // After each query attempt, answered or not.
  QTest::addColumn<int>("queryPause");
  // After the read's own 1.5 s wait.
  QTest::addColumn<int>("readPause");
  // The first two opens fail: two attempts at the first word.
  QTest::newRow("orlen") << "qv-orlen" << QStringList{"", "", "version", "keyboard", "read100;"} << 100 << 1000;
  QTest::newRow("lumir") << "qv-lumir" << QStringList{"", "", "version", "releaseWait", "keyboard", "channel01;"} << 10
                         << 100;
}

void TestSettingsFrame::readPauses() {
  QFETCH(QString, model);
  QFETCH(QStringList, exchanges);
  QFETCH(int, queryPause);
  QFETCH(int, readPause);
  sim::configure(QJsonArray{sim::device(kPort, model, 10, 0, {{"faults", QJsonObject{{"failOpens", 2}}}})});
  const DeviceModel &device = model == u"qv-lumir" ? lumirModel() : orlenModel();
  QWidget screen;
  SettingsFrame frame(device, QStringLiteral("std"), kPort, &screen, [] {});
  qvtest::await(frame.changeChannel(device.firstChannel), 20000);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const double endMs = double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;

  const QList<sim::Session> sessions = sim::log(kPort);
  QStringList sent;
  for (const sim::Session &session : sessions) sent.append(session.commands.value(0));
  QCOMPARE(sent, exchanges);
  auto ended = [](const sim::Session &session) { return session.opened ? session.closeMs : session.openMs; };
  auto waited = [](const QString &what, double gap, int least, int more) {
    QVERIFY2(gap >= least - 1 && gap < least + more, qPrintable(QStringLiteral("%1: %2 ms").arg(what).arg(gap)));
  };
  // Every exchange on the port closed it again.
  for (const sim::Session &session : sessions) QVERIFY(!session.opened || session.closeMs >= 0);
  // The pause after every query attempt, a failed one too, before the next exchange.
  for (qsizetype i = 1; i < sessions.size(); ++i)
    waited(QStringLiteral("before exchange %1").arg(i), sessions.at(i).openMs - ended(sessions.at(i - 1)), queryPause,
           500);
  // The read closes the port, waits 1.5 s and pauses once more before it ends.
  waited(QStringLiteral("after the read"), endMs - sessions.last().closeMs, 1500 + readPause, 1000);
}

void TestSettingsFrame::closingMidReadFinishesDeviceWork() {
  // The reply in four chunks 400 ms apart: the first holds no whole record, so the overlay stays on;
  // key Right's second modifier comes in the last.
  configureOrlen({{"memory", QJsonObject{{"121", 97}, {"421", 128}}},
                  {"faults", QJsonObject{{"split", QJsonObject{{"read100;", QJsonObject{{"at", QJsonArray{3, 320, 400}},
                                                                                        {"gapMs", 400}}}}}}}});
  Screen screen;
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).contains(QStringLiteral("read100;")); }, 5000));
  pause(150);
  // A setting write as well (the rotation is in no read record), then the back control while both run.
  screen.view()->controls().changeRotation(true);
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).contains(QStringLiteral("1961;")); }, 2000));
  QVERIFY(screen.loading());
  QVERIFY(!orlenKeys().value(QStringLiteral("Right")).contains(QStringLiteral("L-Ctrl")));
  // The overlay leaves the title bar free.
  auto *back = screen.page->findChild<QWidget *>(QStringLiteral("backButton"));
  QCOMPARE(screen.stack.childAt(back->mapTo(&screen.stack, back->rect().center())), back);
  QTest::mouseClick(back, Qt::LeftButton);
  QVERIFY(qvtest::runUntil([&] { return screen.page.isNull(); }, 2000));

  QVERIFY(readEnded());
  QCOMPARE(orlenKeys().value(QStringLiteral("Right")), QStringLiteral("Right : L-Ctrl + a"));
  QCOMPARE(orlenParams().value(QStringLiteral("rotation")), 1);
  QCOMPARE(sim::memory(kPort, 196), 1);
  QVERIFY(sim::commands(kPort).contains(QStringLiteral("complete;")));
}

void TestSettingsFrame::modePanelsFollowMode() {
  // Not-set mode and sensitivity, and a mouse speed beyond the slider's end.
  configureOrlen({{"memory", QJsonObject{{"198", 255}, {"197", 150}, {"143", 255}}}});
  Screen screen;
  QVERIFY(readEnded());
  QCOMPARE(orlenParams().value(QStringLiteral("mode")), 255);
  QCOMPARE(screen.dropdown(QStringLiteral("mode"))->shownText(), QString());
  QCOMPARE(screen.dropdown(QStringLiteral("senseFwd"))->shownText(), QString());
  QCOMPARE(screen.dropdown(QStringLiteral("senseLeft"))->shownText(), QStringLiteral("Normal"));
  QVERIFY(screen.key(QStringLiteral("Fwd")));
  QVERIFY(!screen.dropdown(QStringLiteral("stick")));
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("orlen-game"));

  sim::clearLog(kPort);
  screen.choose(QStringLiteral("mode"), QStringLiteral("Pad"));
  QVERIFY(qvtest::runUntil([&] { return screen.status() == qtTrId("main2.macPadMode"); }, 3000));
  // A panel added to a shown screen is shown by the layout on the next pass of the event loop.
  QVERIFY(qvtest::runUntil(
      [&] {
        return screen.dropdown(QStringLiteral("stick")) &&
               visibleChild<QWidget>(screen.view(), QStringLiteral("stickPicture"));
      },
      1000));
  QVERIFY(!screen.key(QStringLiteral("Fwd")));
  QCOMPARE(screen.dropdown(QStringLiteral("mode"))->shownText(), QStringLiteral("Pad"));
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).size() == 2; }, 2000));
  QCOMPARE(sim::commands(kPort), (QStringList{"1983;", "complete;"}));
  QCOMPARE(sim::memory(kPort, 198), 3);
  pause(200);
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("orlen-pad"));

  screen.choose(QStringLiteral("mode"), QStringLiteral("Mouse"));
  QVERIFY(qvtest::runUntil([&] { return visibleChild<SliderDebounce>(screen.view(), QStringLiteral("mouseSpeed")); },
                           3000));
  QCOMPARE(visibleChild<SliderDebounce>(screen.view(), QStringLiteral("mouseSpeed"))->value(), 100);
  QVERIFY(!screen.dropdown(QStringLiteral("stick")));
  QVERIFY(!visibleChild<QWidget>(screen.view(), QStringLiteral("stickPicture")));
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).count(QStringLiteral("complete;")) == 2; }, 2000));
  pause(200);
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("orlen-mouse"));
}

void TestSettingsFrame::failedLayoutWriteKeepsNewLayout() {
  configureOrlen();
  Screen screen;
  QVERIFY(readEnded());
  configureOrlen({{"faults", QJsonObject{{"neverOpens", true}}}});
  screen.choose(QStringLiteral("keyboard"), QStringLiteral("azerty"));
  QVERIFY(qvtest::runUntil([&] { return screen.status() == qtTrId("main2.writeError"); }, 10000));
  QCOMPARE(orlenParams().value(QStringLiteral("keyboard")), 2);
  QCOMPARE(screen.dropdown(QStringLiteral("keyboard"))->shownText(), QStringLiteral("azerty"));
  QVERIFY(!screen.loading());
  // The write's five attempts and nothing after them: no read again.
  pause(300);
  const QList<sim::Session> sessions = sim::log(kPort);
  QCOMPARE(sessions.size(), 5);
  for (const sim::Session &s : sessions) QCOMPARE(s.mode, QStringLiteral("w"));
}

void TestSettingsFrame::layoutWriteRereadsWithNewLabels() {
  configureOrlen({{"memory", QJsonObject{{"100", 97}}}});
  Screen screen;
  QVERIFY(readEnded());
  QCOMPARE(screen.caption(QStringLiteral("1")), QStringLiteral("1 : a"));

  sim::clearLog(kPort);
  screen.choose(QStringLiteral("keyboard"), QStringLiteral("azerty"));
  QVERIFY(qvtest::runUntil([&] { return screen.loading(); }, 3000));
  QVERIFY(readEnded());
  QCOMPARE(sim::commands(kPort), (QStringList{"9072;", "version", "keyboard", "read100;"}));
  QCOMPARE(sim::memory(kPort, 907), 2);
  QCOMPARE(screen.caption(QStringLiteral("1")), QStringLiteral("1 : q"));
  QCOMPARE(screen.dropdown(QStringLiteral("keyboard"))->value(), QStringLiteral("azerty"));
}

void TestSettingsFrame::notSetLayoutReadsAsQwerty() {
  // A key whose label differs between qwerty and the qwerty-jis labels the screen starts with.
  qsizetype differing = 1;
  while (arrayKeyQwerty().at(differing) == arrayKeyQwertyJis().at(differing)) ++differing;
  configureOrlen({{"keyboard", 255}, {"memory", QJsonObject{{"100", arrayKeyCode().at(differing)}}}});
  Screen screen;
  QVERIFY(readEnded());
  QCOMPARE(orlenParams().value(QStringLiteral("keyboard")), 0);
  QCOMPARE(screen.dropdown(QStringLiteral("keyboard"))->shownText(), QStringLiteral("qwerty"));
  QCOMPARE(screen.caption(QStringLiteral("1")), QStringLiteral("1 : ") + arrayKeyQwerty().at(differing));
}

void TestSettingsFrame::flipMirrorsKeyGrid() {
  configureOrlen({{"memory", QJsonObject{{"104", 97}, {"198", 0}}}});
  Screen screen(QStringLiteral("flip"));
  QVERIFY(readEnded());
  // The top row reads 5 to 1 from the left, 40 high.
  for (int n = 5; n > 1; --n) QVERIFY(screen.at(QString::number(n)).x() < screen.at(QString::number(n - 1)).x());
  QCOMPARE(screen.at(QStringLiteral("5")).y(), screen.at(QStringLiteral("1")).y());
  QVERIFY(screen.at(QStringLiteral("10")).y() > screen.at(QStringLiteral("1")).y());
  QCOMPARE(screen.at(QStringLiteral("10")).x(), screen.at(QStringLiteral("5")).x());
  QCOMPARE(screen.key(QStringLiteral("1"))->button()->height(), 40);
  QCOMPARE(screen.caption(QStringLiteral("5")), QStringLiteral("5 : a"));
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("orlen-flip"));

  // The device menu opens the stick adjustment as a page of its own.
  QTest::mouseClick(screen.view()->findChild<QPushButton *>(QStringLiteral("stickAdjustmentButton")), Qt::LeftButton);
  auto *stick = qobject_cast<StickAdjust *>(screen.stack.top());
  QVERIFY(stick);
  QCOMPARE(stick->findChild<BaseFrame *>()->title(), qtTrId("stk.title"));
}

void TestSettingsFrame::overlayHoldsScrollBars() {
  // The read's first chunk holds no whole record: the overlay stays on for its 2 s gap.
  configureOrlen(
      {{"faults",
        QJsonObject{{"split", QJsonObject{{"read100;", QJsonObject{{"at", QJsonArray{3}}, {"gapMs", 2000}}}}}}}});
  Screen screen;
  // A window smaller than the screen's content, so both bars have room to move.
  screen.stack.resize(900, 500);
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).contains(QStringLiteral("read100;")); }, 5000));
  QVERIFY(screen.loading());
  auto *area = qobject_cast<QAbstractScrollArea *>(screen.page->frame()->bodyArea());
  QWindow *window = screen.stack.windowHandle();

  // Through the window, where the user points, so it reaches whatever lies on top there: a wheel
  // notch and a drag of the handle on the bar, a tap on its groove past the handle. The bar's
  // position after each, started from 0.
  auto positions = [&](QScrollBar *bar) {
    const bool vertical = bar->orientation() == Qt::Vertical;
    auto onBar = [&](int along) {
      return bar->mapTo(&screen.stack, vertical ? QPoint(bar->width() / 2, along) : QPoint(along, bar->height() / 2));
    };
    const QPoint notch = vertical ? QPoint(0, -120) : QPoint(-120, 0);
    auto wheel = [&](QPoint at) {
      QWheelEvent event(at, window->mapToGlobal(at), QPoint(), notch, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                        false);
      QCoreApplication::sendEvent(window, &event);
    };
    const int length = vertical ? bar->height() : bar->width();
    const QList<std::function<void()>> actions{
        [&] { wheel(onBar(20)); },
        [&] {
          QTest::mousePress(window, Qt::LeftButton, {}, onBar(20));
          for (int step = 1; step <= 4; ++step) QTest::mouseMove(window, onBar(20 + 40 * step));
          QTest::mouseRelease(window, Qt::LeftButton, {}, onBar(180));
        },
        [&] { QTest::mouseClick(window, Qt::LeftButton, {}, onBar(length - 25)); },
    };
    QList<int> values;
    for (const auto &action : actions) {
      bar->setValue(0);
      action();
      values.append(bar->value());
    }
    bar->setValue(0);
    return values;
  };

  QScrollBar *vertical = area->verticalScrollBar();
  QScrollBar *horizontal = area->horizontalScrollBar();
  QVERIFY(vertical->maximum() > 0 && horizontal->maximum() > 0);
  QCOMPARE(positions(vertical), QList<int>(3, 0));
  QCOMPARE(positions(horizontal), QList<int>(3, 0));
  // The window laid out anew while it loads: the bars stay under the cover.
  screen.stack.resize(880, 480);
  pause(50);
  QCOMPARE(positions(vertical), QList<int>(3, 0));
  QVERIFY(screen.loading());
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("orlen-overlay"));

  // Once the overlay is gone every one of them moves its bar.
  QVERIFY(qvtest::runUntil([&] { return !screen.loading(); }, 5000));
  for (QScrollBar *bar : {vertical, horizontal})
    for (int value : positions(bar)) QVERIFY(value > 0);
  QVERIFY(readEnded());
}

void TestSettingsFrame::chosenChannelShowsAtOnce_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("firstRead");
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QString>("read");

  QTest::newRow("lumir") << "qv-lumir"
                         << "channel01;"
                         << "4"
                         << "channel04;";
  QTest::newRow("pardel") << "qv-pardel"
                          << "read100;"
                          << "B"
                          << "read200;";
  QTest::newRow("wexan") << "qv-wexan"
                         << "read100;"
                         << "B"
                         << "read200;";
}

void TestSettingsFrame::chosenChannelShowsAtOnce() {
  QFETCH(QString, model);
  QFETCH(QString, firstRead);
  QFETCH(QString, chosen);
  QFETCH(QString, read);
  startTables.note({model});
  // A slow device: its queries alone take more than half a second before the channel is asked for.
  sim::configure(QJsonArray{sim::device(kPort, model, 10, 0, {{"replyDelayMs", 200}})});
  DeviceCard screen(model, model == u"qv-lumir" ? QStringLiteral("std") : QStringLiteral("rh"));
  QVERIFY(readEnded(firstRead, 2000));
  QVERIFY(screen.shown(QStringLiteral("channel")) != chosen);

  sim::clearLog(kPort);
  screen.choose(QStringLiteral("channel"), chosen);
  // Under the overlay, before the device has been asked for the channel.
  QVERIFY(qvtest::runUntil([&] { return screen.loading(); }, 1000));
  QVERIFY(!sim::commands(kPort).contains(read));
  QCOMPARE(screen.shown(QStringLiteral("channel")), chosen);
  QVERIFY(readEnded(read, 2000));
  QCOMPARE(screen.shown(QStringLiteral("channel")), chosen);
  startTables.restore();
}

void TestSettingsFrame::deviceTextDrawnAsItStands() {
  // Nothing answers there: the card's firmware check fails at once.
  qputenv("QVDESK_SERVER", "http://127.0.0.1:9");
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("<b>qv-x</b>"), 10)});
  AppWindow window;
  window.resize(1200, 720);
  auto *app = new ExampleApp;
  window.pages()->push(app);
  window.show();
  QVERIFY(qvtest::runUntil([&] { return app->cards().size() == 1 && app->cards().first()->identified(); }, 10000));
  // Drawn as it stands: as wide as its characters, markup and all, in the label's own font.
  auto drawnAsItStands = [](const QLabel *label) {
    return label->sizeHint().width() >= QFontMetrics(label->font()).horizontalAdvance(label->text());
  };
  DeviceCheck *card = app->cards().first();
  const QLabel *modelLine = nullptr;
  for (const QLabel *label : card->findChildren<QLabel *>())
    if (label->text() == u"<B>QV-X</B>-(STD) ver.10") modelLine = label;
  QVERIFY(modelLine);
  QVERIFY(drawnAsItStands(modelLine));

  // Such a device opens a page with its name for a title and nothing to set.
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(300, 20));
  auto *page = qobject_cast<DeviceSetting *>(window.pages()->top());
  QVERIFY(page);
  auto *title = page->frame()->findChild<QLabel *>(QStringLiteral("title"));
  QCOMPARE(title->text(), QStringLiteral("<B>QV-X</B>"));
  QVERIFY(drawnAsItStands(title));
  qunsetenv("QVDESK_SERVER");
}

QV_TEST_MAIN(TestSettingsFrame)
#include "tst_settingsFrame.moc"
