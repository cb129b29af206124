// The pardel and wexan device descriptions without a device: reading reply records into the tables,
// the commands the screens' controls send and the channel read's rules.
#include <QVariantMap>

#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "device/models/pardelModel.h"
#include "device/models/wexanModel.h"
#include "modelFixture.h"
#include "qvtest.h"

namespace {

// Any name other than qv-wexan yields the pardel hand.
const HandModel &handFor(const QString &model) {
  return model == u"qv-wexan" ? wexanHand() : pardelHand();
}

}  // namespace

class TestPardelWexanModel : public QObject {
  Q_OBJECT
 private slots:
  void replyRecords_data();
  void replyRecords();
  void settingCommands_data();
  void settingCommands();
  void channelReadRules_data();
  void channelReadRules();
};

// The rows inside the loop apply to both models, and the rows after it use each model's own key
// positions.
void TestPardelWexanModel::replyRecords_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QStringList>("chunks");
  QTest::addColumn<QString>("layout");
  // Every parameter and key not named here must keep its value.
  QTest::addColumn<QVariantMap>("params");
  QTest::addColumn<QVariantMap>("keys");

  const QString pardel = QStringLiteral("qv-pardel");
  const QString wexan = QStringLiteral("qv-wexan");
  const QString qwerty = QStringLiteral("qwerty");
  for (const QString &model : {pardel, wexan}) {
    // mid(3) drops the qv- prefix, so row names start with pardel or wexan and stay unique across
    // the two passes.
    const QString tag = model.mid(3) + u' ';
    // Address 901 reads into led: 255 reads as 1, and 7, though past the list, is stored as it
    // came.
    QTest::newRow(qPrintable(tag + "LED condition not set reads ON"))
        << model << QStringList{"901255\r\n"} << qwerty << QVariantMap{{"led", 1}} << QVariantMap{};
    QTest::newRow(qPrintable(tag + "LED condition beyond the list kept"))
        << model << QStringList{"9017\r\n"} << qwerty << QVariantMap{{"led", 7}} << QVariantMap{};
    // The colour records read 255 the opposite way on each channel. On 905 it gives ledA 0 and any
    // other value gives 1; on 906 it gives ledB 1 and any other value gives 0.
    QTest::newRow(qPrintable(tag + "channel A colour: 255 blue"))
        << model << QStringList{"905255\r\n"} << qwerty << QVariantMap{{"ledA", 0}} << QVariantMap{};
    QTest::newRow(qPrintable(tag + "channel A colour: anything else green"))
        << model << QStringList{"9050\r\n"} << qwerty << QVariantMap{{"ledA", 1}} << QVariantMap{};
    QTest::newRow(qPrintable(tag + "channel B colour: 255 green"))
        << model << QStringList{"906255\r\n"} << qwerty << QVariantMap{{"ledB", 1}} << QVariantMap{};
    QTest::newRow(qPrintable(tag + "channel B colour: anything else blue"))
        << model << QStringList{"9063\r\n"} << qwerty << QVariantMap{{"ledB", 0}} << QVariantMap{};
    // 255 reads as 0 for wheelVel at 142 and for jiggler at 143, but as 50 for mouseVel at 197.
    QTest::newRow(qPrintable(tag + "not-set scroll speed, mouse speed and jiggler"))
        << model << QStringList{"142255\r\n197255\r\n143255\r\n"} << qwerty
        << QVariantMap{{"wheelVel", 0}, {"mouseVel", 50}, {"jiggler", 0}} << QVariantMap{};
    // On channel B, 242, 243 and 297 fill the same parameters as 142, 143 and 197 do on A.
    QTest::newRow(qPrintable(tag + "channel B records taken, by the last two digits"))
        << model << QStringList{"24215\r\n2431\r\n29777\r\n"} << qwerty
        << QVariantMap{{"wheelVel", 15}, {"jiggler", 1}, {"mouseVel", 77}} << QVariantMap{};
    // Only the address's last two digits are matched, so 942 and 597 still give wheelVel and
    // mouseVel. A sign in front of the value is read with it, giving +12 and -3.
    QTest::newRow(qPrintable(tag + "last two digits whatever the first, signed value"))
        << model << QStringList{"942+12\r\n597-3\r\n"} << qwerty << QVariantMap{{"wheelVel", 12}, {"mouseVel", -3}}
        << QVariantMap{};
    // 907 fills no parameter here, and 100 and 15, too short to carry a value, are dropped along
    // with the empty line.
    QTest::newRow(qPrintable(tag + "keyboard record and short pieces change nothing"))
        << model << QStringList{"9072\r\n100\r\n15\r\n\r\n"} << qwerty << QVariantMap{} << QVariantMap{};
    // 300 lies outside the key addresses, so the code 97 labels nothing.
    QTest::newRow(qPrintable(tag + "300 is no key record"))
        << model << QStringList{"30097\r\n"} << qwerty << QVariantMap{} << QVariantMap{};
    // 1x297 and 14x2 are dropped for their letters, while 1425 after them sets wheelVel to 5.
    QTest::newRow(qPrintable(tag + "non-numeric pieces skipped, the rest read"))
        << model << QStringList{"1x297\r\n14x2\r\n1425\r\n"} << qwerty << QVariantMap{{"wheelVel", 5}} << QVariantMap{};
    // The partial value 12 waits for the 5 from the next chunk, and the pieces 1, 43 and 1 join
    // across three chunks into 143 with 1.
    QTest::newRow(qPrintable(tag + "record cut inside its value"))
        << model << QStringList{"19712", "5\r\n1", "43", "1\r\n"} << qwerty
        << QVariantMap{{"mouseVel", 125}, {"jiggler", 1}} << QVariantMap{};
  }

  // The label puts the 400 layer first, then 150, then the base key, so 128, 129 and 97 give
  // L-Ctrl + L-Shift + a.
  QTest::newRow("pardel key 1 in layer order") << pardel << QStringList{"10097\r\n150129\r\n400128\r\n"} << qwerty
                                               << QVariantMap{} << QVariantMap{{"1", "1 : L-Ctrl + L-Shift + a"}};
  // On pardel, 255 on the base address empties the label, modifiers included, leaving nothing
  // after "1 : ".
  QTest::newRow("pardel not-set key empties it") << pardel << QStringList{"10097\r\n150129\r\n100255\r\n"} << qwerty
                                                 << QVariantMap{} << QVariantMap{{"1", "1 : "}};
  // Code 0 on 150 and 255 on 400 both leave the a from 100 in place.
  QTest::newRow("pardel code 0 and not set on the modifier layers keep the content")
      << pardel << QStringList{"10097\r\n1500\r\n400255\r\n"} << qwerty << QVariantMap{} << QVariantMap{{"1", "1 : a"}};
  // Position 30 is pardel's last of 31 keys, Down3, with its addresses at 130, 180 and 430.
  QTest::newRow("pardel last key, all three layers")
      << pardel << QStringList{"130176\r\n180129\r\n430128\r\n"} << qwerty << QVariantMap{}
      << QVariantMap{{"Down3", "Down3 : L-Ctrl + L-Shift + Enter"}};
  // The addresses one past the last position, 131, 181 and 431, label nothing.
  QTest::newRow("pardel 131, 181 and 431 name no key")
      << pardel << QStringList{"13197\r\n18197\r\n43197\r\n"} << qwerty << QVariantMap{} << QVariantMap{};
  // On channel B the base addresses are 2xx: 204 is P1 and 214 is Z1.
  QTest::newRow("pardel channel B keys, Z1 without a button")
      << pardel << QStringList{"20497\r\n21498\r\n"} << qwerty << QVariantMap{}
      << QVariantMap{{"P1", "P1 : a"}, {"Z1", "Z1 : b"}};
  // After 10097 gives a, 999 and 300 are not key codes, so key 1 keeps a.
  QTest::newRow("pardel value that is no key code") << pardel << QStringList{"10097\r\n100999\r\n100300\r\n"} << qwerty
                                                    << QVariantMap{} << QVariantMap{{"1", "1 : a"}};
  QTest::newRow("pardel labels of the current layout")
      << pardel << QStringList{"10097\r\n"} << QStringLiteral("azerty") << QVariantMap{} << QVariantMap{{"1", "1 : q"}};
  // 1 from one chunk and 0498 from the next form 104 with 98, which is P1's b.
  QTest::newRow("pardel record cut inside its address")
      << pardel << QStringList{"10097\r\n1", "0498\r\n"} << qwerty << QVariantMap{}
      << QVariantMap{{"1", "1 : a"}, {"P1", "P1 : b"}};

  // Wexan orders its keys differently: base 100 is P2, 104 is 4 and 105 is 3, whereas pardel's 100
  // and 104 are 1 and P1.
  QTest::newRow("wexan positions: 100 P2, 104 4, 105 3")
      << wexan << QStringList{"10097\r\n10498\r\n10599\r\n"} << qwerty << QVariantMap{}
      << QVariantMap{{"P2", "P2 : a"}, {"4", "4 : b"}, {"3", "3 : c"}};
  // V1 sits at position 11 and takes L-Ctrl from 161 in front of a from 111.
  QTest::newRow("wexan V1 without a button") << wexan << QStringList{"11197\r\n161128\r\n"} << qwerty << QVariantMap{}
                                             << QVariantMap{{"V1", "V1 : L-Ctrl + a"}};
  // Position 15, Down2, is wexan's last of 16 keys, and on channel B its addresses are 215, 265
  // and 515.
  QTest::newRow("wexan last key, all three layers")
      << wexan << QStringList{"215176\r\n265129\r\n515128\r\n"} << qwerty << QVariantMap{}
      << QVariantMap{{"Down2", "Down2 : L-Ctrl + L-Shift + Enter"}};
  // Nothing past the last position is labelled, and 130, which is pardel's Down3, names no wexan
  // key.
  QTest::newRow("wexan 116, 166, 416 and 130 name no key")
      << wexan << QStringList{"11697\r\n16697\r\n41697\r\n13097\r\n"} << qwerty << QVariantMap{} << QVariantMap{};
}

