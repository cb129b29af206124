// The serial link against the device simulator: every exchange kind, its timing, port settings,
// failure results and console lines.
#include <QElapsedTimer>
#include <QJsonArray>

#include "qvtest.h"
#include "serial/serialLink.h"
#include "simControl.h"

namespace {
const QString kPort = QStringLiteral("/dev/ttyACM0");

// Wraps a map of simulator faults under the "faults" key, the form the tests pass as a device's
// extra settings.
QJsonObject faults(const QJsonObject &f) {
  return QJsonObject{{"faults", f}};
}
}  // namespace

class TestSerialLink : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs init before every test function, so each test starts with this one device
  // answering 45 unless it configures its own.
  void init() { sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-fenmor"), 45)}); }

  void numericQuery_data();
  void numericQuery();
  void modelQueryKeepsLineEnd();
  void unansweredQueriesEndWithinBound();
  void streamingBoardEndsEachQuery_data();
  void streamingBoardEndsEachQuery();
  void readErrorEndsQueryAtOnce();
  void writeCheckOnMissingPort();
  void writeCheckClosesAfterItsWait();
  void prepareSendsAfterItsPause();
  void channelReadDeliversChunksForItsWindow();
  void channelReadOnPortThatDoesNotOpen();
  void commandBytesAreLow8Bits();
  void portSettingsInEveryExchange_data();
  void portSettingsInEveryExchange();
  void overlappingWriteRetriesThroughExclusiveOpen();
};

// Each row pairs the simulator's extra settings with the number the query must give and the count
// of "Error:" lines it must print. The rows expecting 65535 are the failing ones.
void TestSerialLink::numericQuery_data() {
  QTest::addColumn<QJsonObject>("extra");
  QTest::addColumn<int>("result");
  QTest::addColumn<int>("errorLines");
  QTest::newRow("digits and line end") << QJsonObject() << 45 << 0;
  QTest::newRow("minus sign") << faults({{"replies", QJsonObject{{"version;", "-3\r\n"}}}}) << -3 << 0;
  // A cut after the first byte with a 15 ms gap stays inside the 30 ms silence, so the two chunks
  // join back into 45.
  QTest::newRow("split over two chunks")
      << faults({{"split", QJsonObject{{"version;", QJsonObject{{"at", QJsonArray{1}}, {"gapMs", 15}}}}}}) << 45 << 0;
  // "123" is cut after two bytes with a 10 ms gap and has no line end, yet both pieces still make
  // one reply. The next row's 60 ms gap is past the silence, so its reply is only "12".
  QTest::newRow("split without line end")
      << faults({{"replies", QJsonObject{{"version;", "123"}}},
                 {"split", QJsonObject{{"version;", QJsonObject{{"at", QJsonArray{2}}, {"gapMs", 10}}}}}})
      << 123 << 0;
  // 30 ms of silence end a reply without a line end: what comes after a longer pause is not part of it.
  QTest::newRow("pause past the reply's silence")
      << faults({{"replies", QJsonObject{{"version;", "123"}}},
                 {"split", QJsonObject{{"version;", QJsonObject{{"at", QJsonArray{2}}, {"gapMs", 60}}}}}})
      << 12 << 0;
  // A reply holds at most 1 KiB, its line end included.
  QTest::newRow("reply of 1024 bytes")
      << faults({{"replies", QJsonObject{{"version;", QString(1019, u' ') + QStringLiteral("123\r\n")}}}}) << 123 << 0;
  // 1020 spaces plus the 5 bytes of "123\r\n" make 1025 bytes, one past the limit, so the query
  // fails with one error line. The row above, with 1019 + 5 = 1024 bytes, still reads 123.
  QTest::newRow("reply of 1025 bytes")
      << faults({{"replies", QJsonObject{{"version;", QString(1020, u' ') + QStringLiteral("123\r\n")}}}}) << 65535
      << 1;
  // Text that is no number and a bare line end each fail with exactly one error line.
  QTest::newRow("not a number") << faults({{"replies", QJsonObject{{"version;", "abc\r\n"}}}}) << 65535 << 1;
  QTest::newRow("empty line") << faults({{"replies", QJsonObject{{"version;", "\r\n"}}}}) << 65535 << 1;
  // A port that never opens gives the failure result without printing any "Error:" line.
  QTest::newRow("port never opens") << faults({{"neverOpens", true}}) << 65535 << 0;
}

