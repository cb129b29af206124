// The stick adjustment: sample judging and the calibration arithmetic, and the page's runs against a
// simulated stick (what reaches the device, what the user reads, a page closed mid-run).
#include <QElapsedTimer>
#include <QJsonArray>
#include <QPushButton>

#include "common/pageStack.h"
#include "common/widgets/baseFrame.h"
#include "common/widgets/overlayLoading.h"
#include "common/widgets/tn.h"
#include "editors/stickAdjust.h"
#include "editors/stickCalibration.h"
#include "i18n/localeSettings.h"
#include "qvtest.h"
#include "simControl.h"

namespace {

// Every simulated device and every query in these tests uses this one port.
const QString kPort = QStringLiteral("/dev/ttyACM0");

// Builds a tally as if count samples equal to mean had been taken, with sum mean*count and last
// set to mean, so tally(512) is {5120, 10, 512}.
AxisTally tally(int mean, int count = 10) {
  return AxisTally{mean * count, count, mean};
}

// Turns the given readings into the JSON list that configureStick puts under one axis of the
// stick.
QJsonArray samples(std::initializer_list<int> values) {
  QJsonArray list;
  for (int v : values) list.append(v);
  return list;
}

// Sets the simulator to a single device on kPort whose stick answers from x and y. Faults go in
// only when given, so an empty object leaves the device without a "faults" entry.
void configureStick(const QString &model, const QJsonArray &x, const QJsonArray &y, const QJsonObject &faults = {}) {
  QJsonObject extra{{"stick", QJsonObject{{"x", x}, {"y", y}}}};
  if (!faults.isEmpty()) extra.insert("faults", faults);
  sim::configure(QJsonArray{sim::device(kPort, model, 10, 0, extra)});
}

// What the device was told besides the position queries.
QStringList writes() {
  QStringList result;
  for (const QString &command : sim::commands(kPort))
    if (command != QLatin1String("xSTK;") && command != QLatin1String("ySTK;")) result << command;
  return result;
}

// The device got exactly these writes and the last exchange is over.
bool wrote(const QStringList &expected) {
  const QList<sim::Session> sessions = sim::log(kPort);
  // An empty log counts as not written, and a negative closeMs marks the last exchange as still
  // open, so a match counts only once it has closed.
  return writes() == expected && !sessions.isEmpty() && sessions.last().closeMs >= 0;
}

// Every record written is in the device's memory (addresses of four digits on lumir).
void checkRecordsStored(const QString &model, const QStringList &written) {
  // Splits each command at the address width. For example "902126;" gives address 902 and value
  // 126, and "00010126;" gives address 1 and value 126.
  const int width = model == QLatin1String("qv-lumir") ? 4 : 3;
  for (const QString &command : written) {
    // "complete;" carries no address or value, so there is nothing to look up in memory.
    if (command == QLatin1String("complete;")) continue;
    QCOMPARE(sim::memory(kPort, command.left(width).toInt()), command.mid(width).chopped(1).toInt());
  }
}

// A test fixture that shows a StickAdjust on a page stack and reads its status, overlay and
// buttons by object name.
struct Page {
  // Kept in the fixture so that a test can read the table after the run, as angleRun does.
  ParamTable params;
  PageStack stack;
  // A guarded pointer, so pageClosedDuringRun can see it turn null once the popped page is
  // deleted.
  QPointer<StickAdjust> page;