void TestPardelWexanModel::replyRecords() {
  QFETCH(QString, model);
  QFETCH(QStringList, chunks);
  QFETCH(QString, layout);
  QFETCH(QVariantMap, params);
  QFETCH(QVariantMap, keys);

  const DeviceModel &device = handFor(model).device();
  // The device must carry the row's model name, so a row cannot pass against the other
  // description.
  QCOMPARE(device.name, model);
  // The layout's index in arrayKeyboard picks the labels, and every row's layout is in that list,
  // so labelsFor yields labels to dereference.
  modeltest::ReplyTables tables(device, *device.labelsFor(int(arrayKeyboard().indexOf(layout)), {}));
  tables.read(chunks);
  tables.expectOnly(params, keys);
}

// Every row is added once per model, so pardel and wexan must answer each control in the same way.
void TestPardelWexanModel::settingCommands_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<int>("channel");
  QTest::addColumn<QString>("control");
  // chosen is the text the control reports: mouse rows give a number as text, and preset rows give
  // the saved integer.
  QTest::addColumn<QString>("chosen");
  // The empty command: nothing is written.
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("param");
  // For scroll speed the stored value is one below the chosen entry, so 24 stores 23 and 1 stores
  // 0, sent at 142 on A or 242 on B.
  QTest::addColumn<int>("value");

  // The LED condition goes to 901 on either channel, so Only A ON writes 9012; and OFF writes
  // 9010;. The colour uses 905 for A and 906 for B with opposite codes: A Blue sends 255, B Blue
  // sends 0 and B Green sends 255.
  const QString pardel = QStringLiteral("qv-pardel");
  // Mouse speed is rounded to the nearest whole number, 37.5 up to 38 and -0.4 to 0. The 100.5 row
  // expects no write.
  const QString wexan = QStringLiteral("qv-wexan");
  // Jiggler ON writes 1 and OFF writes 0, at 143 on A or 243 on B. The keyboard layout goes to 907
  // on either channel.
  for (const QString &model : {pardel, wexan}) {
    // Preset rows pass a saved value rather than a shown entry, so wheelVel 4 is written as 4,
    // where the control's entry 4 would store 3. 24 and -1 fall outside the list, 255 leaves
    // mouseVel unset, and mode is never written.
    const QString tag = model.mid(3) + u' ';
    // newRow returns a reference, and the lambda hands back its address so each row can stream its
    // values after *row(...).
    auto row = [&](const char *name) { return &QTest::newRow(qPrintable(tag + QLatin1String(name))); };
    *row("LED Only A ON") << model << 0 << "led"
                          << "Only A ON"
                          << "9012;"
                          << "led" << 2;
    *row("LED OFF on channel B") << model << 1 << "led"
                                 << "OFF"
                                 << "9010;"
                                 << "led" << 0;
    *row("A Blue") << model << 0 << "ledColor"
                   << "Blue"
                   << "905255;"
                   << "ledA" << 0;
    *row("A Green") << model << 0 << "ledColor"
                    << "Green"
                    << "9050;"
                    << "ledA" << 1;
    *row("B Blue") << model << 1 << "ledColor"
                   << "Blue"
                   << "9060;"
                   << "ledB" << 0;
    *row("B Green") << model << 1 << "ledColor"
                    << "Green"
                    << "906255;"
                    << "ledB" << 1;
    *row("A scroll speed 24") << model << 0 << "wheel"
                              << "24"
                              << "14223;"
                              << "wheelVel" << 23;
    *row("B scroll speed 1") << model << 1 << "wheel"
                             << "1"
                             << "2420;"
                             << "wheelVel" << 0;
    *row("A jiggler ON") << model << 0 << "jiggler"
                         << "ON"
                         << "1431;"
                         << "jiggler" << 1;
    *row("B jiggler OFF") << model << 1 << "jiggler"
                          << "OFF"
                          << "2430;"
                          << "jiggler" << 0;
    *row("A mouse speed 37.5 rounds up") << model << 0 << "mouse"
                                         << "37.5"
                                         << "19738;"
                                         << "mouseVel" << 38;
    *row("B mouse speed 100") << model << 1 << "mouse"
                              << "100"
                              << "297100;"
                              << "mouseVel" << 100;
    *row("mouse speed -0.4 rounds to 0") << model << 0 << "mouse"
                                         << "-0.4"
                                         << "1970;"
                                         << "mouseVel" << 0;
    *row("mouse speed beyond 100") << model << 0 << "mouse"
                                   << "100.5"
                                   << ""
                                   << "" << 0;
    *row("keyboard azerty on channel B") << model << 1 << "keyboard"
                                         << "azerty"
                                         << "9072;"
                                         << "keyboard" << 2;
    *row("LED condition not in the list") << model << 0 << "led"
                                          << "Dim"
                                          << ""
                                          << "" << 0;
    *row("LED colour not in the list") << model << 0 << "ledColor"
                                       << "Red"
                                       << ""
                                       << "" << 0;
    *row("scroll speed not in the list") << model << 0 << "wheel"
                                         << "25"
                                         << ""
                                         << "" << 0;
    *row("jiggler not in the list") << model << 0 << "jiggler"
                                    << ""
                                    << ""
                                    << "" << 0;
    *row("layout not in the list") << model << 0 << "keyboard"
                                   << "dvorak"
                                   << ""
                                   << "" << 0;
    // Preset loading: the saved value as the control would give it.
    *row("preset mouse speed") << model << 1 << "preset:mouseVel"
                               << "60"
                               << "29760;"
                               << "mouseVel" << 60;
    *row("preset scroll speed shown one higher") << model << 0 << "preset:wheelVel"
                                                 << "4"
                                                 << "1424;"
                                                 << "wheelVel" << 4;
    *row("preset scroll speed beyond the list") << model << 0 << "preset:wheelVel"
                                                << "24"
                                                << ""
                                                << "" << 0;
    *row("preset scroll speed below the list") << model << 0 << "preset:wheelVel"
                                               << "-1"
                                               << ""
                                               << "" << 0;
    *row("preset mouse speed not set") << model << 0 << "preset:mouseVel"
                                       << "255"
                                       << ""
                                       << "" << 0;
    *row("preset mode only stored") << model << 0 << "preset:mode"
                                    << "1"
                                    << ""
                                    << "" << 0;
  }
}

