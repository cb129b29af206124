// The current language and the text tables of both languages.
#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>

// In the order of the stored "language" integer: 0 English, 1 Japanese.
enum class AppLocale { en, ja };

class LocaleSettings : public QObject {
  Q_OBJECT
 public:
  static LocaleSettings &instance();
  // Makes the language current: texts read afterwards (qtTrId) come from its table, and the
  // toolkit's own texts (standard buttons, context menus) and the default QLocale follow it.
  static void setLocale(AppLocale locale);
  AppLocale locale() const { return current; }

  // The text of a key in one language, without changing the current one. Texts that take a
  // value keep their "%1". Unknown keys (names are case-sensitive) give the empty text.
  static QString lookup(AppLocale locale, const QString &key);
  // Every translation key; both languages hold exactly these.
  static QStringList keys();
  // The toolkit locales of the languages, indexed like AppLocale ("en", "ja").
  static QList<QLocale> supportedLocales();

 signals:
  // Pages redraw their texts when the language changes.
  void localeChanged(AppLocale locale);

 private:
  LocaleSettings();
  const QTranslator &table(AppLocale locale) const;

  AppLocale current = AppLocale::en;
  // Loaded once; switching only installs and removes them.
  QTranslator english;
  QTranslator japanese;
  QTranslator toolkitJapanese;
};