  Page(const QString &model, ParamTable table = {}) : params(std::move(table)) {
    stack.resize(1200, 720);
    // A plain widget below the page gives the back button a page to return to, and the stack then
    // ends at depth 1.
    stack.push(new QWidget);
    page = new StickAdjust(kPort, model, params);
    stack.push(page);
    stack.show();
  }
  // The button is looked up by object name, and a name the page lacks gives a null widget.
  void tap(const QString &button) const { QTest::mouseClick(page->findChild<QPushButton *>(button), Qt::LeftButton); }
  bool overlayShown() const {
    auto *overlay = page->findChild<OverlayLoading *>();
    // Both conditions are required: a loading overlay that is hidden, or a visible one that is not
    // loading, doesn't count.
    return overlay->isLoading() && overlay->isVisible();
  }
  QString status() const { return page->findChild<TN *>(QStringLiteral("statusMessage"))->text(); }
  // A run is over once the overlay is gone and a message says how it went.
  bool runEnded() const {
    // Waits up to 15 seconds, and gives false if the overlay stays or no message appears by then.
    return qvtest::runUntil([&] { return !page->state().loading && !status().isEmpty(); }, 15000);
  }
};

}  // namespace

// Data-driven slots: each *_data function's rows feed the slot of the same name.
class TestStickAdjust : public QObject {
  Q_OBJECT
 private slots:
  // English is set before any data function runs, so the qtTrId texts built there match what the
  // page shows.
  void initTestCase() { LocaleSettings::setLocale(AppLocale::en); }
  void sampleJudging_data();
  void sampleJudging();
  void neutralCorrection_data();
  void neutralCorrection();
  void forwardAngle_data();
  void forwardAngle();
  void recordCommands_data();
  void recordCommands();
  void neutralRun_data();
  void neutralRun();
  void angleRun_data();
  void angleRun();
  void absurdSamples_data();
  void absurdSamples();
  void defaultRun_data();
  void defaultRun();
  void pageClosedDuringRun();
  void layoutAndMessageTimer();
};

// The rows pin the edges of the three rules. The neutral rule refuses a sample 15 or more away
// from the last one taken. The angle rules refuse a sample 50 away. The Y angle rule wants more
// than 700 in the first pass.
void TestStickAdjust::sampleJudging_data() {
  QTest::addColumn<bool>("angleRun");
  QTest::addColumn<bool>("yAxis");
  QTest::addColumn<int>("pass");
  QTest::addColumn<int>("last");
  QTest::addColumn<int>("sample");
  QTest::addColumn<bool>("accepted");
  QTest::newRow("first pass takes any position") << false << false << 0 << 0 << 900 << true;
  QTest::newRow("lost sample") << false << false << 0 << 0 << kLostSample << false;
  QTest::newRow("lost sample later") << false << true << 3 << 512 << kLostSample << false;
  QTest::newRow("14 above the last") << false << false << 1 << 500 << 514 << true;
  QTest::newRow("14 below the last") << false << true << 1 << 500 << 486 << true;
  QTest::newRow("15 above the last") << false << false << 1 << 500 << 515 << false;
  QTest::newRow("15 below the last") << false << true << 1 << 500 << 485 << false;
  // With pass 1 and last 0 the tally looks as if the first sample had been refused, so a centred
  // 512 is 512 away from last and is refused too.
  QTest::newRow("first sample lost: centre is far from 0") << false << false << 1 << 0 << 512 << false;
  QTest::newRow("angle: 49 away") << true << false << 1 << 600 << 649 << true;
  QTest::newRow("angle: 50 away") << true << false << 1 << 600 << 550 << false;
  QTest::newRow("angle: Y at 700 in the first pass") << true << true << 0 << 0 << 700 << false;
  QTest::newRow("angle: Y at 701") << true << true << 0 << 0 << 701 << true;
  // Only Y has the 700 floor, so a first X sample of 100 passes.
  QTest::newRow("angle: X has no floor") << true << false << 0 << 0 << 100 << true;
}

