// The current language.
#include "i18n/localeSettings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QtDebug>

namespace {
void loadTable(QTranslator &translator, const QString &file, const QString &folder) {
  if (!translator.load(file, folder)) qWarning().noquote() << "Error: cannot load the texts" << folder + u'/' + file;
}
}  // namespace

LocaleSettings::LocaleSettings() {
  loadTable(english, QStringLiteral("qvdesk_en.qm"), QStringLiteral(":/i18n"));
  loadTable(japanese, QStringLiteral("qvdesk_ja.qm"), QStringLiteral(":/i18n"));
  // Without Qt's own Japanese texts the program still runs; only the toolkit's built-in
  // texts stay English.
  loadTable(toolkitJapanese, QStringLiteral("qtbase_ja.qm"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

LocaleSettings &LocaleSettings::instance() {
  static LocaleSettings settings;
  return settings;
}

const QTranslator &LocaleSettings::table(AppLocale locale) const {
  return locale == AppLocale::ja ? japanese : english;
}

void LocaleSettings::setLocale(AppLocale locale) {
  LocaleSettings &self = instance();
  // Only the chosen language's tables may stay installed: lookups go through every installed one.
  for (QTranslator *translator : {&self.english, &self.japanese, &self.toolkitJapanese})
    QCoreApplication::removeTranslator(translator);
  if (locale == AppLocale::ja) {
    if (!self.toolkitJapanese.isEmpty()) QCoreApplication::installTranslator(&self.toolkitJapanese);
    QCoreApplication::installTranslator(&self.japanese);
  } else {
    QCoreApplication::installTranslator(&self.english);
  }
  QLocale::setDefault(supportedLocales().at(static_cast<int>(locale)));
  self.current = locale;
  emit self.localeChanged(locale);
}

QString LocaleSettings::lookup(AppLocale locale, const QString &key) {
  // Text IDs are stored without a context, as qtTrId looks them up.
  return instance().table(locale).translate(nullptr, key.toUtf8().constData());
}

QList<QLocale> LocaleSettings::supportedLocales() {
  return {QLocale(QLocale::English), QLocale(QLocale::Japanese)};
}
