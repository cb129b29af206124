// The orlen device description without a device: reading reply records into the tables, and the
// commands the screen's controls send.
#include <QVariantMap>

#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "device/models/orlenModel.h"
#include "modelFixture.h"
#include "qvtest.h"

class TestOrlenModel : public QObject {
  Q_OBJECT
 private slots:
  void replyRecords_data();
  void replyRecords();
  void settingCommands_data();
  void settingCommands();
  void channelReadRules();
};

// Each row feeds reply chunks into fresh tables under one keyboard layout. A record is a
// three-digit address followed by its value and ends with CR LF. For example, 197255 is address
// 197 with the value 255, and the first row expects that to read as mouseVel 50.
void TestOrlenModel::replyRecords_data() {
  // Each string is handed over as a separate chunk, so a record split across two strings checks
  // that a partial line waits for the rest.
  QTest::addColumn<QStringList>("chunks");
  QTest::addColumn<QString>("layout");
  // Every parameter and key not named here must keep its value.
  QTest::addColumn<QVariantMap>("params");
  QTest::addColumn<QVariantMap>("keys");

  const QString qwerty = QStringLiteral("qwerty");
  // The same 255 reads differently per parameter: it gives mouseVel 50 at 197 and wheelVel 0 at
  // 142, while mode at 198 keeps the 255 as it came.
  QTest::newRow("not-set mouse speed reads 50")
      << QStringList{"197255\r\n"} << qwerty << QVariantMap{{"mouseVel", 50}} << QVariantMap{};
  QTest::newRow("not-set scroll speed reads 0")
      << QStringList{"142255\r\n"} << qwerty << QVariantMap{{"wheelVel", 0}} << QVariantMap{};
  QTest::newRow("not-set mode stays 255")
      << QStringList{"198255\r\n"} << qwerty << QVariantMap{{"mode", 255}} << QVariantMap{};
  // Channel B uses 2xx addresses and the parameter follows the last two digits. So 243 to 247 give
  // senseFwd, senseLeft, senseBwd, senseRight and stickMode, 297 gives mouseVel and 242 gives
  // wheelVel, just as 142, 144 and 197 do on channel A.
  QTest::newRow("channel B settings by the last two digits")
      << QStringList{"2435\r\n2448\r\n2450\r\n2463\r\n2472\r\n29777\r\n2423\r\n"} << qwerty
      << QVariantMap{{"senseFwd", 5},  {"senseLeft", 8}, {"senseBwd", 0}, {"senseRight", 3},
                     {"stickMode", 2}, {"mouseVel", 77}, {"wheelVel", 3}}
      << QVariantMap{};
  // Address 900 with 42, 0 or 255 is read into neither table.
  QTest::newRow("900 changes nothing") << QStringList{"90042\r\n9000\r\n900255\r\n"} << qwerty << QVariantMap{}
                                       << QVariantMap{};
  // Key position 17 is P1, with its layers at 117, 167 and 417. The value 176 on 117 gives Enter,
  // 255 on 167 adds nothing and 128 on 417 gives L-Ctrl, so the label is L-Ctrl + Enter.
  QTest::newRow("P1 key, first and second modifier") << QStringList{"117176\r\n167255\r\n417128\r\n"} << qwerty
                                                     << QVariantMap{} << QVariantMap{{"P1", "P1 : L-Ctrl + Enter"}};
  // The label puts the 4xx layer first, then 1(xx+50), then the base key. Here 128 on 420 is
  // L-Ctrl, 129 on 170 is L-Shift and 97 on 120 is a.
  QTest::newRow("Bwd in layer order") << QStringList{"12097\r\n170129\r\n420128\r\n"} << qwerty << QVariantMap{}
                                      << QVariantMap{{"Bwd", "Bwd : L-Ctrl + L-Shift + a"}};
  // Position 22 names no key, so all three of its addresses leave the key table as it was.
  QTest::newRow("key position 22 ignored")
      << QStringList{"12297\r\n172129\r\n422128\r\n"} << qwerty << QVariantMap{} << QVariantMap{};
  // Pieces too short to hold an address and a value are dropped without touching either table, and
  // this includes an empty line and one ended by a bare LF.
  QTest::newRow("short lines skipped") << QStringList{"117\r\n11\r\n\r\n1\n"} << qwerty << QVariantMap{}
                                       << QVariantMap{};
  // 999 and 300 are not key codes, so key 1 keeps whatever label it had.
  QTest::newRow("value that is no key code")
      << QStringList{"100999\r\n100300\r\n"} << qwerty << QVariantMap{} << QVariantMap{};
  // 255 on the base address empties the whole label, L-Shift included. The later 128 on 150 then
  // adds L-Ctrl in front of an empty key, which gives the trailing "L-Ctrl + ".
  QTest::newRow("layer 0 with the empty label starts afresh")
      << QStringList{"10097\r\n150129\r\n100255\r\n150128\r\n"} << qwerty << QVariantMap{}
      << QVariantMap{{"1", "1 : L-Ctrl + "}};
  // 255 on the modifier addresses 150 and 400 changes nothing, so the earlier a and L-Shift stay.
  QTest::newRow("empty labels on layers 1 and 2 keep the content")
      << QStringList{"10097\r\n150129\r\n150255\r\n400255\r\n"} << qwerty << QVariantMap{}
      << QVariantMap{{"1", "1 : L-Shift + a"}};
  // The same code 97 reads as q under azerty, because the labels come from labelsFor of the chosen
  // layout.
  QTest::newRow("labels of the current layout")
      << QStringList{"10097\r\n"} << QStringLiteral("azerty") << QVariantMap{} << QVariantMap{{"1", "1 : q"}};
  // Each bad line is dropped on its own. 1x597 holds a letter, 14 3 a space, -14 a sign and 1439x
  // a letter in its value, yet 11797 and 1446 among them are still read.
  QTest::newRow("non-numeric line skipped, the rest of the chunk read")
      << QStringList{"1x597\r\n11797\r\n14 3\r\n-14\r\n1439x\r\n1446\r\n"} << qwerty << QVariantMap{{"senseLeft", 6}}
      << QVariantMap{{"P1", "P1 : a"}};
  // The piece 11 left at the end of the first chunk is joined with 7176 from the next, giving 117
  // with 176, which is P1's Enter.
  QTest::newRow("record cut inside its address") << QStringList{"10097\r\n11", "7176\r\n"} << qwerty << QVariantMap{}
                                                 << QVariantMap{{"1", "1 : a"}, {"P1", "P1 : Enter"}};
  // 19712 has no line end yet, so it is not read as 12; together with the next chunk it becomes
  // 197 with 125.
  QTest::newRow("record cut inside its value")
      << QStringList{"19712", "5\r\n"} << qwerty << QVariantMap{{"mouseVel", 125}} << QVariantMap{};
  // A CR at the end of a chunk still waits for its LF, and the pieces 1, 4 and 212 join across
  // three chunks into 142 with 12.
  QTest::newRow("record cut between CR and LF, then a short piece")
      << QStringList{"197255\r", "\n1", "4", "212\r\n"} << qwerty << QVariantMap{{"mouseVel", 50}, {"wheelVel", 12}}
      << QVariantMap{};
  // The final piece 14212 has no line end, yet the row expects it to be read once the chunks run
  // out.
  QTest::newRow("last record without a line feed")
      << QStringList{"11797\r\n", "14212"} << qwerty << QVariantMap{{"wheelVel", 12}} << QVariantMap{{"P1", "P1 : a"}};
}

