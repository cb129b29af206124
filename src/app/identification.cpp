// The identification exchange of a device card.
#include "app/identification.h"

#include <QRegularExpression>
#include <stdexcept>

#include "common/console.h"
#include "common/decimal.h"
#include "common/delay.h"
#include "common/files.h"
#include "common/folders.h"
#include "common/web.h"
#include "serial/serialLink.h"

using namespace std::chrono_literals;

// Models not listed get 0, so any version of 0 or more meets the minimum and the direction query
// is always sent.
int minimumVersionFor(const QString &model) {
  if (model == QLatin1String("qv-orlen") || model == QLatin1String("qv-kivra")) return 4;
  if (model == QLatin1String("qv-fenmor")) return 28;
  return 0;
}

// Only the answer 1 picks "flip" or "lh"; 0, 2 and every other value give "std" or "rh".
QString layoutVariantFor(const QString &model, int answer) {
  if (model == QLatin1String("qv-pardel") || model == QLatin1String("qv-wexan"))
    return answer == 1 ? QStringLiteral("lh") : QStringLiteral("rh");
  return answer == 1 ? QStringLiteral("flip") : QStringLiteral("std");
}

QString firmwareFileName(const QString &model, int version) {
  static const QHash<QString, QString> stems{
      {QStringLiteral("qv-orlen"), QStringLiteral("QV-Orlen-v%1.hex")},
      {QStringLiteral("qv-kivra"), QStringLiteral("QV-Kivra-v%1.hex")},
      {QStringLiteral("qv-fenmor"), QStringLiteral("QV-Fenmor-v%1.hex")},
      {QStringLiteral("qv-pardel"), QStringLiteral("QV-Pardel-v%1.hex")},
      {QStringLiteral("qv-wexan"), QStringLiteral("QV-Wexan-v%1.hex")},
      {QStringLiteral("qv-lumir"), QStringLiteral("QV-Lumir-v%1.bin")},
  };
  const auto stem = stems.constFind(model);
  // arg fills in %1, so "qv-lumir" with version 3 gives "QV-Lumir-v3.bin". An unlisted model gives
  // "bin", and downloadLatestFirmware fetches and stores a file under that name.
  return stem == stems.cend() ? QStringLiteral("bin") : stem->arg(version);
}

std::optional<int> latestFirmwareFrom(const QString &versionFile) {
  if (versionFile.isEmpty()) return std::nullopt;
  // A text with no lines gives an empty line here, and the length check below turns that into an
  // exception.
  const QString line = textLines(versionFile).value(0);
  if (line.size() < 10) throw std::invalid_argument("firmware version line too short");
  // The version sits between a nine-character lead and one closing character.
  const QString part = line.mid(9, line.size() - 10);
  static const QRegularExpression digit(QStringLiteral("[0-9]"));
  // An error page served as the file ("<html>404</html>") is as unreadable as a cut line.
  if (!part.contains(digit)) throw std::invalid_argument("firmware version holds no digit");
  const std::optional<int> value = decimalNumber(part);
  if (!value) throw std::invalid_argument("firmware version is not a number");
  return value;
}

namespace {

// Asks a numeric query until it is answered, at most the bound; 100 ms after every attempt.
QCoro::Task<std::optional<int>> askNumber(SerialPortPtr port, QString command) {
  for (int attempt = 0; attempt < identificationLimits::attempts; ++attempt) {
    const int value = co_await paramUpdate(port, command);
    co_await delay(100ms);
    // Any value other than 65535 ends the loop; 65535 is asked again. With 20 attempts and 100 ms
    // after each, a silent port holds the card for at least 2 seconds before nullopt is returned.
    if (value != 65535) co_return value;
  }
  co_return std::nullopt;
}

QCoro::Task<QString> askModel(SerialPortPtr port) {
  for (int attempt = 0; attempt < identificationLimits::attempts; ++attempt) {
    const QString answer = co_await paramUpdateStr(port);
    co_await delay(100ms);
    // An empty answer is asked again, up to the same 20 attempts.
    if (!answer.isEmpty()) co_return answer;
  }
  co_return QString();
}

}  // namespace

