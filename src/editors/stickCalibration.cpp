// The stick calibration arithmetic.
#include "editors/stickCalibration.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

std::optional<StickRecords> stickRecordsFor(const QString &model) {
  if (model == QLatin1String("qv-orlen") || model == QLatin1String("qv-fenmor"))
    return StickRecords{QStringLiteral("902"), QStringLiteral("903"), QStringLiteral("904"), 3};
  if (model == QLatin1String("qv-lumir"))
    return StickRecords{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003"), 4};
  return std::nullopt;
}

QString recordCommand(const QString &address, int value, int width) {
  return address + QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')) + u';';
}

QStringList defaultCommands(const StickRecords &records) {
  QStringList commands;
  // The device takes the default marker as the bare "255", also behind a four-digit address.
  for (const QString &address : {records.neutralX, records.neutralY, records.angle})
    commands << address + QStringLiteral("255;");
  return commands;
}

bool takeSample(AxisTally &axis, int sample, int pass, const SampleRule &rule) {
  if (sample == kLostSample) return false;
  if (rule.floor && sample <= *rule.floor) return false;
  // The first pass has nothing to compare with. When it was lost, the last sample stays 0 and
  // a stick anywhere near the centre is never taken afterwards.
  // Apart by more than any int when the device answers nonsense: the difference is taken in 64 bits.
  if (pass > 0 && std::abs(std::int64_t(sample) - axis.last) >= rule.tolerance) return false;
  axis.sum += sample;
  ++axis.count;
  axis.last = sample;
  return true;
}

namespace {

double mean(const AxisTally &axis) {
  return double(axis.sum) / axis.count;
}

bool enoughSamples(const AxisTally &x, const AxisTally &y) {
  return x.count >= kMinAcceptedSamples && y.count >= kMinAcceptedSamples;
}

}  // namespace

int neutralValue(const AxisTally &axis) {
  return int(std::ceil((kStickCentre - mean(axis) + 240) / 2));
}

NeutralResult neutralResult(const AxisTally &x, const AxisTally &y) {
  if (!enoughSamples(x, y)) return {StickOutcome::TooFewSamples, 0, 0};
  const int nx = neutralValue(x);
  const int ny = neutralValue(y);
  const bool inRange = nx >= 0 && nx <= 240 && ny >= 0 && ny <= 240;
  return {inRange ? StickOutcome::Done : StickOutcome::OutOfRange, nx, ny};
}

AngleResult angleResult(const AxisTally &x, const AxisTally &y, bool mirrored) {
  if (!enoughSamples(x, y)) return {StickOutcome::TooFewSamples, 0};
  // A mean is that of int samples, but less the centre or turned round it may leave the int range.
  const std::int64_t mx = std::int64_t(std::ceil(mean(x))) - kStickCentre;
  const std::int64_t my = std::int64_t(std::ceil(mean(y))) - kStickCentre;
  const std::int64_t across = mirrored ? -mx : mx;
  // Straight forward: the quotient is taken as positive infinity, which gives 90 degrees.
  const double quotient = across == 0 ? std::numeric_limits<double>::infinity() : double(my) / across;
  const double degrees = std::ceil(std::atan(quotient) * 180 / std::numbers::pi);
  if (!std::isfinite(degrees)) return {StickOutcome::OutOfRange, 0};
  const double a = degrees > 0 ? 180 - degrees : -degrees;
  if (a < 0 || a > 180) return {StickOutcome::OutOfRange, 0};
  return {StickOutcome::Done, int(std::lround(a))};
}
