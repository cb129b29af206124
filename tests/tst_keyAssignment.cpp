// Key assignment: the addresses and commands of a key write for every model, what a key write sends
// to the simulated device and keeps, its failures, and the all-key clear's completion commands.

#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "device/keyAssignment.h"
#include "device/models/orlenModel.h"
#include "device/orlenSetting.h"
#include "i18n/localeSettings.h"
#include "input/keySelection.h"
#include "modelFixture.h"
#include "qvtest.h"
#include "screenFixture.h"
#include "simControl.h"

using namespace screentest;
using qvtest::press;

namespace {

// The table holds only "channel", which is all that keyAddresses and lumirKeyAddresses read in
// these tests.
ParamTable onChannel(int channel) {
  ParamTable params;
  params.insert(QStringLiteral("channel"), channel);
  return params;
}

// A frame over a plain widget, without the channel read: every redraw is noted as the overlay and
// the status line it would show.
struct Bare {
  // One redraw's snapshot: whether the loading overlay was on, and the status text at that moment.
  struct Shown {
    bool loading;
    QString status;
  };
  // Members are built in declaration order, so screen and redraws exist before frame takes the
  // address of screen and before its redraw callback can append to redraws.
  QWidget screen;
  QList<Shown> redraws;
  SettingsFrame frame;

  explicit Bare(const DeviceModel &model)
      : frame(model, QStringLiteral("std"), kPort, &screen, [this] {
          redraws.append({frame.state().loading, frame.state().statusMessage});
        }) {}

  // Counts redraws that showed the overlay with exactly this status. Each matching redraw adds the
  // bool as 1.
  int shownWhileLoading(const QString &status) const {
    int n = 0;
    for (const Shown &s : redraws) n += s.loading && s.status == status;
    return n;
  }
};

// Drops the "complete;" markers and keeps only the address-and-value writes, in the order they
// were sent.
QStringList writesOf(const QStringList &commands) {
  QStringList writes;
  for (const QString &c : commands)
    if (c != u"complete;") writes.append(c);
  return writes;
}

}  // namespace

class TestKeyAssignment : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase() { sim::reset(); }

  void keyAddresses_data();
  void keyAddresses();
  void keyCommands_data();
  void keyCommands();
  void assignmentCodes_data();
  void assignmentCodes();
  void singleKeyWrite_data();
  void singleKeyWrite();
  void failedLayerWrites_data();
  void failedLayerWrites();
  void clearCompletions_data();
  void clearCompletions();
  void keySelectionClosedWithoutResult_data();
  void keySelectionClosedWithoutResult();

 private:
  // Noted once for qv-orlen in initTestCase and restored in init, before every test function and
  // every data row, so edits to orlenParams and orlenKeys start from the noted state.
  StartTables startTables;
};

// The locale is fixed to English before any test, so the status texts compared through qtTrId are
// the English ones.
void TestKeyAssignment::initTestCase() {
  LocaleSettings::setLocale(AppLocale::en);
  startTables.note({QStringLiteral("qv-orlen")});
}

void TestKeyAssignment::init() {
  startTables.restore();
}

