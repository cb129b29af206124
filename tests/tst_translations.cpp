// The English and Japanese text tables, switching the current language, and the toolkit's own texts.
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QXmlStreamReader>
#include <memory>

#include "i18n/localeSettings.h"
#include "qvtest.h"

namespace {
// The texts as the translation files hold them: message id -> translation.
QMap<QString, QString> readTextFile(const QString &language) {
  // Builds the path to the translation source file from the test's source directory. A missing or
  // unreadable file gives an empty map, which the callers treat as a failure rather than as a file
  // with no texts.
  QFile file(QStringLiteral(QVTEST_SOURCE_DIR "/../src/i18n/qvdesk_%1.ts").arg(language));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QMap<QString, QString> texts;
  QXmlStreamReader xml(&file);
  // Remembers the id of the latest message start element. Each translation element that follows is
  // stored under that id, so a repeated id keeps only its last translation.
  QString id;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"message") id = xml.attributes().value(QLatin1StringView("id")).toString();
    // readElementText consumes the whole translation element, so its own end tag is never seen by
    // the loop.
    if (xml.name() == u"translation") texts.insert(id, xml.readElementText());
  }
  return texts;
}
}  // namespace

// Each test with a _data companion runs once per row added there, fetching that row's columns by
// name.
class TestTranslations : public QObject {
  Q_OBJECT
 private slots:
  // Runs after every test function, and after every data row. It puts English back so a test that
  // fails while Japanese is current cannot change what the next one reads.
  void cleanup() { LocaleSettings::setLocale(AppLocale::en); }
  void bothLanguagesHoldEveryKey();
  void compiledTablesMatchTextFiles_data();
  void compiledTablesMatchTextFiles();
  void textsFollowCurrentLanguage_data();
  void textsFollowCurrentLanguage();
  void unknownKeysGiveNothing_data();
  void unknownKeysGiveNothing();
  void toolkitTextsFollowLanguage_data();
  void toolkitTextsFollowLanguage();
  void toolkitWidgetsFollowLanguage();
};

void TestTranslations::bothLanguagesHoldEveryKey() {
  const QStringList keys = LocaleSettings::keys();
  // The 146 texts of the screens, and the few the program adds for its own messages.
  QVERIFY(keys.size() >= 146);
  // Putting the keys into a set drops duplicates, so equal sizes prove that no key is listed
  // twice.
  QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
  for (const QString &key : keys) {
    // The key is passed as the failure message, so a missing text names itself.
    QVERIFY2(!LocaleSettings::lookup(AppLocale::en, key).isEmpty(), qPrintable(key));
    QVERIFY2(!LocaleSettings::lookup(AppLocale::ja, key).isEmpty(), qPrintable(key));
  }
  // The files must not carry texts the program does not know of either.
  const QStringList english = readTextFile(QStringLiteral("en")).keys();
  const QStringList japanese = readTextFile(QStringLiteral("ja")).keys();
  QStringList sorted = keys;
  sorted.sort();
  // QMap::keys() comes back in ascending order, which is why the program's keys are sorted first.
  // The comparison fails both for a key the file lacks and for one only the file has.
  QCOMPARE(english, sorted);
  QCOMPARE(japanese, sorted);
}

void TestTranslations::compiledTablesMatchTextFiles_data() {
  QTest::addColumn<AppLocale>("locale");
  QTest::addColumn<QString>("language");
  QTest::newRow("en") << AppLocale::en << QStringLiteral("en");
  QTest::newRow("ja") << AppLocale::ja << QStringLiteral("ja");
}

// Catches what the compiler of the text files could drop or mangle: line breaks, "&", "%1".
void TestTranslations::compiledTablesMatchTextFiles() {
  QFETCH(AppLocale, locale);
  QFETCH(QString, language);
  const QMap<QString, QString> texts = readTextFile(language);
  // Without this check, an unreadable file would make the loop below run zero times and pass.
  QVERIFY(!texts.isEmpty());
  for (auto it = texts.cbegin(); it != texts.cend(); ++it)
    QCOMPARE(LocaleSettings::lookup(locale, it.key()), it.value());
}