// Each row reconfigures the device with its extra settings, then runs one numeric query on a fresh
// port object while the console is captured.
void TestSerialLink::numericQuery() {
  QFETCH(QJsonObject, extra);
  QFETCH(int, result);
  QFETCH(int, errorLines);
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-fenmor"), 45, 0, extra)});
  qvtest::ConsoleCapture console;
  QCOMPARE(qvtest::await(paramUpdate(makeSerialPort(kPort), QStringLiteral("version;"))), result);
  QCOMPARE(console.count(QStringLiteral("Error:")), errorLines);
  // The port is closed afterwards in every case.
  for (const sim::Session &s : sim::log(kPort)) QVERIFY(!s.opened || s.closeMs >= 0);
}

// With readyLineEnd set, the model query keeps the reply's "\r\n" in the text; without it, the
// bare name comes back. After the second configure, the device has heard only that query's one
// "ready;".
void TestSerialLink::modelQueryKeepsLineEnd() {
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6, 0, {{"readyLineEnd", true}})});
  QCOMPARE(qvtest::await(paramUpdateStr(makeSerialPort(kPort))), QStringLiteral("qv-orlen\r\n"));
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6)});
  QCOMPARE(qvtest::await(paramUpdateStr(makeSerialPort(kPort))), QStringLiteral("qv-orlen"));
  QCOMPARE(sim::commands(kPort), QStringList{QStringLiteral("ready;")});
}

// "ready;" is the model query's command and "keyboard" the numeric one's, so both go unanswered.
// Two 2 s waits give the 4000 ms lower bound. The same port object then still answers "version"
// with 6.
void TestSerialLink::unansweredQueriesEndWithinBound() {
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6, 0,
                                        faults({{"unanswered", QJsonArray{"ready;", "keyboard"}}}))});
  const SerialPortPtr port = makeSerialPort(kPort);
  QElapsedTimer clock;
  clock.start();
  QCOMPARE(qvtest::await(paramUpdateStr(port)), QString());
  QCOMPARE(qvtest::await(paramUpdate(port, QStringLiteral("keyboard"))), 65535);
  // Each query waits 2 s for its first byte after the write, then closes the port.
  QVERIFY2(clock.elapsed() >= 4000 && clock.elapsed() < 4500, qPrintable(QString::number(clock.elapsed())));
  // There is one session per query, and each must last about 2 s from its first write to its
  // close.
  const QList<sim::Session> sessions = sim::log(kPort);
  QCOMPARE(sessions.size(), 2);
  for (const sim::Session &s : sessions) {
    const double waited = s.closeMs - s.writes.first().ms;
    QVERIFY2(waited >= 1999 && waited < 2250, qPrintable(s.commands.join(u' ') + u' ' + QString::number(waited)));
  }
  // The link still works for the next exchange.
  QCOMPARE(qvtest::await(paramUpdate(port, QStringLiteral("version"))), 6);
}

void TestSerialLink::streamingBoardEndsEachQuery_data() {
  QTest::addColumn<QJsonObject>("stream");
  QTest::addColumn<QString>("command");
  QTest::addColumn<double>("atLeastMs");
  QTest::addColumn<double>("belowMs");
  QTest::addColumn<QString>("why");
  // Values printed without a line end: back to back the board passes 1 KiB within a few ms.
  const QJsonObject fast{{"text", "512,498,"}};
  QTest::newRow("fast stream, model query") << fast << QStringLiteral("ready;") << 0.0 << 500.0
                                            << QStringLiteral("Error:reply to ready; longer than 1024 bytes");
  QTest::newRow("fast stream, numeric query") << fast << QStringLiteral("version;") << 0.0 << 500.0
                                              << QStringLiteral("Error:reply to version; longer than 1024 bytes");
  // 8 bytes every 20 ms: never 30 ms of silence, and 800 bytes in 2 s.
  const QJsonObject slow{{"text", "512,498,"}, {"gapMs", 20}};
  // At 8 bytes per 20 ms the reply never falls silent for 30 ms, and in 2 s it gathers only 100 ×
  // 8 = 800 bytes, short of 1024. The 2 s bound is what ends it, hence the 1950 to 2250 ms window.
  QTest::newRow("slow stream, model query") << slow << QStringLiteral("ready;") << 1950.0 << 2250.0
                                            << QStringLiteral("Error:reply to ready; still running after 2000 ms");
  QTest::newRow("slow stream, numeric query") << slow << QStringLiteral("version;") << 1950.0 << 2250.0
                                              << QStringLiteral("Error:reply to version; still running after 2000 ms");
}

