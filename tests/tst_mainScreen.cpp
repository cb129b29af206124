// The main screen, its device cards with the identification exchange, and the choice of the
// settings screen, against the device simulator and a local web server.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <memory>

#include "app/appWindow.h"
#include "app/deviceCheck.h"
#include "app/deviceSetting.h"
#include "app/exampleApp.h"
#include "common/folders.h"
#include "common/pageStack.h"
#include "common/widgets/baseFrame.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/overlayLoading.h"
#include "device/deviceView.h"
#include "editors/pointerEdit.h"
#include "httpServer.h"
#include "i18n/localeSettings.h"
#include "modelFixture.h"
#include "pictureProbe.h"
#include "qvtest.h"
#include "screenFixture.h"
#include "simControl.h"

namespace {

const QString kVersionFile = QStringLiteral("/product/setting-tool/update.dat");

// The window as the program sets it up, with a fresh main screen.
struct Window {
  AppWindow window;
  ExampleApp *app = nullptr;
  // Window never deletes app itself; the constructor pushes it as the first page, so
  // pages()->depth() is 1 on the main screen and each opened screen adds one.
  Window() {
    // A fixed 1200 x 720 window keeps widget positions the same in every run, which the pixel
    // measurements in screenshots rely on.
    window.resize(1200, 720);
    app = new ExampleApp;
    window.pages()->push(app);
    window.show();
  }
  // The overlay is found by type among the main screen's children, and loading() uses the result
  // unchecked, so the main screen must hold an OverlayLoading child.
  OverlayLoading *overlay() const { return app->findChild<OverlayLoading *>(); }
  bool loading() const { return overlay()->isLoading(); }
  // Searches the current cards linearly by port name. It returns null when no card has that port,
  // as for a port without USB strings or for cards removed by a refresh.
  DeviceCheck *card(const QString &port) const {
    for (DeviceCheck *c : app->cards())
      if (c->portName() == port) return c;
    return nullptr;
  }
  // Calls card() twice but tests it first, so an unknown port gives false rather than a null
  // dereference.
  bool identified(const QString &port) const { return card(port) && card(port)->identified(); }
  // Finds a label by object name and reads its text unchecked, so the name must exist under the
  // main screen.
  QString text(const char *name) const { return app->findChild<QLabel *>(QString::fromLatin1(name))->text(); }
};

// A firmware version file whose first line carries the version between nine characters and one.
QByteArray firmwareFile(int version) {
  // For example, firmwareFile(45) gives the first line version="45" (12 characters), with 45
  // between the nine-character prefix and the closing quote, followed by a second line.
  return "version=\"" + QByteArray::number(version) + "\"\nnotes\n";
}

QString firmwareFolder(const QString &model) {
  // Holds the downloaded firmware of one model; init removes the whole current folder, so every
  // case starts with no stored firmware.
  return getCurrentFolder() + QStringLiteral("/firmware/") + model;
}

}  // namespace

// Qt Test runs init before and cleanup after every private slot. Each _data slot supplies the rows
// that QFETCH reads in the slot of the same name.
class TestMainScreen : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();

  void overlayClearsWithTheFirstIdentifiedCard();
  void noDevicePort_data();
  void noDevicePort();
  void storedLanguageSwitchesAfterStart();
  void languageDropDownStoresTheChoice();
  void programVersionNotice_data();
  void programVersionNotice();
  void tenthLogoTapOpensRecordPage();
  void refreshWhileExchangesRun();
  void compatibility_data();
  void compatibility();
  void layoutVariant_data();
  void layoutVariant();
  void newerFirmwareIsDownloaded();
  void firmwareDownloadErrorIsNotStored();
  void identificationBound_data();
  void identificationBound();
  void goodBoardBesideStreamingOne();
  void tapOpensSettingsScreenChoice();
  void identificationOrderAndPauses();
  void settingsScreenPerModel();
  void keyPicture_data();
  void keyPicture();
  void screenshots();
  void unreadableFirmwareVersionFile_data();
  void unreadableFirmwareVersionFile();

 private:
  // A fresh local server for each case, made in init and destroyed in cleanup; each case serves
  // only the paths it needs.
  std::unique_ptr<HttpServer> server;
};

void TestMainScreen::init() {
  // The server is made current before any window exists, so the main screen's start-up requests
  // reach it.
  server = std::make_unique<HttpServer>();
  server->makeCurrent();
  // Removing the stored language and forcing English undoes a switch to Japanese made by an
  // earlier case. The label texts compared below are English.
  QSettings().remove(QStringLiteral("language"));
  LocaleSettings::setLocale(AppLocale::en);
  // Deletes earlier downloads so a firmware file from a previous case cannot satisfy a
  // QFile::exists check.
  QDir(getCurrentFolder()).removeRecursively();
}

void TestMainScreen::cleanup() {
  // Let exchanges of destroyed cards run out before the next case reconfigures the simulator (cases
  // that open a settings screen wait for its read themselves).
  QTest::qWait(50);
  // The server is dropped only after the wait, and init builds a new one for the next case.
  server.reset();
}

void TestMainScreen::overlayClearsWithTheFirstIdentifiedCard() {
  // The second device answers 600 ms late. This lets the test check that the overlay clears as
  // soon as the first card is identified, not after all of them.
  sim::configure(QJsonArray{
      sim::device(QStringLiteral("/dev/ttyACM0"), QStringLiteral("qv-orlen"), 6),
      sim::device(QStringLiteral("/dev/ttyACM1"), QStringLiteral("qv-fenmor"), 45, 0, {{"replyDelayMs", 600}})});
  Window w;
  // Straight after construction both cards exist but none is identified yet, so the overlay is
  // still loading.
  QVERIFY(w.loading());
  QCOMPARE(w.app->cards().size(), 2);
  QVERIFY(qvtest::runUntil([&] { return w.identified(QStringLiteral("/dev/ttyACM0")); }, 10000));
  QVERIFY(!w.loading());
  // The second card still shows its start values.
  DeviceCheck *slow = w.card(QStringLiteral("/dev/ttyACM1"));
  QVERIFY(!slow->identified());
  // Until its exchange ends, a card has an empty model name and the no_image picture.
  QCOMPARE(slow->state().modelName, QString());
  QCOMPARE(slow->state().picturePath, QStringLiteral("asset/img/no_image.png"));
  // The longer 15 s bound covers the 600 ms reply delay on each of this card's queries.
  QVERIFY(qvtest::runUntil([&] { return slow->identified(); }, 15000));
  QCOMPARE(slow->state().modelName, QStringLiteral("qv-fenmor"));
  // The overlay stays off once cleared, even though a slower card finishes later.
  QVERIFY(!w.loading());
}

