// The fenmor and kivra device descriptions without a device: reading reply records into the tables,
// the commands their controls send, the writes of preset loading and the channel read's rules.
#include <QVariantMap>

#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "device/models/fenmorModel.h"
#include "device/models/kivraModel.h"
#include "modelFixture.h"
#include "qvtest.h"

// Data-driven QtTest cases: each _data slot builds the rows, and the slot of the same name fetches
// one row per run.
class TestFenmorKivraModel : public QObject {
  Q_OBJECT
 private slots:
  void replyRecords_data();
  void replyRecords();
  void settingCommands_data();
  void settingCommands();
  void presetWrites_data();
  void presetWrites();
  void channelReadRules();
};

// Each row feeds chunks of reply text through the model's reader, with the labels of one layout,
// and names the only parameters and keys that may change; a key's value reads "name : label", with
// modifiers joined by " + ".
void TestFenmorKivraModel::replyRecords_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QStringList>("chunks");
  QTest::addColumn<QString>("layout");
  // Every parameter and key not named here must keep its value.
  QTest::addColumn<QVariantMap>("params");
  QTest::addColumn<QVariantMap>("keys");

  const QString fenmor = QStringLiteral("qv-fenmor");
  const QString kivra = QStringLiteral("qv-kivra");
  const QString qwerty = QStringLiteral("qwerty");
  // One chunk can carry several CRLF-ended records: "1430" and "1445" give senseFwd 0 and
  // senseLeft 5.
  QTest::newRow("fenmor two sensitivities in one chunk")
      << fenmor << QStringList{"1430\r\n1445\r\n"} << qwerty << QVariantMap{{"senseFwd", 0}, {"senseLeft", 5}}
      << QVariantMap{};
  // The three rotation rows: 255 stays 255, while 0 on "1960" and 2 on the channel B record "2962"
  // both read as 1.
  QTest::newRow("fenmor rotation: 255 off, any other value on")
      << fenmor << QStringList{"196255\r\n"} << qwerty << QVariantMap{{"rotation", 255}} << QVariantMap{};
  QTest::newRow("fenmor rotation 0 reads on")
      << fenmor << QStringList{"1960\r\n"} << qwerty << QVariantMap{{"rotation", 1}} << QVariantMap{};
  QTest::newRow("fenmor rotation 2 on channel B reads on")
      << fenmor << QStringList{"2962\r\n"} << qwerty << QVariantMap{{"rotation", 1}} << QVariantMap{};
  // The two LED colour records read oppositely: 255 gives ledA 0 but ledB 1, and the set values 1
  // and 0 give ledA 1 and ledB 0.
  QTest::newRow("fenmor LED colours, not set") << fenmor << QStringList{"905255\r\n906255\r\n"} << qwerty
                                               << QVariantMap{{"ledA", 0}, {"ledB", 1}} << QVariantMap{};
  QTest::newRow("fenmor LED colours, set")
      << fenmor << QStringList{"9051\r\n9060\r\n"} << qwerty << QVariantMap{{"ledA", 1}, {"ledB", 0}} << QVariantMap{};
  // The not-set value 255 turns into a per-parameter default (led 1, mouseVel 50, wheelVel 0,
  // senseFwd2 0), while senseFwd, mode and stickMode keep 255.
  QTest::newRow("fenmor not-set defaults")
      << fenmor << QStringList{"901255\r\n197255\r\n142255\r\n148255\r\n143255\r\n198255\r\n147255\r\n"} << qwerty
      << QVariantMap{{"led", 1},        {"mouseVel", 50}, {"wheelVel", 0},   {"senseFwd2", 0},
                     {"senseFwd", 255}, {"mode", 255},    {"stickMode", 255}}
      << QVariantMap{};
  // The 24x, 29x and 29x records fill the same parameter names as channel A's, and "9012" sets led
  // 2.
  QTest::newRow("fenmor channel B settings")
      << fenmor << QStringList{"2435\r\n2448\r\n2450\r\n2463\r\n2472\r\n2486\r\n29777\r\n2983\r\n2423\r\n9012\r\n"}
      << qwerty << QVariantMap{{"senseFwd", 5},  {"senseLeft", 8}, {"senseBwd", 0}, {"senseRight", 3}, {"stickMode", 2},
                               {"senseFwd2", 6}, {"mouseVel", 77}, {"mode", 3},     {"wheelVel", 3},   {"led", 2}}
      << QVariantMap{};
  // Records whose address matches a known one only in its last digits, and 900 with 4 or 255,
  // change nothing.
  QTest::newRow("fenmor parameters by the full address only")
      << fenmor << QStringList{"3425\r\n9435\r\n39777\r\n9004\r\n900255\r\n"} << qwerty << QVariantMap{}
      << QVariantMap{};
  // Lines shorter than a whole record, empty lines and a bare "\n"-ended line are all skipped
  // without changing a table.
  QTest::newRow("fenmor short lines skipped")
      << fenmor << QStringList{"143\r\n14\r\n\r\n1\n"} << qwerty << QVariantMap{} << QVariantMap{};
  QTest::newRow("fenmor key 1") << fenmor << QStringList{"10097\r\n"} << qwerty << QVariantMap{}
                                << QVariantMap{{"1", "1 : a"}};
  // 255 clears the key's label but keeps its "1 : " prefix.
  QTest::newRow("fenmor 255 empties a key")
      << fenmor << QStringList{"10097\r\n100255\r\n"} << qwerty << QVariantMap{} << QVariantMap{{"1", "1 : "}};
  // Values that no layout entry matches, such as 999 and 300, leave the key as it was.
  QTest::newRow("fenmor value that is no key code")
      << fenmor << QStringList{"100999\r\n100300\r\n"} << qwerty << QVariantMap{} << QVariantMap{};
  QTest::newRow("fenmor Up2, Down2 and Fwd2 blocks on channel A")
      << fenmor << QStringList{"441128\r\n442129\r\n443130\r\n44497\r\n447176\r\n449128\r\n"} << qwerty << QVariantMap{}
      << QVariantMap{
             {"Up2", "Up2 : L-Alt + L-Shift + L-Ctrl"}, {"Down2", "Down2 : a"}, {"Fwd2", "Fwd2 : L-Ctrl + Enter"}};
  // On channel B a key code alone still leaves the trailing " + " in the label.
  QTest::newRow("fenmor blocks on channel B") << fenmor << QStringList{"54598\r\n54898\r\n"} << qwerty << QVariantMap{}
                                              << QVariantMap{{"Down2", "Down2 : b + "}, {"Fwd2", "Fwd2 : b + "}};
  QTest::newRow("fenmor second modifier of key 6 on channel B")
      << fenmor << QStringList{"505128\r\n"} << qwerty << QVariantMap{} << QVariantMap{{"6", "6 : L-Ctrl + "}};
  // The label puts modifiers before the key whatever order the records come in; the second group
  // shows position 41 reached through 141, 191 and 341, landing on Up2.
  QTest::newRow("fenmor Right in layer order, and position 41 by the range")
      << fenmor << QStringList{"14097\r\n190129\r\n440128\r\n14198\r\n191129\r\n341128\r\n"} << qwerty << QVariantMap{}
      << QVariantMap{{"Right", "Right : L-Ctrl + L-Shift + a"}, {"Up2", "Up2 : L-Ctrl + L-Shift + b"}};
  // Addresses just past or between the key ranges change no key.
  QTest::newRow("fenmor addresses outside the key ranges")
      << fenmor << QStringList{"30097\r\n45097\r\n19297\r\n39297\r\n45197\r\n55097\r\n60097\r\n"} << qwerty
      << QVariantMap{} << QVariantMap{};
  // The same record labels by the layout in use: 97 reads "q" under azerty where it reads "a"
  // under qwerty.
  QTest::newRow("fenmor labels of the current layout")
      << fenmor << QStringList{"10097\r\n"} << QStringLiteral("azerty") << QVariantMap{} << QVariantMap{{"1", "1 : q"}};
  // A non-numeric line is skipped without stopping the chunk: "129" still sets P1 and "1446" sets
  // senseLeft 6.
  QTest::newRow("fenmor non-numeric line skipped, the rest of the chunk read")
      << fenmor << QStringList{"1x597\r\n12997\r\n1439x\r\n1446\r\n"} << qwerty << QVariantMap{{"senseLeft", 6}}
      << QVariantMap{{"P1", "P1 : a"}};
  // A record split across chunks is joined before reading: "19012" and "9\r\n" form one record,
  // and "9" with "05255" form the ledA record.
  QTest::newRow("fenmor record cut inside its value")
      << fenmor << QStringList{"19012", "9\r\n9", "05255\r\n"} << qwerty << QVariantMap{{"ledA", 0}}
      << QVariantMap{{"Right", "Right : L-Shift + "}};

  // kivra takes its scroll speed from address 942 as from 142: 12 is stored from "94212".
  QTest::newRow("kivra scroll speed by the last two digits, whatever the first")
      << kivra << QStringList{"94212\r\n"} << qwerty << QVariantMap{{"wheelVel", 12}} << QVariantMap{};
  // As on fenmor, a not-set scroll speed of 255 turns into 0.
  QTest::newRow("kivra not-set scroll speed reads 0")
      << kivra << QStringList{"342255\r\n"} << qwerty << QVariantMap{{"wheelVel", 0}} << QVariantMap{};
  // kivra key 4 is built from 103, 153 and 403, the same addresses keyAddresses gives for index 3.
  QTest::newRow("kivra key 4 in layer order") << kivra << QStringList{"10397\r\n153129\r\n403128\r\n"} << qwerty
                                              << QVariantMap{} << QVariantMap{{"4", "4 : L-Ctrl + L-Shift + a"}};
  // kivra ignores keys past the fifth, address 900 and fenmor's sensitivity, mouse and mode
  // records.
  QTest::newRow("kivra keys past the fifth, 900 and other settings ignored")
      << kivra << QStringList{"10597\r\n155129\r\n405128\r\n900255\r\n1433\r\n19777\r\n1983\r\n"} << qwerty
      << QVariantMap{} << QVariantMap{};
  // A cut inside the address is joined too: "10" and "097" make key 1, "1" and "4223" make
  // wheelVel 23.
  QTest::newRow("kivra record cut inside its address") << kivra << QStringList{"10", "097\r\n1", "4223\r\n"} << qwerty
                                                       << QVariantMap{{"wheelVel", 23}} << QVariantMap{{"1", "1 : a"}};
}