// Each row gives one address per layer. The orlen rows show channel B adding 100 to each channel A
// address (117 becomes 217). The lumir rows put a layer prefix of 1, 2, 7 or 6 in front of channel
// × 100 + position: key "8" is position 7, so channel 3 gives 1307.
void TestKeyAssignment::keyAddresses_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("key");
  QTest::addColumn<int>("channel");
  QTest::addColumn<QList<int>>("addresses");

  QTest::newRow("orlen P1, A") << "qv-orlen"
                               << "P1" << 0 << QList<int>{117, 167, 417};
  QTest::newRow("kivra 4") << "qv-kivra"
                           << "4" << 0 << QList<int>{103, 153, 403};
  // The wexan row takes its last key name from the function table, so it follows the table if keys
  // are added.
  QTest::newRow("wexan, last key, B") << "qv-wexan" << arrayWexanFunction().last() << 1 << QList<int>{215, 265, 515};
  QTest::newRow("fenmor Right, A") << "qv-fenmor"
                                   << "Right" << 0 << QList<int>{140, 190, 440};
  // Fenmor's second-row keys use three consecutive addresses instead of the per-layer pattern of
  // its other keys.
  QTest::newRow("fenmor Up2, A") << "qv-fenmor"
                                 << "Up2" << 0 << QList<int>{441, 442, 443};
  QTest::newRow("fenmor Down2, B") << "qv-fenmor"
                                   << "Down2" << 1 << QList<int>{544, 545, 546};
  QTest::newRow("fenmor Fwd2, B") << "qv-fenmor"
                                  << "Fwd2" << 1 << QList<int>{547, 548, 549};
  QTest::newRow("lumir 8 (position 7), channel index 3") << "qv-lumir"
                                                         << "8" << 3 << QList<int>{1307, 2307, 7307, 6307};
  QTest::newRow("lumir Fwd2, channel index 2") << "qv-lumir"
                                               << "Fwd2" << 2 << QList<int>{1254, 2254, 7254, 6254};
  QTest::newRow("lumir 1, channel index 9") << "qv-lumir"
                                            << "1" << 9 << QList<int>{1900, 2900, 7900, 6900};
}

void TestKeyAssignment::keyAddresses() {
  QFETCH(QString, model);
  QFETCH(QString, key);
  QFETCH(int, channel);
  QFETCH(QList<int>, addresses);
  // The position is the key's index in the model's name list. The check stops a misspelt name from
  // passing -1 on.
  const int position = int(keyNamesFor(model)->indexOf(key));
  QVERIFY(position >= 0);
  QCOMPARE(modeltest::modelNamed(model).keyAddresses(position, onChannel(channel)), addresses);
}

// Each command is the address followed by the code and ";". For lumir, code 300 goes out as 44
// (300 − 256) at 1307 with a 1 at the fourth address, 6307. Codes 256 and 255 follow the same
// rule: 256 gives 0 with flag 1, and 255 stays 255 with flag 0. Width equals the number of
// addresses in every row.
void TestKeyAssignment::keyCommands_data() {
  QTest::addColumn<QList<int>>("addresses");
  QTest::addColumn<QList<int>>("codes");
  QTest::addColumn<int>("width");
  QTest::addColumn<QStringList>("commands");

  const QList<int> lumir = lumirKeyAddresses(7, onChannel(3));
  QTest::newRow("lumir function key") << lumir << QList<int>{300, 0, 0} << 4
                                      << QStringList{"130744;", "23070;", "73070;", "63071;"};
  QTest::newRow("lumir first function key")
      << lumir << QList<int>{256, 129, 0} << 4 << QStringList{"13070;", "2307129;", "73070;", "63071;"};
  QTest::newRow("lumir code 255 unchanged")
      << lumir << QList<int>{255, 129, 128} << 4 << QStringList{"1307255;", "2307129;", "7307128;", "63070;"};
  QTest::newRow("three digits, no flag") << QList<int>{117, 167, 417} << QList<int>{97, 129, 128} << 3
                                         << QStringList{"11797;", "167129;", "417128;"};
}

void TestKeyAssignment::keyCommands() {
  QFETCH(QList<int>, addresses);
  QFETCH(QList<int>, codes);
  QFETCH(int, width);
  QFETCH(QStringList, commands);
  QCOMPARE(keyWriteCommands(addresses, codes, width), commands);
}