void TestTranslations::textsFollowCurrentLanguage_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QVariant>("value");  // invalid: the text takes no value
  QTest::addColumn<QString>("english");
  QTest::addColumn<QString>("japanese");
  // A default-constructed QVariant is invalid, which tells fill to return the text unchanged.
  const QVariant none;
  QTest::newRow("write error") << "main2.writeError" << none << "Fail to write, Please retry."
                               << "書き込みに失敗しました。再度設定してください。";
  QTest::newRow("channel") << "main2.channel" << none << "Channel"
                           << "チャンネル";
  QTest::newRow("line break") << "main2.scrollSpeed" << none << "Scroll Speed\nwhen wheel emulation"
                              << "ホイール設定時の\nスクロール速度";
  QTest::newRow("two line breaks") << "stk.errAngle" << none
                                   << "Error:\nAngle Detection Error.\nClick Set Angle after inputting stick to FWD "
                                      "direction."
                                   << "エラー:\n角度の検出に失敗しました。\n前方向にスティックを倒して、"
                                      "角度調整をクリックして下さい。";
  QTest::newRow("ampersand") << "input.nmf" << none << "Num Pad, Mouse & Functions"
                             << "テンキー, マウス & デバイス制御";
  QTest::newRow("capital name") << "pointer.Data" << none << "Data :"
                                << "データ :";
  QTest::newRow("root text") << "cancel" << none << "Cancel"
                             << "キャンセル";
  // Rows whose two translations are equal still check that each language's table holds the key.
  QTest::newRow("same in both") << "ok" << none << "OK"
                                << "OK";
  QTest::newRow("login success") << "login.success" << none << "Logged in successfully"
                                 << "Logged in successfully";
  QTest::newRow("login fail") << "login.fail" << none << "Logged in failed"
                              << "Logged in failed";
  QTest::newRow("language name") << "locales.ja" << none << "Japanese"
                                 << "日本語";
  QTest::newRow("wait msec") << "macro.inputTimemSec" << none << "Input wait time(msec)"
                             << "ウエイト時間を入力して下さい(ミリ秒)";
  // The stored text must hold a placeholder. fill sees an Int and calls arg(12), turning the
  // template into "(1 - 12)" in both languages.
  QTest::newRow("macro number") << "macro.inputMacroNum" << QVariant(12) << "Input target Macro number.(1 - 12)"
                                << "マクロ番号を入力して下さい。(1 - 12)";
  QTest::newRow("latest version") << "main.latestVersion" << QVariant(8)
                                  << "Latest version is 8.\nPlease update to the latest."
                                  << "最新バージョンは 8 です。\nアップデートをお願いします。";
  QTest::newRow("latest firmware") << "main.latestFirmware" << QVariant(105)
                                   << "Latest version is 105. Please update to the latest firmware."
                                   << "最新バージョンは 105 です。最新ファームウェアにアップデートお願いします。";
  // A non-Int value goes through toString, so "Taro" fills the same placeholder as text.
  QTest::newRow("hello") << "hello" << QVariant(QStringLiteral("Taro")) << "Hello Taro"
                         << "こんにちは Taro";
}

void TestTranslations::textsFollowCurrentLanguage() {
  QFETCH(QString, key);
  QFETCH(QVariant, value);
  QFETCH(QString, english);
  QFETCH(QString, japanese);
  // qtTrId takes a C string. The byte array lives for the whole test, so read can reuse its data
  // pointer after each switch.
  const QByteArray id = key.toUtf8();
  auto fill = [&](const QString &text) {
    // For example, QVariant(8) yields text.arg(8), and QVariant("Taro") yields text.arg("Taro").
    if (!value.isValid()) return text;
    return value.typeId() == QMetaType::Int ? text.arg(value.toInt()) : text.arg(value.toString());
  };
  auto read = [&] { return fill(qtTrId(id.constData())); };
  // The spy is attached before any switch. A count of exactly two proves that lookup, which is
  // called in between, neither emits the signal nor switches the language.
  QSignalSpy changed(&LocaleSettings::instance(), &LocaleSettings::localeChanged);

  LocaleSettings::setLocale(AppLocale::ja);
  QCOMPARE(LocaleSettings::instance().locale(), AppLocale::ja);
  QCOMPARE(read(), japanese);
  // The other language's table stays readable without switching.
  QCOMPARE(fill(LocaleSettings::lookup(AppLocale::en, key)), english);
  // lookup with another language leaves the current language as it was.
  QCOMPARE(LocaleSettings::instance().locale(), AppLocale::ja);

  LocaleSettings::setLocale(AppLocale::en);
  QCOMPARE(read(), english);
  QCOMPARE(fill(LocaleSettings::lookup(AppLocale::ja, key)), japanese);

  QCOMPARE(changed.size(), 2);
  // The first argument of each emission is the language just set, in the order the switches were
  // made.
  QCOMPARE(changed.at(0).at(0).value<AppLocale>(), AppLocale::ja);
  QCOMPARE(changed.at(1).at(0).value<AppLocale>(), AppLocale::en);
}

