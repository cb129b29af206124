// The current language and the text tables of both languages.
#pragma once

#include <QObject>
#include <QString>

enum class AppLocale { en, ja };

class LocaleSettings : public QObject {
  Q_OBJECT
 public:
  static LocaleSettings &instance();
  // Makes the language current: texts read afterwards (qtTrId) come from its table.
  static void setLocale(AppLocale locale);
  AppLocale locale() const { return current; }

 signals:
  // Pages redraw their texts when the language changes.
  void localeChanged(AppLocale locale);

 private:
  LocaleSettings() = default;
  AppLocale current = AppLocale::en;
};
