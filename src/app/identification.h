// The identification exchange of a device card: model, firmware version and layout variant, then
// the firmware check against the maker's server. Plain logic, no widgets.
#pragma once

#include <QCoroTask>
#include <QString>

#include "serial/serialPort.h"

// What a card knows of its device.
struct DeviceCheckState {
  QString modelName;
  QString layoutVariant;
  QString firmwareVersion;
  int minimumVersion = 0;
  bool compatible = false;
  // Translation key of the red error line; empty when there is none.
  QString errorMessage;
  QString picturePath = QStringLiteral("asset/img/no_image.png");
  int latestFirmwareVersion = 0;
  bool newFirmware = false;
  QString pathSeparator = QStringLiteral("/");
};

namespace identificationLimits {
// Each query of the exchange is asked at most this often before the card gives up.
inline constexpr int attempts = 20;
}  // namespace identificationLimits

int minimumVersionFor(const QString &model);
// "flip"/"lh" for the answer 1, "std"/"rh" otherwise.
QString layoutVariantFor(const QString &model, int answer);
// "QV-Fenmor-v45.hex" and the like; "bin" for an unknown model.
QString firmwareFileName(const QString &model, int version);

// The latest firmware version from a firmware version file: nullopt for the empty text (the fetch
// failed and said so); throws std::invalid_argument when its first line cannot be read (shorter
// than ten characters, or a version part without a digit or that is not a whole number).
std::optional<int> latestFirmwareFrom(const QString &versionFile);

// Runs the whole exchange on the card's port, then the firmware check (which starts the download
// of a newer firmware without waiting for it). Never throws.
QCoro::Task<DeviceCheckState> deviceConfirm(SerialPortPtr port);

// Downloads the firmware file of version N into "firmware/<model>/" of the data folder. A download
// answered with an error status is not stored.
QCoro::Task<void> downloadLatestFirmware(QString model, int version);