// The same query runs twice on one port object, and each run must fail on its own, with its own
// error line and its own session.
void TestSerialLink::streamingBoardEndsEachQuery() {
  QFETCH(QJsonObject, stream);
  QFETCH(QString, command);
  QFETCH(double, atLeastMs);
  QFETCH(double, belowMs);
  QFETCH(QString, why);
  // This device is described by hand: a product name, no model or version, and the stream as its
  // only fault.
  sim::configure(QJsonArray{QJsonObject{{"name", kPort},
                                        {"manufacturer", "Arduino LLC"},
                                        {"product", "Arduino Uno"},
                                        {"faults", QJsonObject{{"stream", stream}}}}});
  const SerialPortPtr port = makeSerialPort(kPort);
  qvtest::ConsoleCapture console;
  for (int i = 0; i < 2; ++i) {
    // "ready;" goes through the model query, which fails with an empty string. Any other command
    // goes through the numeric query, which fails with 65535.
    if (command == QLatin1String("ready;"))
      QCOMPARE(qvtest::await(paramUpdateStr(port)), QString());
    else
      QCOMPARE(qvtest::await(paramUpdate(port, command)), 65535);
  }
  QCOMPARE(console.count(QStringLiteral("Error:")), 2);
  QCOMPARE(console.count(why), 2);
  // Each query ends by itself, from its write to the port's close.
  const QList<sim::Session> sessions = sim::log(kPort);
  QCOMPARE(sessions.size(), 2);
  for (const sim::Session &s : sessions) {
    QCOMPARE(s.commands, QStringList{command});
    QVERIFY(s.closeMs >= 0);
    const double waited = s.closeMs - s.writes.first().ms;
    QVERIFY2(waited >= atLeastMs && waited < belowMs, qPrintable(QString::number(waited)));
  }
}

// The read fault on "keyboard" must end the query in under 500 ms, far below the 2 s a silent
// device costs. It prints one error, and that error is not "Error:no reply".
void TestSerialLink::readErrorEndsQueryAtOnce() {
  sim::configure(QJsonArray{
      sim::device(kPort, QStringLiteral("qv-orlen"), 6, 0, faults({{"readFails", QJsonArray{"keyboard"}}}))});
  qvtest::ConsoleCapture console;
  QElapsedTimer clock;
  clock.start();
  QCOMPARE(qvtest::await(paramUpdate(makeSerialPort(kPort), QStringLiteral("keyboard"))), 65535);
  // The library's error is said, without waiting out the reply bound.
  QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(console.count(QStringLiteral("Error:no reply")), 0);
  QCOMPARE(console.count(QStringLiteral("Error:")), 1);
}

// Starting from attempt 0, the check tries five opens on a port that does not exist, each printing
// "openError:" with its command. All five take 2450 to 3000 ms. From attempt 3 only two remain, so
// the attempts run up to number 4.
void TestSerialLink::writeCheckOnMissingPort() {
  qvtest::ConsoleCapture console;
  QElapsedTimer clock;
  clock.start();
  QVERIFY(!qvtest::await(SerialWriteCheck(0, QStringLiteral("/dev/ttyNOPE"), QStringLiteral("14397;"))));
  QCOMPARE(console.count(QStringLiteral("openError:14397;")), 5);
  QVERIFY2(clock.elapsed() >= 2450 && clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
  // Numbered from a later attempt there are fewer.
  console.clear();
  QVERIFY(!qvtest::await(SerialWriteCheck(3, QStringLiteral("/dev/ttyNOPE"), QStringLiteral("1;"))));
  QCOMPARE(console.count(QStringLiteral("openError:")), 2);
}

void TestSerialLink::writeCheckClosesAfterItsWait() {
  // Two failed opens, then success on the third attempt.
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6, 0, faults({{"failOpens", 2}}))});
  // The write goes through once the third open succeeds, so three sessions are logged and only the
  // last one holds the write.
  QVERIFY(qvtest::await(SerialWriteCheck(0, kPort, QStringLiteral("11797;"), 1)));
  const QList<sim::Session> sessions = sim::log(kPort);
  QCOMPARE(sessions.size(), 3);
  const sim::Session &s = sessions.last();
  QCOMPARE(s.mode, QStringLiteral("w"));
  QCOMPARE(s.writes.size(), 1);
  QCOMPARE(s.writes.first().bytes, QByteArray("11797;"));
  // The write session closes 1 to 20 ms after its single write. The simulator's memory at 117 then
  // reads 97.
  const double afterWrite = s.closeMs - s.writes.first().ms;
  QVERIFY2(afterWrite >= 1 && afterWrite < 20, qPrintable(QString::number(afterWrite)));
  QCOMPARE(sim::memory(kPort, 117), 97);
}

