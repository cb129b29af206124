// The record modification page: the device-port list, the raw record as typed reaching the chosen
// device, the completion command, and the status messages with their timers.
#include <QComboBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>

#include "common/pageStack.h"
#include "common/widgets/baseFrame.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/tn.h"
#include "editors/pointerEdit.h"
#include "i18n/localeSettings.h"
#include "qvtest.h"
#include "simControl.h"

namespace {

const QString kFirst = QStringLiteral("/dev/ttyACM0");
const QString kSecond = QStringLiteral("/dev/ttyACM1");

// Builds a port entry for sim::configure that is not a simulated device. A default-constructed
// QString is null, so leaving out the argument adds no "manufacturer" key. An empty but non-null
// string would still add the key.
QJsonObject plainPort(const QString &name, const QString &manufacturer = QString()) {
  QJsonObject port{{"name", name}};
  if (!manufacturer.isNull()) port.insert("manufacturer", manufacturer);
  return port;
}

// Every write a port received, one text per session, with the session's open mode in front
// ("w:905255;", "rw:complete;").
QStringList sessions(const QString &port) {
  // Joins the bytes of every write in one session, so each entry shows what reached the port
  // during one open, however the writes were split. Two sessions give two entries, for example
  // "w:905255;" then "rw:complete;".
  QStringList result;
  for (const sim::Session &session : sim::log(port)) {
    QByteArray bytes;
    for (const sim::Write &write : session.writes) bytes += write.bytes;
    result << session.mode + u':' + QString::fromLatin1(bytes);
  }
  return result;
}

// QPointer turns null once the edit page is deleted, which pageClosedDuringWrite waits for after
// popping it.
struct Page {
  PageStack stack;
  QPointer<PointerEdit> page;

  Page() {
    stack.resize(1200, 720);
    // A plain widget goes in below the edit page, so the edit page is never the stack's only entry
    // when it is popped.
    stack.push(new QWidget);
    page = new PointerEdit;
    stack.push(page);
    stack.show();
  }
  DropdownItem *ports() const { return page->findChild<DropdownItem *>(QStringLiteral("address")); }
  void choose(const QString &port) const {
    // Sends activated with the port's index in the dropdown's items. A port that is not listed
    // gives index -1.
    emit ports()->findChild<QComboBox *>()->activated(int(ports()->items().indexOf(port)));
  }
  void type(const QString &field, const QString &text) const {
    QTest::keyClicks(page->findChild<QLineEdit *>(field), text);
  }
  void modify() const {
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("modifyButton")), Qt::LeftButton);
  }
  QString status() const { return page->findChild<TN *>(QStringLiteral("statusMessage"))->text(); }
  // Polls through qvtest::runUntil until the status text matches. It returns false when ms runs
  // out, so a QVERIFY around it fails instead of hanging.
  bool statusBecomes(const QString &text, int ms = 5000) const {
    return qvtest::runUntil([&] { return status() == text; }, ms);
  }
};

}  // namespace

class TestPointerEdit : public QObject {
  Q_OBJECT
 private slots:
  // The English locale lets the literal "Done." match the status text.
  void initTestCase() { LocaleSettings::setLocale(AppLocale::en); }
  void recordReachesDevice_data();
  void recordReachesDevice();
  void onlyDevicePortsAreOffered();
  void failedWriteSendsNoCompletion();
  void withoutDevicePort();
  void everyMessageHasItsOwnTimer();
  void pageClosedDuringWrite();
};

void TestPointerEdit::recordReachesDevice_data() {
  QTest::addColumn<QString>("recordA");
  QTest::addColumn<QString>("recordB");
  QTest::addColumn<QString>("command");
  // The command is recordA, then recordB, then ";", joined with nothing in between and nothing
  // trimmed.
  QTest::newRow("a record and its value") << "905"
                                          << "255"
                                          << "905255;";
  QTest::newRow("both empty") << ""
                              << ""
                              << ";";
  QTest::newRow("sent as typed, spaces and letters kept") << " 90x"
                                                          << "2 5"
                                                          << " 90x2 5;";
}

void TestPointerEdit::recordReachesDevice() {
  QFETCH(QString, recordA);
  QFETCH(QString, recordB);
  QFETCH(QString, command);
  // Cell 905 starts at 7. Only the row that sends "905255;" changes it, to 255; the empty and
  // lettered records leave 7 there.
  sim::configure(QJsonArray{
      sim::device(kFirst, QStringLiteral("qv-orlen"), 6, 0, QJsonObject{{"memory", QJsonObject{{"905", 7}}}})});
  Page p;
  p.type(QStringLiteral("recordA"), recordA);
  p.type(QStringLiteral("recordB"), recordB);
  p.modify();
  QVERIFY(p.statusBecomes(QStringLiteral("Done.")));
  // The record on a write-only port, then the completion command on its own exchange.
  QCOMPARE(sessions(kFirst), (QStringList{QStringLiteral("w:") + command, QStringLiteral("rw:complete;")}));
  QCOMPARE(sim::memory(kFirst, 905), command == QLatin1String("905255;") ? 255 : 7);
  // Only the first row is captured. The short wait lets pending paints run before the shot.
  if (QTest::currentDataTag() == QByteArrayLiteral("a record and its value")) {
    QTest::qWait(50);
    qvtest::saveScreenshot(&p.stack, QStringLiteral("pointerEdit"));
  }
}

