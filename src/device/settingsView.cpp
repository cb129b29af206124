// What every model's settings screen is built on.
#include "device/settingsView.h"

SettingsView::SettingsView(const DeviceModel &model, const QString &variant, const QString &port, QWidget *parent,
                           std::function<void()> redraw)
    : QWidget(parent), settings(model, variant, port, this, std::move(redraw)), variantName(variant) {}

QWidget *SettingsView::leftColumn(const QList<QList<panels::MenuEntry>> &menu) {
  return panels::leftColumn(this, settings, variantName, texts, menu, common.presetList);
}

void SettingsView::start(QWidget *left, QWidget *right, const QList<panels::ScreenTexts *> &moreTexts) {
  panels::layOutColumns(this, left, right);
  panels::followLanguage(this, QList<panels::ScreenTexts *>{&texts} + moreTexts, [this] { settings.redraw(); });
  settings.redraw();
  settings.start();
}

void SettingsView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  common.showOverlay(this, settings.state());
}

ModeSettingsView::ModeSettingsView(const DeviceModel &model, const rules::ModeControls &controls,
                                   const QString &variant, const QString &port, QWidget *parent,
                                   std::function<void()> redraw)
    : SettingsView(model, variant, port, parent, std::move(redraw)), controls(controls) {}

void ModeSettingsView::changeChannel(const QString &, const QString &value) {
  settings.changeChannel(value);
}

void ModeSettingsView::changeMode(const QString &, const QString &label) {
  panels::writeSetting(settings, rules::modeWrite(controls, settings.state().params, label));
}

void ModeSettingsView::changeSense(const QString &name, const QString &label) {
  panels::writeSetting(settings, rules::senseWrite(controls, settings.state().params, name, label));
}

void ModeSettingsView::changeFwd2Sense(const QString &name, const QString &label) {
  panels::writeSetting(settings, rules::fwd2SenseWrite(controls, settings.state().params, name, label));
}

void ModeSettingsView::changeStick(const QString &, const QString &label) {
  panels::writeSetting(settings, rules::stickWrite(controls, settings.state().params, label));
}

void ModeSettingsView::changeWheelVelocity(const QString &, const QString &label) {
  panels::writeSetting(settings, rules::wheelVelocityWrite(controls, settings.state().params, label));
}

void ModeSettingsView::changeMouseVelocity(double value) {
  panels::writeSetting(settings, rules::mouseVelocityWrite(controls, settings.state().params, value));
}

void ModeSettingsView::changeRotation(bool on) {
  panels::writeSetting(settings, rules::rotationWrite(controls, settings.state().params, on));
}