// The layout's position in arrayKeyboard is the keyboard index; every row names a listed layout,
// since indexOf would give -1, and labelsFor must then yield labels to dereference.
void TestFenmorKivraModel::replyRecords() {
  QFETCH(QString, model);
  QFETCH(QStringList, chunks);
  QFETCH(QString, layout);
  QFETCH(QVariantMap, params);
  QFETCH(QVariantMap, keys);

  const DeviceModel &description = modeltest::modelNamed(model);
  const int keyboard = int(arrayKeyboard().indexOf(layout));
  modeltest::ReplyTables tables(description, *description.labelsFor(keyboard, {}));
  tables.read(chunks);
  tables.expectOnly(params, keys);
}

// Each row names a control, the channel, the entry name the control passes, the chosen entry, the
// command expected and the parameter and value stored with it.
void TestFenmorKivraModel::settingCommands_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("channel");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("chosen");
  // The empty command: nothing is written.
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("param");
  QTest::addColumn<int>("value");

  // The stored value is the command's last digit: Low4 on channel B sends "2468;" and stores 8.
  QTest::newRow("fenmor B right sensitivity Low4") << "sense" << 1 << "senseRight"
                                                   << "Low4"
                                                   << "2468;"
                                                   << "senseRight" << 8;
  QTest::newRow("fenmor A forward sensitivity Normal") << "sense" << 0 << "senseFwd"
                                                       << "Normal"
                                                       << "1434;"
                                                       << "senseFwd" << 4;
  // A name that is none of the direction names goes to the forward address but is stored under its
  // own name.
  QTest::newRow("fenmor other sensitivity name goes to forward") << "sense" << 1 << "senseUp"
                                                                 << "High4"
                                                                 << "2430;"
                                                                 << "senseUp" << 0;
  QTest::newRow("fenmor B Fwd2 sensitivity") << "fwd2" << 1 << "senseFwd2"
                                             << "Ex-High"
                                             << "2487;"
                                             << "senseFwd2" << 7;
  // The Fwd2 control takes only its own entries, so Normal gives no write.
  QTest::newRow("fenmor Fwd2 takes only its own entries") << "fwd2" << 0 << "senseFwd2"
                                                          << "Normal"
                                                          << ""
                                                          << "" << 0;
  QTest::newRow("fenmor B stick emulation") << "stick" << 1 << "stick"
                                            << "Right Stick"
                                            << "2471;"
                                            << "stickMode" << 1;
  // On channel B "off" sends 296 with 255; on channel A "on" sends 196 with 1.
  QTest::newRow("fenmor B rotation off") << "rotation" << 1 << ""
                                         << "off"
                                         << "296255;"
                                         << "rotation" << 255;
  QTest::newRow("fenmor A rotation on") << "rotation" << 0 << ""
                                        << "on"
                                        << "1961;"
                                        << "rotation" << 1;
  // The mouse speed is rounded: 37.6 is sent and stored as 38.
  QTest::newRow("fenmor A mouse speed 37.6") << "mouse" << 0 << ""
                                             << "37.6"
                                             << "19738;"
                                             << "mouseVel" << 38;
  // The scroll speed list shows one more than it sends: 24 writes 23.
  QTest::newRow("fenmor A scroll speed 24") << "wheel" << 0 << "wheelVelocity"
                                            << "24"
                                            << "14223;"
                                            << "wheelVel" << 23;
  QTest::newRow("fenmor scroll speed not in the list") << "wheel" << 0 << "wheelVelocity"
                                                       << "25"
                                                       << ""
                                                       << "" << 0;
  QTest::newRow("fenmor A mode Pad") << "mode" << 0 << "mode"
                                     << "Pad"
                                     << "1983;"
                                     << "mode" << 3;
  QTest::newRow("fenmor B mode Mouse") << "mode" << 1 << "mode"
                                       << "Mouse"
                                       << "2982;"
                                       << "mode" << 2;
  QTest::newRow("fenmor LED condition Only B ON on channel B") << "led" << 1 << "led"
                                                               << "Only B ON"
                                                               << "9013;"
                                                               << "led" << 3;
  QTest::newRow("fenmor LED condition not in the list") << "led" << 0 << "led"
                                                        << "Blink"
                                                        << ""
                                                        << "" << 0;
  QTest::newRow("fenmor A LED colour Green") << "ledColor" << 0 << "ledColor"
                                             << "Green"
                                             << "9050;"
                                             << "ledA" << 1;
  QTest::newRow("fenmor A LED colour Blue") << "ledColor" << 0 << "ledColor"
                                            << "Blue"
                                            << "905255;"
                                            << "ledA" << 0;
  QTest::newRow("fenmor B LED colour Green") << "ledColor" << 1 << "ledColor"
                                             << "Green"
                                             << "906255;"
                                             << "ledB" << 1;
  QTest::newRow("fenmor B LED colour Blue") << "ledColor" << 1 << "ledColor"
                                            << "Blue"
                                            << "9060;"
                                            << "ledB" << 0;
  QTest::newRow("fenmor LED colour not in the list") << "ledColor" << 0 << "ledColor"
                                                     << "Red"
                                                     << ""
                                                     << "" << 0;
  QTest::newRow("fenmor keyboard layout azerty on channel B") << "keyboard" << 1 << "keyboard"
                                                              << "azerty"
                                                              << "9072;"
                                                              << "keyboard" << 2;
  QTest::newRow("kivra scroll speed 24") << "kivraWheel" << 0 << "wheelVelocity"
                                         << "24"
                                         << "14223;"
                                         << "wheelVel" << 23;
  // kivra has one channel, so channel 1 still writes address 142, here 4 for the shown 5.
  QTest::newRow("kivra scroll speed goes to channel A whatever the channel") << "kivraWheel" << 1 << "wheelVelocity"
                                                                             << "5"
                                                                             << "1424;"
                                                                             << "wheelVel" << 4;
  QTest::newRow("kivra scroll speed not in the list") << "kivraWheel" << 0 << "wheelVelocity"
                                                      << "0"
                                                      << ""
                                                      << "" << 0;
  // The layout is sent and stored as its index: qwertz is 3, azerty 2.
  QTest::newRow("kivra keyboard layout qwertz") << "kivraKeyboard" << 0 << "keyboard"
                                                << "qwertz"
                                                << "9073;"
                                                << "keyboard" << 3;
  QTest::newRow("kivra layout not in the list") << "kivraKeyboard" << 0 << "keyboard"
                                                << "dvorak"
                                                << ""
                                                << "" << 0;
}