void TestStickAdjust::sampleJudging() {
  QFETCH(bool, angleRun);
  QFETCH(bool, yAxis);
  QFETCH(int, pass);
  QFETCH(int, last);
  QFETCH(int, sample);
  QFETCH(bool, accepted);
  // Picks the rule that the run under test would apply to this axis.
  const SampleRule rule = angleRun ? (yAxis ? kAngleRuleY : kAngleRuleX) : kNeutralRule;
  // Fakes pass earlier samples all equal to last. For example pass 3 and last 512 give sum 1536
  // and count 3, and pass 0 gives an empty tally.
  AxisTally axis{last * pass, pass, last};
  const AxisTally before = axis;
  QCOMPARE(takeSample(axis, sample, pass, rule), accepted);
  // A taken sample adds one to count, adds its value to sum and becomes last. A refused sample
  // leaves the tally as it was.
  QCOMPARE(axis.count, before.count + (accepted ? 1 : 0));
  QCOMPARE(axis.sum, before.sum + (accepted ? sample : 0));
  QCOMPARE(axis.last, accepted ? sample : last);
}

void TestStickAdjust::neutralCorrection_data() {
  QTest::addColumn<AxisTally>("x");
  QTest::addColumn<AxisTally>("y");
  QTest::addColumn<int>("outcome");
  QTest::addColumn<int>("nx");
  QTest::addColumn<int>("ny");
  const int done = int(StickOutcome::Done), outOfRange = int(StickOutcome::OutOfRange),
            tooFew = int(StickOutcome::TooFewSamples);
  // The expected corrections follow (752 − mean) / 2, rounded: 512 gives 120, 500 gives 126 and
  // 530 gives 111.
  QTest::newRow("at rest in the centre") << tally(512) << tally(512) << done << 120 << 120;
  QTest::newRow("off centre both ways") << tally(500) << tally(530) << done << 126 << 111;
  // Mean 271 would need 241, one past 240, so it is out of range. Mean 272 gives exactly 240 and
  // is done.
  QTest::newRow("mean 271") << tally(271) << tally(512) << outOfRange << 241 << 120;
  QTest::newRow("mean 272") << tally(272) << tally(512) << done << 240 << 120;
  // On Y, 753 gives −0.5, which comes out as 0 and is accepted. 754 gives −1 and is out of range.
  QTest::newRow("mean 753 on Y") << tally(512) << tally(753) << done << 120 << 0;
  QTest::newRow("mean 754 on Y") << tally(512) << tally(754) << outOfRange << 120 << -1;
  // 5121 / 10 = 512.1: (239.9) / 2 rounds up to 120.
  QTest::newRow("fractional mean") << AxisTally{5121, 10, 513} << tally(512, 7) << done << 120 << 120;
  // Six taken samples on either axis are too few. Seven are enough, as the neutralRun rows show.
  QTest::newRow("six samples on X") << tally(512, 6) << tally(512) << tooFew << 0 << 0;
  QTest::newRow("six samples on Y") << tally(512) << tally(512, 6) << tooFew << 0 << 0;
}

void TestStickAdjust::neutralCorrection() {
  QFETCH(AxisTally, x);
  QFETCH(AxisTally, y);
  QFETCH(int, outcome);
  QFETCH(int, nx);
  QFETCH(int, ny);
  const NeutralResult result = neutralResult(x, y);
  QCOMPARE(int(result.outcome), outcome);
  // A too-few result carries no corrections worth comparing, so x and y are checked only for the
  // other outcomes.
  if (result.outcome == StickOutcome::TooFewSamples) return;
  QCOMPARE(result.x, nx);
  QCOMPARE(result.y, ny);
}

