// The lumir device description without a device: reading a channel's reply records into the tables,
// the commands of the screen's controls and of preset loading, and the channel read's rules.
#include <QVariantMap>

#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "device/keyAssignment.h"
#include "device/models/lumirModel.h"
#include "modelFixture.h"
#include "qvtest.h"

namespace {

// Copies the model's default parameter table and sets the zero-based channel index, which places
// every channel address. For example, channel 2 puts ledG (offset 3) at 100 + 50 × 2 + 3 = 0203.
ParamTable onChannel(int channel) {
  ParamTable params = lumirParams();
  params[QStringLiteral("channel")] = channel;
  return params;
}

}  // namespace

// Qt data-driven test: each slot with a _data partner runs once per row added there, while
// channelReadRules checks the model's fixed values without rows.
class TestLumirModel : public QObject {
  Q_OBJECT
 private slots:
  void replyRecords_data();
  void replyRecords();
  void extensionFlags_data();
  void extensionFlags();
  void settingCommands_data();
  void settingCommands();
  void releaseWait_data();
  void releaseWait();
  void presetWrites_data();
  void presetWrites();
  void channelReadRules();
};

// Each setting record is a four-digit address followed by a value. The address is 100 + 50 ×
// channel + offset, and the offsets run from mode (0) to senseFwd2 (13) in the order of the last
// channel's block, so 0563 is senseFwd2 on channel 9. Each key record is a layer digit (1 for the
// code, 2 and 7 for modifiers, 6 for the extension flag), then the channel digit, then a two-digit
// key position. So 1954 is key position 54 on channel 9.
void TestLumirModel::replyRecords_data() {
  QTest::addColumn<QStringList>("chunks");
  QTest::addColumn<int>("channel");
  QTest::addColumn<QString>("layout");
  // Every parameter and key not named here must keep its value ("channel" included).
  QTest::addColumn<QVariantMap>("params");
  QTest::addColumn<QVariantMap>("keys");

  const QString qwerty = QStringLiteral("qwerty");
  // 02002 is address 0200, the mode of channel 2, with value 2. 01002 is address 0100, which
  // belongs to channel 0, so it must leave the table untouched.
  QTest::newRow("mode on its channel, other channel ignored")
      << QStringList{"02002\r\n01002\r\n"} << 2 << qwerty << QVariantMap{{"mode", 2}} << QVariantMap{};
  // Offset 14 (record 05648) has no parameter, so fifteen records yield fourteen values.
  QTest::newRow("whole block of the last channel")
      << QStringList{"05501\r\n05510\r\n055290\r\n055380\r\n055470\r\n05555\r\n05566\r\n05577\r\n05588\r\n"
                     "05592\r\n056023\r\n0561100\r\n05621\r\n05637\r\n05648\r\n"}
      << 9 << qwerty
      << QVariantMap{{"mode", 1},      {"led", 0},       {"ledR", 90},      {"ledG", 80},        {"ledB", 70},
                     {"senseFwd", 5},  {"senseLeft", 6}, {"senseBwd", 7},   {"senseRight", 8},   {"stickMode", 2},
                     {"wheelVel", 23}, {"mouseVel", 100}, {"rotation", 1},  {"senseFwd2", 7}}
      << QVariantMap{};
  // The read applies no range check, so 255 lands in mode, mouseVel and wheelVel. In presetWrites,
  // by contrast, a mode of 255 writes nothing.
  QTest::newRow("255 is stored as it comes")
      << QStringList{"0100255\r\n0111255\r\n0110255\r\n"} << 0 << qwerty
      << QVariantMap{{"mode", 255}, {"mouseVel", 255}, {"wheelVel", 255}} << QVariantMap{};
  // The record ends in a lone carriage return with no line feed, and it is still read.
  QTest::newRow("LED condition with a carriage return")
      << QStringList{"02011\r"} << 2 << qwerty << QVariantMap{{"led", 1}} << QVariantMap{};
  // 0100-1 gives mode −1. In 0105 +3 the blanks and the plus sign around the value are dropped,
  // giving senseFwd 3.
  QTest::newRow("signed values and blanks around them") << QStringList{"0100-1\r\n0105 +3 \r\n"} << 0 << qwerty
                                                        << QVariantMap{{"mode", -1}, {"senseFwd", 3}} << QVariantMap{};
  // 1305 is the code of key position 5 on channel 3 (label "6"), and 6305 is its flag. With flag 1
  // the code becomes 97 + 256 = 353.
  QTest::newRow("key code with its extension flag: 97 + 256")
      << QStringList{"130597\r\n63051\r\n"} << 3 << qwerty << QVariantMap{} << QVariantMap{{"6", "6 : M-Click"}};
  // Layer 2 carries L-Shift (129) and layer 7 carries L-Ctrl (128). The layer 7 modifier is shown
  // first, then the layer 2 modifier, then the key.
  QTest::newRow("layers in order") << QStringList{"100597\r\n2005129\r\n7005128\r\n"} << 0 << qwerty << QVariantMap{}
                                   << QVariantMap{{"6", "6 : L-Ctrl + L-Shift + a"}};
  // Records of a read may come in any order: the read's modifier stays in front of the later code.
  QTest::newRow("function code replaces the key") << QStringList{"100597\r\n2005129\r\n1005256\r\n"} << 0 << qwerty
                                                  << QVariantMap{} << QVariantMap{{"6", "6 : L-Shift + Pad1"}};
  // A code of 0 clears what the key showed, leaving only its label and the separator.
  QTest::newRow("code 0 leaves the name alone")
      << QStringList{"100597\r\n10050\r\n"} << 0 << qwerty << QVariantMap{} << QVariantMap{{"6", "6 : "}};
  // Position 54 is the highest position these rows accept, and code 176 shows as Enter.
  QTest::newRow("last key of the last channel")
      << QStringList{"1954176\r\n"} << 9 << qwerty << QVariantMap{} << QVariantMap{{"Fwd2", "Fwd2 : Enter"}};
  // All three records carry channel digit 1 while the tables are on channel 0.
  QTest::newRow("key records of other channels")
      << QStringList{"110597\r\n210597\r\n710597\r\n"} << 0 << qwerty << QVariantMap{} << QVariantMap{};
  // Positions 55 and 99 lie past the last key, so neither the code layer nor the modifier layer
  // changes anything.
  QTest::newRow("positions beyond the key list")
      << QStringList{"105597\r\n109997\r\n205597\r\n"} << 0 << qwerty << QVariantMap{} << QVariantMap{};
  // On layer 1 without a flag, 255, 511 and −97 name no code, so key "1" keeps its value.
  QTest::newRow("values that are no key code")
      << QStringList{"1000255\r\n1000511\r\n1000-97\r\n"} << 0 << qwerty << QVariantMap{} << QVariantMap{};
  // 0004 is the keyboard layout address and 0005 the release wait address, as the write tests
  // show. The read stores neither, and it also ignores the layer 3 record and address 0099.
  QTest::newRow("device-wide records and macro slots")
      << QStringList{"00042\r\n000550\r\n300097\r\n0099255\r\n"} << 0 << qwerty << QVariantMap{} << QVariantMap{};
  // A line needs a four-digit address and at least one value digit. 010, the blank lines, 0100 and
  // 1 all fall short.
  QTest::newRow("short and empty lines skipped")
      << QStringList{"010\r\n\r\n\n0100\r\n1\n"} << 0 << qwerty << QVariantMap{} << QVariantMap{};
  // A letter in the address or in the value, or a sign in front of the address, drops only that
  // line. 01012 still sets led to 2, and 100097 gives key "1" the label a.
  QTest::newRow("lines that are no numbers skipped, the rest read")
      << QStringList{"01x02\r\n0100abc\r\n+1002\r\n01012\r\n10009x\r\n100097\r\n"} << 0 << qwerty
      << QVariantMap{{"led", 2}} << QVariantMap{{"1", "1 : a"}};
  // With azerty labels the same code 97 shows as q, because key names come from the labels handed
  // to the tables.
  QTest::newRow("labels of the current layout")
      << QStringList{"100097\r\n"} << 0 << QStringLiteral("azerty") << QVariantMap{} << QVariantMap{{"1", "1 : q"}};
  // A record split across chunks is joined before it is read.
  QTest::newRow("record cut inside its address")
      << QStringList{"01", "002\r\n"} << 0 << qwerty << QVariantMap{{"mode", 2}} << QVariantMap{};
  // 0111 and 125 join into mouseVel 125. The final 0110 and 12 have no line ending and are still
  // read, giving wheelVel 12.
  QTest::newRow("record cut inside its value, last one without a line feed")
      << QStringList{"011112", "5\r\n0110", "12"} << 0 << qwerty << QVariantMap{{"mouseVel", 125}, {"wheelVel", 12}}
      << QVariantMap{};
}