void TestOrlenModel::replyRecords() {
  QFETCH(QStringList, chunks);
  QFETCH(QString, layout);
  QFETCH(QVariantMap, params);
  QFETCH(QVariantMap, keys);

  // indexOf turns the layout name into its position in arrayKeyboard, which is the index labelsFor
  // takes. Every layout in these rows is in that list, so labelsFor yields labels to dereference.
  const int keyboard = int(arrayKeyboard().indexOf(layout));
  modeltest::ReplyTables tables(orlenModel(), *orlenModel().labelsFor(keyboard, {}));
  // All chunks of a row go through the same tables in order, so a piece left over from one chunk
  // can finish in the next.
  tables.read(chunks);
  tables.expectOnly(params, keys);
}

// Each row gives a control, the name and entry it would report, and the write expected from them:
// the command sent, the parameter and value stored, the follow-up command and the message that
// goes with storing.
void TestOrlenModel::settingCommands_data() {
  QTest::addColumn<int>("channel");
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("chosen");
  // The empty command: nothing is written.
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("param");
  QTest::addColumn<int>("value");
  QTest::addColumn<QString>("followUp");
  QTest::addColumn<QString>("message");

  const QString complete = QStringLiteral("complete;");
  // Scroll speed entries are one higher than the stored value. For example, 5 on channel B stores
  // 4 and sends address 242 followed by 4, which is 2424;.
  QTest::newRow("B scroll speed 5") << 1 << "wheel"
                                    << "wheelVelocity"
                                    << "5"
                                    << "2424;"
                                    << "wheelVel" << 4 << complete << "";
  QTest::newRow("A scroll speed 24") << 0 << "wheel"
                                     << "wheelVelocity"
                                     << "24"
                                     << "14223;"
                                     << "wheelVel" << 23 << complete << "";
  // Sensitivity names map to values: Low4 is 8, Normal is 4 and High4 is 0. senseRight on B uses
  // 246, and senseBwd on A uses 145.
  QTest::newRow("B right sensitivity Low4") << 1 << "sense"
                                            << "senseRight"
                                            << "Low4"
                                            << "2468;"
                                            << "senseRight" << 8 << complete << "";
  QTest::newRow("A backward sensitivity High4") << 0 << "sense"
                                                << "senseBwd"
                                                << "High4"
                                                << "1450;"
                                                << "senseBwd" << 0 << complete << "";
  // A name that is none of the four directions is sent to the forward address, 243 on B, yet it is
  // stored under its own name, senseUp.
  QTest::newRow("other sensitivity name goes to forward") << 1 << "sense"
                                                          << "senseUp"
                                                          << "Normal"
                                                          << "2434;"
                                                          << "senseUp" << 4 << complete << "";
  // Left and View stores stickMode 2 and is sent through address 147.
  QTest::newRow("A stick emulation") << 0 << "stick"
                                     << "stick"
                                     << "Left and View"
                                     << "1472;"
                                     << "stickMode" << 2 << complete << "";
  // Mouse speed arrives as a number and is rounded, so 37.6 becomes 38; 100 on channel B needs
  // three value digits, giving 297100;.
  QTest::newRow("A mouse speed 37.6") << 0 << "mouse"
                                      << ""
                                      << "37.6"
                                      << "19738;"
                                      << "mouseVel" << 38 << complete << "";
  QTest::newRow("B mouse speed 100") << 1 << "mouse"
                                     << ""
                                     << "100"
                                     << "297100;"
                                     << "mouseVel" << 100 << complete << "";
  // Only Pad carries a message after storing. Mouse on A gives 2 at address 198 with no message.
  QTest::newRow("B mode Pad") << 1 << "mode"
                              << "mode"
                              << "Pad"
                              << "2983;"
                              << "mode" << 3 << complete << "main2.macPadMode";
  QTest::newRow("A mode Mouse") << 0 << "mode"
                                << "mode"
                                << "Mouse"
                                << "1982;"
                                << "mode" << 2 << complete << "";
  // Rotation off both stores and sends 255, and on stores 1; the address is 296 on B and 196 on A.
  QTest::newRow("B rotation off") << 1 << "rotation"
                                  << ""
                                  << "off"
                                  << "296255;"
                                  << "rotation" << 255 << complete << "";
  QTest::newRow("A rotation on") << 0 << "rotation"
                                 << ""
                                 << "on"
                                 << "1961;"
                                 << "rotation" << 1 << complete << "";
  // The keyboard layout goes to 907 whatever the channel. It stores azerty's index 2 from
  // arrayKeyboard and has no follow-up command.
  QTest::newRow("keyboard layout on channel B") << 1 << "keyboard"
                                                << "keyboard"
                                                << "azerty"
                                                << "9072;"
                                                << "keyboard" << 2 << ""
                                                << "";
  // Entries outside a control's list expect no write at all; these include 25 for scroll speed, an
  // empty sensitivity and dvorak.
  QTest::newRow("mode not in the list") << 0 << "mode"
                                        << "mode"
                                        << "Drive"
                                        << ""
                                        << "" << 0 << ""
                                        << "";
  QTest::newRow("scroll speed not in the list") << 0 << "wheel"
                                                << "wheelVelocity"
                                                << "25"
                                                << ""
                                                << "" << 0 << ""
                                                << "";
  QTest::newRow("sensitivity not in the list") << 0 << "sense"
                                               << "senseFwd"
                                               << ""
                                               << ""
                                               << "" << 0 << ""
                                               << "";
  QTest::newRow("layout not in the list") << 0 << "keyboard"
                                          << "keyboard"
                                          << "dvorak"
                                          << ""
                                          << "" << 0 << ""
                                          << "";
}