void TestStickAdjust::forwardAngle_data() {
  QTest::addColumn<AxisTally>("x");
  QTest::addColumn<AxisTally>("y");
  QTest::addColumn<bool>("mirrored");
  QTest::addColumn<int>("outcome");
  QTest::addColumn<int>("angle");
  const int done = int(StickOutcome::Done), tooFew = int(StickOutcome::TooFewSamples);
  // The expected angles are 180 minus atan2(y − 512, x − 512) in degrees with the fraction
  // dropped, and the mirrored case uses the arctangent itself. Here atan2(300, 100) is 71.57
  // degrees, which gives 108, or 71 mirrored.
  QTest::newRow("towards the right") << tally(612) << tally(812) << false << done << 108;
  QTest::newRow("towards the right, mirrored") << tally(612) << tally(812) << true << done << 71;
  QTest::newRow("towards the left") << tally(412) << tally(812) << false << done << 71;
  // Straight forward gives 90 either way, since 180 − 90 is 90.
  QTest::newRow("straight forward") << tally(512) << tally(900) << false << done << 90;
  QTest::newRow("straight forward, mirrored") << tally(512) << tally(900) << true << done << 90;
  // atan2(189, 511) is about 20.3 degrees, so 180 − 20.3 leaves 159 once the fraction is dropped.
  QTest::newRow("far to the side") << tally(1023) << tally(701) << false << done << 159;
  // 6111 / 10 = 611.1 counts as 612.
  QTest::newRow("means round up") << AxisTally{6111, 10, 611} << AxisTally{8111, 10, 811} << false << done << 108;
  QTest::newRow("six samples on Y") << tally(612) << tally(812, 6) << false << tooFew << 0;
}

void TestStickAdjust::forwardAngle() {
  QFETCH(AxisTally, x);
  QFETCH(AxisTally, y);
  QFETCH(bool, mirrored);
  QFETCH(int, outcome);
  QFETCH(int, angle);
  const AngleResult result = angleResult(x, y, mirrored);
  QCOMPARE(int(result.outcome), outcome);
  // The angle is compared only for a done result.
  if (result.outcome == StickOutcome::Done) QCOMPARE(result.angle, angle);
}

void TestStickAdjust::recordCommands_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("angle");
  QTest::addColumn<QStringList>("commands");
  // On three-digit models the neutral X record sits at 902 and the angle at 904, with each value
  // padded to three digits. The defaults put 255 at 902, 903 and 904.
  QTest::newRow("orlen") << "qv-orlen" << 120 << 90
                         << QStringList{"902120;", "904090;", "902255;", "903255;", "904255;"};
  QTest::newRow("fenmor") << "qv-fenmor" << 0 << 180
                          << QStringList{"902000;", "904180;", "902255;", "903255;", "904255;"};
  // Lumir uses four-digit addresses 1 to 3, and its record values are padded to four digits as
  // well.
  QTest::newRow("lumir") << "qv-lumir" << 120 << 90
                         << QStringList{"00010120;", "00030090;", "0001255;", "0002255;", "0003255;"};
  // This model has no records, and the empty list stands for that.
  QTest::newRow("a model without a stick") << "qv-kivra" << 120 << 90 << QStringList();
}

void TestStickAdjust::recordCommands() {
  QFETCH(QString, model);
  QFETCH(int, x);
  QFETCH(int, angle);
  QFETCH(QStringList, commands);
  const std::optional<StickRecords> records = stickRecordsFor(model);
  QCOMPARE(records.has_value(), !commands.isEmpty());
  if (!records) return;
  QStringList made{recordCommand(records->neutralX, x, records->width),
                   recordCommand(records->angle, angle, records->width)};
  made << defaultCommands(*records);
  QCOMPARE(made, commands);
}

