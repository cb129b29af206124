// The device simulator itself: replies, memory, faults, log and its behaviour under a reader thread.
#include <dlfcn.h>

#include <QElapsedTimer>
#include <QJsonDocument>
#include <atomic>
#include <mutex>
#include <thread>

#include "../sim/qvsimControl.h"
#include "qvtest.h"
#include "serial/serialLibrary.h"
#include "simControl.h"

using namespace Qt::StringLiterals;

namespace {

// The port name that configureOne, exchange and a default Handle all use, so the simulator's
// configuration and the test's library calls meet on one device.
const QString kPort = QStringLiteral("/dev/ttyACM0");

// Dereferences without a check; initTestCase has already failed the run if the library could not
// be loaded, so every helper and test here goes through this.
const SerialLibrary &lib() {
  return *SerialLibrary::get();
}

// One handle on a port, closed and freed when it goes.
class Handle {
 public:
  // Looks the name up into port; for a name the simulator was not configured with, the lookup
  // leaves port null (openFaults shows this), and the destructor then does nothing.
  explicit Handle(const QString &name = kPort) { lib().get_port_by_name(name.toLatin1().constData(), &port); }
  // Closes before freeing. Close on a port that never opened or was already closed gives
  // SP_ERR_ARG, which is ignored here, so tests may close a handle themselves before it goes.
  ~Handle() {
    if (!port) return;
    lib().close(port);
    lib().free_port(port);
  }
  // Copying is barred so that two objects never close and free the same sp_port.
  Handle(const Handle &) = delete;
  Handle &operator=(const Handle &) = delete;

  // Gives back the library's result unchanged, so callers compare it with SP_OK or an error code.
  sp_return open(sp_mode mode) { return lib().open(port, mode); }
  // The whole array goes out in one non-blocking write; the count or error it returns is dropped,
  // so a write on a closed port (SP_ERR_ARG) goes unnoticed here.
  void send(const QByteArray &bytes) { lib().nonblocking_write(port, bytes.constData(), size_t(bytes.size())); }

  // Every chunk that arrives until the line has been quiet for quietMs (or limitMs have passed),
  // read as the program's reader thread reads: wait for the event, ask what waits, read exactly that.
  QList<QByteArray> chunks(int quietMs = 60, int limitMs = 3000) {
    QList<QByteArray> result;
    // An event set for data ready to read on this port only, freed again at the end of the loop.
    sp_event_set *events = nullptr;
    lib().new_event_set(&events);
    lib().add_port_events(events, port, SP_EVENT_RX_READY);
    QElapsedTimer total, quiet;
    total.start();
    quiet.start();
    // Two clocks end the loop. quiet restarts with each chunk, so a reply cut with 60 ms gaps
    // would end the default 60 ms wait early; the split tests pass 150. total caps a source that
    // never goes quiet, such as a stream every 20 ms, at limitMs.
    while (quiet.elapsed() < quietMs && total.elapsed() < limitMs) {
      // The 5 ms time-out returns often enough for both clocks to be checked even when nothing
      // arrives.
      lib().wait(events, 5);
      const int waiting = lib().input_waiting(port);
      // With nothing waiting the quiet clock is not restarted, so silence keeps counting towards
      // quietMs.
      if (waiting <= 0) continue;
      // The buffer is sized from the count the library reported, then truncated to what the read
      // returned, so each list entry is exactly one read.
      QByteArray bytes(waiting, '\0');
      bytes.truncate(lib().nonblocking_read(port, bytes.data(), size_t(waiting)));
      result.append(bytes);
      quiet.restart();
    }
    lib().free_event_set(events);
    return result;
  }
  // One joined byte array for callers that care about the content and not how it was cut.
  QByteArray received(int quietMs = 60) { return chunks(quietMs).join(); }

  // Public so tests can pass it straight to library calls; null when the name lookup failed.
  sp_port *port = nullptr;
};

// Sends each text in its own write on a fresh session and gives all that came back.
QByteArray exchange(const QStringList &writes, const QString &name = kPort) {
  // A fresh Handle per call: each exchange is its own session in the simulator's log, and it is
  // closed when the function returns.
  Handle handle(name);
  // A text no reply can equal, so a failed open shows up in the QCOMPARE output instead of as an
  // empty reply.
  if (handle.open(SP_MODE_READ_WRITE) != SP_OK) return "<no open>";
  // Each text is a separate write, which lets a row split one command over two writes, as "vers"
  // and "ion;" do.
  for (const QString &text : writes) handle.send(text.toLatin1());
  return handle.received();
}

// Splits a reply at '\n' and keeps the '\r' on each line. For "45\r\n0\r\n" split gives "45\r",
// "0\r" and a trailing empty entry, which is dropped. An empty reply gives a single empty entry,
// which is dropped too, so it counts as zero lines.
QByteArrayList lines(const QByteArray &reply) {
  QByteArrayList result = reply.split('\n');
  if (!result.isEmpty() && result.last().isEmpty()) result.removeLast();
  return result;
}

// One device on kPort. The default version 45 is why the version rows expect "45\r\n".
void configureOne(const QString &model, const QJsonObject &extra = {}, int version = 45) {
  sim::configure(QJsonArray{sim::device(kPort, model, version, 0, extra)});
}

}  // namespace

class TestSimulator : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void queries_data();
  void queries();
  void channelRead_data();
  void channelRead();
  void writes_data();
  void writes();
  void openFaults_data();
  void openFaults();
  void replyFaults();
  void splitReplyArrivesInChunks();
  void readReversedAndCutAtLines();
  void portWithoutDevice();
  void streamingBoard();
  void repliesNeedAnOpenReader();
  void sessionLog();
  void configurationFlowControl_data();
  void configurationFlowControl();
  void waitWaitsForData();
  void readerThreadAlongsideWrites();
  void invalidConfigurationChangesNothing_data();
  void invalidConfigurationChangesNothing();
  void bundledDevices();
};

// Every other slot depends on the library; the message names LIBSERIALPORT_PATH as the variable
// that must point at the simulator.
void TestSimulator::initTestCase() {
  QVERIFY2(SerialLibrary::get(), "LIBSERIALPORT_PATH must name the simulator");
}