// The lower bound is the sum of the three pauses checked below: 1000 ms before the open, 100 ms to
// the write and 200 ms to the close make 1300 ms.
void TestSerialLink::prepareSendsAfterItsPause() {
  QElapsedTimer clock;
  clock.start();
  // The start is taken in absolute milliseconds so that it can be subtracted from the session's
  // own times.
  const double startMs = double(clock.msecsSinceReference());
  QVERIFY(qvtest::await(SerialWritePrepare(0, kPort)));
  QVERIFY2(clock.elapsed() >= 1300 && clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
  const sim::Session s = sim::log(kPort).last();
  QCOMPARE(s.mode, QStringLiteral("w"));
  QCOMPARE(s.received, QByteArray("00990;"));
  QVERIFY2(s.openMs - startMs >= 1000,
           qPrintable(QStringLiteral("%1 %2").arg(s.openMs).arg(startMs)));  // the pause before opening
  QVERIFY(s.writes.first().ms - s.openMs >= 100);                            // and after it
  QVERIFY(s.closeMs - s.writes.first().ms >= 200);
}

// Cuts after 9 and 300 characters, with 150 ms gaps, split the "read100;" reply into three chunks
// of 9, 291 and the rest. Each chunk reaches the callback as it arrives.
void TestSerialLink::channelReadDeliversChunksForItsWindow() {
  sim::configure(QJsonArray{sim::device(
      kPort, QStringLiteral("qv-orlen"), 6, 0,
      faults({{"split", QJsonObject{{"read100;", QJsonObject{{"at", QJsonArray{9, 300}}, {"gapMs", 150}}}}}}))});
  QStringList chunks;
  QElapsedTimer clock;
  clock.start();
  qvtest::await(deviceDataFetch(makeSerialPort(kPort), QStringLiteral("read100;"),
                                [&](const QString &chunk) { chunks << chunk; }));
  QVERIFY2(clock.elapsed() >= 3100 && clock.elapsed() < 3350, qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(chunks.size(), 3);
  QCOMPARE(chunks.first().size(), 9);
  const QString reply = chunks.join(QString());
  // The reply holds 75 lines ending in "\r\n", the first of them "1000".
  QCOMPARE(reply.count(QStringLiteral("\r\n")), 75);
  QVERIFY(reply.startsWith(QStringLiteral("1000\r\n")));
  // The port closed after listening for 1.5 s, the exchange ended 1.5 s later.
  const sim::Session s = sim::log(kPort).last();
  QCOMPARE(s.mode, QStringLiteral("rw"));
  const double listened = s.closeMs - s.writes.first().ms;
  QVERIFY2(listened >= 1600 && listened < 1750, qPrintable(QString::number(listened)));
}

// When the port never opens, the fetch returns in under 100 ms instead of taking its 3 s window,
// and it never calls the callback.
void TestSerialLink::channelReadOnPortThatDoesNotOpen() {
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6, 0, faults({{"neverOpens", true}}))});
  int calls = 0;
  QElapsedTimer clock;
  clock.start();
  qvtest::await(deviceDataFetch(makeSerialPort(kPort), QStringLiteral("read100;"), [&](const QString &) { ++calls; }));
  QVERIFY(clock.elapsed() < 100);
  QCOMPARE(calls, 0);
}

// Each character is sent as its low byte: U+0141 becomes 0x41 ('A') and U+00E9 stays 0xE9.
// stringToUint8List likewise keeps 0xA2 of U+30A2.
void TestSerialLink::commandBytesAreLow8Bits() {
  QVERIFY(qvtest::await(SerialWrite(kPort, QStringLiteral("1") + QChar(0x0141) + QChar(0x00E9) + QStringLiteral(";"))));
  QCOMPARE(sim::log(kPort).last().received, QByteArray("1A\xE9;"));
  QCOMPARE(stringToUint8List(QString(QChar(0x30A2))), QByteArray(1, char(0xA2)));
}