void TestStickAdjust::neutralRun_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QJsonArray>("x");
  QTest::addColumn<QJsonArray>("y");
  QTest::addColumn<QJsonObject>("faults");
  QTest::addColumn<QStringList>("written");
  QTest::addColumn<QString>("message");
  // The expected messages are built here, after initTestCase has set English.
  const QString applied = qtTrId("stk.neutralApplied");
  const QString errCali = qtTrId("stk.errCali");
  const QJsonArray centre = samples({512});
  QTest::newRow("orlen") << "qv-orlen" << samples({500}) << samples({530}) << QJsonObject()
                         << QStringList{"902126;", "903111;", "complete;"} << applied;
  QTest::newRow("fenmor") << "qv-fenmor" << samples({500}) << samples({530}) << QJsonObject()
                          << QStringList{"902126;", "903111;", "complete;"} << applied;
  QTest::newRow("lumir") << "qv-lumir" << samples({500}) << samples({530}) << QJsonObject()
                         << QStringList{"00010126;", "00020111;", "complete;"} << applied;
  QTest::newRow("model without a stick") << "qv-kivra" << centre << centre << QJsonObject() << QStringList{"complete;"}
                                         << applied;
  // The 900s after seven 512s are 388 away from the last sample taken, so Y keeps seven samples,
  // which is enough for a correction of 120.
  QTest::newRow("seven samples are enough")
      << "qv-orlen" << centre << samples({512, 512, 512, 512, 512, 512, 512, 900, 900, 900}) << QJsonObject()
      << QStringList{"902120;", "903120;", "complete;"} << applied;
  // Each 900 is refused against the last 512, which leaves six taken samples on X. That is too
  // few, so nothing is written.
  QTest::newRow("six samples are not") << "qv-orlen" << samples({512, 512, 512, 900, 512, 900, 512, 900, 512, 900})
                                       << centre << QJsonObject() << QStringList() << errCali;
  // Once the first value is refused, last stays 0 and each 512 after it is too far away, so X ends
  // without enough samples.
  QTest::newRow("first sample lost") << "qv-orlen" << samples({65535, 512, 512, 512, 512, 512, 512, 512, 512, 512})
                                     << centre << QJsonObject() << QStringList() << errCali;
  // A Y mean of 754 needs a correction of −1, which is out of range, so this message differs from
  // the one for a failed calibration.
  QTest::newRow("stick held off centre") << "qv-orlen" << centre << samples({754}) << QJsonObject() << QStringList()
                                         << qtTrId("stk.errNotNeutral");
  // The Y query is answered with text instead of a number, and the run fails the same way a short
  // one does.
  QTest::newRow("reply that is no number")
      << "qv-orlen" << centre << centre << QJsonObject{{"replies", QJsonObject{{"ySTK;", "abc\r\n"}}}} << QStringList()
      << errCali;
}

void TestStickAdjust::neutralRun() {
  QFETCH(QString, model);
  QFETCH(QJsonArray, x);
  QFETCH(QJsonArray, y);
  QFETCH(QJsonObject, faults);
  QFETCH(QStringList, written);
  QFETCH(QString, message);
  configureStick(model, x, y, faults);
  Page p(model);
  p.tap(QStringLiteral("calibrationButton"));
  QVERIFY(p.overlayShown());
  QVERIFY(p.runEnded());
  QVERIFY(!p.overlayShown());
  QCOMPARE(p.status(), message);
  // Ten passes, X then Y in each.
  QStringList queries;
  // Ten passes happen even when samples are refused or unreadable, and the order X then Y inside
  // each pass is checked too.
  for (const QString &command : sim::commands(kPort))
    if (command.endsWith(QLatin1String("STK;"))) queries << command;
  QStringList expected;
  for (int pass = 0; pass < 10; ++pass)
    expected << "xSTK;"
             << "ySTK;";
  QCOMPARE(queries, expected);
  // "complete;" goes out without being waited for.
  QVERIFY(qvtest::runUntil([&] { return wrote(written); }, 2000));
  checkRecordsStored(model, written);
}

void TestStickAdjust::angleRun_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<int>("hole");  // -1: the table has no "hole"
  QTest::addColumn<QJsonArray>("x");
  QTest::addColumn<QJsonArray>("y");
  QTest::addColumn<QStringList>("written");
  QTest::addColumn<QString>("message");
  const QString adjusted = qtTrId("stk.angleAdjusted");
  QTest::newRow("orlen, hole 0") << "qv-orlen" << 0 << samples({612}) << samples({812})
                                 << QStringList{"904108;", "complete;"} << adjusted;
  QTest::newRow("orlen, hole 1") << "qv-orlen" << 1 << samples({612}) << samples({812})
                                 << QStringList{"904071;", "complete;"} << adjusted;
  // With no "hole" in the table the result matches hole 0.
  QTest::newRow("fenmor without hole") << "qv-fenmor" << -1 << samples({612}) << samples({812})
                                       << QStringList{"904108;", "complete;"} << adjusted;
  QTest::newRow("lumir straight forward")
      << "qv-lumir" << 0 << samples({512}) << samples({900}) << QStringList{"00030090;", "complete;"} << adjusted;
  // A Y of 700 is not above the 700 floor, so the run fails and nothing is written.
  QTest::newRow("stick not pushed forward")
      << "qv-orlen" << 0 << samples({512}) << samples({700}) << QStringList() << qtTrId("stk.errAngle");
}