// The queries run in a fixed order: model, then version, then direction, which is asked only when
// the version reaches the minimum. Any failure closes the port and returns at once with the error
// key set, so compatible stays false.
QCoro::Task<DeviceCheckState> deviceConfirm(SerialPortPtr port) {
  DeviceCheckState state;
  co_await TempForUno4(port);

  const QString answer = co_await askModel(port);
  if (answer.isEmpty()) {
    port->close();
    state.errorMessage = QStringLiteral("main2.readError");
    co_return state;
  }
  // The answer is lowercased so that the model lookups, the picture path and the server paths all
  // work with the lowercase names they compare against.
  state.modelName = answer.toLower();
  state.minimumVersion = minimumVersionFor(state.modelName);

  const std::optional<int> version = co_await askNumber(port, QStringLiteral("version;"));
  if (!version) {
    port->close();
    state.errorMessage = QStringLiteral("main2.readError");
    co_return state;
  }
  state.firmwareVersion = QString::number(*version);
  co_await delay(100ms);

  // Below the minimum the direction is not asked. For example, qv-fenmor at version 27 against a
  // minimum of 28 gets "Unknown" and, further down, compatible false.
  if (state.minimumVersion > *version) {
    state.layoutVariant = QStringLiteral("Unknown");
  } else {
    const std::optional<int> direction = co_await askNumber(port, QStringLiteral("direction;"));
    if (!direction) {
      port->close();
      state.errorMessage = QStringLiteral("main2.readError");
      co_return state;
    }
    state.layoutVariant = layoutVariantFor(state.modelName, *direction);
  }
  // The port is closed before the web fetch, just as it is on each failure path.
  port->close();
  state.picturePath = QStringLiteral("asset/img/icon/") + state.modelName + QStringLiteral(".png");

  const QString versionFile = co_await fetchWebData(
      web::serverUrl(QStringLiteral("/product/") + state.modelName + QStringLiteral("/update.dat")).toString());
  try {
    if (const std::optional<int> latest = latestFirmwareFrom(versionFile)) {
      state.latestFirmwareVersion = *latest;
      // Only a strictly newer version counts; an equal version leaves newFirmware false and starts
      // no download.
      if (*latest > *version) {
        state.newFirmware = true;
        downloadLatestFirmware(state.modelName, *latest);
      }
    }
  } catch (const std::invalid_argument &e) {
    // A version file that cannot be read (an error page, a cut line) says nothing about the device:
    // it stays usable, only the notice and the download are left out.
    console(QStringLiteral("Error:") + QString::fromLatin1(e.what()));
  }
  // Compatibility depends only on the device's version, whatever the version file held or failed
  // to hold.
  state.compatible = *version >= state.minimumVersion;
  co_return state;
}

QCoro::Task<void> downloadLatestFirmware(QString model, int version) {
  if (model == QLatin1String("N/A")) co_return;
  // The model name is the device's own answer: it must not lead the file out of its folder.
  if (!fileNameAllowed(model)) {
    console(QStringLiteral("error: no firmware folder for the model name ") + model);
    co_return;
  }
  const QString fileName = firmwareFileName(model, version);
  const Download download = co_await downloadData(
      web::downloadUrl(QStringLiteral("/product/") + model + QStringLiteral("/firmware/") + fileName));
  // After a failed download nothing is written and no folder is created.
  if (!download.ok) {
    console(QStringLiteral("error: firmware download answered %1").arg(download.status));
    co_return;
  }
  const QString folder = getCurrentFolder() + QStringLiteral("/firmware/") + model;
  makeFolder(folder);
  // A failed write is only logged; the caller gets no sign of it.
  if (!writeWholeFile(folder + u'/' + fileName, download.body))
    console(QStringLiteral("error: could not store ") + folder + u'/' + fileName);
}