void TestMainScreen::noDevicePort_data() {
  QTest::addColumn<QJsonArray>("ports");
  QTest::newRow("no port") << QJsonArray{};
  // A port carrying only a name gets no card.
  QTest::newRow("port without USB strings") << QJsonArray{QJsonObject{{"name", "/dev/ttyS0"}}};
  // The manufacturer string differs from the expected one only in case and still yields no card,
  // so that match is case-sensitive.
  QTest::newRow("manufacturer in other case")
      << QJsonArray{QJsonObject{{"name", "/dev/ttyACM0"}, {"manufacturer", "arduino srl"}, {"model", "qv-orlen"}}};
}

void TestMainScreen::noDevicePort() {
  QFETCH(QJsonArray, ports);
  sim::configure(ports);
  Window w;
  // With no card there is nothing to wait for, so the overlay is already off after construction.
  QVERIFY(!w.loading());
  QCOMPARE(w.text("noDevice"), QStringLiteral("No device was found."));
  QVERIFY(w.app->findChild<QLabel *>(QStringLiteral("noDevice"))->isVisible());
  QVERIFY(w.app->cards().isEmpty());
}

void TestMainScreen::storedLanguageSwitchesAfterStart() {
  sim::configure(QJsonArray{});
  // The stored value 1 stands for Japanese, as languageDropDownStoresTheChoice shows.
  QSettings().setValue(QStringLiteral("language"), 1);
  Window w;
  // The stored language is applied after the window starts, not in the constructor, so the test
  // waits up to 2 s instead of checking at once.
  QVERIFY(qvtest::runUntil([] { return LocaleSettings::instance().locale() == AppLocale::ja; }, 2000));
  auto *frame = w.app->findChild<BaseFrame *>();
  QCOMPARE(frame->title(), QStringLiteral("接続するデバイスを選択してください。"));
  QCOMPARE(w.text("noDevice"), QStringLiteral("デバイスが接続されていません。"));
  // The drop-down shows the Japanese name of the stored choice.
  QCOMPARE(w.app->findChild<DropdownItem *>(QStringLiteral("language"))->value(), QStringLiteral("日本語"));
}

void TestMainScreen::languageDropDownStoresTheChoice() {
  sim::configure(QJsonArray{});
  Window w;
  // changeLanguage takes the drop-down's name and the shown value. It stores the index (1 for
  // Japanese, 0 for English) and retranslates at once: the label is checked without any wait.
  w.app->changeLanguage(QStringLiteral("language"), QStringLiteral("日本語"));
  QCOMPARE(QSettings().value(QStringLiteral("language")).toInt(), 1);
  QCOMPARE(w.text("noDevice"), QStringLiteral("デバイスが接続されていません。"));
  w.app->changeLanguage(QStringLiteral("language"), QStringLiteral("English"));
  QCOMPARE(QSettings().value(QStringLiteral("language")).toInt(), 0);
  QCOMPARE(w.text("noDevice"), QStringLiteral("No device was found."));
}

void TestMainScreen::programVersionNotice_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<bool>("notice");
  // Only the row with version 8 expects the notice; CRLF line ends are accepted there.
  QTest::newRow("8") << QByteArray("Setting tool\r\nver:8\r\n") << true;
  QTest::newRow("7") << QByteArray("Setting tool\nver:7\n") << false;
  // A file with a single line has no second line to read the version from, so there is no notice
  // even though it holds ver:8.
  QTest::newRow("second line missing") << QByteArray("ver:8") << false;
  // "8a" is not a whole number, so the row gives no notice.
  QTest::newRow("not a number") << QByteArray("x\nver:8a") << false;
  // An empty row leaves the path unserved. The main screen still requests it once, and no notice
  // follows.
  QTest::newRow("no file") << QByteArray() << false;
}

void TestMainScreen::programVersionNotice() {
  QFETCH(QByteArray, file);
  QFETCH(bool, notice);
  // Serves the file only when the row has content, so the "no file" row tests an unserved path.
  if (!file.isEmpty()) server->serve(kVersionFile, file);
  sim::configure(QJsonArray{sim::device(QStringLiteral("/dev/ttyACM0"), QStringLiteral("qv-orlen"), 6)});
  Window w;
  // Exactly one request for the version file is expected before the check goes on.
  QVERIFY(qvtest::runUntil([&] { return server->count(kVersionFile) == 1; }, 3000));
  // The notice shows from the next redraw: the card's end of identification makes one.
  QVERIFY(qvtest::runUntil([&] { return w.identified(QStringLiteral("/dev/ttyACM0")); }, 10000));
  QCOMPARE(w.app->state().newVersion, notice);
  auto *label = w.app->findChild<QLabel *>(QStringLiteral("latestVersion"));
  // The state flag and the label's visibility must agree with the row.
  QCOMPARE(label->isVisibleTo(w.app), notice);
  if (notice) QCOMPARE(label->text(), QStringLiteral("Latest version is 8.\nPlease update to the latest."));
}