void TestSimulator::queries_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QJsonObject>("extra");
  QTest::addColumn<QStringList>("writes");
  QTest::addColumn<QByteArray>("reply");

  const QJsonObject none;
  // "ready;" is answered with the model name as configured, case kept, and with no line end unless
  // readyLineEnd is set.
  QTest::newRow("ready, bare name") << u"qv-orlen"_s << none << QStringList{"ready;"} << QByteArray("qv-orlen");
  QTest::newRow("ready, with line end") << u"qv-kivra"_s << QJsonObject{{"readyLineEnd", true}} << QStringList{"ready;"}
                                        << QByteArray("qv-kivra\r\n");
  QTest::newRow("ready, as configured") << u"QV-Fenmor"_s << none << QStringList{"ready;"} << QByteArray("QV-Fenmor");
  QTest::newRow("version;") << u"qv-fenmor"_s << none << QStringList{"version;"} << QByteArray("45\r\n");
  QTest::newRow("bare version") << u"qv-lumir"_s << none << QStringList{"version"} << QByteArray("45\r\n");
  QTest::newRow("direction") << u"qv-pardel"_s << QJsonObject{{"direction", 1}} << QStringList{"direction;"}
                             << QByteArray("1\r\n");
  QTest::newRow("keyboard from 907") << u"qv-wexan"_s << QJsonObject{{"memory", QJsonObject{{"907", 3}}}}
                                     << QStringList{"keyboard"} << QByteArray("3\r\n");
  QTest::newRow("keyboard shorthand") << u"qv-orlen"_s << QJsonObject{{"keyboard", 2}} << QStringList{"keyboard"}
                                      << QByteArray("2\r\n");
  QTest::newRow("lumir keyboard from 0004") << u"qv-lumir"_s << QJsonObject{{"memory", QJsonObject{{"0004", 1}}}}
                                            << QStringList{"keyboard"} << QByteArray("1\r\n");
  QTest::newRow("lumir releaseWait from 0005")
      << u"qv-lumir"_s << QJsonObject{{"releaseWait", 37}} << QStringList{"releaseWait"} << QByteArray("37\r\n");
  // The same key that lumir answers with 37 gives no reply on orlen.
  QTest::newRow("releaseWait is lumir's")
      << u"qv-orlen"_s << QJsonObject{{"releaseWait", 37}} << QStringList{"releaseWait"} << QByteArray();
  QTest::newRow("hole") << u"qv-fenmor"_s << QJsonObject{{"hole", 1}} << QStringList{"hole"} << QByteArray("1\r\n");
  // Each axis cycles through its own samples on each query. x asks 500, 510, then 500 again; y has
  // one sample, so it gives 530 both times.
  QTest::newRow("stick samples cycle") << u"qv-orlen"_s
                                       << QJsonObject{{"stick", QJsonObject{{"x", QJsonArray{500, 510}},
                                                                            {"y", QJsonArray{530}}}}}
                                       << QStringList{"xSTK;", "ySTK;", "xSTK;", "xSTK;", "ySTK;"}
                                       << QByteArray("500\r\n530\r\n510\r\n500\r\n530\r\n");
  QTest::newRow("stick at rest") << u"qv-lumir"_s << none << QStringList{"ySTK;"} << QByteArray("512\r\n");
  // Three commands in one write are answered in the order sent; the model name still comes without
  // a line end.
  QTest::newRow("replies keep command order")
      << u"qv-orlen"_s << none << QStringList{"version;direction;ready;"} << QByteArray("45\r\n0\r\nqv-orlen");
  QTest::newRow("command over two writes")
      << u"qv-orlen"_s << none << QStringList{"vers", "ion;"} << QByteArray("45\r\n");
  // A bare word with other letters in front of it gets no answer, while "version" standing alone
  // does.
  QTest::newRow("bare word inside text") << u"qv-orlen"_s << none << QStringList{"myversion"} << QByteArray();
  // None of these texts is answered; "11797;" is a write and stores its value without a reply.
  QTest::newRow("not answered") << u"qv-orlen"_s << none << QStringList{"complete;", "ledColor;", "sreset;", "11797;"}
                                << QByteArray();
}

void TestSimulator::queries() {
  QFETCH(QString, model);
  QFETCH(QJsonObject, extra);
  QFETCH(QStringList, writes);
  QFETCH(QByteArray, reply);
  // Configured afresh for each row, so no memory or sample position carries over between rows.
  configureOne(model, extra);
  QCOMPARE(exchange(writes), reply);
}

void TestSimulator::channelRead_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("command");
  QTest::addColumn<int>("records");
  QTest::addColumn<QByteArrayList>("present");
  QTest::addColumn<QByteArrayList>("absent");

  // Records named by the model's address map with their factory values; "absent" holds addresses of
  // the other channel and addresses the read never sends.
  QTest::newRow("orlen A") << u"qv-orlen"_s << u"read100;"_s << 75
                           << QByteArrayList{"1000", "1210",  "1420", "1464", "1470",
                                             "1710", "19750", "1980", "4210", "9000"}
                           << QByteArrayList{"122", "172", "196", "200", "422", "902", "907"};
  QTest::newRow("orlen B") << u"qv-orlen"_s << u"read200;"_s << 75
                           << QByteArrayList{"2000", "2980", "29750", "5210", "9000"}
                           << QByteArrayList{"100", "198", "296"};
  QTest::newRow("kivra") << u"qv-kivra"_s << u"read100;"_s << 16 << QByteArrayList{"1040", "1420", "1540", "4040"}
                         << QByteArrayList{"105", "143", "155", "405", "900"};
  QTest::newRow("kivra has no channel B")
      << u"qv-kivra"_s << u"read200;"_s << 0 << QByteArrayList{} << QByteArrayList{};
  QTest::newRow("fenmor A") << u"qv-fenmor"_s << u"read100;"_s << 148
                            << QByteArrayList{"1410", "1434", "1480", "1910",   "196255", "19750",
                                              "4490", "9000", "9011", "905255", "906255"}
                            << QByteArrayList{"149", "192", "241", "450", "902", "907"};
  QTest::newRow("pardel B") << u"qv-pardel"_s << u"read200;"_s << 99
                            << QByteArrayList{"2300", "2430", "2800", "29750", "5300", "9011"}
                            << QByteArrayList{"231", "244", "281", "531", "900"};
  QTest::newRow("wexan A") << u"qv-wexan"_s << u"read100;"_s << 54 << QByteArrayList{"1150", "1650", "4150", "906255"}
                           << QByteArrayList{"116", "166", "416"};
  QTest::newRow("lumir channel 3") << u"qv-lumir"_s << u"channel03;"_s << 234
                                   << QByteArrayList{"02000", "02011", "0204127", "02054", "021150",
                                                     "02130", "12540", "22540",   "62540", "72540"}
                                   << QByteArrayList{"0100", "0214", "1054", "1255", "0004", "3000"};
  QTest::newRow("lumir channel 10") << u"qv-lumir"_s << u"channel10;"_s << 234
                                    << QByteArrayList{"05500", "05630", "19540"}
                                    << QByteArrayList{"0100", "0549", "0564"};
  QTest::newRow("lumir has no read100") << u"qv-lumir"_s << u"read100;"_s << 0 << QByteArrayList{} << QByteArrayList{};
}