void TestStickAdjust::angleRun() {
  QFETCH(QString, model);
  QFETCH(int, hole);
  QFETCH(QJsonArray, x);
  QFETCH(QJsonArray, y);
  QFETCH(QStringList, written);
  QFETCH(QString, message);
  configureStick(model, x, y);
  ParamTable params;
  // Skipped for −1, so that row runs with an empty table.
  if (hole >= 0) params.insert(QStringLiteral("hole"), hole);
  Page p(model, params);
  p.tap(QStringLiteral("setAngleButton"));
  QVERIFY(p.overlayShown());
  QVERIFY(p.runEnded());
  QVERIFY(!p.overlayShown());
  QCOMPARE(p.status(), message);
  QVERIFY(qvtest::runUntil([&] { return wrote(written); }, 2000));
  checkRecordsStored(model, written);
  // The page reads "hole" and writes nothing into the table.
  QCOMPARE(p.params.keys(), params.keys());
}

void TestStickAdjust::absurdSamples_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("hole");
  QTest::addColumn<QJsonArray>("x");
  QTest::addColumn<QJsonArray>("y");
  QTest::addColumn<QStringList>("written");
  QTest::addColumn<QString>("message");

  // Numbers any device may answer: apart by more than an int holds, and ten of them past an int's sum.
  const QJsonArray apart = samples({1768488960, -402653184});
  const QJsonArray low = samples({-2147483136});
  const QJsonArray high = samples({1768488960});
  // Every other sample is too far from the last one taken: five on each axis.
  QTest::newRow("neutral, two far apart")
      << "calibrationButton" << 0 << apart << samples({512}) << QStringList() << qtTrId("stk.errCali");
  QTest::newRow("angle, two far apart") << "setAngleButton" << 0 << apart << apart << QStringList()
                                        << qtTrId("stk.errAngle");
  // The mean is -2147483136, far out of range; ten of them wrapped round an int would sum to 5120, a
  // stick at rest.
  QTest::newRow("neutral, sum beyond an int")
      << "calibrationButton" << 0 << low << samples({512}) << QStringList() << qtTrId("stk.errNotNeutral");
  // mx = -2147483648 and my = 1768488448: arctangent -39.47 degrees, so 39; turned round, 140.
  QTest::newRow("angle, X at the end of the int range")
      << "setAngleButton" << 0 << low << high << QStringList{"904039;", "complete;"} << qtTrId("stk.angleAdjusted");
  QTest::newRow("angle, X turned round past the int range")
      << "setAngleButton" << 1 << low << high << QStringList{"904140;", "complete;"} << qtTrId("stk.angleAdjusted");
}

void TestStickAdjust::absurdSamples() {
  QFETCH(QString, button);
  QFETCH(int, hole);
  QFETCH(QJsonArray, x);
  QFETCH(QJsonArray, y);
  QFETCH(QStringList, written);
  QFETCH(QString, message);
  configureStick(QStringLiteral("qv-orlen"), x, y);
  // Every row runs on a three-digit model and puts the given hole in the table, the neutral runs
  // included.
  Page p(QStringLiteral("qv-orlen"), ParamTable{{QStringLiteral("hole"), hole}});
  p.tap(button);
  QVERIFY(p.runEnded());
  QCOMPARE(p.status(), message);
  QVERIFY(qvtest::runUntil([&] { return wrote(written); }, 2000));
  // Ten position queries on each axis, then the writes.
  QCOMPARE(sim::commands(kPort).size(), 20 + written.size());
}