void TestTranslations::unknownKeysGiveNothing_data() {
  QTest::addColumn<QString>("key");
  // Lookups match keys exactly. They are case-sensitive, do not trim spaces, and do not fall back
  // from a section name. Every row here must therefore come back empty.
  QTest::newRow("wrong case") << "pointer.data";
  QTest::newRow("wrong case of root") << "Clear";
  QTest::newRow("section only") << "main2";
  QTest::newRow("trailing space") << "main2.channel ";
  QTest::newRow("empty") << "";
}

void TestTranslations::unknownKeysGiveNothing() {
  QFETCH(QString, key);
  QCOMPARE(LocaleSettings::lookup(AppLocale::en, key), QString());
  QCOMPARE(LocaleSettings::lookup(AppLocale::ja, key), QString());
}

void TestTranslations::toolkitTextsFollowLanguage_data() {
  QTest::addColumn<QByteArray>("context");
  QTest::addColumn<QByteArray>("source");
  QTest::addColumn<QString>("japanese");
  QTest::newRow("standard button") << QByteArray("QPlatformTheme") << QByteArray("Cancel") << "キャンセル";
  QTest::newRow("line edit menu") << QByteArray("QLineEdit") << QByteArray("&Undo") << "元に戻す(&U)";
}

void TestTranslations::toolkitTextsFollowLanguage() {
  QFETCH(QByteArray, context);
  QFETCH(QByteArray, source);
  QFETCH(QString, japanese);
  LocaleSettings::setLocale(AppLocale::ja);
  // QCoreApplication::translate returns Japanese only if switching also loads a translation for
  // the toolkit's own texts.
  QCOMPARE(QCoreApplication::translate(context, source), japanese);
  // Switching also sets the default QLocale, which is what a default-constructed QLocale reports.
  QCOMPARE(QLocale().language(), QLocale::Japanese);
  // The language is set again when the stored choice is read at start; switching back must still work.
  LocaleSettings::setLocale(AppLocale::ja);
  LocaleSettings::setLocale(AppLocale::en);
  // With no translation found, translate hands back the source text unchanged, so English is the
  // source itself.
  QCOMPARE(QCoreApplication::translate(context, source), QString::fromUtf8(source));
  QCOMPARE(QLocale().language(), QLocale::English);
}

void TestTranslations::toolkitWidgetsFollowLanguage() {
  // The widgets are built fresh on each call because they read their texts when they are created.
  // The menu from createStandardContextMenu belongs to the caller, so unique_ptr deletes it.
  auto standardTexts = [] {
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    return QStringList{buttons.button(QDialogButtonBox::Cancel)->text(), menu->actions().value(0)->text()};
  };
  LocaleSettings::setLocale(AppLocale::ja);
  QStringList texts = standardTexts();
  QCOMPARE(texts.at(0), QStringLiteral("キャンセル"));
  // The check uses startsWith so that any text appended after the undo label, such as a shortcut,
  // still matches.
  QVERIFY2(texts.at(1).startsWith(QStringLiteral("元に戻す")), qPrintable(texts.at(1)));
  LocaleSettings::setLocale(AppLocale::en);
  texts = standardTexts();
  QCOMPARE(texts.at(0), QStringLiteral("Cancel"));
  QVERIFY2(texts.at(1).startsWith(QStringLiteral("&Undo")), qPrintable(texts.at(1)));
}

QV_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