void TestSimulator::channelRead() {
  QFETCH(QString, model);
  QFETCH(QString, command);
  QFETCH(int, records);
  QFETCH(QByteArrayList, present);
  QFETCH(QByteArrayList, absent);
  configureOne(model);
  // A read-write exchange of the one command; its reply lines are counted and taken apart below.
  const QByteArrayList reply = lines(exchange({command}));
  QCOMPARE(reply.size(), records);
  // lumir's addresses have four digits and every other model's have three, so "0204127" is lumir
  // address 0204 holding 127.
  const int width = model == QLatin1String("qv-lumir") ? 4 : 3;
  QSet<QByteArray> addresses;
  QByteArrayList bodies;
  for (const QByteArray &line : reply) {
    // Each record must end in "\r\n"; lines() has already removed the '\n'.
    QVERIFY2(line.endsWith('\r'), line.constData());
    const QByteArray body = line.chopped(1);
    bool ok = false;
    body.toLongLong(&ok);
    // The whole record must parse as one number and be longer than the address, so a value always
    // follows it.
    QVERIFY2(ok && body.size() > width, line.constData());
    // The first width characters are the address; no address may appear twice in one read.
    QVERIFY2(!addresses.contains(body.left(width)), "an address twice");
    addresses.insert(body.left(width));
    bodies.append(body);
  }
  for (const QByteArray &record : present) QVERIFY2(bodies.contains(record), record.constData());
  for (const QByteArray &address : absent)
    QVERIFY2(!addresses.contains(address.rightJustified(width, '0')), address.constData());
}

void TestSimulator::writes_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("command");
  QTest::addColumn<int>("address");
  // -1 is what sim::memory gives for an address nothing was written to.
  QTest::addColumn<int>("value");  // -1: nothing there

  // The first three digits are the address and the rest is the value: "11797;" stores 97 at 117,
  // and "904090;" stores 90 at 904.
  QTest::newRow("key code") << u"qv-orlen"_s << u"11797;"_s << 117 << 97;
  QTest::newRow("value with zeros") << u"qv-fenmor"_s << u"904090;"_s << 904 << 90;
  QTest::newRow("macro slot 0") << u"qv-kivra"_s << u"0001;"_s << 0 << 1;
  QTest::newRow("macro end record") << u"qv-kivra"_s << u"009000;"_s << 9 << 0;
  // lumir takes four address digits: "130744;" stores 44 at 1307.
  QTest::newRow("lumir key") << u"qv-lumir"_s << u"130744;"_s << 1307 << 44;
  QTest::newRow("lumir parameter") << u"qv-lumir"_s << u"05637;"_s << 563 << 7;
  QTest::newRow("lumir calibration") << u"qv-lumir"_s << u"00010120;"_s << 1 << 120;
  QTest::newRow("lumir macro slot") << u"qv-lumir"_s << u"59502;"_s << 5950 << 2;
  // "00990;" leaves address 9 on orlen, and 99 on lumir, unwritten.
  QTest::newRow("prepare is no write") << u"qv-orlen"_s << u"00990;"_s << 9 << -1;
  QTest::newRow("lumir prepare is no write") << u"qv-lumir"_s << u"00990;"_s << 99 << -1;
  // The rows from here give the stored result for malformed values: an address alone stores 0,
  // letters store 255, and a sign or an over-long number stores 0.
  QTest::newRow("address alone") << u"qv-orlen"_s << u"907;"_s << 907 << 0;
  QTest::newRow("letters") << u"qv-fenmor"_s << u"905abc;"_s << 905 << 255;
  QTest::newRow("sign") << u"qv-orlen"_s << u"117-3;"_s << 117 << 0;
  QTest::newRow("too large") << u"qv-orlen"_s << u"11799999999999;"_s << 117 << 0;
  QTest::newRow("empty record") << u"qv-orlen"_s << u";"_s << 0 << -1;
}

void TestSimulator::writes() {
  QFETCH(QString, model);
  QFETCH(QString, command);
  QFETCH(int, address);
  QFETCH(int, value);
  configureOne(model);
  {
    Handle handle;
    QCOMPARE(handle.open(SP_MODE_WRITE), SP_OK);
    handle.send(command.toLatin1());
  }
  QCOMPARE(sim::memory(kPort, address), value);
}

void TestSimulator::openFaults_data() {
  QTest::addColumn<QJsonObject>("extra");
  QTest::addColumn<bool>("exclusive");
  // Each entry is one open, checked and then closed by the Handle going out of scope before the
  // next open.
  QTest::addColumn<QList<bool>>("opens");  // one open after the other, each closed again
  QTest::addColumn<bool>("secondWhileOpen");

  const QList<bool> all{true, true, true};
  QTest::newRow("healthy") << QJsonObject() << false << all << true;
  QTest::newRow("first two fail") << QJsonObject{{"faults", QJsonObject{{"failOpens", 2}}}} << false
                                  << QList<bool>{false, false, true} << true;
  QTest::newRow("never opens") << QJsonObject{{"faults", QJsonObject{{"neverOpens", true}}}} << false
                               << QList<bool>{false, false, false} << false;
  QTest::newRow("exclusive everywhere") << QJsonObject() << true << all << false;
  QTest::newRow("exclusive port") << QJsonObject{{"exclusive", true}} << false << all << false;
  // A port's own "exclusive" overrides the global one: the global flag is true here, but a second
  // open still works.
  QTest::newRow("port not exclusive") << QJsonObject{{"exclusive", false}} << true << all << true;
}

