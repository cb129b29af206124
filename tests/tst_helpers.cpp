// The data folder, web, file and process helpers.
#include "common/files.h"
#include "common/folders.h"
#include "common/processes.h"
#include "common/web.h"
#include "httpServer.h"
#include "qvtest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

// Each private slot is a Qt Test function, and a slot ending in _data supplies the rows that
// QFETCH reads in the slot of the same name.
class TestHelpers : public QObject {
  Q_OBJECT
 private slots:
  void dataFolderIsUnderDocuments();
  void fetchReturnsBodyWhateverTheStatus_data();
  void fetchReturnsBodyWhateverTheStatus();
  void fetchGivesEmptyTextWhenNoAnswer_data();
  void fetchGivesEmptyTextWhenNoAnswer();
  void downloadTellsErrorStatus();
  void downloadAsksWithQueryParameter();
  void readFile_data();
  void readFile();
  void processExitCodes_data();
  void processExitCodes();
  void processOutput();
};

// The comparison is on exact strings, so the folder must be the Documents path plus "/qvdesk" with
// no trailing slash.
void TestHelpers::dataFolderIsUnderDocuments() {
  QCOMPARE(getCurrentFolder(),
           QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/qvdesk"));
}

// The rows cover success, a client error, a server error and a non-ASCII body, so the fetched text
// may not depend on the status code.
void TestHelpers::fetchReturnsBodyWhateverTheStatus_data() {
  QTest::addColumn<int>("status");
  QTest::addColumn<QByteArray>("body");
  QTest::newRow("ok") << 200 << QByteArray("line1\r\nver:8\n");
  QTest::newRow("error page") << 404 << QByteArray("<html>missing</html>");
  QTest::newRow("server error") << 500 << QByteArray("oops");
  QTest::newRow("utf-8") << 200 << QByteArray("ファームウェア");
}

// The awaited text must equal the served body decoded as UTF-8, even for the 404 and 500 rows.
// This shows that fetchWebData hands back error pages as text instead of dropping them.
void TestHelpers::fetchReturnsBodyWhateverTheStatus() {
  QFETCH(int, status);
  QFETCH(QByteArray, body);
  HttpServer server;
  server.serve(QStringLiteral("/product/setting-tool/update.dat"), body, status);
  const QString text = qvtest::await(fetchWebData(server.base() + QStringLiteral("/product/setting-tool/update.dat")));
  QCOMPARE(text, QString::fromUtf8(body));
}

// In the "listening" row the request goes to the hanging path of a live server. In the other row
// it goes to a port where nothing accepts the connection.
void TestHelpers::fetchGivesEmptyTextWhenNoAnswer_data() {
  QTest::addColumn<bool>("listening");
  QTest::addColumn<QString>("line");
  // The fetch takes at least this long: a server that takes the request has 3 s for the response
  // head; a refused connection ends at once.
  QTest::addColumn<int>("least");
  QTest::newRow("server never answers") << true << QStringLiteral("error timeout") << 3000;
  QTest::newRow("nothing listens") << false << QStringLiteral("error connection") << 0;
}

void TestHelpers::fetchGivesEmptyTextWhenNoAnswer() {
  QFETCH(bool, listening);
  QFETCH(QString, line);
  QFETCH(int, least);
  HttpServer server;
  server.hang(QStringLiteral("/slow"));
  QString address = server.base() + QStringLiteral("/slow");
  // Port 0 lets the system pick a free port, and closing the probe leaves that port with no
  // listener, so the connection should be refused at once.
  if (!listening) {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    address = QStringLiteral("http://127.0.0.1:%1/x").arg(probe.serverPort());
    probe.close();
  }
  // The capture collects console lines, and the fetch must log its failure reason exactly once
  // while returning an empty QString.
  qvtest::ConsoleCapture console;
  // The clock starts just before the fetch. The hanging row must take at least 2995 ms (3000 with
  // 5 ms of timer slack), and every row must finish under 6500 ms.
  QElapsedTimer clock;
  clock.start();
  const QString text = qvtest::await(fetchWebData(address));
  QCOMPARE(text, QString());
  QCOMPARE(console.count(line), 1);
  // Connecting and the response head have 3 s each.
  QVERIFY2(clock.elapsed() >= least - 5 && clock.elapsed() < 6500, qPrintable(QString::number(clock.elapsed())));
}

// An unregistered path gets a 404 from the test server. The result must then carry ok false and
// keep that status, while the good download keeps its body.
void TestHelpers::downloadTellsErrorStatus() {
  HttpServer server;
  server.serve(QStringLiteral("/file.hex"), "data", 200);
  const Download good = qvtest::await(downloadData(QUrl(server.base() + QStringLiteral("/file.hex"))));
  QVERIFY(good.ok);
  QCOMPARE(good.body, QByteArray("data"));
  const Download missing = qvtest::await(downloadData(QUrl(server.base() + QStringLiteral("/other.hex"))));
  QVERIFY(!missing.ok);
  QCOMPARE(missing.status, 404);
}

// makeCurrent makes web::downloadUrl build its address on this server, which is why the download
// lands here and can be counted.
void TestHelpers::downloadAsksWithQueryParameter() {
  HttpServer server;
  server.makeCurrent();
  server.serve(QStringLiteral("/product/qv-fenmor/firmware/QV-Fenmor-v45.hex"), "hex");
  const QUrl url = web::downloadUrl(QStringLiteral("/product/qv-fenmor/firmware/QV-Fenmor-v45.hex"));
  // The fully decoded query must be exactly "q={http}", both in the built URL and as the server
  // received it.
  QCOMPARE(QUrl(url).query(QUrl::FullyDecoded), QStringLiteral("q={http}"));
  QVERIFY(qvtest::await(downloadData(url)).ok);
  // Exactly one request means the download neither retried nor followed another address.
  QCOMPARE(server.requests().size(), 1);
  QCOMPARE(QUrl(server.requests().first()).query(QUrl::FullyDecoded), QStringLiteral("q={http}"));
}

// A missing file and an empty file both read as an empty QString, and UTF-8 bytes must come back
// as the same characters.
void TestHelpers::readFile_data() {
  QTest::addColumn<bool>("exists");
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("text");
  QTest::newRow("missing") << false << QByteArray() << QString();
  QTest::newRow("empty") << true << QByteArray() << QString();
  QTest::newRow("utf-8 text") << true << QByteArray("qv-orlen\n1 :_ L-Ctrl + ü") << QStringLiteral("qv-orlen\n1 :_ L-Ctrl + ü");
}

void TestHelpers::readFile() {
  QFETCH(bool, exists);
  QFETCH(QByteArray, content);
  QFETCH(QString, text);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("preset"));
  // The QFile lives only inside this block, so it is closed and its bytes flushed before ReadFile
  // opens the path.
  if (exists) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  QCOMPARE(ReadFile(path), text);
}