void TestPardelWexanModel::settingCommands() {
  QFETCH(QString, model);
  QFETCH(int, channel);
  QFETCH(QString, control);
  QFETCH(QString, chosen);
  QFETCH(QString, command);
  QFETCH(QString, param);
  QFETCH(int, value);

  const HandModel &hand = handFor(model);
  // The params come from the hand's own device so that each model's table is used, and the channel
  // entry then picks 1xx or 2xx addresses.
  ParamTable params = hand.device().params();
  params[QStringLiteral("channel")] = channel;
  std::optional<SettingWrite> w;
  // ledWrite takes no params, which matches 901 being written whichever channel is set.
  if (control == u"led") w = hand::ledWrite(hand, QStringLiteral("led"), chosen);
  if (control == u"ledColor") w = hand::ledColorWrite(hand, params, chosen);
  if (control == u"wheel") w = hand::wheelVelocityWrite(params, chosen);
  if (control == u"jiggler") w = hand::jigglerWrite(hand, params, QStringLiteral("jiggler"), chosen);
  if (control == u"mouse") w = hand::mouseVelocityWrite(params, chosen.toDouble());
  if (control == u"keyboard") w = hand::keyboardWrite(chosen);
  // mid(7) cuts off the seven characters of preset:, leaving the parameter name, and the saved
  // value goes in as an int.
  if (control.startsWith(u"preset:")) w = hand.device().presetSettingWrite(params, control.mid(7), chosen.toInt());

  // The write's other fields are checked only when writeAsRow returns true for the row's command,
  // parameter and value.
  if (!modeltest::writeAsRow(w, command, param, value)) return;
  // Every write ends with the completion command, the keyboard layout's too.
  QCOMPARE(w->followUp, QStringLiteral("complete;"));
  // Every write is expected to wait for its follow-up and not to check it.
  QVERIFY(w->awaitFollowUp);
  QVERIFY(!w->followUpChecked);
  QVERIFY(w->messageAfterStore.isEmpty());
  QVERIFY(w->messageAfterFollowUp.isEmpty());
  QCOMPARE(w->waitMs, 5);
  // Only the keyboard layout is stored before its write, and only it reads the channel again.
  QCOMPARE(w->storeFirst, control == u"keyboard");
  QCOMPARE(w->rereadChannel, control == u"keyboard");
}