void TestSimulator::openFaults() {
  QFETCH(QJsonObject, extra);
  QFETCH(bool, exclusive);
  QFETCH(QList<bool>, opens);
  QFETCH(bool, secondWhileOpen);
  // The object form of the configuration carries the global exclusive flag beside the port list.
  sim::configure(
      QJsonObject{{"exclusive", exclusive}, {"ports", QJsonArray{sim::device(kPort, "qv-orlen", 5, 0, extra)}}});
  for (const bool expected : opens) {
    Handle handle;
    const sp_return result = handle.open(SP_MODE_READ_WRITE);
    QCOMPARE(result == SP_OK, expected);
    // A refused open must be SP_ERR_FAIL and must leave both an error code and a text for the
    // program to read.
    if (result != SP_OK) {
      // The program reads the reason through the library's error functions.
      QCOMPARE(result, SP_ERR_FAIL);
      QVERIFY(lib().last_error_code() != 0);
      QVERIFY(!lib().lastErrorText().isEmpty());
    }
  }
  Handle first, second;
  const bool firstOpen = first.open(SP_MODE_READ_WRITE) == SP_OK;
  // If the first open fails, the second is never tried and the result is false; that is why "never
  // opens" expects false even though nothing is exclusive.
  QCOMPARE(firstOpen && second.open(SP_MODE_WRITE) == SP_OK, secondWhileOpen);
  // Once the first handle is closed, a third open must succeed: exclusivity lasts only while a
  // session is open. first's destructor later closes it again and gets SP_ERR_ARG, which it
  // ignores.
  if (firstOpen) {
    QCOMPARE(lib().close(first.port), SP_OK);
    Handle third;
    QCOMPARE(third.open(SP_MODE_WRITE), SP_OK);
  }

  const QList<sim::Session> log = sim::log(kPort);
  QVERIFY(!log.isEmpty());
  // The log's first entry is the loop's first open; with failOpens 2 it is a refused one.
  QCOMPARE(log.first().opened, opens.first());
  // A failed open is a session of its own that never closes.
  QCOMPARE(log.first().closeMs > 0, opens.first());

  // A name that is not configured fails like the real library: no handle at all.
  sp_port *missing = reinterpret_cast<sp_port *>(&missing);
  QCOMPARE(lib().get_port_by_name("/dev/ttyUSB9", &missing), SP_ERR_ARG);
  QVERIFY(!missing);
}

void TestSimulator::replyFaults() {
  configureOne(
      "qv-orlen",
      QJsonObject{{"faults", QJsonObject{{"unanswered", QJsonArray{"ready;", "keyboard"}},
                                         {"replies", QJsonObject{{"version;", "abc"}, {"complete;", "?\r\n"}}},
                                         {"malformedLines", QJsonArray{QJsonObject{{"at", 0}, {"line", "1x0 5"}},
                                                                       QJsonObject{{"at", 2}, {"line", "%%"}},
                                                                       QJsonObject{{"at", 999}, {"line", "END"}}}}}}});
  // Texts listed as unanswered get no reply at all; the texts under "replies" get their configured
  // bytes in place of the normal reply.
  QCOMPARE(exchange({"ready;"}), QByteArray());
  QCOMPARE(exchange({"keyboard"}), QByteArray());
  QCOMPARE(exchange({"version;"}), QByteArray("abc"));
  QCOMPARE(exchange({"complete;"}), QByteArray("?\r\n"));
  // Only the listed texts are affected.
  QCOMPARE(exchange({"version"}), QByteArray("45\r\n"));
  QCOMPARE(exchange({"direction;"}), QByteArray("0\r\n"));

  // Three malformed lines go into the 75 records. "at" 0 comes first; "at" 2 goes before the third
  // original record, so with the first insertion it lands at index 3; 999 is past the end, so it
  // comes last.
  const QByteArrayList read = lines(exchange({"read100;"}));
  QCOMPARE(read.size(), 75 + 3);
  QCOMPARE(read[0], QByteArray("1x0 5\r"));
  QCOMPARE(read[1], QByteArray("1000\r"));
  QCOMPARE(read[2], QByteArray("1010\r"));
  QCOMPARE(read[3], QByteArray("%%\r"));
  QCOMPARE(read.last(), QByteArray("END\r"));
}

void TestSimulator::splitReplyArrivesInChunks() {
  configureOne(
      "qv-orlen",
      QJsonObject{{"faults",
                   QJsonObject{{"split", QJsonObject{{"read100;", QJsonObject{{"at", QJsonArray{6, 9}}, {"gapMs", 60}}},
                                                     {"*", QJsonObject{{"at", QJsonArray{1, 50}}, {"gapMs", 60}}}}}}}});
  Handle handle;
  QCOMPARE(handle.open(SP_MODE_READ_WRITE), SP_OK);
  QElapsedTimer clock;
  clock.start();
  handle.send("read100;");
  // 150 ms of quiet outlasts the 60 ms gaps, so all three chunks are collected in one call.
  const QList<QByteArray> chunks = handle.chunks(150);
  QCOMPARE(chunks.size(), 3);
  QCOMPARE(chunks[0], QByteArray("1000\r\n"));
  QCOMPARE(chunks[1], QByteArray("101"));
  QVERIFY(chunks[2].startsWith("0\r\n1020\r\n"));
  QVERIFY2(clock.elapsed() >= 120, "two gaps of 60 ms lie between the three chunks");

  // The fallback rule; an offset beyond the reply is no cut.
  handle.send("version;");
  // "45\r\n" is four bytes: the cut at 1 gives "4" and "5\r\n", and 50 lies past the end.
  QCOMPARE(handle.chunks(150), (QList<QByteArray>{"4", "5\r\n"}));
}