void TestMainScreen::tenthLogoTapOpensRecordPage() {
  sim::configure(QJsonArray{});
  Window w;
  auto *logo = w.app->findChild<QvLogo *>();
  PageStack *pages = w.window.pages();
  // Nine taps leave only the main screen on the stack.
  for (int tap = 1; tap <= 9; ++tap) QTest::mouseClick(logo, Qt::LeftButton);
  QCOMPARE(pages->depth(), 1);
  QTest::mouseClick(logo, Qt::LeftButton);
  QCOMPARE(pages->depth(), 2);
  QVERIFY(qobject_cast<PointerEdit *>(pages->top()));
  // The eleventh opens it once more above the first.
  QTest::mouseClick(logo, Qt::LeftButton);
  // The eleventh tap opens another page straight away, so the tap count is not started from zero
  // after the tenth.
  QCOMPARE(pages->depth(), 3);
  QVERIFY(qobject_cast<PointerEdit *>(pages->top()));
}

void TestMainScreen::refreshWhileExchangesRun() {
  sim::configure(QJsonArray{sim::device(QStringLiteral("/dev/ttyACM0"), QStringLiteral("qv-orlen"), 6),
                            sim::device(QStringLiteral("/dev/ttyACM1"), QStringLiteral("qv-kivra"), 5)});
  Window w;
  QCOMPARE(w.app->cards().size(), 2);
  // Refreshed once the cards' exchanges are under way.
  QVERIFY(qvtest::runUntil([] { return !sim::log(QStringLiteral("/dev/ttyACM0")).isEmpty(); }, 2000));
  // QPointer becomes null if the card is deleted, so the check below accepts a card that was
  // deleted as well as one that was only hidden.
  QPointer<DeviceCheck> old = w.card(QStringLiteral("/dev/ttyACM0"));
  QVERIFY(!old->identified());
  QTest::mouseClick(w.app->findChild<QPushButton *>(QStringLiteral("refreshButton")), Qt::LeftButton);
  // The old cards are gone at once; the new scan comes after 1 s.
  QVERIFY(!old || !old->isVisible());
  QVERIFY(w.app->findChild<QWidget *>(QStringLiteral("deviceList"))->isHidden() || w.app->cards().isEmpty() ||
          !w.app->cards().first()->isVisible());
  QVERIFY(w.loading());
  // 700 ms is less than the 1 s delay, so no ports may be scanned yet. The next bound of 1000 ms
  // then covers the rest of that delay.
  QTest::qWait(700);
  QVERIFY(w.app->state().portNames.isEmpty());
  QVERIFY(qvtest::runUntil([&] { return w.app->state().portNames.size() == 2; }, 1000));
  QVERIFY(qvtest::runUntil([&] { return w.identified(QStringLiteral("/dev/ttyACM1")); }, 15000));
  // The new ACM1 card is a different object from before the refresh, identified from a new
  // exchange.
  QCOMPARE(w.card(QStringLiteral("/dev/ttyACM1"))->state().modelName, QStringLiteral("qv-kivra"));
  QVERIFY(!w.loading());
}

void TestMainScreen::compatibility_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<int>("version");
  QTest::addColumn<bool>("compatible");
  QTest::addColumn<QString>("line");
  // The rows set the minimum firmware as shown: kivra needs 4 and fenmor needs 28. Lumir is
  // compatible even at 0.
  QTest::newRow("kivra 3") << QStringLiteral("qv-kivra") << 3 << false << QStringLiteral("QV-KIVRA-(UNKNOWN) ver.3");
  // Below the minimum the variant shows as UNKNOWN, because the direction is never asked.
  QTest::newRow("kivra 4") << QStringLiteral("qv-kivra") << 4 << true << QStringLiteral("QV-KIVRA-(STD) ver.4");
  QTest::newRow("fenmor 27") << QStringLiteral("qv-fenmor") << 27 << false
                             << QStringLiteral("QV-FENMOR-(UNKNOWN) ver.27");
  QTest::newRow("fenmor 28") << QStringLiteral("qv-fenmor") << 28 << true << QStringLiteral("QV-FENMOR-(STD) ver.28");
  QTest::newRow("lumir 0") << QStringLiteral("qv-lumir") << 0 << true << QStringLiteral("QV-LUMIR-(STD) ver.0");
}

void TestMainScreen::compatibility() {
  QFETCH(QString, model);
  QFETCH(int, version);
  QFETCH(bool, compatible);
  QFETCH(QString, line);
  const QString port = QStringLiteral("/dev/ttyACM0");
  sim::configure(QJsonArray{sim::device(port, model, version)});
  Window w;
  QVERIFY(qvtest::runUntil([&] { return w.identified(port); }, 10000));
  DeviceCheck *card = w.card(port);
  QCOMPARE(card->state().compatible, compatible);
  // The model and version line as the card shows it.
  bool shown = false;
  // The line must match exactly and be visible within the card; any one label is enough.
  for (QLabel *label : card->findChildren<QLabel *>())
    shown = shown || (label->text() == line && label->isVisibleTo(card));
  QVERIFY2(shown, qPrintable(line));
  // Below the minimum the device is never asked its direction.
  QCOMPARE(sim::commands(port).contains(QStringLiteral("direction;")), compatible);
  // A tap at (300, 20) inside the card opens the settings screen (depth 2) only for a compatible
  // card. Otherwise the card shows its error line.
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(300, 20));
  if (compatible) {
    QCOMPARE(w.window.pages()->depth(), 2);
    // The settings screen's first read and the pauses after it end here, not in the next case.
    QVERIFY(screentest::readEnded(modeltest::modelNamed(model).readCommand(0)));
  } else {
    QCOMPARE(w.window.pages()->depth(), 1);
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("errorLine"))->text(),
             QStringLiteral("Update firmware before setting."));
    QVERIFY(card->findChild<QLabel *>(QStringLiteral("errorLine"))->isVisibleTo(card));
  }
}