void TestStickAdjust::defaultRun_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QStringList>("written");
  QTest::newRow("orlen") << "qv-orlen" << QStringList{"902255;", "903255;", "904255;", "complete;"};
  QTest::newRow("lumir") << "qv-lumir" << QStringList{"0001255;", "0002255;", "0003255;", "complete;"};
  QTest::newRow("model without a stick") << "qv-pardel" << QStringList{"complete;"};
}

void TestStickAdjust::defaultRun() {
  QFETCH(QString, model);
  QFETCH(QStringList, written);
  configureStick(model, samples({512}), samples({512}));
  // A calibration from an earlier run, to be undone.
  for (int address : {1, 902}) sim::setMemory(kPort, address, 126);
  Page p(model);
  p.tap(QStringLiteral("setDefaultButton"));
  // No overlay: the writes are short.
  QVERIFY(!p.overlayShown());
  // Waits up to 5 seconds for a message before its text is checked.
  QVERIFY(qvtest::runUntil([&] { return !p.status().isEmpty(); }, 5000));
  QCOMPARE(p.status(), qtTrId("stk.defaultApplied"));
  QVERIFY(qvtest::runUntil([&] { return wrote(written); }, 2000));
  checkRecordsStored(model, written);
}

void TestStickAdjust::pageClosedDuringRun() {
  configureStick(QStringLiteral("qv-orlen"), samples({500}), samples({530}));
  Page p(QStringLiteral("qv-orlen"));
  p.tap(QStringLiteral("calibrationButton"));
  // Five commands or more means the queries have begun, so the pop lands after the run has
  // started.
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).size() >= 5; }, 5000));
  p.stack.pop(p.page);
  // The guarded pointer goes null only once the page object is deleted, not when it is merely
  // hidden.
  QVERIFY(qvtest::runUntil([&] { return !p.page; }, 2000));
  // The run still writes the calibration; nothing touches the closed page.
  QVERIFY(qvtest::runUntil([] { return wrote({"902126;", "903111;", "complete;"}); }, 10000));
  // 111 is the Y correction for a mean of 530: (752 − 530) / 2.
  QCOMPARE(sim::memory(kPort, 903), 111);
}

void TestStickAdjust::layoutAndMessageTimer() {
  // A Y of 512 is below the angle floor, so the angle run here ends in the angle error.
  configureStick(QStringLiteral("qv-fenmor"), samples({512}), samples({512}));
  Page p(QStringLiteral("qv-fenmor"));
  QCOMPARE(p.page->findChild<BaseFrame *>()->title(), qtTrId("stk.title"));
  for (const char *name : {"calibrationButton", "setAngleButton", "setDefaultButton", "backButton"})
    QCOMPARE(p.page->findChild<QPushButton *>(name)->size(), QSize(140, 35));
  p.tap(QStringLiteral("setAngleButton"));
  // A short wait so that the first screenshot shows the page while the run is still going.
  QTest::qWait(100);
  qvtest::saveScreenshot(&p.stack, QStringLiteral("stickAdjust-running"));
  QVERIFY(p.runEnded());
  QCOMPARE(p.status(), qtTrId("stk.errAngle"));
  // Timing starts when the run has ended, so the checks below bound how long the message stays up.
  QElapsedTimer shownFor;
  shownFor.start();
  QTest::qWait(50);
  qvtest::saveScreenshot(&p.stack, QStringLiteral("stickAdjust"));
  QVERIFY(qvtest::runUntil([&] { return p.status().isEmpty(); }, 6000));
  // Together with the 6-second wait above, this puts the message's lifetime between 4.8 and about
  // 6 seconds after the run ends.
  QVERIFY(shownFor.elapsed() > 4800);
  // Back to Home returns to the page below.
  p.tap(QStringLiteral("backButton"));
  // The page pops itself, which leaves only the placeholder below it.
  QCOMPARE(p.stack.depth(), 1);
}

QV_TEST_MAIN(TestStickAdjust)
#include "tst_stickAdjust.moc"