void TestSimulator::readReversedAndCutAtLines() {
  configureOne(
      "qv-lumir",
      QJsonObject{
          {"memory", QJsonObject{{"1307", 44}, {"6307", 1}}},
          {"faults", QJsonObject{{"reversedReads", QJsonArray{"channel04;"}},
                                 {"split", QJsonObject{{"channel01;", QJsonObject{{"beforeLines", QJsonArray{14, 69}},
                                                                                  {"gapMs", 60}}}}}}}},
      10);
  // Last first: the second modifiers, the extension flags, the first modifiers, the key codes, the
  // parameters.
  const QByteArrayList reversed = lines(exchange({"channel04;"}));
  QCOMPARE(reversed.size(), 234);
  QCOMPARE(reversed.first(), QByteArray("73540\r"));
  // Both set records are found in the reversed order, 102 and 212 lines from the start, 110 lines
  // apart.
  QCOMPARE(reversed.at(55 + 54 - 7), QByteArray("63071\r"));
  QCOMPARE(reversed.at(3 * 55 + 54 - 7), QByteArray("130744\r"));
  QCOMPARE(reversed.last(), QByteArray("02500\r"));
  // Other reads keep the address order.
  QCOMPARE(lines(exchange({"channel02;"})).first(), QByteArray("01500\r"));

  // Cut where the key codes and the first modifiers begin.
  Handle handle;
  QCOMPARE(handle.open(SP_MODE_READ_WRITE), SP_OK);
  handle.send("channel01;");
  const QList<QByteArray> chunks = handle.chunks(150);
  // beforeLines 14 and 69 cut before those lines: 14 lines, then 69 - 14 = 55, then the rest.
  QCOMPARE(chunks.size(), 3);
  QCOMPARE(lines(chunks[0]).size(), 14);
  QVERIFY(chunks[0].startsWith("01000\r\n"));
  QVERIFY(chunks[1].startsWith("10000\r\n"));
  QCOMPARE(lines(chunks[1]).size(), 55);
  QVERIFY(chunks[2].startsWith("20000\r\n"));
}

void TestSimulator::portWithoutDevice() {
  // Neither entry names a model: one port has no USB data, the other has a manufacturer and
  // product but no device behind it.
  sim::configure(QJsonArray{QJsonObject{{"name", "/dev/ttyS0"}},
                            QJsonObject{{"name", kPort}, {"manufacturer", "FTDI"}, {"product", "FT232R USB UART"}}});
  for (const QString &name : {QStringLiteral("/dev/ttyS0"), kPort}) {
    // With no device, nothing is answered and no write is stored, yet every text is still logged
    // as a command.
    QCOMPARE(exchange({"ready;", "version;", "version", "read100;", "11797;"}, name), QByteArray());
    QCOMPARE(sim::memory(name, 117), -1);
    QCOMPARE(sim::commands(name), (QStringList{"ready;", "version;", "version", "read100;", "11797;"}));
  }
  Handle plain(QStringLiteral("/dev/ttyS0"));
  // A port configured without USB fields gives null strings, not empty ones.
  QVERIFY(!lib().get_port_usb_manufacturer(plain.port));
  QVERIFY(!lib().get_port_usb_product(plain.port));
  Handle usb;
  QCOMPARE(QByteArray(lib().get_port_usb_manufacturer(usb.port)), QByteArray("FTDI"));
}

void TestSimulator::streamingBoard() {
  sim::configure(
      QJsonArray{QJsonObject{{"name", kPort},
                             {"model", "qv-orlen"},
                             {"faults", QJsonObject{{"stream", QJsonObject{{"text", "ab,"}, {"gapMs", 20}}}}}}});
  {
    Handle handle;
    QCOMPARE(handle.open(SP_MODE_READ_WRITE), SP_OK);
    handle.send("ready;");
    // A piece at the open and one every 20 ms after it; no reply among them.
    const QByteArray heard = handle.chunks(60, 300).join();
    QVERIFY2(heard.size() >= 3 * 14 && heard.size() <= 3 * 17, heard.constData());
    // Only whole copies of the stream text, in order: the "ready;" sent before them produced no
    // reply among them.
    QCOMPARE(QByteArray("ab,").repeated(heard.size() / 3), heard);
  }
  // The command is logged even though the stream device does not answer it.
  QCOMPARE(sim::commands(kPort), QStringList{"ready;"});

  sim::configure(QJsonArray{
      QJsonObject{{"name", kPort}, {"faults", QJsonObject{{"stream", QJsonObject{{"text", "0123456789"}}}}}}});
  Handle handle;
  QCOMPARE(handle.open(SP_MODE_READ_WRITE), SP_OK);
  // Unread, the stream fills 4 KiB and no more.
  QTest::qWait(100);
  // Read as an int because counts come back in the library's result type; the stream stops adding
  // once 4096 bytes wait unread.
  QCOMPARE(int(lib().input_waiting(handle.port)), 4096);
  QByteArray bytes(8192, '\0');
  // Back to back it sends 100 bytes a millisecond, a byte every 10 µs: what comes in 20 ms after
  // the read (sometime between the clock's start and readEnd) must be there.
  QElapsedTimer clock;
  clock.start();
  const int read = int(lib().nonblocking_read(handle.port, bytes.data(), size_t(bytes.size())));
  // Dividing nanoseconds by 10000 counts in 10 µs units, one unit per byte at the stream's rate,
  // so times below can be compared with byte counts directly.
  const qint64 readEnd = clock.nsecsElapsed() / 10000;
  QCOMPARE(read, 4096);
  QTest::qWait(20);
  const qint64 before = clock.nsecsElapsed() / 10000;
  const int waiting = lib().input_waiting(handle.port);
  const qint64 after = clock.nsecsElapsed() / 10000;
  // On a loaded machine the wait may well fill the 4 KiB again.
  QVERIFY2(waiting >= qMin(before - readEnd - 10, 4096) && waiting <= qMin(after + 20, 4096),
           qPrintable(QStringLiteral("%1 bytes in %2 to %3 µs").arg(waiting).arg(before * 10).arg(after * 10)));
  // Closed and opened again, it starts afresh: nothing of before is left.
  lib().close(handle.port);
  QCOMPARE(handle.open(SP_MODE_READ_WRITE), SP_OK);
  // Only what arrived since the reopen may wait, at most 20 bytes or 200 µs of stream.
  QVERIFY(lib().input_waiting(handle.port) <= 20);
}

