// The stick calibration arithmetic: sample judging, neutral correction, forward angle and record commands.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The three calibration records of a model family and the width of their values.
struct StickRecords {
  QString neutralX;
  QString neutralY;
  QString angle;
  int width = 3;
};

// orlen and fenmor "902".."904" with three digits, lumir "0001".."0003" with four; none for other models.
std::optional<StickRecords> stickRecordsFor(const QString &model);

// A record write: the address, the value padded with zeros to the width, then ";".
QString recordCommand(const QString &address, int value, int width);

// The writes that put the device's own calibration back: 255 into every record ("902255;", "0001255;").
QStringList defaultCommands(const StickRecords &records);

// What the device says when a position query fails; such a sample is never taken.
inline constexpr int kLostSample = 65535;
inline constexpr int kStickCentre = 512;
inline constexpr int kStickPasses = 10;
// Fewer accepted samples on an axis than this make the run fail.
inline constexpr int kMinAcceptedSamples = 7;

// One axis's accepted samples during a run. A sample is whatever number the device answered, so the
// sum is kept wide enough for ten of any int.
struct AxisTally {
  std::int64_t sum = 0;
  int count = 0;
  int last = 0;
};

// How a run judges a sample: it must lie closer than `tolerance` to the axis's last accepted sample
// (not asked of the first pass) and, when set, above `floor`.
struct SampleRule {
  int tolerance = 15;
  std::optional<int> floor;
};

inline constexpr SampleRule kNeutralRule{15, std::nullopt};
inline constexpr SampleRule kAngleRuleX{50, std::nullopt};
// Only a stick pushed forward counts on the Y axis while the angle is measured.
inline constexpr SampleRule kAngleRuleY{50, 700};

// Adds the sample to the tally when the rule takes it; true when it did.
bool takeSample(AxisTally &axis, int sample, int pass, const SampleRule &rule);

enum class StickOutcome { Done, TooFewSamples, OutOfRange };

struct NeutralResult {
  StickOutcome outcome = StickOutcome::TooFewSamples;
  int x = 0;
  int y = 0;
};

// The correction for one axis: 120 for a stick resting at the centre, 0..240 over the accepted range.
int neutralValue(const AxisTally &axis);
NeutralResult neutralResult(const AxisTally &x, const AxisTally &y);

struct AngleResult {
  StickOutcome outcome = StickOutcome::TooFewSamples;
  int angle = 0;
};

// The forward angle in degrees, 90 for straight forward. `mirrored` is a device whose "hole"
// parameter is 1: its X axis counts the other way.
AngleResult angleResult(const AxisTally &x, const AxisTally &y, bool mirrored);