// The codes list the key first, then the modifier nearest the key, then the outer one. "L-Ctrl +
// L-Shift + a" gives 97, then 129 for L-Shift, then 128 for L-Ctrl. An unknown label anywhere
// gives no result.
void TestKeyAssignment::assignmentCodes_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("known");
  QTest::addColumn<QList<int>>("codes");

  QTest::newRow("empty") << "" << true << QList<int>{0, 0, 0};
  QTest::newRow("key alone") << "a" << true << QList<int>{97, 0, 0};
  QTest::newRow("first modifier") << "L-Shift + a" << true << QList<int>{97, 129, 0};
  QTest::newRow("two modifiers, the last label is the key")
      << "L-Ctrl + L-Shift + a" << true << QList<int>{97, 129, 128};
  // With "+" as the key, the last label is read as the key and not as a separator, giving code 43.
  QTest::newRow("the key plus") << "L-Ctrl + L-Shift + +" << true << QList<int>{43, 129, 128};
  QTest::newRow("key of another layout") << "変換" << false << QList<int>{};
  QTest::newRow("modifier unknown") << "Hyper + a" << false << QList<int>{};
  QTest::newRow("second modifier unknown") << "Hyper + L-Shift + a" << false << QList<int>{};
}

void TestKeyAssignment::assignmentCodes() {
  QFETCH(QString, text);
  QFETCH(bool, known);
  QFETCH(QList<int>, codes);
  // The leading :: reaches the free function, because inside this class the test slot of the same
  // name would hide it.
  const std::optional<QList<int>> found = ::assignmentCodes(text, arrayKeyCode(), arrayKeyQwerty());
  QCOMPARE(found.has_value(), known);
  if (known) QCOMPARE(*found, codes);
}

// The device memory is seeded with values that differ from every expected write. A label without a
// code must send nothing, keep the entry "P1 : b" and show the keysSkipped status for P1.
void TestKeyAssignment::singleKeyWrite_data() {
  QTest::addColumn<int>("channel");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("commands");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("status");

  const QString before = QStringLiteral("P1 : b");
  QTest::newRow("no modifier clears layers 1 and 2")
      << 0 << "a" << QStringList{"11797;", "1670;", "4170;", "complete;"} << "P1 : a"
      << "";
  QTest::newRow("empty text writes 0 three times")
      << 0 << "" << QStringList{"1170;", "1670;", "4170;", "complete;"} << "P1 : "
      << "";
  QTest::newRow("two modifiers in layer order")
      << 0 << "L-Ctrl + L-Shift + a" << QStringList{"11797;", "167129;", "417128;", "complete;"}
      << "P1 : L-Ctrl + L-Shift + a"
      << "";
  QTest::newRow("channel B") << 1 << "L-Shift + a" << QStringList{"21797;", "267129;", "5170;", "complete;"}
                             << "P1 : L-Shift + a"
                             << "";
  QTest::newRow("label without a code") << 0 << "L-Shift + 変換" << QStringList{} << before
                                        << qtTrId("main2.keysSkipped").arg(QStringLiteral("P1"));
}

void TestKeyAssignment::singleKeyWrite() {
  QFETCH(int, channel);
  QFETCH(QString, text);
  QFETCH(QStringList, commands);
  QFETCH(QString, entry);
  QFETCH(QString, status);
  sim::configure(QJsonArray{sim::device(
      kPort, QStringLiteral("qv-orlen"), 6, 0,
      {{"memory", QJsonObject{{"117", 5}, {"167", 129}, {"417", 128}, {"217", 5}, {"267", 130}, {"517", 128}}}})});
  // The channel in orlen's parameters decides whether the 1xx/4xx addresses or the 2xx/5xx
  // addresses are written.
  orlenParams()[QStringLiteral("channel")] = channel;
  orlenKeys()[QStringLiteral("P1")] = QStringLiteral("P1 : b");
  Bare bare(orlenModel());
  // The frame's labels are the QWERTY ones, so the text's labels are looked up in that table for
  // their codes.
  bare.frame.state().labels = arrayKeyQwerty();

  // The true argument is passed through as given. The await allows up to 10 s for the write.
  const KeyWriteResult result = qvtest::await(updateKey(bare.frame.handle(), QStringLiteral("P1"), text, true), 10000);
  // An empty command list in the row marks the case where nothing in the text can be coded, which
  // must give NotInLayout.
  QCOMPARE(result, commands.isEmpty() ? KeyWriteResult::NotInLayout : KeyWriteResult::Written);
  QCOMPARE(sim::commands(kPort), commands);
  // Taking the address as the first three characters holds only for orlen's three-digit addresses.
  for (const QString &c : writesOf(commands)) {
    // The device holds what went out: "417128;" is 417 = 128.
    QCOMPARE(sim::memory(kPort, c.left(3).toInt()), c.mid(3).chopped(1).toInt());
  }
  QCOMPARE(orlenKeys().value(QStringLiteral("P1")), entry);
  QCOMPARE(bare.frame.state().statusMessage, status);
  // The overlay covered the write and is gone at its end.
  QVERIFY(!bare.redraws.isEmpty());
  QVERIFY(bare.redraws.first().loading);
  QVERIFY(!bare.redraws.last().loading);
}