void TestMainScreen::layoutVariant_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<int>("direction");
  QTest::addColumn<QString>("variant");
  // The direction maps to a variant per model: pardel 1 is lh and 0 is rh, wexan 2 is rh, orlen 1
  // is flip, lumir 3 is std.
  QTest::newRow("pardel 1") << QStringLiteral("qv-pardel") << 1 << QStringLiteral("lh");
  QTest::newRow("pardel 0") << QStringLiteral("qv-pardel") << 0 << QStringLiteral("rh");
  QTest::newRow("wexan 2") << QStringLiteral("qv-wexan") << 2 << QStringLiteral("rh");
  QTest::newRow("orlen 1") << QStringLiteral("qv-orlen") << 1 << QStringLiteral("flip");
  QTest::newRow("lumir 3") << QStringLiteral("qv-lumir") << 3 << QStringLiteral("std");
}

void TestMainScreen::layoutVariant() {
  QFETCH(QString, model);
  QFETCH(int, direction);
  QFETCH(QString, variant);
  // Every row uses firmware 10 and the row's direction value.
  sim::configure(QJsonArray{sim::device(QStringLiteral("/dev/ttyACM0"), model, 10, direction)});
  Window w;
  QVERIFY(qvtest::runUntil([&] { return w.identified(QStringLiteral("/dev/ttyACM0")); }, 10000));
  QCOMPARE(w.card(QStringLiteral("/dev/ttyACM0"))->state().layoutVariant, variant);
  // The card picture depends only on the model, for example asset/img/icon/qv-pardel.png, whatever
  // the variant.
  QCOMPARE(w.card(QStringLiteral("/dev/ttyACM0"))->state().picturePath,
           QStringLiteral("asset/img/icon/") + model + QStringLiteral(".png"));
}

void TestMainScreen::newerFirmwareIsDownloaded() {
  const QString port = QStringLiteral("/dev/ttyACM0");
  // The server offers version 45 and the matching hex file.
  server->serve(QStringLiteral("/product/qv-fenmor/update.dat"), firmwareFile(45));
  server->serve(QStringLiteral("/product/qv-fenmor/firmware/QV-Fenmor-v45.hex"), ":00000001FF\n");
  // At the latest version nothing is offered and nothing downloaded.
  sim::configure(QJsonArray{sim::device(port, QStringLiteral("qv-fenmor"), 45)});
  {
    // The block ends this first window before the simulator is reconfigured for the second phase.
    Window w;
    QVERIFY(qvtest::runUntil([&] { return w.identified(port); }, 10000));
    QCOMPARE(w.card(port)->state().latestFirmwareVersion, 45);
    QVERIFY(!w.card(port)->state().newFirmware);
    QVERIFY(!w.card(port)->findChild<QPushButton *>(QStringLiteral("firmwareButton"))->isVisibleTo(w.card(port)));
    // The 200 ms wait gives a download a chance to start; none may happen when the device is
    // already at 45.
    QTest::qWait(200);
    QCOMPARE(server->count(QStringLiteral("/product/qv-fenmor/firmware/QV-Fenmor-v45.hex")), 0);
  }
  // A device at 44 is below the served 45, so a notice, the button and a download are expected.
  sim::configure(QJsonArray{sim::device(port, QStringLiteral("qv-fenmor"), 44)});
  Window w;
  QVERIFY(qvtest::runUntil([&] { return w.identified(port); }, 10000));
  DeviceCheck *card = w.card(port);
  QVERIFY(card->state().newFirmware);
  QCOMPARE(card->findChild<QLabel *>(QStringLiteral("latestFirmware"))->text(),
           QStringLiteral("Latest version is 45. Please update to the latest firmware."));
  QVERIFY(card->findChild<QPushButton *>(QStringLiteral("firmwareButton"))->isVisibleTo(card));
  const QString stored = firmwareFolder(QStringLiteral("qv-fenmor")) + QStringLiteral("/QV-Fenmor-v45.hex");
  // The download is stored as <current folder>/firmware/qv-fenmor/QV-Fenmor-v45.hex within 3 s,
  // with exactly the served bytes.
  QVERIFY(qvtest::runUntil([&] { return QFile::exists(stored); }, 3000));
  QFile file(stored);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), QByteArray(":00000001FF\n"));
  // The hex file is requested with this exact percent-encoded query string.
  QVERIFY(server->requests().contains(QStringLiteral("/product/qv-fenmor/firmware/QV-Fenmor-v45.hex?q=%7Bhttp%7D")));
}

void TestMainScreen::firmwareDownloadErrorIsNotStored() {
  const QString port = QStringLiteral("/dev/ttyACM0");
  server->serve(QStringLiteral("/product/qv-orlen/update.dat"), firmwareFile(9));
  // The hex path answers 404 with an HTML body, and orlen at 6 is below the served 9, so a
  // download is attempted.
  server->serve(QStringLiteral("/product/qv-orlen/firmware/QV-Orlen-v9.hex"), "<html>gone</html>", 404);
  // init removed the current folder, so the model folder is created before the earlier file is
  // written.
  QDir().mkpath(firmwareFolder(QStringLiteral("qv-orlen")));
  const QString stored = firmwareFolder(QStringLiteral("qv-orlen")) + QStringLiteral("/QV-Orlen-v9.hex");
  {
    QFile old(stored);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("earlier download");
  }
  sim::configure(QJsonArray{sim::device(port, QStringLiteral("qv-orlen"), 6)});
  Window w;
  QVERIFY(qvtest::runUntil([&] { return w.identified(port); }, 10000));
  QVERIFY(qvtest::runUntil(
      [&] { return server->count(QStringLiteral("/product/qv-orlen/firmware/QV-Orlen-v9.hex")) == 1; }, 3000));
  // The short wait lets a write after the single request finish before the file is read.
  QTest::qWait(100);
  QFile file(stored);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // The earlier content is unchanged, so an error reply is never stored in place of the file.
  QCOMPARE(file.readAll(), QByteArray("earlier download"));
}

