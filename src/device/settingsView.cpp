// What every model's settings screen holds.
#include "device/settingsView.h"

// The frame is built from the screen parameter, not the member. Members are set in declaration
// order, so the member screen is still unset while settings is built.
SettingsScreenParts::SettingsScreenParts(QWidget *screen, const DeviceModel &model, const QString &variant,
                                         const QString &port, std::function<void()> redraw)
    : settings(model, variant, port, screen, std::move(redraw)), screen(screen) {}

QWidget *SettingsScreenParts::leftColumn(const QList<QList<panels::MenuEntry>> &menu) {
  // The same ScreenTexts goes to the left column that start() later puts first in the list
  // following the language.
  return panels::leftColumn(screen, settings, settings.variant(), texts, menu, common.presetList);
}

void SettingsScreenParts::start(QWidget *left, QWidget *right, const QList<panels::ScreenTexts *> &moreTexts) {
  panels::layOutColumns(screen, left, right);
  // The redraw lambda captures this, which lives only as long as the screen widget that holds it.
  panels::followLanguage(screen, QList<panels::ScreenTexts *>{&texts} + moreTexts, [this] { settings.redraw(); });
  // The first redraw shows the tables as they stand. start() then sets channel 0 and begins the
  // first channel's read, whose own redraw shows the loading state.
  settings.redraw();
  settings.start();
}

void SettingsScreenParts::shown() {
  // Reached from the screen's show event, so the overlay is placed once the screen is being shown.
  common.showOverlay(screen, settings.state());
}

// Only references are kept: the frame and the model's controls must outlive these controls.
ModeChannelControls::ModeChannelControls(SettingsFrame &settings, const rules::ModeControls &controls)
    : settings(settings), controls(controls) {}

void ModeChannelControls::changeChannel(const QString &, const QString &value) {
  // The returned task is dropped, not awaited; the read carries on through the frame's shared
  // state.
  settings.changeChannel(value);
}

void ModeChannelControls::changeMode(const QString &, const QString &label) {
  // Each operation here asks the model's rules to turn the choice and the current parameters into
  // a write. panels::writeSetting starts it only when the rules gave one.
  panels::writeSetting(settings, rules::modeWrite(controls, settings.state().params, label));
}

void ModeChannelControls::changeSense(const QString &name, const QString &label) {
  panels::writeSetting(settings, rules::senseWrite(controls, settings.state().params, name, label));
}

void ModeChannelControls::changeFwd2Sense(const QString &name, const QString &label) {
  panels::writeSetting(settings, rules::fwd2SenseWrite(controls, settings.state().params, name, label));
}

void ModeChannelControls::changeStick(const QString &, const QString &label) {
  panels::writeSetting(settings, rules::stickWrite(controls, settings.state().params, label));
}

void ModeChannelControls::changeWheelVelocity(const QString &, const QString &label) {
  panels::writeSetting(settings, rules::wheelVelocityWrite(controls, settings.state().params, label));
}

void ModeChannelControls::changeMouseVelocity(double value) {
  // The value comes from the mouse speed slider as a double and goes to the rules unchanged.
  panels::writeSetting(settings, rules::mouseVelocityWrite(controls, settings.state().params, value));
}

void ModeChannelControls::changeRotation(bool on) {
  panels::writeSetting(settings, rules::rotationWrite(controls, settings.state().params, on));
}