void TestOrlenModel::settingCommands() {
  QFETCH(int, channel);
  QFETCH(QString, control);
  QFETCH(QString, name);
  QFETCH(QString, chosen);
  QFETCH(QString, command);
  QFETCH(QString, param);
  QFETCH(int, value);
  QFETCH(QString, followUp);
  QFETCH(QString, message);

  // orlenParams gives the starting table, and the channel entry set here decides whether the write
  // uses 1xx or 2xx addresses.
  ParamTable params = orlenParams();
  params[QStringLiteral("channel")] = channel;
  std::optional<SettingWrite> w = modeltest::modeControlWrite(orlen::controls(), control, params, name, chosen);
  // keyboardWrite takes only the chosen layout and no params, which is why its address ignores the
  // channel.
  if (control == u"keyboard") w = orlen::keyboardWrite(chosen);

  // The write's other fields are checked only when writeAsRow returns true for this row's command,
  // parameter and value.
  if (!modeltest::writeAsRow(w, command, param, value)) return;
  QCOMPARE(w->followUp, followUp);
  // messageAfterStore is a byte string, so the row's message is compared as Latin-1, and an empty
  // message expects it empty.
  QCOMPARE(w->messageAfterStore, message.toLatin1());
  QVERIFY(w->messageAfterFollowUp.isEmpty());
  // Every write checked here waits 5 ms, has no message after its follow-up and does not check
  // that follow-up.
  QCOMPARE(w->waitMs, 5);
  QVERIFY(!w->followUpChecked);
  // Only the keyboard layout is stored before its write, and only it reads the channel again.
  QCOMPARE(w->storeFirst, control == u"keyboard");
  QCOMPARE(w->rereadChannel, control == u"keyboard");
}

