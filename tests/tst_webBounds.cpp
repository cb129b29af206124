// Every web fetch ends: the bounds on the response head and body, answers cut short or encoded, and
// what the main screen and the firmware update page show when the maker's server stalls.
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <memory>

#include "app/deviceCheck.h"
#include "app/deviceSetting.h"
#include "app/exampleApp.h"
#include "app/firmUpdate.h"
#include "app/identification.h"
#include "app/updaterArchive.h"
#include "common/folders.h"
#include "common/pageStack.h"
#include "common/web.h"
#include "common/widgets/overlayLoading.h"
#include "httpServer.h"
#include "i18n/localeSettings.h"
#include "modelFixture.h"
#include "qvtest.h"
#include "screenFixture.h"
#include "simControl.h"

namespace {

HttpServer::Route route(const QByteArray &body, qsizetype sent, HttpServer::End end, int status = 200) {
  HttpServer::Route r;
  r.status = status;
  r.body = body;
  r.sent = sent;
  r.end = end;
  return r;
}

// 100 bytes, as the head announces them.
const QByteArray kHundred = QByteArray("version=\"45\"\n").leftJustified(100, 'x');

}  // namespace

class TestWebBounds : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();

  void answerCutShortIsAFailure_data();
  void answerCutShortIsAFailure();
  void headAfterAlmostThreeSecondsIsRead();
  void headAfterFourSecondsTimesOutAtThree();
  void encodedAnswerIsNotTaken_data();
  void encodedAnswerIsNotTaken();
  void slowAndStalledAnswersSideBySide();
};

void TestWebBounds::initTestCase() {
  LocaleSettings::setLocale(AppLocale::en);
}

void TestWebBounds::answerCutShortIsAFailure_data() {
  QTest::addColumn<int>("status");
  QTest::addColumn<HttpServer::End>("end");
  QTest::newRow("reset after 10 of 100 bytes") << 200 << HttpServer::End::reset;
  QTest::newRow("closed after 10 of 100 bytes") << 200 << HttpServer::End::close;
  QTest::newRow("error page reset after 10 of 100 bytes") << 404 << HttpServer::End::reset;
}

void TestWebBounds::answerCutShortIsAFailure() {
  QFETCH(int, status);
  QFETCH(HttpServer::End, end);
  HttpServer server;
  server.serve(QStringLiteral("/product/qv-fenmor/update.dat"), route(kHundred, 10, end, status));
  server.serve(QStringLiteral("/product/qv-fenmor/firmware/QV-Fenmor-v45.hex"), route(kHundred, 10, end, status));
  qvtest::ConsoleCapture console;
  // The ten bytes that came ("version=\"") are not taken for the file.
  QCOMPARE(qvtest::await(fetchWebData(server.base() + QStringLiteral("/product/qv-fenmor/update.dat"))), QString());
  QCOMPARE(console.count(QStringLiteral("error connection")), 1);
  const Download download = qvtest::await(
      downloadData(QUrl(server.base() + QStringLiteral("/product/qv-fenmor/firmware/QV-Fenmor-v45.hex"))));
  QVERIFY(!download.ok);
  QCOMPARE(download.body, QByteArray());
  QCOMPARE(console.count(QStringLiteral("error connection")), 2);
  QCOMPARE(console.count(QStringLiteral("error timeout")), 0);
}