void TestMainScreen::identificationBound_data() {
  QTest::addColumn<QJsonObject>("faults");
  QTest::addColumn<QByteArray>("versionFile");
  // How often the device is asked "ready;" and "version;" before the card gives up.
  QTest::addColumn<int>("readyQueries");
  QTest::addColumn<int>("versionQueries");
  // A port that never opens is asked nothing.
  QTest::newRow("port never opens") << QJsonObject{{"neverOpens", true}} << QByteArray() << 0 << 0;
  // Each row gives the query counts before the card gives up. A non-numeric version is asked 20
  // times after one ready, and a silent ready is asked 20 times, so each step is tried at most 20
  // times.
  QTest::newRow("version not a number") << QJsonObject{{"replies", QJsonObject{{"version;", "v4\r\n"}}}} << QByteArray()
                                        << 1 << 20;
  QTest::newRow("device never answers") << QJsonObject{{"unanswered", QJsonArray{"ready;"}}} << QByteArray() << 20 << 0;
  // Values printed without a line end and without a pause: no reply is ever complete.
  QTest::newRow("board streams without pause")
      << QJsonObject{{"stream", QJsonObject{{"text", "512,498,"}}}} << QByteArray() << 20 << 0;
  // Each query fails at once instead of waiting out its reply time.
  QTest::newRow("reading fails after the model query")
      << QJsonObject{{"readFails", QJsonArray{"ready;"}}} << QByteArray() << 20 << 0;
}

void TestMainScreen::identificationBound() {
  QFETCH(QJsonObject, faults);
  QFETCH(QByteArray, versionFile);
  QFETCH(int, readyQueries);
  QFETCH(int, versionQueries);
  const QString port = QStringLiteral("/dev/ttyACM0");
  if (!versionFile.isEmpty()) server->serve(QStringLiteral("/product/qv-orlen/update.dat"), versionFile);
  sim::configure(QJsonArray{sim::device(port, QStringLiteral("qv-orlen"), 6, 0, {{"faults", faults}})});
  Window w;
  // The 60 s bound covers up to 20 queries, each of which may wait out its reply time.
  QVERIFY(qvtest::runUntil([&] { return w.identified(port); }, 60000));
  DeviceCheck *card = w.card(port);
  // "Identified" here means the exchange has ended, including by failure; the overlay clears all
  // the same.
  QVERIFY(!w.loading());
  QVERIFY(!card->state().compatible);
  QCOMPARE(card->findChild<QLabel *>(QStringLiteral("errorLine"))->text(),
           QStringLiteral("Fail to read, Please retry."));
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(300, 20));
  // A failed card does not open the settings screen when tapped.
  QCOMPARE(w.window.pages()->depth(), 1);
  const QStringList commands = sim::commands(port);
  QCOMPARE(commands.count(QStringLiteral("ready;")), readyQueries);
  QCOMPARE(commands.count(QStringLiteral("version;")), versionQueries);
  QCOMPARE(commands.count(QStringLiteral("direction;")), 0);
  // A session counts as closed when closeMs is zero or more, so every port that was opened must
  // have been closed again after the card gave up.
  for (const sim::Session &s : sim::log(port)) QVERIFY(!s.opened || s.closeMs >= 0);
}

void TestMainScreen::goodBoardBesideStreamingOne() {
  const QString streaming = QStringLiteral("/dev/ttyACM0");
  const QString good = QStringLiteral("/dev/ttyACM1");
  // The streaming board is written out by hand, with manufacturer and product strings but no
  // model, and its fault makes it stream values.
  sim::configure(QJsonArray{QJsonObject{{"name", streaming},
                                        {"manufacturer", "Arduino LLC"},
                                        {"product", "Arduino Uno"},
                                        {"faults", QJsonObject{{"stream", QJsonObject{{"text", "512,498,"}}}}}},
                            sim::device(good, QStringLiteral("qv-fenmor"), 45)});
  Window w;
  // The good board is identified within 10 s and clears the overlay, while the streaming board is
  // still being retried.
  QVERIFY(qvtest::runUntil([&] { return w.identified(good); }, 10000));
  QVERIFY(!w.loading());
  QCOMPARE(w.card(good)->state().modelName, QStringLiteral("qv-fenmor"));
  QVERIFY(w.card(good)->state().compatible);
  // The streaming board ends with the read error within 30 s, its 20 failed ready queries
  // included.
  QVERIFY(qvtest::runUntil([&] { return w.identified(streaming); }, 30000));
  QCOMPARE(w.card(streaming)->findChild<QLabel *>(QStringLiteral("errorLine"))->text(),
           QStringLiteral("Fail to read, Please retry."));
  for (const sim::Session &s : sim::log(streaming)) QVERIFY(!s.opened || s.closeMs >= 0);
  qvtest::saveScreenshot(&w.window, QStringLiteral("mainScreen-streaming-board"));
}

void TestMainScreen::tapOpensSettingsScreenChoice() {
  const QString port = QStringLiteral("/dev/ttyACM0");
  // Direction 1 makes the orlen card's variant flip.
  sim::configure(QJsonArray{sim::device(port, QStringLiteral("qv-orlen"), 6, 1)});
  Window w;
  QVERIFY(qvtest::runUntil([&] { return w.identified(port); }, 10000));
  QTest::mouseClick(w.card(port), Qt::LeftButton, {}, QPoint(300, 20));
  auto *page = qobject_cast<DeviceSetting *>(w.window.pages()->top());
  QVERIFY(page);
  // The settings screen's title is the model name in capitals.
  QCOMPARE(page->frame()->title(), QStringLiteral("QV-ORLEN"));
  // The screen's first read ends here before the page is popped.
  QVERIFY(screentest::readEnded());
  // Back on the main screen the card is as it was.
  w.window.pages()->pop(page);
  // The card returned to is the same object, still identified.
  QVERIFY(w.card(port)->identified());
  QVERIFY(!w.loading());
}

