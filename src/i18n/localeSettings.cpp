// The current language.
#include "i18n/localeSettings.h"

LocaleSettings &LocaleSettings::instance() {
  static LocaleSettings settings;
  return settings;
}

void LocaleSettings::setLocale(AppLocale locale) {
  LocaleSettings &self = instance();
  self.current = locale;
  emit self.localeChanged(locale);
}