void TestPardelWexanModel::channelReadRules_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<int>("keyCount");
  // A key position on channel A and on channel B, and its three addresses there.
  QTest::addColumn<int>("position");
  QTest::addColumn<QList<int>>("addressesA");
  QTest::addColumn<QList<int>>("addressesB");

  // Each position is the model's last key, one below keyCount: 30 of 31 for pardel and 15 of 16
  // for wexan. Channel B's addresses are channel A's plus 100.
  QTest::newRow("pardel") << "qv-pardel" << 31 << 30 << QList<int>{130, 180, 430} << QList<int>{230, 280, 530};
  QTest::newRow("wexan") << "qv-wexan" << 16 << 15 << QList<int>{115, 165, 415} << QList<int>{215, 265, 515};
}

void TestPardelWexanModel::channelReadRules() {
  QFETCH(QString, model);
  QFETCH(int, keyCount);
  QFETCH(int, position);
  QFETCH(QList<int>, addressesA);
  QFETCH(QList<int>, addressesB);

  const DeviceModel &device = handFor(model).device();
  QCOMPARE(device.name, model);
  QCOMPARE(device.keyNames().size(), keyCount);
  QCOMPARE(device.queryWords, (QStringList{"version", "keyboard"}));
  QCOMPARE(device.unanswered, 0);
  QCOMPARE(device.firstChannel, QStringLiteral("A"));
  // Both models share these channel rules: A is index 0 with read100;, and B is index 1 with
  // read200;.
  for (const auto &[value, channel, command] : {std::tuple{"A", 0, "read100;"}, std::tuple{"B", 1, "read200;"}}) {
    QCOMPARE(device.channelIndex(QString::fromLatin1(value)), channel);
    QCOMPARE(device.channelValue(channel), QString::fromLatin1(value));
    QCOMPARE(device.readCommand(channel), QString::fromLatin1(command));
  }
  // The start labels are the JIS list, index 2 gives azerty, and index 7 gives no labels at all.
  QCOMPARE(device.startLabels(), arrayKeyQwertyJis());
  QCOMPARE(*device.labelsFor(2, {}), arrayKeyAzerty());
  QVERIFY(!device.labelsFor(7, arrayKeyAzerty()));

  ParamTable params = device.params();
  params[QStringLiteral("channel")] = 0;
  QCOMPARE(device.keyAddresses(position, params), addressesA);
  params[QStringLiteral("channel")] = 1;
  QCOMPARE(device.keyAddresses(position, params), addressesB);

  // One completion command at the end of an all-key clear; "mode" only kept in preset files.
  QVERIFY(device.keyCompletion.afterClear);
  QVERIFY(!device.keyCompletion.everyKey);
  // A preset file holds one key line per key. settingWrites leaves out mode, which is why the
  // preset mode row expects no write.
  QCOMPARE(device.preset.keyLines, keyCount);
  QCOMPARE(device.preset.params, (QStringList{"mode", "wheelVel", "mouseVel"}));
  QCOMPARE(device.preset.settingWrites, (QStringList{"mouseVel", "wheelVel"}));

  // Each model keeps its own tables.
  QVERIFY(&device.params() != &(model == u"qv-wexan" ? pardelParams() : wexanParams()));
  // jiggler() must be the table of the matching model: wexanJiggler for wexan and pardelJiggler
  // otherwise.
  QCOMPARE(&handFor(model).jiggler(), model == u"qv-wexan" ? &wexanJiggler() : &pardelJiggler());
}

QV_TEST_MAIN(TestPardelWexanModel)
#include "tst_pardelWexanModel.moc"