void TestMainScreen::identificationOrderAndPauses() {
  const QString port = QStringLiteral("/dev/ttyACM0");
  sim::configure(QJsonArray{sim::device(port, QStringLiteral("qv-orlen"), 6)});
  Window w;
  DeviceCheck *card = w.card(port);
  // A tap while the exchange runs: the card is not yet known to be compatible.
  QVERIFY(qvtest::runUntil([&] { return !sim::log(port).isEmpty(); }, 2000));
  // A tap during the exchange is refused, because compatibility is not known yet.
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(300, 20));
  QCOMPARE(w.window.pages()->depth(), 1);
  QCOMPARE(card->findChild<QLabel *>(QStringLiteral("errorLine"))->text(),
           QStringLiteral("Update firmware before setting."));
  QVERIFY(!card->identified());

  // Identification ends with the card compatible, but the earlier error message is not cleared.
  QVERIFY(qvtest::runUntil([&] { return card->identified(); }, 10000));
  // The message stays until the card is made anew.
  QVERIFY(card->state().compatible);
  QCOMPARE(card->findChild<QLabel *>(QStringLiteral("errorLine"))->text(),
           QStringLiteral("Update firmware before setting."));

  // The wake-up: open, set up, 500 ms without a byte, closed; then the three queries, one per
  // exchange, 100 ms after each answer and another 100 ms after the version.
  const QList<sim::Session> sessions = sim::log(port);
  // Four sessions are expected: the wake-up, then ready, version and direction, each in its own
  // session.
  QCOMPARE(sessions.size(), 4);
  QVERIFY(sessions.at(0).opened);
  QCOMPARE(sessions.at(0).mode, QStringLiteral("rw"));
  QCOMPARE(sessions.at(0).received, QByteArray());
  // The wake-up must stay open at least 500 ms (1 ms tolerance) and less than 1500 ms.
  const double awake = sessions.at(0).closeMs - sessions.at(0).openMs;
  QVERIFY2(awake >= 499 && awake < 1500, qPrintable(QString::number(awake)));
  const QStringList queries{"ready;", "version;", "direction;"};
  // The expected gaps: ready follows the wake-up at once, version comes 100 ms after ready, and
  // direction comes 200 ms after version (100 plus the extra 100).
  const QList<double> pauses{0, 100, 200};
  for (int i = 0; i < 3; ++i) {
    const sim::Session &query = sessions.at(i + 1);
    QCOMPARE(query.commands, QStringList{queries.at(i)});
    // Each gap runs from the previous session's close to this session's open; for i = 0 that
    // previous session is the wake-up.
    const double gap = query.openMs - sessions.at(i).closeMs;
    // Each gap may be up to 1 ms short and up to 1000 ms long.
    QVERIFY2(gap >= pauses.at(i) - 1 && gap < pauses.at(i) + 1000,
             qPrintable(queries.at(i) + QStringLiteral(" after %1 ms").arg(gap)));
  }
}

void TestMainScreen::settingsScreenPerModel() {
  // Each model's screen, opened side by side on ports of their own; a name the table does not
  // hold (in capitals too: the names are compared as the device reported them) gets "None".
  const QList<std::pair<QString, QString>> screens{{"qv-orlen", "OrlenView"},   {"qv-kivra", "KivraView"},
                                                   {"qv-fenmor", "FenmorView"}, {"qv-pardel", "PardelView"},
                                                   {"qv-wexan", "WexanView"},   {"qv-lumir", "LumirView"}};
  QJsonArray ports;
  // Model i gets port /dev/ttyACMi, all at firmware 45.
  for (qsizetype i = 0; i < screens.size(); ++i)
    ports.append(sim::device(QStringLiteral("/dev/ttyACM%1").arg(i), screens.at(i).first, 45));
  sim::configure(ports);
  // The pages are kept in a vector so that every screen stays alive while its read runs.
  std::vector<std::unique_ptr<DeviceSetting>> pages;
  for (qsizetype i = 0; i < screens.size(); ++i) {
    const auto &[model, view] = screens.at(i);
    // Each screen is built directly with variant std and the model's port, without going through
    // the main screen.
    pages.push_back(
        std::make_unique<DeviceSetting>(model, QStringLiteral("std"), QStringLiteral("/dev/ttyACM%1").arg(i)));
    QCOMPARE(pages.back()->frame()->title(), model.toUpper());
    // The body's class is compared by its Qt meta-object class name.
    QCOMPARE(QString::fromLatin1(pages.back()->frame()->body()->metaObject()->className()), view);
  }
  for (const QString &model : {QStringLiteral("qv-other"), QStringLiteral("QV-ORLEN")}) {
    // /dev/ttyACM9 is not among the configured ports.
    DeviceSetting other(model, QStringLiteral("std"), QStringLiteral("/dev/ttyACM9"));
    QCOMPARE(other.frame()->title(), model.toUpper());
    auto *none = qobject_cast<QLabel *>(other.frame()->body());
    QVERIFY2(none, qPrintable(model));
    // An unknown name, including QV-ORLEN in capitals, gets a plain QLabel body reading None.
    QCOMPARE(none->text(), QStringLiteral("None"));
  }
  // Every screen reads its device; the reads end here, not in the next case.
  QVERIFY(qvtest::runUntil(
      [&] {
        for (qsizetype i = 0; i < screens.size(); ++i) {
          const QString port = QStringLiteral("/dev/ttyACM%1").arg(i);
          const QString read = modeltest::modelNamed(screens.at(i).first).readCommand(0);
          bool ended = false;
          for (const sim::Session &session : sim::log(port))
            ended = ended || (session.commands.contains(read) && session.closeMs >= 0);
          if (!ended) return false;
        }
        return true;
      },
      15000));
  screentest::pause(2700);
}