// Exit codes 0 and 2 come from the shell itself. A program that cannot be started is expected to
// report 1.
void TestHelpers::processExitCodes_data() {
  QTest::addColumn<QString>("program");
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("code");
  QTest::newRow("zero") << QStringLiteral("/bin/sh") << QStringList{QStringLiteral("-c"), QStringLiteral("exit 0")} << 0;
  QTest::newRow("two") << QStringLiteral("/bin/sh") << QStringList{QStringLiteral("-c"), QStringLiteral("exit 2")} << 2;
  QTest::newRow("missing program") << QStringLiteral("/nonexistent/avrdude") << QStringList{} << 1;
}

void TestHelpers::processExitCodes() {
  QFETCH(QString, program);
  QFETCH(QStringList, arguments);
  QFETCH(int, code);
  qvtest::ConsoleCapture console;
  QCOMPARE(qvtest::await(terminalProcess(program, arguments)), code);
  // The failure row expects one console line containing "error: ". The other rows expect the exit
  // code echoed as a console line of its own.
  if (program.startsWith(QStringLiteral("/nonexistent")))
    QCOMPARE(console.count(QStringLiteral("error: ")), 1);
  else
    QVERIFY(console.lines().contains(QString::number(code)));
}

void TestHelpers::processOutput() {
  // Arguments reach the program as they are, without a shell in between.
  const QString out = qvtest::await(
      terminalProcessString(QStringLiteral("/bin/echo"), {QStringLiteral("-m"), QStringLiteral("a b;$(x)")}));
  QCOMPARE(out, QStringLiteral("-m a b;$(x)\n"));
  // A program that cannot start still yields non-empty text, so callers see some error output
  // instead of an empty string.
  const QString error = qvtest::await(terminalProcessString(QStringLiteral("/nonexistent/dfu-util"), {}));
  QVERIFY(!error.isEmpty());
}

QV_TEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