void TestSimulator::repliesNeedAnOpenReader() {
  // Replies come 40 ms after a command, so the 80 ms waits below are long enough for any reply to
  // have arrived.
  configureOne("qv-orlen", QJsonObject{{"replyDelayMs", 40}});
  {
    // Write-only: the device hears and stores, but there is nothing to read back.
    Handle writer;
    QCOMPARE(writer.open(SP_MODE_WRITE), SP_OK);
    writer.send("version;11797;");
    QTest::qWait(80);
    // A write-only session never has anything to read, though the write in the same text is
    // stored.
    QCOMPARE(lib().input_waiting(writer.port), 0);
    char byte;
    QCOMPARE(lib().nonblocking_read(writer.port, &byte, 1), 0);
  }
  QCOMPARE(sim::memory(kPort, 117), 97);
  {
    // Closed before its reply: the reply is gone, also for the next session.
    Handle early;
    QCOMPARE(early.open(SP_MODE_READ_WRITE), SP_OK);
    // The handle closes at once, well within the 40 ms delay, so the reply has nowhere to go.
    early.send("version;");
  }
  Handle next;
  QCOMPARE(next.open(SP_MODE_READ_WRITE), SP_OK);
  // A new session within 100 ms of quiet hears nothing of the earlier reply.
  QCOMPARE(next.received(100), QByteArray());

  // Calls on a handle that is not open fail as the library's do.
  Handle closed;
  QCOMPARE(lib().input_waiting(closed.port), SP_ERR_ARG);
  QCOMPARE(lib().nonblocking_write(closed.port, "x;", 2), SP_ERR_ARG);
  QCOMPARE(lib().set_baudrate(closed.port, 9600), SP_ERR_ARG);
  QCOMPARE(lib().close(closed.port), SP_ERR_ARG);
}

void TestSimulator::sessionLog() {
  configureOne("qv-orlen");
  {
    Handle handle;
    QCOMPARE(handle.open(SP_MODE_READ_WRITE), SP_OK);
    // Settings made through the individual setters are recorded with settingsVia "setters".
    lib().set_baudrate(handle.port, 9600);
    lib().set_bits(handle.port, 8);
    lib().set_parity(handle.port, SP_PARITY_NONE);
    lib().set_stopbits(handle.port, 1);
    lib().set_dtr(handle.port, SP_DTR_ON);
    handle.send("vers");
    handle.send("ion;keyboard");
    // Spaces the third write at least 3 ms after the second, which the check on write times below
    // depends on.
    QTest::qWait(3);
    handle.send(
        "\xe9\xff"
        "11797;");
  }
  {
    Handle handle;
    QCOMPARE(handle.open(SP_MODE_WRITE), SP_OK);
    sp_port_config *config = nullptr;
    QCOMPARE(lib().new_config(&config), SP_OK);
    lib().set_config_baudrate(config, 115200);
    lib().set_config_dtr(config, SP_DTR_ON);
    // SP_XONXOFF_INVALID means leave as is, which configurationFlowControl shows set_config
    // accepts.
    lib().set_config_xon_xoff(config, SP_XONXOFF_INVALID);
    QCOMPARE(lib().set_config(handle.port, config), SP_OK);
    lib().free_config(config);
    handle.send("unfinished");
  }
  const QList<sim::Session> log = sim::log(kPort);
  QCOMPARE(log.size(), 2);
  const sim::Session &first = log[0];
  QCOMPARE(first.mode, QStringLiteral("rw"));
  QVERIFY(first.opened);
  QCOMPARE(first.baudRate, 9600);
  QCOMPARE(first.bits, 8);
  QCOMPARE(first.parity, int(SP_PARITY_NONE));
  QCOMPARE(first.stopBits, 1);
  QCOMPARE(first.dtr, int(SP_DTR_ON));
  QCOMPARE(first.settingsVia, QStringLiteral("setters"));
  // The log keeps each write as sent; commands are found across write boundaries, so "vers" +
  // "ion;keyboard" gives "version;" and "keyboard".
  QCOMPARE(first.writes.size(), 3);
  QCOMPARE(first.writes[2].bytes, QByteArray("\xe9\xff"
                                             "11797;"));
  QCOMPARE(first.received, QByteArray("version;keyboard\xe9\xff"
                                      "11797;"));
  QCOMPARE(first.commands, (QStringList{"version;", "keyboard",
                                        QString::fromLatin1("\xe9\xff"
                                                            "11797;")}));
  QVERIFY(first.openMs <= first.writes[0].ms);
  // 2.5 ms and not 3 leaves room for timer rounding around the 3 ms wait.
  QVERIFY(first.writes[1].ms + 2.5 <= first.writes[2].ms);
  QVERIFY(first.writes[2].ms <= first.closeMs);
  // Bytes in front of a record make it something else than a write.
  QCOMPARE(sim::memory(kPort, 117), 0);

  const sim::Session &second = log[1];
  QCOMPARE(second.mode, QStringLiteral("w"));
  QCOMPARE(second.settingsVia, QStringLiteral("config"));
  QCOMPARE(second.baudRate, 115200);
  // Fields the config never set stay at -1.
  QCOMPARE(second.bits, -1);
  QCOMPARE(second.dtr, int(SP_DTR_ON));
  // "unfinished" has no terminator and is no bare word the device knows, so it is received but
  // gives no command.
  QVERIFY(second.commands.isEmpty());
  QCOMPARE(second.received, QByteArray("unfinished"));
  QVERIFY(first.closeMs <= second.openMs);

  // Clearing keeps a session that is still open and goes on logging into it.
  Handle open;
  QCOMPARE(open.open(SP_MODE_READ), SP_OK);
  // Clearing drops closed sessions only; the open read-only session stays with closeMs -1 and gets
  // its close time once it closes.
  sim::clearLog(kPort);
  QCOMPARE(sim::log(kPort).size(), 1);
  QCOMPARE(sim::log(kPort).first().mode, QStringLiteral("r"));
  QCOMPARE(sim::log(kPort).first().closeMs, -1.0);
  lib().close(open.port);
  QVERIFY(sim::log(kPort).first().closeMs > 0);
}

// A new configuration holds no "leave as is" in XON/XOFF, as the installed library leaves it: the
// port refuses it whole until the field is set.
void TestSimulator::configurationFlowControl_data() {
  QTest::addColumn<bool>("set");
  QTest::addColumn<int>("xonXoff");
  QTest::addColumn<int>("result");
  QTest::addColumn<QString>("settingsVia");
  QTest::addColumn<int>("baudRate");
  QTest::addColumn<int>("logged");
  // Without set_config_xon_xoff, set_config fails with -1 and the session logs "none" with no baud
  // rate: nothing of a refused configuration is applied.
  QTest::newRow("as a new configuration has it") << false << 0 << -1 << u"none"_s << -1 << -1;
  QTest::newRow("leave as is") << true << -1 << 0 << u"config"_s << 115200 << -1;
  QTest::newRow("disabled") << true << 0 << 0 << u"config"_s << 115200 << 0;
  QTest::newRow("in and out") << true << 3 << 0 << u"config"_s << 115200 << 3;
}