void TestLumirModel::replyRecords() {
  QFETCH(QStringList, chunks);
  QFETCH(int, channel);
  QFETCH(QString, layout);
  QFETCH(QVariantMap, params);
  QFETCH(QVariantMap, keys);

  // The layout's position in arrayKeyboard is the index labelsFor takes. The empty list stands for
  // the labels chosen before.
  const int keyboard = int(arrayKeyboard().indexOf(layout));
  modeltest::ReplyTables tables(lumirModel(), *lumirModel().labelsFor(keyboard, {}));
  // Set before reading, because records of any other channel are skipped.
  tables.params[QStringLiteral("channel")] = channel;
  tables.read(chunks);

  // The rows leave channel out, so it is added with the value the tables were put on.
  params.insert(QStringLiteral("channel"), channel);
  tables.expectOnly(params, keys);
}

// Code 44 with flag 1 must read as 300 wherever the flag record falls in the read, even in another
// chunk or ahead of the key.
void TestLumirModel::extensionFlags_data() {
  // Key "8" (position 7) on the channel shown as "4" before the read, the read's chunks, and the key
  // after it.
  QTest::addColumn<QString>("before");
  QTest::addColumn<QStringList>("chunks");
  QTest::addColumn<QString>("key");

  // "Macro.13" is code 300: 44 with the flag 1. 128 is L-Ctrl, 129 L-Shift.
  const QString macro13 = QStringLiteral("8 : L-Ctrl + Macro.13");
  // Layer 7 with value 0 adds no modifier.
  QTest::newRow("flag after the key and its modifier, in the next chunk")
      << QString() << QStringList{"130744\r\n2307128\r\n", "63071\r\n73070\r\n"} << macro13;
  QTest::newRow("flag before the key") << QString() << QStringList{"63071\r\n", "130744\r\n2307128\r\n73070\r\n"}
                                       << macro13;
  QTest::newRow("everything last first") << QString() << QStringList{"73070\r\n63071\r\n2307128\r\n130744\r\n"}
                                         << macro13;
  QTest::newRow("both modifiers before their key")
      << QString() << QStringList{"7307129\r\n2307128\r\n", "130744\r\n63071\r\n"}
      << QStringLiteral("8 : L-Shift + L-Ctrl + Macro.13");
  // Without the flag, 44 stays 44 and shows as a comma.
  QTest::newRow("flag 0") << QString() << QStringList{"130744\r\n63070\r\n"} << QStringLiteral("8 : ,");
  // A flag of 255 counts as no flag.
  QTest::newRow("flag never written (255)")
      << QString() << QStringList{"130744\r\n6307255\r\n"} << QStringLiteral("8 : ,");
  // A code already above 255 is not raised a second time by the flag.
  QTest::newRow("code above 255 as it is")
      << QString() << QStringList{"1307300\r\n63071\r\n"} << QStringLiteral("8 : Macro.13");
  // 6308 is the flag of position 8, not of position 7.
  QTest::newRow("flag of another key") << QString() << QStringList{"130744\r\n63081\r\n"} << QStringLiteral("8 : ,");
  // 6407 lies on channel 4, while the tables are on channel 3.
  QTest::newRow("flag of another channel")
      << QString() << QStringList{"130744\r\n64071\r\n"} << QStringLiteral("8 : ,");
  // 255 + 256 is no code either.
  QTest::newRow("flagged value that names no key") << QString() << QStringList{"1307255\r\n63071\r\n"} << QString();
  // A flag alone yields no code, so key 8 keeps the empty value it started with.
  QTest::newRow("flag without its key") << QString() << QStringList{"63071\r\n"} << QString();
  // The key code starts the key afresh: what the key showed before the read goes.
  QTest::newRow("earlier modifier goes") << QStringLiteral("8 : R-Alt + b") << QStringList{"130744\r\n63071\r\n"}
                                         << QStringLiteral("8 : Macro.13");
}

