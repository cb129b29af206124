// The frame every model's settings screen is built on: the screen's state, the start, the channel
// read, key records, the status message, the loading flag and the setting write.
#pragma once

#include "device/deviceModel.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class FrameHandle;

struct SettingsState {
  SettingsState(KeyTable &keys, ParamTable &params, QList<int> keyCodes, QStringList labels)
      : keys(keys), params(params), keyCodes(std::move(keyCodes)), labels(std::move(labels)) {}

  // The model's program-wide tables, edited in place.
  KeyTable &keys;
  ParamTable &params;
  // The codes the screen matches against, and the labels of the current keyboard layout beside them.
  QList<int> keyCodes;
  QStringList labels;
  int selectedPreset = -1;
  QStringList presetFileNames;
  QString presetFolder;
  bool loading = false;
  QString statusMessage;
  QString pathSeparator = QStringLiteral("/");
  // lumir's release-wait field; the channel read sets it.
  QString releaseWait;
};

// A screen holds one frame. Device work the frame starts outlives the screen: it goes on with the
// device and the program-wide tables, but redraws nothing and shows no message once the screen is gone.
class SettingsFrame {
 public:
  // redraw pushes the state into the screen's widgets; it is called only while the screen exists.
  SettingsFrame(const DeviceModel &model, const QString &variant, const QString &port, QWidget *screen,
                std::function<void()> redraw);
  ~SettingsFrame();
  SettingsFrame(const SettingsFrame &) = delete;
  SettingsFrame &operator=(const SettingsFrame &) = delete;

  const DeviceModel &model() const;
  QString modelName() const;
  QString variant() const;
  QString portName() const;
  SettingsState &state();
  const SettingsState &state() const;

  // The screen's start: channel 0, then the read of the model's first channel (not awaited).
  void start();
  // Reads a channel (value as the channel drop-down gives it) into the tables.
  QCoro::Task<void> changeChannel(const QString &value);
  // One key record: merges the label into the key's display text, clears the loading flag and
  // reports the update.
  void keyContentUpdate(const QString &keyName, const QString &label, int layer);
  // Shows the message on the status line; 5 s later the line is emptied.
  void textUpdate(const QString &message);
  void setLoading(bool on);
  // Writes one setting; true when the device took it.
  QCoro::Task<bool> settingWrite(SettingWrite write);
  void redraw();
  // A hold on the frame for device work that may outlive the screen.
  FrameHandle handle() const;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared;
};

// What key writes, clears and preset work hold while they run: the state and the tables stay valid
// after the screen (and its frame) are gone; redraws and messages then stop.
class FrameHandle {
 public:
  const DeviceModel &model() const;
  QString modelName() const;
  QString portName() const;
  SettingsState &state() const;
  // The screen while it is shown; nullptr once it is gone.
  QWidget *screen() const;
  void textUpdate(const QString &message) const;
  // Sets or clears the loading flag and redraws.
  void setLoading(bool on) const;
  void redraw() const;
  QCoro::Task<bool> settingWrite(SettingWrite write) const;

 private:
  friend class SettingsFrame;
  explicit FrameHandle(std::shared_ptr<SettingsFrame::Shared> shared) : shared(std::move(shared)) {}
  std::shared_ptr<SettingsFrame::Shared> shared;
};