void TestMainScreen::keyPicture_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("variant");
  QTest::addColumn<QString>("picture");
  QTest::addColumn<int>("height");
  // The rows pair a model and variant with a key picture and a height. Variants without a picture
  // of their own fall back to no_image.
  QTest::newRow("orlen") << QStringLiteral("qv-orlen") << QStringLiteral("flip")
                         << QStringLiteral("asset/orlen/img/orlenKey.png") << 200;
  QTest::newRow("kivra unknown") << QStringLiteral("qv-kivra") << QStringLiteral("Unknown")
                                 << QStringLiteral("asset/kivra/img/KivraKey.jpg") << 240;
  QTest::newRow("fenmor flip") << QStringLiteral("qv-fenmor") << QStringLiteral("flip")
                               << QStringLiteral("asset/fenmor/img/KeyFlip.png") << 240;
  QTest::newRow("fenmor unknown") << QStringLiteral("qv-fenmor") << QStringLiteral("Unknown")
                                  << QStringLiteral("asset/img/no_image.png") << 240;
  QTest::newRow("pardel lh") << QStringLiteral("qv-pardel") << QStringLiteral("lh")
                             << QStringLiteral("asset/pardel/img/KeyLH.png") << 280;
  QTest::newRow("wexan rh") << QStringLiteral("qv-wexan") << QStringLiteral("rh")
                            << QStringLiteral("asset/wexan/img/KeyRH.png") << 280;
  QTest::newRow("wexan std") << QStringLiteral("qv-wexan") << QStringLiteral("std")
                             << QStringLiteral("asset/img/no_image.png") << 280;
  QTest::newRow("lumir std") << QStringLiteral("qv-lumir") << QStringLiteral("std")
                             << QStringLiteral("asset/lumir/img/KeyStd.png") << 250;
  QTest::newRow("lumir unknown") << QStringLiteral("qv-lumir") << QStringLiteral("Unknown")
                                 << QStringLiteral("asset/img/no_image.png") << 250;
  QTest::newRow("other model") << QStringLiteral("qv-other") << QStringLiteral("std")
                               << QStringLiteral("asset/img/no_image.png") << 240;
}

void TestMainScreen::keyPicture() {
  QFETCH(QString, model);
  QFETCH(QString, variant);
  QFETCH(QString, picture);
  QFETCH(int, height);
  DeviceView view(model, variant);
  QCOMPARE(view.state().picturePath, picture);
  // The width is 300 in every row; only the height changes with the model.
  QCOMPARE(view.size(), QSize(300, height));
  // Every picture the table names comes with the program.
  QVERIFY(QFile::exists(QStringLiteral(":/") + picture));
}

void TestMainScreen::screenshots() {
  // Here configure takes an object with a "ports" array. The seventh port has no USB strings and
  // gets no card, so six cards are expected.
  sim::configure(
      QJsonObject{{"ports", QJsonArray{sim::device(QStringLiteral("/dev/ttyACM0"), QStringLiteral("qv-orlen"), 6),
                                       sim::device(QStringLiteral("/dev/ttyACM1"), QStringLiteral("qv-kivra"), 5),
                                       sim::device(QStringLiteral("/dev/ttyACM2"), QStringLiteral("qv-fenmor"), 44, 1),
                                       sim::device(QStringLiteral("/dev/ttyACM3"), QStringLiteral("qv-pardel"), 5, 1),
                                       sim::device(QStringLiteral("/dev/ttyACM4"), QStringLiteral("qv-wexan"), 3),
                                       sim::device(QStringLiteral("/dev/ttyACM5"), QStringLiteral("qv-lumir"), 12),
                                       QJsonObject{{"name", "/dev/ttyS0"}}}}});
  // Serving program version 8 brings up the program's notice, and fenmor at 44 against a served 45
  // brings up the firmware notice.
  server->serve(kVersionFile, "Setting tool\nver:8\n");
  server->serve(QStringLiteral("/product/qv-fenmor/update.dat"), firmwareFile(45));
  Window w;
  QVERIFY(qvtest::runUntil(
      [&] {
        for (DeviceCheck *c : w.app->cards())
          if (!c->identified()) return false;
        // The size check comes after the loop, because an empty card list would pass the loop.
        return w.app->cards().size() == 6;
      },
      20000));
  // The program's notice shows from the next redraw, so one is forced before the capture.
  w.app->redraw();
  QTest::mouseMove(&w.window, QPoint(600, 700));
  const QImage shot = picture::of(&w.window);
  qvtest::saveScreenshot(&w.window, QStringLiteral("main-en"));
  // Maps a widget's top-left corner into window coordinates, the frame the captured image uses.
  auto at = [&](const QWidget *widget) { return widget->mapTo(&w.window, QPoint(0, 0)); };
  // A box is measured on the line and the column 5 pixels in from its corner, clear of the
  // rounded corners and of the caption.
  auto box = [&](const QWidget *widget, QRgb colour) {
    return picture::boxAt(shot, at(widget) + QPoint(5, 5), colour);
  };

  // The blue panel, 250 wide at the left.
  const QRect panel = box(w.app->findChild<QWidget *>(QStringLiteral("leftPanel")), 0xFF2196F3);
  // The panel starts at x 0 and is 250 pixels wide.
  QCOMPARE(panel.left(), 0);
  QCOMPARE(panel.width(), 250);
  // The program's notice in yellow on it.
  auto *notice = w.app->findChild<QLabel *>(QStringLiteral("latestVersion"));
  // At least one yellow pixel must lie within the notice's rectangle.
  QVERIFY(picture::count(shot, QRect(at(notice), notice->size()), 0xFFFFEB3B) > 0);
  // The four link buttons, light blue boxes 200 x 40, one below the other in this order.
  const QStringList links{"Official Web", "Tool Download", "YouTube", "X (Twitter)"};
  // Holds the y of the previous button. Each button must lie strictly lower, which enforces the
  // listed order.
  int below = 0;
  for (const QString &link : links) {
    QPushButton *button = nullptr;
    for (QPushButton *b : w.app->findChildren<QPushButton *>())
      if (b->objectName().startsWith(QStringLiteral("link-")) && b->text() == link) button = b;
    QVERIFY2(button, qPrintable(link));
    QCOMPARE(box(button, 0xFF40C4FF), QRect(at(button), QSize(200, 40)));
    QVERIFY2(at(button).y() > below, qPrintable(link));
    below = at(button).y();
  }
  // The cards in the order of their ports, the port without USB strings left out.
  QList<QLabel *> lines;
  for (QLabel *label : w.app->findChildren<QLabel *>())
    if (label->text().startsWith(QStringLiteral("QV-")) && label->isVisibleTo(w.app)) lines.append(label);
  // Sorting the visible QV- lines by their y gives the order on screen, compared below against the
  // port order.
  std::sort(lines.begin(), lines.end(), [&](QLabel *a, QLabel *b) { return at(a).y() < at(b).y(); });
  QStringList shown;
  for (QLabel *label : lines) shown.append(label->text());
  // Kivra at 5 and fenmor at 44 are above their minimums of 4 and 28, so they show variants rather
  // than UNKNOWN.
  QCOMPARE(shown, (QStringList{"QV-ORLEN-(STD) ver.6", "QV-KIVRA-(STD) ver.5", "QV-FENMOR-(FLIP) ver.44",
                               "QV-PARDEL-(LH) ver.5", "QV-WEXAN-(RH) ver.3", "QV-LUMIR-(STD) ver.12"}));
  // The fenmor card's notice in orange and its firmware update button, a red box 150 x 35.
  DeviceCheck *fenmor = w.card(QStringLiteral("/dev/ttyACM2"));
  auto *firmwareNotice = fenmor->findChild<QLabel *>(QStringLiteral("latestFirmware"));
  QVERIFY(picture::count(shot, QRect(at(firmwareNotice), firmwareNotice->size()), 0xFFFF9800) > 0);
  auto *firmwareButton = fenmor->findChild<QPushButton *>(QStringLiteral("firmwareButton"));
  // The update button must fill exactly its 150 x 35 area in red.
  QCOMPARE(box(firmwareButton, 0xFFE57373), QRect(at(firmwareButton), QSize(150, 35)));

  w.app->changeLanguage(QStringLiteral("language"), QStringLiteral("日本語"));
  // The 50 ms wait lets the retranslated window repaint before the second capture.
  QTest::qWait(50);
  const QImage japanese = picture::of(&w.window);
  qvtest::saveScreenshot(&w.window, QStringLiteral("main-ja"));
  QCOMPARE(w.app->findChild<QPushButton *>(QStringLiteral("link-home"))->text(),
           LocaleSettings::lookup(AppLocale::ja, QStringLiteral("main.officialWeb")));
  QCOMPARE(
      picture::boxAt(japanese, at(w.app->findChild<QWidget *>(QStringLiteral("leftPanel"))) + QPoint(5, 5), 0xFF2196F3)
          .width(),
      250);
}