// The row's before value goes into the tables so the last row can show the key code replacing it.
// An empty expected key means key 8 must still hold that before value.
void TestLumirModel::extensionFlags() {
  QFETCH(QString, before);
  QFETCH(QStringList, chunks);
  QFETCH(QString, key);
  modeltest::ReplyTables tables(lumirModel(), *lumirModel().labelsFor(0, {}));
  tables.params[QStringLiteral("channel")] = 3;
  tables.keys[QStringLiteral("8")] = before;
  tables.read(chunks);
  QVariantMap keys;
  if (!key.isEmpty()) keys.insert(QStringLiteral("8"), key);
  tables.expectOnly(QVariantMap{{"channel", 3}}, keys);
}

// Each row turns a control's chosen text into an address, a value and a semicolon. Entries from a
// list become their list index, and wheel speed n is written as n − 1, so 24 gives 23. Numeric
// entries are rounded: 63.5 becomes 64 and 0.4 becomes 0.
void TestLumirModel::settingCommands_data() {
  QTest::addColumn<int>("channel");
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("chosen");
  // The empty command: nothing is written.
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("param");
  QTest::addColumn<int>("value");

  QTest::newRow("mode Mouse on 1") << 0 << "mode"
                                   << "mode"
                                   << "Mouse"
                                   << "01002;"
                                   << "mode" << 2;
  // Channel 4's block starts at 100 + 50 × 4 = 300, so its mode lives at 0300.
  QTest::newRow("mode Pad on 5") << 4 << "mode"
                                 << "mode"
                                 << "Pad"
                                 << "03003;"
                                 << "mode" << 3;
  // Address 0563 is 100 + 50 × 9 + 13, senseFwd2's offset on the last channel.
  QTest::newRow("Fwd2 Ex-High on 10") << 9 << "fwd2"
                                      << "senseFwd2"
                                      << "Ex-High"
                                      << "05637;"
                                      << "senseFwd2" << 7;
  QTest::newRow("left Low4 on 2") << 1 << "sense"
                                  << "senseLeft"
                                  << "Low4"
                                  << "01568;"
                                  << "senseLeft" << 8;
  // High4 is value 0 in the sensitivity list, while Low4 in the row above is 8.
  QTest::newRow("right High4 on 1") << 0 << "sense"
                                    << "senseRight"
                                    << "High4"
                                    << "01080;"
                                    << "senseRight" << 0;
  QTest::newRow("backward Normal on 4") << 3 << "sense"
                                        << "senseBwd"
                                        << "Normal"
                                        << "02574;"
                                        << "senseBwd" << 4;
  QTest::newRow("stick Left and View on 3") << 2 << "stick"
                                            << "stick"
                                            << "Left and View"
                                            << "02092;"
                                            << "stickMode" << 2;
  QTest::newRow("scroll speed 24") << 0 << "wheel"
                                   << "wheelVelocity"
                                   << "24"
                                   << "011023;"
                                   << "wheelVel" << 23;
  QTest::newRow("scroll speed 1 on 7") << 6 << "wheel"
                                       << "wheelVelocity"
                                       << "1"
                                       << "04100;"
                                       << "wheelVel" << 0;
  QTest::newRow("mouse speed 63.5") << 0 << "mouse"
                                    << ""
                                    << "63.5"
                                    << "011164;"
                                    << "mouseVel" << 64;
  QTest::newRow("mouse speed 0.4 on 2") << 1 << "mouse"
                                        << ""
                                        << "0.4"
                                        << "01610;"
                                        << "mouseVel" << 0;
  QTest::newRow("rotation on, on 4") << 3 << "rotation"
                                     << ""
                                     << "on"
                                     << "02621;"
                                     << "rotation" << 1;
  QTest::newRow("rotation off") << 0 << "rotation"
                                << ""
                                << "off"
                                << "01120;"
                                << "rotation" << 0;
  QTest::newRow("red at 63.5") << 0 << "led"
                               << "ledR"
                               << "63.5"
                               << "010264;"
                               << "ledR" << 64;
  QTest::newRow("green 127 on 10") << 9 << "led"
                                   << "ledG"
                                   << "127"
                                   << "0553127;"
                                   << "ledG" << 127;
  QTest::newRow("blue 0 on 2") << 1 << "led"
                               << "ledB"
                               << "0"
                               << "01540;"
                               << "ledB" << 0;
  // A name that is none of ledR, ledG or ledB is written at red's address 0102, while the row
  // keeps the param led.
  QTest::newRow("other LED name goes to red") << 0 << "led"
                                              << "led"
                                              << "5"
                                              << "01025;"
                                              << "led" << 5;
  // The layout setting is device-wide: address 0004 on any channel, with azerty written as 2.
  QTest::newRow("keyboard layout on 6") << 5 << "keyboard"
                                        << "keyboard"
                                        << "azerty"
                                        << "00042;"
                                        << "keyboard" << 2;
  QTest::newRow("mode not in the list") << 0 << "mode"
                                        << "mode"
                                        << "Drive"
                                        << ""
                                        << "" << 0;
  QTest::newRow("scroll speed not in the list") << 0 << "wheel"
                                                << "wheelVelocity"
                                                << "25"
                                                << ""
                                                << "" << 0;
  QTest::newRow("stick not in the list") << 0 << "stick"
                                         << "stick"
                                         << ""
                                         << ""
                                         << "" << 0;
  // Normal is in the other directions' lists but not in Fwd2's.
  QTest::newRow("Fwd2 not in the list") << 0 << "fwd2"
                                        << "senseFwd2"
                                        << "Normal"
                                        << ""
                                        << "" << 0;
  // Under the sense control the name senseFwd2 picks no direction, so nothing is written.
  QTest::newRow("sensitivity of no direction") << 0 << "sense"
                                               << "senseFwd2"
                                               << "Normal"
                                               << ""
                                               << "" << 0;
  QTest::newRow("layout not in the list") << 0 << "keyboard"
                                          << "keyboard"
                                          << "dvorak"
                                          << ""
                                          << "" << 0;
}