void TestPointerEdit::onlyDevicePortsAreOffered() {
  // Plain ports, with or without a manufacturer, are mixed with the two simulated devices. Only
  // the devices may be listed, and in the order configured.
  sim::configure(QJsonArray{plainPort(QStringLiteral("/dev/ttyS0")), sim::device(kFirst, QStringLiteral("qv-orlen"), 6),
                            plainPort(QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FTDI")),
                            plainPort(QStringLiteral("/dev/ttyUSB1"), QStringLiteral("arduino.cc")),
                            sim::device(kSecond, QStringLiteral("qv-lumir"), 10)});
  Page p;
  QCOMPARE(p.ports()->items(), (QStringList{kFirst, kSecond}));
  // With no choice made, the first device port is the one shown.
  QCOMPARE(p.ports()->shownText(), kFirst);
  QCOMPARE(p.page->findChild<BaseFrame *>()->title(), QStringLiteral("Record Modification"));

  p.choose(kSecond);
  // The chosen port can show up only after the event loop runs, so this polls instead of comparing
  // at once.
  QVERIFY(qvtest::runUntil([&] { return p.ports()->shownText() == kSecond; }, 1000));
  p.type(QStringLiteral("recordA"), QStringLiteral("0001"));
  p.type(QStringLiteral("recordB"), QStringLiteral("120"));
  p.modify();
  QVERIFY(p.statusBecomes(QStringLiteral("Done.")));
  QCOMPARE(sessions(kSecond), (QStringList{"w:0001120;", "rw:complete;"}));
  // The record text "0001" reaches cell 1, which now holds the value typed as recordB.
  QCOMPARE(sim::memory(kSecond, 1), 120);
  // Nothing is written to the port that is no longer chosen.
  QVERIFY(sessions(kFirst).isEmpty());
}

void TestPointerEdit::failedWriteSendsNoCompletion() {
  // neverOpens makes every open of the port fail, so no write can land.
  sim::configure(QJsonArray{sim::device(kFirst, QStringLiteral("qv-orlen"), 6, 0,
                                        QJsonObject{{"faults", QJsonObject{{"neverOpens", true}}}})});
  Page p;
  p.type(QStringLiteral("recordA"), QStringLiteral("905"));
  p.modify();
  // The longer timeout leaves room for the retries before the error is shown.
  QVERIFY(p.statusBecomes(qtTrId("main2.writeError"), 10000));
  // Five attempts to open the port for writing, none for the completion command.
  QCOMPARE(sessions(kFirst), QStringList(5, QStringLiteral("w:")));
}

void TestPointerEdit::withoutDevicePort() {
  sim::configure(QJsonArray{plainPort(QStringLiteral("/dev/ttyS0"))});
  Page p;
  QVERIFY(p.ports()->items().isEmpty());
  p.type(QStringLiteral("recordA"), QStringLiteral("905"));
  p.modify();
  // The no-device message is compared at once, with no waiting, so it is set during the click
  // itself.
  QCOMPARE(p.status(), qtTrId("main.noDevice"));
  // This waits so that any late write to the plain port would show in its log.
  QTest::qWait(200);
  QVERIFY(sessions(QStringLiteral("/dev/ttyS0")).isEmpty());
}

void TestPointerEdit::everyMessageHasItsOwnTimer() {
  sim::configure(QJsonArray{sim::device(kFirst, QStringLiteral("qv-orlen"), 6)});
  Page p;
  p.type(QStringLiteral("recordA"), QStringLiteral("905255"));
  QElapsedTimer sinceFirst;
  sinceFirst.start();
  p.modify();
  QVERIFY(p.statusBecomes(QStringLiteral("Done.")));
  QTest::qWait(1000);
  p.modify();
  // The second "Done." comes while the first is still shown; the first one's timer empties it.
  QVERIFY(qvtest::runUntil([] { return sim::log(kFirst).size() == 4 && sim::log(kFirst).last().closeMs >= 0; }, 3000));
  QCOMPARE(p.status(), QStringLiteral("Done."));
  QVERIFY(p.statusBecomes(QString()));
  // The bound is counted from the first click. The status must empty even though a second "Done."
  // arrived about a second later.
  QVERIFY(sinceFirst.elapsed() < 3800);
  QCOMPARE(sessions(kFirst), (QStringList{"w:905255;", "rw:complete;", "w:905255;", "rw:complete;"}));
}

void TestPointerEdit::pageClosedDuringWrite() {
  sim::configure(QJsonArray{sim::device(kFirst, QStringLiteral("qv-orlen"), 6)});
  Page p;
  p.type(QStringLiteral("recordA"), QStringLiteral("905"));
  p.type(QStringLiteral("recordB"), QStringLiteral("1"));
  p.modify();
  // The page is popped right after the click, while the write is still under way.
  p.stack.pop(p.page);
  // The QPointer turns null once the popped page is deleted.
  QVERIFY(qvtest::runUntil([&] { return !p.page; }, 2000));
  // The write goes on to its end without the page.
  QVERIFY(qvtest::runUntil(
      [] {
        // "905" and "1" are sent together as "9051;".
        return sessions(kFirst) == QStringList{"w:9051;", "rw:complete;"} && sim::log(kFirst).last().closeMs >= 0;
      },
      3000));
  // The device holds the new value, so the write finished after the page was gone.
  QCOMPARE(sim::memory(kFirst, 905), 1);
}

QV_TEST_MAIN(TestPointerEdit)
#include "tst_pointerEdit.moc"