// "messages" is how many loading redraws showed writeError. One failed layer shows it once, and a
// device that never opens shows it for each of the three layers.
void TestKeyAssignment::failedLayerWrites_data() {
  QTest::addColumn<QJsonObject>("faults");
  QTest::addColumn<int>("messages");
  QTest::addColumn<QList<int>>("written");

  // A confirmed write tries five opens: five failed opens fail the first layer only.
  QTest::newRow("first layer fails") << QJsonObject{{"failOpens", 5}} << 1 << QList<int>{167, 417};
  QTest::newRow("device gone") << QJsonObject{{"neverOpens", true}} << 3 << QList<int>{};
}

void TestKeyAssignment::failedLayerWrites() {
  QFETCH(QJsonObject, faults);
  QFETCH(int, messages);
  QFETCH(QList<int>, written);
  // All three layer addresses start at 5, so any layer that is written changes from 5.
  sim::configure(
      QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6, 0,
                             {{"memory", QJsonObject{{"117", 5}, {"167", 5}, {"417", 5}}}, {"faults", faults}})});
  orlenKeys()[QStringLiteral("P1")] = QStringLiteral("P1 : b");
  Bare bare(orlenModel());
  bare.frame.state().labels = arrayKeyQwerty();

  // The wait is longer than for a single write because failed opens are retried before a layer is
  // given up.
  const KeyWriteResult result = qvtest::await(
      updateKey(bare.frame.handle(), QStringLiteral("P1"), QStringLiteral("L-Ctrl + L-Shift + a"), true), 20000);
  QCOMPARE(result, KeyWriteResult::Failed);
  QCOMPARE(bare.shownWhileLoading(qtTrId("main2.writeError")), messages);
  // The other layers were still written; the entry keeps its text.
  QCOMPARE(sim::memory(kPort, 117), 5);
  QCOMPARE(sim::memory(kPort, 167), written.contains(167) ? 129 : 5);
  QCOMPARE(sim::memory(kPort, 417), written.contains(417) ? 128 : 5);
  // A failed write keeps the old entry text and ends with the overlay off.
  QCOMPARE(orlenKeys().value(QStringLiteral("P1")), QStringLiteral("P1 : b"));
  QVERIFY(!bare.redraws.last().loading);
}

// The number of "complete;" commands a clear of all keys sends depends on the model: kivra sends
// one after each key, three models send one at the end, and two send none.
void TestKeyAssignment::clearCompletions_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<int>("completions");

  QTest::newRow("kivra after every key") << "qv-kivra" << 5;
  QTest::newRow("fenmor once") << "qv-fenmor" << 1;
  QTest::newRow("pardel once") << "qv-pardel" << 1;
  QTest::newRow("wexan once") << "qv-wexan" << 1;
  QTest::newRow("lumir none") << "qv-lumir" << 0;
  QTest::newRow("orlen none") << "qv-orlen" << 0;
}