void TestLumirModel::settingCommands() {
  QFETCH(int, channel);
  QFETCH(QString, control);
  QFETCH(QString, name);
  QFETCH(QString, chosen);
  QFETCH(QString, command);
  QFETCH(QString, param);
  QFETCH(int, value);

  const ParamTable params = onChannel(channel);
  // The generic control path runs first. The LED and keyboard controls then replace its result
  // with their own writers, and the LED writer reads the chosen text as a number.
  std::optional<SettingWrite> w = modeltest::modeControlWrite(lumir::controls(), control, params, name, chosen);
  if (control == u"led") w = lumir::ledColorWrite(params, name, chosen.toDouble());
  if (control == u"keyboard") w = lumir::keyboardWrite(chosen);

  // The write's remaining fields are checked only when writeAsRow returns true.
  if (!modeltest::writeAsRow(w, command, param, value)) return;

  // How each write differs from the plain setting write.
  const bool led = control == u"led";
  const bool keyboard = control == u"keyboard";
  QCOMPARE(w->storeFirst, led || keyboard);
  QCOMPARE(w->waitMs, led ? 100 : 5);
  QCOMPARE(w->followUp, QString::fromLatin1(led ? "ledColor;" : keyboard ? "" : "complete;"));
  QCOMPARE(w->followUpChecked, led);
  QCOMPARE(w->awaitFollowUp, control != u"mouse");
  QCOMPARE(w->rereadChannel, keyboard);
  QVERIFY(w->messageAfterStore.isEmpty());
  // Choosing Pad is the only case that carries a message after the follow-up.
  QCOMPARE(w->messageAfterFollowUp, QByteArray(chosen == u"Pad" ? "main2.macPadMode" : ""));
}