// The shared mode-control helper answers first; for the five controls with their own writer its
// result is replaced, so those rows check the dedicated writer. The channel is set over
// fenmorParams' default.
void TestFenmorKivraModel::settingCommands() {
  QFETCH(QString, control);
  QFETCH(int, channel);
  QFETCH(QString, name);
  QFETCH(QString, chosen);
  QFETCH(QString, command);
  QFETCH(QString, param);
  QFETCH(int, value);

  ParamTable params = fenmorParams();
  params[QStringLiteral("channel")] = channel;
  std::optional<SettingWrite> w = modeltest::modeControlWrite(fenmor::controls(), control, params, name, chosen);
  if (control == u"led") w = fenmor::ledWrite(name, chosen);
  if (control == u"ledColor") w = fenmor::ledColorWrite(params, chosen);
  if (control == u"keyboard") w = fenmor::keyboardWrite(chosen);
  if (control == u"kivraWheel") w = kivra::wheelVelocityWrite(chosen);
  if (control == u"kivraKeyboard") w = kivra::keyboardWrite(chosen);

  if (!modeltest::writeAsRow(w, command, param, value)) return;
  // Every write that passes the row check waits 5 ms, leaves its follow-up unchecked and sends no
  // message after the store.
  QCOMPARE(w->waitMs, 5);
  QVERIFY(!w->followUpChecked);
  QVERIFY(w->messageAfterStore.isEmpty());
  // The Pad message comes after the completion command.
  QCOMPARE(w->messageAfterFollowUp, chosen == u"Pad" ? QByteArrayLiteral("main2.macPadMode") : QByteArray());
  // Only the keyboard layout is stored before its write, sends no completion and reads again.
  const bool layout = param == u"keyboard";
  QCOMPARE(w->followUp, layout ? QString() : QStringLiteral("complete;"));
  QCOMPARE(w->storeFirst, layout);
  QCOMPARE(w->rereadChannel, layout);
}