void TestKeyAssignment::clearCompletions() {
  QFETCH(QString, model);
  QFETCH(int, completions);
  // Only the first and last keys' addresses are seeded with 1, so the memory check proves the
  // clear reached both ends of the key list.
  const DeviceModel &description = modeltest::modelNamed(model);
  const QStringList &names = description.keyNames();
  const ParamTable params = onChannel(0);
  const QList<int> first = description.keyAddresses(0, params);
  const QList<int> last = description.keyAddresses(int(names.size()) - 1, params);
  QJsonObject memory;
  for (int address : first + last) memory.insert(QString::number(address), 1);
  sim::configure(QJsonArray{sim::device(kPort, model, 45, 0, {{"memory", memory}})});
  // Channel 0 in the model's parameters matches the onChannel(0) table used to compute the seeded
  // addresses.
  description.params()[QStringLiteral("channel")] = 0;

  Bare bare(description);
  qvtest::await(clearAllKeys(bare.frame.handle()), 30000);

  const QStringList commands = sim::commands(kPort);
  // When any completion is sent, the last command must be one, so nothing is written after the
  // final completion.
  QCOMPARE(commands.count(QStringLiteral("complete;")), completions);
  if (completions > 0) QCOMPARE(commands.last(), QStringLiteral("complete;"));
  // Every key, every layer (lumir's flag too), code 0.
  QCOMPARE(writesOf(commands).size(), names.size() * first.size());
  for (int address : first + last) QCOMPARE(sim::memory(kPort, address), 0);
  // Each key's entry is reset to its name followed by " : " and nothing else.
  for (const QString &name : names) QCOMPARE(description.keys().value(name), name + QStringLiteral(" : "));
  QVERIFY(bare.redraws.first().loading);
  QVERIFY(!bare.redraws.last().loading);
  QCOMPARE(bare.frame.state().statusMessage, QString());
}

// Both ways of leaving the selection page without OK must discard the key picked there.
void TestKeyAssignment::keySelectionClosedWithoutResult_data() {
  QTest::addColumn<QString>("closeWith");
  QTest::newRow("Cancel") << "cancelButton";
  QTest::newRow("back control") << "backButton";
}

void TestKeyAssignment::keySelectionClosedWithoutResult() {
  QFETCH(QString, closeWith);
  // Address 117 holds 97, the code for "a", so the card reads back "P1 : a".
  sim::configure(
      QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6, 0, {{"memory", QJsonObject{{"117", 97}}}})});
  ReadOrlenCard screen;
  QCOMPARE(screen.key(QStringLiteral("P1"))->caption(), QStringLiteral("P1 : a"));
  // The log is cleared after the card's read, so only commands sent from here on are checked.
  sim::clearLog(kPort);

  // Clicking the key's button pushes a KeySelection page that starts on the key's current text,
  // for this model, in mode 0.
  QTest::mouseClick(screen.key(QStringLiteral("P1"))->button(), Qt::LeftButton);
  auto *selection = qobject_cast<KeySelection *>(screen.stack.top());
  QVERIFY(selection);
  QCOMPARE(selection->state().selectedText, QStringLiteral("a"));
  QCOMPARE(selection->model(), QStringLiteral("qv-orlen"));
  QCOMPARE(selection->mode(), 0);
  // "b" is picked and the page is then closed without OK.
  QVERIFY(press(screen.stack.top(), QStringLiteral("key-b")));
  QVERIFY(press(screen.stack.top(), closeWith));
  QVERIFY(qvtest::runUntil([&] { return screen.stack.top() == screen.page; }, 3000));

  // The pause gives any late write time to reach the simulated device before the test checks that
  // none was sent.
  pause(500);
  QCOMPARE(sim::commands(kPort), QStringList());
  QVERIFY(!screen.loading());
  QCOMPARE(screen.key(QStringLiteral("P1"))->caption(), QStringLiteral("P1 : a"));
}

QV_TEST_MAIN(TestKeyAssignment)
#include "tst_keyAssignment.moc"