// The text must be a whole number from 0 to 100. Non-numbers and fractions give enterNumber,
// values above 100 give lessThan100, and values below 0 give moreThan0. A valid value goes to the
// device-wide address 0005.
void TestLumirModel::releaseWait_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("message");

  QTest::newRow("empty") << ""
                         << ""
                         << "main2.enterNumber";
  QTest::newRow("letter") << "x"
                          << ""
                          << "main2.enterNumber";
  QTest::newRow("fraction") << "5.5"
                            << ""
                            << "main2.enterNumber";
  QTest::newRow("sign alone") << "-"
                              << ""
                              << "main2.enterNumber";
  QTest::newRow("101") << "101"
                       << ""
                       << "main2.lessThan100";
  // Twenty digits overflow, yet the text still counts as above 100 rather than as no number.
  QTest::newRow("too many digits") << "99999999999999999999"
                                   << ""
                                   << "main2.lessThan100";
  QTest::newRow("-1") << "-1"
                      << ""
                      << "main2.moreThan0";
  QTest::newRow("too many digits below 0") << "-99999999999999999999"
                                           << ""
                                           << "main2.moreThan0";
  QTest::newRow("0") << "0"
                     << "00050;"
                     << "";
  QTest::newRow("100") << "100"
                       << "0005100;"
                       << "";
  // Blanks and a plus sign are dropped before the range check, so 50 is written as 000550;.
  QTest::newRow("50 with a sign and blanks") << " +50 "
                                             << "000550;"
                                             << "";
}