void TestSimulator::configurationFlowControl() {
  QFETCH(bool, set);
  QFETCH(int, xonXoff);
  QFETCH(int, result);
  QFETCH(QString, settingsVia);
  QFETCH(int, baudRate);
  QFETCH(int, logged);
  configureOne("qv-orlen");
  {
    Handle handle;
    QCOMPARE(handle.open(SP_MODE_READ_WRITE), SP_OK);
    sp_port_config *config = nullptr;
    QCOMPARE(lib().new_config(&config), SP_OK);
    QCOMPARE(lib().set_config_baudrate(config, 115200), SP_OK);
    // Only rows with set call the XON/XOFF setter; the cast passes the row's number as the
    // library's enum.
    if (set) QCOMPARE(lib().set_config_xon_xoff(config, sp_xonxoff(xonXoff)), SP_OK);
    QCOMPARE(int(lib().set_config(handle.port, config)), result);
    // A refused configuration leaves this exact text for the program to show.
    if (result != 0) QCOMPARE(lib().lastErrorText(), u"Invalid XON/XOFF setting"_s);
    lib().free_config(config);
  }
  const QList<sim::Session> log = sim::log(kPort);
  QCOMPARE(log.size(), 1);
  QCOMPARE(log[0].settingsVia, settingsVia);
  QCOMPARE(log[0].baudRate, baudRate);
  // logged is the XON/XOFF value the session recorded: -1 when nothing was applied or the field
  // was left as is.
  QCOMPARE(log[0].xonXoff, logged);
}

void TestSimulator::waitWaitsForData() {
  configureOne("qv-orlen", QJsonObject{{"replyDelayMs", 80}});
  Handle handle;
  QCOMPARE(handle.open(SP_MODE_READ_WRITE), SP_OK);
  sp_event_set *events = nullptr;
  lib().new_event_set(&events);
  lib().add_port_events(events, handle.port, SP_EVENT_RX_READY);
  QElapsedTimer clock;
  clock.start();
  // With nothing to read, wait still returns SP_OK, but only after the whole 40 ms time-out.
  QCOMPARE(lib().wait(events, 40), SP_OK);
  QVERIFY2(clock.elapsed() >= 39, "nothing to read: the whole time-out");
  QCOMPARE(lib().input_waiting(handle.port), 0);

  handle.send("version;");
  clock.restart();
  QCOMPARE(lib().wait(events, 2000), SP_OK);
  const qint64 waited = clock.elapsed();
  // The wait ends when the reply arrives after its 80 ms delay; 75 allows for timer rounding, and
  // the 1000 cap shows it did not run to the time-out.
  QVERIFY2(waited >= 75 && waited < 1000, qPrintable(QString::number(waited)));
  // Byte counts come back in the library's result type; read them as numbers at once.
  QCOMPARE(int(lib().input_waiting(handle.port)), 4);
  lib().free_event_set(events);
}

void TestSimulator::readerThreadAlongsideWrites() {
  // A 1 ms reply delay lets replies arrive while the next queries and the writer's sessions are
  // still going.
  configureOne("qv-orlen", QJsonObject{{"replyDelayMs", 1}});
  Handle link;
  QCOMPARE(link.open(SP_MODE_READ_WRITE), SP_OK);
  std::mutex receivedMutex;
  QByteArray received;
  std::atomic_bool stop{false};
  // The program's reader: wait, ask, read, over and over, on its own thread.
  std::thread reader([&] {
    sp_event_set *events = nullptr;
    lib().new_event_set(&events);
    lib().add_port_events(events, link.port, SP_EVENT_RX_READY);
    while (!stop) {
      // The 10 ms time-out lets the loop see stop soon after it is set.
      lib().wait(events, 10);
      const int waiting = lib().input_waiting(link.port);
      if (waiting <= 0) continue;
      QByteArray bytes(waiting, '\0');
      const int got = lib().nonblocking_read(link.port, bytes.data(), size_t(waiting));
      std::lock_guard lock(receivedMutex);
      // The read may return fewer bytes than input_waiting reported; only those are kept, under
      // the lock the main thread also takes.
      received += bytes.left(got);
    }
    lib().free_event_set(events);
  });
  // Other exchanges open, write and close the same port meanwhile.
  std::thread writer([] {
    for (int i = 0; i < 40; ++i) {
      Handle handle;
      if (handle.open(SP_MODE_WRITE) != SP_OK) continue;
      // The writes go to addresses 100 to 121. The last, i = 39, gives 100 + 39 % 22 = 117 and
      // writes "11739;", which is why 117 ends at 39.
      handle.send(QByteArray::number(100 + i % 22) + QByteArray::number(i) + ';');
    }
  });
  constexpr int kQueries = 60;
  for (int i = 0; i < kQueries; ++i) {
    // Even i sends "direction;" (reply "0\r\n") and odd i sends "version;" (reply "45\r\n"), so 60
    // queries give 30 copies of "0\r\n45\r\n" in order.
    link.send(i % 2 ? "version;" : "direction;");
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  writer.join();
  const QByteArray expected = QByteArray("0\r\n45\r\n").repeated(kQueries / 2);
  const bool complete = QTest::qWaitFor([&] {
    std::lock_guard lock(receivedMutex);
    return received.size() >= expected.size();
  });
  // stop is set and the reader joined before any check, so the thread is always joined, even when
  // the wait timed out.
  stop = true;
  reader.join();
  QVERIFY(complete);
  QCOMPARE(received, expected);
  QCOMPARE(sim::memory(kPort, 117), 39);
  // 40 writer sessions plus the link session, which is still open.
  QCOMPARE(sim::log(kPort).size(), 41);
}

void TestSimulator::invalidConfigurationChangesNothing_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<QString>("reason");

  // Each row's JSON must be refused, with a message that contains the row's reason text.
  QTest::newRow("not JSON") << QByteArray("{\"ports\": [") << u"not JSON"_s;
  QTest::newRow("not an object") << QByteArray("[]") << u"configuration"_s;
  QTest::newRow("misspelt key") << QByteArray(R"({"ports": [{"name": "a", "modle": "qv-orlen"}]})") << u"modle"_s;
  QTest::newRow("misspelt fault") << QByteArray(R"({"ports": [{"name": "a", "faults": {"failOpen": 1}}]})")
                                  << u"failOpen"_s;
  QTest::newRow("port without name") << QByteArray(R"({"ports": [{"model": "qv-orlen"}]})") << u"name"_s;
  QTest::newRow("port twice") << QByteArray(R"({"ports": [{"name": "a"}, {"name": "a"}]})") << u"twice"_s;
  QTest::newRow("version as text") << QByteArray(R"({"ports": [{"name": "a", "version": "5"}]})") << u"version"_s;
  QTest::newRow("address not a number") << QByteArray(R"({"ports": [{"name": "a", "memory": {"x1": 5}}]})") << u"x1"_s;
  QTest::newRow("offsets backwards") << QByteArray(
                                            R"({"ports": [{"name": "a", "faults": {"split": {"*": {"at": [9, 3]}}}}]})")
                                     << u"ascending"_s;
  QTest::newRow("lines backwards")
      << QByteArray(R"({"ports": [{"name": "a", "faults": {"split": {"*": {"beforeLines": [9, 3]}}}}]})")
      << u"ascending"_s;
  QTest::newRow("cut nowhere") << QByteArray(R"({"ports": [{"name": "a", "faults": {"split": {"*": {"gapMs": 5}}}}]})")
                               << u"beforeLines"_s;
  QTest::newRow("negative failures") << QByteArray(R"({"ports": [{"name": "a", "faults": {"failOpens": -1}}]})")
                                     << u"failOpens"_s;
  QTest::newRow("stream without text") << QByteArray(
                                              R"({"ports": [{"name": "a", "faults": {"stream": {"gapMs": 5}}}]})")
                                       << u"text"_s;
  QTest::newRow("stream of nothing") << QByteArray(R"({"ports": [{"name": "a", "faults": {"stream": {"text": ""}}}]})")
                                     << u"a stream needs a text"_s;
  QTest::newRow("beyond one byte") << QByteArray(R"({"ports": [{"name": "a", "model": "qv-\u0100"}]})") << u"model"_s;
}