// Only a product named exactly "UNO R4 Minima" gets 115200 baud. A trailing space drops it back to
// 9600, like any other board.
void TestSerialLink::portSettingsInEveryExchange_data() {
  QTest::addColumn<QString>("product");
  QTest::addColumn<int>("baud");
  QTest::newRow("UNO R4 Minima") << QStringLiteral("UNO R4 Minima") << 115200;
  QTest::newRow("Leonardo") << QStringLiteral("Arduino Leonardo") << 9600;
  QTest::newRow("almost the R4") << QStringLiteral("UNO R4 Minima ") << 9600;
}

// Six exchanges, one of each kind, make six sessions. Each session is checked for the expected
// baud rate, 8 data bits, no parity, one stop bit, DTR on and a close.
void TestSerialLink::portSettingsInEveryExchange() {
  QFETCH(QString, product);
  QFETCH(int, baud);
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6, 0, {{"product", product}})});
  const SerialPortPtr port = makeSerialPort(kPort);
  qvtest::await(TempForUno4(port));
  qvtest::await(paramUpdateStr(port));
  qvtest::await(paramUpdate(port, QStringLiteral("version")));
  qvtest::await(SerialWrite(kPort, QStringLiteral("complete;")));
  qvtest::await(SerialWriteCheck(0, kPort, QStringLiteral("14201;")));
  qvtest::await(deviceDataFetch(port, QStringLiteral("read100;"), [](const QString &) {}));
  const QList<sim::Session> sessions = sim::log(kPort);
  QCOMPARE(sessions.size(), 6);
  for (const sim::Session &s : sessions) {
    QVERIFY(s.opened);
    QCOMPARE(s.baudRate, baud);
    QCOMPARE(s.bits, 8);
    QCOMPARE(s.parity, int(SP_PARITY_NONE));
    QCOMPARE(s.stopBits, 1);
    QCOMPARE(s.dtr, int(SP_DTR_ON));
    // Flow control stays as the port has it.
    QCOMPARE(s.xonXoff, -1);
    QVERIFY(s.closeMs >= 0);
  }
  // The wake-up builds a configuration; the others set the port directly.
  QCOMPARE(sessions.first().settingsVia, QStringLiteral("config"));
  // The wake-up session sends nothing to the device.
  QVERIFY(sessions.first().received.isEmpty());
  QCOMPARE(sessions.at(1).settingsVia, QStringLiteral("setters"));
}

// The device allows one open at a time. The read is started as a coroutine kept in reading while
// the confirmed write runs.
void TestSerialLink::overlappingWriteRetriesThroughExclusiveOpen() {
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6, 0, {{"exclusive", true}})});
  // A channel read holds the port; a confirmed write started meanwhile gets through on a later attempt.
  bool readDone = false;
  auto read = [&]() -> QCoro::Task<void> {
    co_await deviceDataFetch(makeSerialPort(kPort), QStringLiteral("read100;"), [](const QString &) {});
    readDone = true;
  };
  auto reading = read();
  // Waits until the read's session has logged "read100;" and is still open (closeMs below 0), so
  // the write check starts while the port is held.
  QVERIFY(qvtest::runUntil(
      [] {
        const QList<sim::Session> sessions = sim::log(kPort);
        return !sessions.isEmpty() && sessions.last().commands.contains(QStringLiteral("read100;")) &&
               sessions.last().closeMs < 0;
      },
      2000));
  qvtest::ConsoleCapture console;
  QVERIFY(qvtest::await(SerialWriteCheck(0, kPort, QStringLiteral("14205;"))));
  // At least one open fails while the read holds the port, and a later attempt gets "14205;"
  // through, leaving 5 at memory 142.
  QVERIFY(console.count(QStringLiteral("openError:")) >= 1);
  QCOMPARE(sim::memory(kPort, 142), 5);
  // The test waits for the read to finish before returning, because the coroutine writes readDone
  // through a reference to this function's local.
  QVERIFY(QTest::qWaitFor([&] { return readDone; }, 5000));
}

QV_TEST_MAIN(TestSerialLink)
#include "tst_serialLink.moc"