void TestMainScreen::unreadableFirmwareVersionFile_data() {
  QTest::addColumn<int>("status");
  QTest::addColumn<QByteArray>("versionFile");
  // All four rows count as an unreadable version file: an error page, a first line of only 6
  // characters, a version that is not a whole number, and a body with no digit.
  QTest::newRow("error page") << 404 << QByteArray("<html><head><title>404 Not Found</title></head></html>\n");
  QTest::newRow("first line under ten characters") << 200 << QByteArray("ver=46\n");
  QTest::newRow("no number as the version") << 200 << QByteArray("version=\"4.6\"\n");
  QTest::newRow("no digit in the version") << 200 << QByteArray("<html>404</html>");
}

void TestMainScreen::unreadableFirmwareVersionFile() {
  QFETCH(int, status);
  QFETCH(QByteArray, versionFile);
  const QString port = QStringLiteral("/dev/ttyACM0");
  server->serve(QStringLiteral("/product/qv-fenmor/update.dat"), versionFile, status);
  sim::configure(QJsonArray{sim::device(port, QStringLiteral("qv-fenmor"), 45)});
  // The capture starts before the window, so output from start-up is counted.
  qvtest::ConsoleCapture console;
  Window w;
  QVERIFY(qvtest::runUntil([&] { return w.identified(port); }, 10000));
  DeviceCheck *card = w.card(port);
  QVERIFY(!w.loading());
  // Each unreadable file prints exactly one line containing "Error:".
  QCOMPARE(console.count(QStringLiteral("Error:")), 1);
  // The card stands on the device's own answers, as without a server: no notice, no error.
  QVERIFY(card->state().compatible);
  bool shown = false;
  for (QLabel *label : card->findChildren<QLabel *>())
    shown = shown || label->text() == QStringLiteral("QV-FENMOR-(STD) ver.45");
  QVERIFY(shown);
  QVERIFY(!card->findChild<QLabel *>(QStringLiteral("latestFirmware"))->isVisibleTo(card));
  QVERIFY(!card->findChild<QPushButton *>(QStringLiteral("firmwareButton"))->isVisibleTo(card));
  QVERIFY(!card->findChild<QLabel *>(QStringLiteral("errorLine"))->isVisibleTo(card));
  // The version file is requested only once, with no retry.
  QCOMPARE(server->count(QStringLiteral("/product/qv-fenmor/update.dat")), 1);
  QTest::qWait(100);
  // After 100 ms there is still no request under /firmware/, so an unreadable version never leads
  // to a download.
  QCOMPARE(server->requests().filter(QStringLiteral("/firmware/")), QStringList());
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(300, 20));
  QVERIFY(qobject_cast<DeviceSetting *>(w.window.pages()->top()));
  // The tap opens the settings screen; its first read ends here and not in a later case.
  QVERIFY(screentest::readEnded(modeltest::modelNamed(QStringLiteral("qv-fenmor")).readCommand(0)));
}

QV_TEST_MAIN(TestMainScreen)
#include "tst_mainScreen.moc"