// Each row turns a saved preset value into the command loading the preset writes; 255 and values
// past a list skip the write.
void TestFenmorKivraModel::presetWrites_data() {
  QTest::addColumn<int>("channel");
  QTest::addColumn<QString>("param");
  QTest::addColumn<int>("value");
  // The empty command: the write is skipped.
  QTest::addColumn<QString>("command");

  QTest::newRow("Fwd2 sensitivity") << 0 << "senseFwd2" << 7 << "1487;";
  QTest::newRow("Fwd2 sensitivity past its list") << 0 << "senseFwd2" << 8 << "";
  QTest::newRow("right sensitivity on B") << 1 << "senseRight" << 8 << "2468;";
  QTest::newRow("sensitivity not set") << 0 << "senseBwd" << 255 << "";
  QTest::newRow("rotation 1 is on") << 0 << "rotation" << 1 << "1961;";
  QTest::newRow("rotation 0 is off") << 0 << "rotation" << 0 << "196255;";
  // A stored 23 is written as 23; only the list shows it as 24.
  QTest::newRow("scroll speed shown one higher") << 0 << "wheelVel" << 23 << "14223;";
  QTest::newRow("scroll speed past its list") << 0 << "wheelVel" << 24 << "";
  QTest::newRow("stick emulation") << 1 << "stickMode" << 2 << "2472;";
  QTest::newRow("mode") << 0 << "mode" << 3 << "1983;";
  QTest::newRow("mode not set") << 0 << "mode" << 255 << "";
  QTest::newRow("mouse speed as saved") << 0 << "mouseVel" << 0 << "1970;";
}