void TestLumirModel::releaseWait() {
  QFETCH(QString, text);
  QFETCH(QString, command);
  QFETCH(QString, message);

  // Every row expects either a message or a write, never both.
  const lumir::ReleaseWaitInput input = lumir::releaseWaitWrite(text);
  QCOMPARE(input.message, message.toLatin1());
  if (command.isEmpty()) {
    QVERIFY(!input.write);
    return;
  }
  QVERIFY(input.write);
  QCOMPARE(input.write->command, command);
  QCOMPARE(input.write->param, QStringLiteral("releaseWait"));
  QCOMPARE(input.write->followUp, QStringLiteral("complete;"));
  QVERIFY(input.write->awaitFollowUp);
  QVERIFY(!input.write->storeFirst);
}

// A stored preset value is sent only if the control's list has an entry for it. Going by the edge
// rows, wheel speed stops at 23, stickMode at 2, senseFwd2 at 7 and the other directions at 8. The
// LED condition is never sent.
void TestLumirModel::presetWrites_data() {
  QTest::addColumn<int>("channel");
  QTest::addColumn<QString>("param");
  QTest::addColumn<int>("value");
  // The empty command: the value is only stored.
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("followUp");

  const QString complete = QStringLiteral("complete;");
  // A scroll speed of 0 is the list's first entry, shown as 1.
  QTest::newRow("scroll speed 0 as the entry 1") << 0 << "wheelVel" << 0 << "01100;" << complete;
  QTest::newRow("scroll speed beyond the list") << 0 << "wheelVel" << 24 << ""
                                                << "";
  QTest::newRow("mode Pad") << 0 << "mode" << 3 << "01003;" << complete;
  QTest::newRow("mode 255") << 0 << "mode" << 255 << ""
                            << "";
  QTest::newRow("backward Low4 on 2") << 1 << "senseBwd" << 8 << "01578;" << complete;
  QTest::newRow("forward beyond the list") << 0 << "senseFwd" << 9 << ""
                                           << "";
  QTest::newRow("Fwd2 Ex-High") << 0 << "senseFwd2" << 7 << "01137;" << complete;
  QTest::newRow("Fwd2 beyond the list") << 0 << "senseFwd2" << 8 << ""
                                        << "";
  QTest::newRow("stick Right Stick") << 0 << "stickMode" << 1 << "01091;" << complete;
  QTest::newRow("stick beyond the list") << 0 << "stickMode" << 3 << ""
                                         << "";
  QTest::newRow("rotation 1 is on") << 0 << "rotation" << 1 << "01121;" << complete;
  // Rotation is a switch: 1 writes on, and 255 writes off rather than nothing.
  QTest::newRow("rotation 255 is off") << 0 << "rotation" << 255 << "01120;" << complete;
  QTest::newRow("mouse speed") << 0 << "mouseVel" << 60 << "011160;" << complete;
  // LED colours follow up with ledColor; instead of complete;. Address 0203 is 100 + 50 × 2 + 3.
  QTest::newRow("green on 3") << 2 << "ledG" << 40 << "020340;"
                              << "ledColor;";
  QTest::newRow("LED condition only stored") << 0 << "led" << 1 << ""
                                             << "";
}