void TestSimulator::invalidConfigurationChangesNothing() {
  QFETCH(QByteArray, json);
  QFETCH(QString, reason);
  // A valid configuration with a known value at 117, to show that a refused one leaves it in
  // place.
  configureOne("qv-orlen", QJsonObject{{"memory", QJsonObject{{"117", 33}}}});
  // The configure and free entry points are taken straight from the simulator library, so the
  // problem text can be read; the statics resolve them once for all rows.
  static const auto configure = reinterpret_cast<decltype(&qvsim_configure)>(
      dlsym(dlopen(QVSIM_LIBRARY, RTLD_NOW | RTLD_LOCAL), "qvsim_configure"));
  static const auto release =
      reinterpret_cast<decltype(&qvsim_free)>(dlsym(dlopen(QVSIM_LIBRARY, RTLD_NOW | RTLD_LOCAL), "qvsim_free"));
  QVERIFY(configure && release);
  // A non-null result is the problem text; it is owned by the library and given back with release
  // after copying.
  char *problem = configure(json.constData());
  QVERIFY(problem);
  const QString text = QString::fromUtf8(problem);
  release(problem);
  QVERIFY2(text.contains(reason), qPrintable(text));
  // The earlier configuration is still in force after the refusal.
  QCOMPARE(sim::memory(kPort, 117), 33);
}

void TestSimulator::bundledDevices() {
  const QString path = QStringLiteral(QVTEST_SOURCE_DIR "/../sim/devices.json");
  // reset loads the file named by QVSIM_CONFIG. The variable is removed again at once, so the
  // reset at the end starts with no file.
  qputenv("QVSIM_CONFIG", QFile::encodeName(path));
  sim::reset();
  qunsetenv("QVSIM_CONFIG");

  sp_port **list = nullptr;
  QCOMPARE(lib().list_ports(&list), SP_OK);
  QStringList names;
  // The list ends with a null entry; the names are copied before the list is freed.
  for (sp_port **p = list; *p; ++p) names << QString::fromLatin1(lib().get_port_name(*p));
  lib().free_port_list(list);
  QCOMPARE(names, (QStringList{"/dev/ttyACM0", "/dev/ttyACM1", "/dev/ttyACM2", "/dev/ttyACM3", "/dev/ttyACM4",
                               "/dev/ttyACM5", "/dev/ttyS0"}));

  // Every device is ready to be set up: an Arduino, and firmware at or above the model's minimum.
  const QList<std::pair<QByteArray, int>> models{{"qv-orlen", 4},  {"qv-kivra", 4}, {"qv-fenmor", 41},
                                                 {"qv-pardel", 0}, {"qv-wexan", 0}, {"qv-lumir", 0}};
  // The first six names line up with models by index; the last port, /dev/ttyS0, is checked apart.
  for (int i = 0; i < models.size(); ++i) {
    const QString name = names[i];
    Handle handle(name);
    QVERIFY(QByteArray(lib().get_port_usb_manufacturer(handle.port)).contains("Arduino"));
    const QByteArray product = lib().get_port_usb_product(handle.port);
    // Only the lumir device reports this product string.
    QCOMPARE(product == "UNO R4 Minima", models[i].first == "qv-lumir");
    QCOMPARE(exchange({"ready;"}, name), models[i].first);
    // trimmed() removes the "\r\n" before the firmware number is compared with the model's
    // minimum.
    QVERIFY(exchange({"version;"}, name).trimmed().toInt() >= models[i].second);
  }
  Handle plain(QStringLiteral("/dev/ttyS0"));
  QVERIFY(!lib().get_port_usb_manufacturer(plain.port));

  // Without a file there are no ports.
  sim::reset();
  QCOMPARE(lib().list_ports(&list), SP_OK);
  // With no configuration file the list holds only its null end.
  QVERIFY(!list[0]);
  lib().free_port_list(list);
}

QV_TEST_MAIN(TestSimulator)
#include "tst_simulator.moc"