// A missing write compares as the empty command, and a write that exists must store under the
// parameter asked for.
void TestFenmorKivraModel::presetWrites() {
  QFETCH(int, channel);
  QFETCH(QString, param);
  QFETCH(int, value);
  QFETCH(QString, command);
  ParamTable params = fenmorParams();
  params[QStringLiteral("channel")] = channel;

  const std::optional<SettingWrite> w = fenmorModel().presetSettingWrite(params, param, value);
  QCOMPARE(w ? w->command : QString(), command);
  if (w) QCOMPARE(w->param, param);
}

// Checks the fixed rules of each model's channel read: the words asked, the channel names and read
// commands, the firmware gate on "hole", key addresses and when keys are completed.
void TestFenmorKivraModel::channelReadRules() {
  const DeviceModel &fenmor = fenmorModel();
  QCOMPARE(fenmor.queryWords, (QStringList{"version", "keyboard", "hole"}));
  QCOMPARE(fenmor.unanswered, 0);
  QCOMPARE(fenmor.firstChannel, QStringLiteral("A"));
  // Each channel name round-trips with its index, and each index has its own read command.
  for (const auto &[value, channel, command] : {std::tuple{"A", 0, "read100;"}, std::tuple{"B", 1, "read200;"}}) {
    QCOMPARE(fenmor.channelIndex(QString::fromLatin1(value)), channel);
    QCOMPARE(fenmor.channelValue(channel), QString::fromLatin1(value));
    QCOMPARE(fenmor.readCommand(channel), QString::fromLatin1(command));
  }
  // "hole" only on firmware above 40; the other words always.
  ParamTable params = fenmorParams();
  for (const auto &[version, asksHole] : {std::pair{40, false}, std::pair{41, true}}) {
    params[QStringLiteral("version")] = version;
    QCOMPARE(fenmor.asks(QStringLiteral("hole"), params), asksHole);
    QVERIFY(fenmor.asks(QStringLiteral("keyboard"), params));
  }
  params[QStringLiteral("channel")] = 1;
  // On channel B key 42 is read from 544, 545 and 546.
  QCOMPARE(fenmor.keyAddresses(42, params), (QList<int>{544, 545, 546}));
  // fenmor completes keys once after clearing them; kivra, below, completes every key.
  QVERIFY(fenmor.keyCompletion.afterClear && !fenmor.keyCompletion.everyKey);
  QCOMPARE(fenmor.startLabels(), arrayKeyQwertyJis());

  const DeviceModel &kivra = kivraModel();
  QCOMPARE(kivra.queryWords, (QStringList{"version", "keyboard"}));
  QCOMPARE(kivra.unanswered, 65535);
  // One channel: every value reads channel A.
  for (const char *value : {"", "A", "B"}) {
    QCOMPARE(kivra.channelIndex(QString::fromLatin1(value)), 0);
    QCOMPARE(kivra.readCommand(kivra.channelIndex(QString::fromLatin1(value))), QStringLiteral("read100;"));
  }
  // The same addresses the kivra reply row for key 4 uses.
  QCOMPARE(kivra.keyAddresses(3, kivraParams()), (QList<int>{103, 153, 403}));
  QVERIFY(kivra.keyCompletion.everyKey);
  // Loading a kivra preset writes keys only.
  QVERIFY(!kivra.presetSettingWrite);
  QVERIFY(kivra.preset.settingWrites.isEmpty());
}

QV_TEST_MAIN(TestFenmorKivraModel)
#include "tst_fenmorKivraModel.moc"