void TestOrlenModel::channelReadRules() {
  const DeviceModel &model = orlenModel();
  QCOMPARE(model.queryWords, (QStringList{"version", "keyboard"}));
  QCOMPARE(model.firstChannel, QStringLiteral("A"));
  // Channel A is index 0 and is read with read100;, and B is index 1 read with read200;.
  // channelIndex and channelValue must each turn one form into the other.
  for (const auto &[value, channel, command] : {std::tuple{"A", 0, "read100;"}, std::tuple{"B", 1, "read200;"}}) {
    QCOMPARE(model.channelIndex(QString::fromLatin1(value)), channel);
    QCOMPARE(model.channelValue(channel), QString::fromLatin1(value));
    QCOMPARE(model.readCommand(channel), QString::fromLatin1(command));
  }

  // The layout's labels; an unknown layout keeps the list the screen has.
  QCOMPARE(*model.labelsFor(0, {}), arrayKeyQwerty());
  QCOMPARE(*model.labelsFor(1, {}), arrayKeyQwertyJis());
  QCOMPARE(*model.labelsFor(2, {}), arrayKeyAzerty());
  QCOMPARE(*model.labelsFor(3, {}), arrayKeyQwertz());
  QVERIFY(!model.labelsFor(7, arrayKeyAzerty()));
  // The start labels are the JIS list at index 1, not the qwerty list at index 0.
  QCOMPARE(model.startLabels(), arrayKeyQwertyJis());

  ParamTable params = orlenParams();
  params[QStringLiteral("channel")] = 0;
  // A key's base address is 100 per channel plus the position; the second is 50 above it and the
  // third 300 above it. So position 17 on A gives 117, 167 and 417, and position 20 on B gives
  // 220, 270 and 520.
  QCOMPARE(model.keyAddresses(17, params), (QList<int>{117, 167, 417}));
  params[QStringLiteral("channel")] = 1;
  QCOMPARE(model.keyAddresses(20, params), (QList<int>{220, 270, 520}));
}

QV_TEST_MAIN(TestOrlenModel)
#include "tst_orlenModel.moc"