void TestLumirModel::presetWrites() {
  QFETCH(int, channel);
  QFETCH(QString, param);
  QFETCH(int, value);
  QFETCH(QString, command);
  QFETCH(QString, followUp);

  const std::optional<SettingWrite> w = lumirModel().presetSettingWrite(onChannel(channel), param, value);
  if (command.isEmpty()) {
    QVERIFY(!w);
    return;
  }
  QVERIFY(w);
  QCOMPARE(w->command, command);
  QCOMPARE(w->followUp, followUp);
}

void TestLumirModel::channelReadRules() {
  const DeviceModel &model = lumirModel();
  QCOMPARE(model.queryWords, (QStringList{"version", "releaseWait", "keyboard"}));
  QCOMPARE(model.queryPause, std::chrono::milliseconds(10));
  QCOMPARE(model.pauseAfterRead, std::chrono::milliseconds(100));
  QVERIFY(!model.closeAfterRead);
  QCOMPARE(model.firstChannel, QStringLiteral("1"));
  // Channel values start at 1: index 0 is "1" and is read with channel01;, while index 9 is "10"
  // and is read with channel10;.
  for (const auto &[value, channel, command] :
       {std::tuple{"1", 0, "channel01;"}, std::tuple{"3", 2, "channel03;"}, std::tuple{"10", 9, "channel10;"}}) {
    QCOMPARE(model.channelIndex(QString::fromLatin1(value)), channel);
    QCOMPARE(model.channelValue(channel), QString::fromLatin1(value));
    QCOMPARE(model.readCommand(channel), QString::fromLatin1(command));
  }

  // Each layout's labels with the function keys after them; an unknown layout keeps the layout
  // chosen last, and the start list (without function keys) gains them.
  QCOMPARE(model.keyCodes(), arrayKeyCodeExt() + arrayKeyFnCode());
  QCOMPARE(model.startLabels(), arrayKeyQwertyJisExt());
  QCOMPARE(*model.labelsFor(0, {}), arrayKeyQwertyExt() + arrayKeyFn());
  QCOMPARE(*model.labelsFor(1, {}), arrayKeyQwertyJisExt() + arrayKeyFn());
  QCOMPARE(*model.labelsFor(2, {}), arrayKeyAzertyExt() + arrayKeyFn());
  QCOMPARE(*model.labelsFor(3, {}), arrayKeyQwertzExt() + arrayKeyFn());
  QCOMPARE(*model.labelsFor(7, arrayKeyAzertyExt() + arrayKeyFn()), arrayKeyAzertyExt() + arrayKeyFn());
  QCOMPARE(*model.labelsFor(7, model.startLabels()), arrayKeyQwertyJisExt() + arrayKeyFn());

  // A function key goes out less 256 with its extension flag; key writes end in no completion
  // during an all-key clear.
  QCOMPARE(model.addressWidth, 4);
  // 300 goes out as 44 with flag 1. The commands come in the order code, layer 2, layer 7, flag,
  // all at position 07 of channel 3.
  QCOMPARE(keyWriteCommands(model.keyAddresses(7, onChannel(3)), {300, 0, 0}, model.addressWidth),
           (QStringList{"130744;", "23070;", "73070;", "63071;"}));
  // 255 is below 256, so it goes out unchanged with flag 0, after modifiers 129 and 128 on layers
  // 2 and 7.
  QCOMPARE(keyWriteCommands(model.keyAddresses(54, onChannel(0)), {255, 129, 128}, model.addressWidth),
           (QStringList{"1054255;", "2054129;", "7054128;", "60540;"}));
  QVERIFY(!model.keyCompletion.everyKey);
  QVERIFY(!model.keyCompletion.afterClear);
}

QV_TEST_MAIN(TestLumirModel)
#include "tst_lumirModel.moc"