void TestWebBounds::headAfterAlmostThreeSecondsIsRead() {
  HttpServer server;
  HttpServer::Route late;
  late.body = "line1\nline2\n";
  late.headDelayMs = 2900;
  server.serve(QStringLiteral("/late.txt"), late);
  server.serve(QStringLiteral("/late.bin"), late);
  qvtest::ConsoleCapture console;
  QElapsedTimer clock;
  clock.start();
  // Both at once: the head limit of each runs from its own request.
  QString text;
  Download download;
  int ended = 0;
  auto textTask = [](QString &into, QString address, int &ended) -> QCoro::Task<void> {
    into = co_await fetchWebData(address);
    ++ended;
  }(text, server.base() + QStringLiteral("/late.txt"), ended);
  auto fileTask = [](Download &into, QUrl url, int &ended) -> QCoro::Task<void> {
    into = co_await downloadData(url);
    ++ended;
  }(download, QUrl(server.base() + QStringLiteral("/late.bin")), ended);
  QVERIFY(qvtest::runUntil([&] { return ended == 2; }, 8000));
  QVERIFY2(clock.elapsed() >= 2900, qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(text, QStringLiteral("line1\nline2\n"));
  QVERIFY(download.ok);
  QCOMPARE(download.body, QByteArray("line1\nline2\n"));
  QCOMPARE(console.count(QStringLiteral("error")), 0);
}

void TestWebBounds::headAfterFourSecondsTimesOutAtThree() {
  HttpServer server;
  HttpServer::Route late;
  late.body = "line1\nline2\n";
  late.headDelayMs = 4000;
  server.serve(QStringLiteral("/late.txt"), late);
  qvtest::ConsoleCapture console;
  // Connecting on loopback takes no time worth counting: the head's 3 s run from about the call.
  QElapsedTimer clock;
  clock.start();
  const QString text = qvtest::await(fetchWebData(server.base() + QStringLiteral("/late.txt")));
  const qint64 elapsed = clock.elapsed();
  QCOMPARE(text, QString());
  QCOMPARE(console.count(QStringLiteral("error timeout")), 1);
  QVERIFY2(elapsed >= 2950 && elapsed < 3500, qPrintable(QString::number(elapsed)));
  QCOMPARE(server.count(QStringLiteral("/late.txt")), 1);
}

void TestWebBounds::encodedAnswerIsNotTaken_data() {
  QTest::addColumn<QByteArray>("encoding");
  QTest::addColumn<QByteArray>("served");
  QTest::addColumn<QByteArray>("taken");
  QTest::addColumn<int>("refusals");
  const QByteArray hex = ":00000001FF\n";
  QTest::newRow("gzip bytes") << QByteArray("gzip") << gzipped(hex) << QByteArray() << 3;
  QTest::newRow("identity") << QByteArray("identity") << hex << QByteArray(":00000001FF\n") << 0;
  QTest::newRow("identity in capitals, padded") << QByteArray("  IDENTITY ") << hex << QByteArray(":00000001FF\n") << 0;
}

void TestWebBounds::encodedAnswerIsNotTaken() {
  QFETCH(QByteArray, encoding);
  QFETCH(QByteArray, served);
  QFETCH(QByteArray, taken);
  QFETCH(int, refusals);
  // The fixture is what a server sends for a gzip-stored file: the gzip magic, and a length that
  // matches the bytes sent.
  if (encoding == "gzip") QVERIFY(served.startsWith("\x1f\x8b\x08"));
  HttpServer server;
  server.makeCurrent();
  QDir(getCurrentFolder()).removeRecursively();
  HttpServer::Route encoded;
  encoded.body = served;
  encoded.headers = {"Content-Encoding: " + encoding};
  server.serve(QStringLiteral("/product/qv-fenmor/update.dat"), encoded);
  server.serve(QStringLiteral("/product/qv-fenmor/firmware/QV-Fenmor-v45.hex"), encoded);
  qvtest::ConsoleCapture console;

  QCOMPARE(qvtest::await(fetchWebData(server.base() + QStringLiteral("/product/qv-fenmor/update.dat"))),
           QString::fromLatin1(taken));
  const Download download = qvtest::await(
      downloadData(QUrl(server.base() + QStringLiteral("/product/qv-fenmor/firmware/QV-Fenmor-v45.hex"))));
  QCOMPARE(download.ok, !taken.isEmpty());
  QCOMPARE(download.body, taken);
  // The device card's download stores the file only when it came unencoded.
  qvtest::await(downloadLatestFirmware(QStringLiteral("qv-fenmor"), 45));
  QFile stored(getCurrentFolder() + QStringLiteral("/firmware/qv-fenmor/QV-Fenmor-v45.hex"));
  QCOMPARE(stored.exists(), !taken.isEmpty());
  if (stored.open(QIODevice::ReadOnly)) QCOMPARE(stored.readAll(), taken);
  QCOMPARE(console.count(QStringLiteral("error: answer encoded as gzip, not taken")), refusals);
  QCOMPARE(server.count(QStringLiteral("/product/qv-fenmor/firmware/QV-Fenmor-v45.hex")), 2);
}

void TestWebBounds::slowAndStalledAnswersSideBySide() {
  // The cases that wait for a bound run at the same time, so the suite waits about 11 s once.
  HttpServer server;
  server.makeCurrent();
  QDir(getCurrentFolder()).removeRecursively();
  server.serve(QStringLiteral("/stalled.txt"), route(kHundred, 0, HttpServer::End::stall));
  server.serve(QStringLiteral("/stalled.bin"), route(kHundred, 10, HttpServer::End::stall));
  // A byte a second: the text is cut at 10 s, the download takes 11 s as a whole.
  HttpServer::Route trickle = route(QByteArray("0123456789ABCDE"), -1, HttpServer::End::close);
  trickle.trickleMs = 1000;
  server.serve(QStringLiteral("/trickle.txt"), trickle);
  trickle.body = "0123456789AB";
  server.serve(QStringLiteral("/trickle.bin"), trickle);
  // The main screen's device card: its firmware version file stalls after the head.
  const QString firmwareFile = QStringLiteral("/product/qv-fenmor/update.dat");
  server.serve(firmwareFile, route(kHundred, 0, HttpServer::End::stall));
  // The firmware update page: the updater archive stalls after the head.
  const QString archive = QString::fromLatin1(updaterArchivePath);
  server.serve(archive, route(kHundred, 10, HttpServer::End::stall));

  // The screens first: building them under load must not eat into the times measured below.
  const QString port = QStringLiteral("/dev/ttyACM0");
  sim::configure(QJsonArray{sim::device(port, QStringLiteral("qv-fenmor"), 45)});
  QElapsedTimer sinceOpened;
  sinceOpened.start();
  PageStack window;
  window.resize(1200, 720);
  auto *app = new ExampleApp;
  window.push(app);
  auto *page = new FirmUpdate(port, QStringLiteral("qv-fenmor"));
  PageStack pageWindow;
  pageWindow.resize(1200, 720);
  pageWindow.push(new QLabel(QStringLiteral("home")));
  pageWindow.push(page);
  window.show();
  pageWindow.show();
  qvtest::ConsoleCapture console;
  QElapsedTimer clock;
  clock.start();
  // Each fetch runs on its own; a case notes its result and when it ended.
  struct TextCase {
    QString path;
    QString expected;
    QString text;
    qint64 endedMs = -1;
  };
  struct FileCase {
    QString path;
    bool ok;
    QByteArray expected;
    Download result;
    qint64 endedMs = -1;
  };
  QList<TextCase> texts{{QStringLiteral("/stalled.txt"), QString(), {}},
                        {QStringLiteral("/trickle.txt"), QString(), {}}};
  QList<FileCase> files{{QStringLiteral("/stalled.bin"), false, QByteArray(), {}},
                        {QStringLiteral("/trickle.bin"), true, QByteArray("0123456789AB"), {}}};
  std::vector<QCoro::Task<void>> running;
  for (TextCase &c : texts)
    running.push_back([](TextCase &c, QString address, QElapsedTimer &clock) -> QCoro::Task<void> {
      c.text = co_await fetchWebData(address);
      c.endedMs = clock.elapsed();
    }(c, server.base() + c.path, clock));
  for (FileCase &c : files)
    running.push_back([](FileCase &c, QUrl url, QElapsedTimer &clock) -> QCoro::Task<void> {
      c.result = co_await downloadData(url);
      c.endedMs = clock.elapsed();
    }(c, QUrl(server.base() + c.path), clock));

  QVERIFY(app->findChild<OverlayLoading *>()->isLoading());
  QVERIFY(page->findChild<QLabel *>(QStringLiteral("updaterDownloading"))->isVisibleTo(page));
  // The first archive download stalls; the second one, a moment later, finds none.
  QVERIFY(qvtest::runUntil([&] { return server.count(archive) == 1; }, 3000));
  server.remove(archive);

  auto allEnded = [&] {
    for (const TextCase &c : texts)
      if (c.endedMs < 0) return false;
    for (const FileCase &c : files)
      if (c.endedMs < 0) return false;
    const QList<DeviceCheck *> cards = app->cards();
    return cards.size() == 1 && cards.first()->identified() && !page->state().updaterDownloading;
  };
  QVERIFY(qvtest::runUntil(allEnded, 15000));
  const qint64 openMs = sinceOpened.elapsed();

  for (const TextCase &c : texts) QVERIFY2(c.text == c.expected, qPrintable(c.path));
  // A text body has 10 s after its head, a download 10 s between two of its bytes (the trickle takes
  // 11 s as a whole).
  QVERIFY2(texts[0].endedMs >= 10000 && texts[0].endedMs < 12000, qPrintable(QString::number(texts[0].endedMs)));
  QVERIFY2(texts[1].endedMs >= 10000 && texts[1].endedMs < 12000, qPrintable(QString::number(texts[1].endedMs)));
  for (const FileCase &c : files) {
    QVERIFY2(c.result.ok == c.ok, qPrintable(c.path));
    QVERIFY2(c.result.body == c.expected, qPrintable(c.path));
  }
  QVERIFY2(files[0].endedMs >= 10000 && files[0].endedMs < 12000, qPrintable(QString::number(files[0].endedMs)));
  QVERIFY2(files[1].endedMs >= 11000, qPrintable(QString::number(files[1].endedMs)));
  // Stalled: two texts, one download, the card's version file and the first archive download.
  QCOMPARE(console.count(QStringLiteral("error timeout")), 5);
  QCOMPARE(console.count(QStringLiteral("error connection")), 0);

  // The card ends as without a server: compatible, no notice, the overlay gone.
  QVERIFY2(openMs < 15000, qPrintable(QString::number(openMs)));
  DeviceCheck *card = app->cards().first();
  QVERIFY(card->state().compatible);
  QVERIFY(!card->state().newFirmware);
  QVERIFY(!card->findChild<QLabel *>(QStringLiteral("errorLine"))->isVisibleTo(card));
  QVERIFY(!app->findChild<OverlayLoading *>()->isLoading());
  // The firmware page gave up on the updater: no downloading text, no overlay.
  QVERIFY(!page->findChild<QLabel *>(QStringLiteral("updaterDownloading"))->isVisibleTo(page));
  QVERIFY(!page->findChild<OverlayLoading *>()->isLoading());
  QCOMPARE(page->findChild<QLabel *>(QStringLiteral("updaterError"))->text(),
           QStringLiteral("Could not fetch the update tool."));
  QCOMPARE(server.count(archive), 2);

  // The card is usable: a tap opens the settings screen.
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(300, 20));
  QVERIFY(qobject_cast<DeviceSetting *>(window.top()));
  QVERIFY(screentest::readEnded(modeltest::modelNamed(QStringLiteral("qv-fenmor")).readCommand(0)));
}

QV_TEST_MAIN(TestWebBounds)
#include "tst_webBounds.moc"
