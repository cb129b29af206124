// The stick adjustment page.
#include "editors/stickAdjust.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/console.h"
#include "common/delay.h"
#include "common/pageStack.h"
#include "common/timedMessage.h"
#include "common/widgets/baseFrame.h"
#include "common/widgets/boxes.h"
#include "common/widgets/overlayLoading.h"
#include "common/widgets/tn.h"
#include "editors/stickCalibration.h"
#include "i18n/localeSettings.h"
#include "serial/serialLink.h"

using namespace std::chrono_literals;

namespace {

constexpr QRgb kTextColor = 0xDE000000;
constexpr QRgb kErrorColor = 0xFFF44336;
// Button backgrounds: green for the two adjustments and red for restoring defaults. Alpha 0xCC
// leaves both slightly see-through.
constexpr QRgb kGreen = 0xCC4CAF50;
constexpr QRgb kRed = 0xCCF44336;
constexpr QRgb kGrey = 0xFF9E9E9E;

const QString kComplete = QStringLiteral("complete;");

// X and Y samples are tallied apart and judged together by neutralResult or angleResult.
struct StickTallies {
  AxisTally x;
  AxisTally y;
};

// Ten passes of one X and one Y query. Every query is bounded by the serial link (no reply within its
// limit counts as a lost sample), so a silent device ends the run with too few samples.
QCoro::Task<StickTallies> sampleStick(QString port, SampleRule ruleX, SampleRule ruleY) {
  // One port object serves all twenty queries of a run.
  const SerialPortPtr serial = makeSerialPort(port);
  StickTallies tallies;
  for (int pass = 0; pass < kStickPasses; ++pass) {
    const int x = co_await paramUpdate(serial, QStringLiteral("xSTK;"));
    // A 10 ms pause follows every query before the next one goes out.
    co_await delay(10ms);
    takeSample(tallies.x, x, pass, ruleX);
    const int y = co_await paramUpdate(serial, QStringLiteral("ySTK;"));
    co_await delay(10ms);
    takeSample(tallies.y, y, pass, ruleY);
  }
  co_return tallies;
}

// Record writes one after the other; their results are not looked at. The completion command goes
// out without being waited for.
QCoro::Task<void> writeAndComplete(QString port, QStringList commands) {
  // Commands go out in list order, each awaited before the next. An empty list sends only the
  // completion command.
  for (const QString &command : std::as_const(commands)) co_await SerialWrite(port, command);
  // Called without co_await, so the task can finish before "complete;" has been written.
  SerialWrite(port, kComplete);
}

QWidget *row(QWidget *left, QWidget *right) {
  auto *box = new QWidget;
  auto *layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The left part sits at the left, and the stretch pushes the right part to the far edge; both
  // align to the top.
  layout->addWidget(left, 0, Qt::AlignTop);
  layout->addStretch(1);
  layout->addWidget(right, 0, Qt::AlignTop);
  return box;
}

QWidget *texts(TN *heading, QMargins headingMargin, TN *text) {
  auto *box = new QWidget;
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(padded(heading, headingMargin), 0, Qt::AlignLeft);
  layout->addWidget(padded(text, QMargins(20, 5, 0, 5)), 0, Qt::AlignLeft);
  return box;
}

// Buttons start without text; redraw fills it and refills it on each locale change.
QPushButton *pageButton(const QString &name, QRgb background) {
  ButtonLook look;
  look.background = background;
  look.plainText = true;
  QPushButton *button = raisedButton(QString(), look);
  button->setObjectName(name);
  return button;
}

}  // namespace

StickAdjust::StickAdjust(const QString &port, const QString &model, ParamTable &params, QWidget *parent)
    : QWidget(parent), portName(port), modelName(model), params(params) {
  setObjectName(QStringLiteral("stickAdjust"));

  neutralHeading = new TN(QString(), 16, 500, kTextColor);
  neutralText = new TN(QString(), 12, 500, kTextColor);
  calibrationButton = pageButton(QStringLiteral("calibrationButton"), kGreen);
  angleHeading = new TN(QString(), 16, 500, kTextColor);
  angleText = new TN(QString(), 12, 500, kTextColor);
  setAngleButton = pageButton(QStringLiteral("setAngleButton"), kGreen);
  statusLine = new TN(QString(), 16, 400, kErrorColor);
  statusLine->setObjectName(QStringLiteral("statusMessage"));
  setDefaultButton = pageButton(QStringLiteral("setDefaultButton"), kRed);
  backButton = pageButton(QStringLiteral("backButton"), kGrey);

  auto *column = new QWidget;
  auto *columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(0, 0, 0, 0);
  columnLayout->setSpacing(0);
  columnLayout->addWidget(row(texts(neutralHeading, QMargins(15, 10, 0, 0), neutralText),
                              boxed(calibrationButton, QSize(140, 35), QMargins(20, 20, 3, 3))));
  columnLayout->addWidget(row(texts(angleHeading, QMargins(15, 30, 0, 0), angleText),
                              boxed(setAngleButton, QSize(140, 35), QMargins(20, 40, 3, 3))));
  columnLayout->addWidget(padded(statusLine, QMargins(20, 5, 0, 5)), 0, Qt::AlignLeft);
  auto *buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  buttons->addStretch(1);
  buttons->addWidget(boxed(setDefaultButton, QSize(140, 35), QMargins(20, 3, 3, 3)));
  buttons->addWidget(boxed(backButton, QSize(140, 35), QMargins(5, 3, 3, 3)));
  columnLayout->addLayout(buttons);

  auto *content = new QWidget;
  auto *contentLayout = new QVBoxLayout(content);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  contentLayout->setSpacing(0);
  // The column is held at 480 px wide, and the stretch below keeps it at the top.
  contentLayout->addWidget(boxed(column, QSize(480, -1), QMargins(20, 15, 0, 0)), 0, Qt::AlignLeft);
  contentLayout->addStretch(1);

  // The title starts empty; redraw sets it from the translation.
  frame = new BaseFrame(content, QString());
  // The overlay covers the frame body while a run is in progress; redraw switches it with
  // pageState.loading.
  overlay = new OverlayLoading(frame->bodyArea());
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);

  connect(calibrationButton, &QPushButton::clicked, this, [this] { neutralAdjust(); });
  connect(setAngleButton, &QPushButton::clicked, this, [this] { angleAdjust(); });
  connect(setDefaultButton, &QPushButton::clicked, this, [this] { defaultSet(); });
  connect(backButton, &QPushButton::clicked, this, [this] {
    // Back pops this page from its stack and does nothing when the page is not on one.
    if (PageStack *stack = PageStack::of(this)) stack->pop(PageStack::pageOf(this));
  });
  connect(&LocaleSettings::instance(), &LocaleSettings::localeChanged, this, &StickAdjust::redraw);
  redraw();
}

QCoro::Task<void> StickAdjust::defaultSet() {
  // The overlay stops taps during a run, not a key press on a focused button.
  if (pageState.loading) co_return;
  QPointer<StickAdjust> self(this);
  // A model without stick records gives an empty list, so only "complete;" goes out.
  const std::optional<StickRecords> records = stickRecordsFor(modelName);
  // A named list: g++ 12 destroys the temporary of a conditional inside a co_await operand twice.
  const QStringList commands = records ? defaultCommands(*records) : QStringList();
  co_await writeAndComplete(portName, commands);
  // The message is shown whatever the writes gave, and only while the page still exists.
  // defaultSet never sets loading, so the overlay stays off during it.
  if (self) self->textUpdate(qtTrId("stk.defaultApplied"));
}

QCoro::Task<void> StickAdjust::neutralAdjust() {
  if (pageState.loading) co_return;
  QPointer<StickAdjust> self(this);
  // The port and records are fixed before the first await, so the run uses them even if the page
  // goes away.
  const QString port = portName;
  const std::optional<StickRecords> records = stickRecordsFor(modelName);
  // Loading is set before sampling, and every exit below goes through endRun, which clears it on a
  // page that still exists.
  setLoading(true);

  const StickTallies tallies = co_await sampleStick(port, kNeutralRule, kNeutralRule);
  const NeutralResult result = neutralResult(tallies.x, tallies.y);
  if (result.outcome == StickOutcome::TooFewSamples) {
    // Too few samples means nothing is written and the error is shown.
    endRun(self, "stk.errCali");
    co_return;
  }
  // Logs the X result before the range check, so an out-of-range value is logged too.
  console(QString::number(result.x));
  if (result.outcome == StickOutcome::OutOfRange) {
    endRun(self, "stk.errNotNeutral");
    co_return;
  }

  QStringList commands;
  // Neutral X goes first, then neutral Y, each at the width the records give, and then the
  // completion command.
  if (records)
    commands << recordCommand(records->neutralX, result.x, records->width)
             << recordCommand(records->neutralY, result.y, records->width);
  co_await writeAndComplete(port, commands);
  endRun(self, "stk.neutralApplied");
}

QCoro::Task<void> StickAdjust::angleAdjust() {
  if (pageState.loading) co_return;
  QPointer<StickAdjust> self(this);
  const QString port = portName;
  const std::optional<StickRecords> records = stickRecordsFor(modelName);
  // The table is program-wide and outlives the page; "hole" is read once the samples are in.
  const ParamTable *table = &params;
  setLoading(true);

  const StickTallies tallies = co_await sampleStick(port, kAngleRuleX, kAngleRuleY);
  const AngleResult result = angleResult(tallies.x, tallies.y, table->value(QStringLiteral("hole")) == 1);
  if (result.outcome == StickOutcome::TooFewSamples) {
    endRun(self, "stk.errAngle");
    co_return;
  }
  if (result.outcome == StickOutcome::OutOfRange) {
    endRun(self, "stk.errAngleRange");
    co_return;
  }

  QStringList commands;
  // Only the angle record is written, followed by the completion command.
  if (records) commands << recordCommand(records->angle, result.angle, records->width);
  co_await writeAndComplete(port, commands);
  endRun(self, "stk.angleAdjusted");
}

void StickAdjust::endRun(const QPointer<StickAdjust> &page, const char *message) {
  // A page closed during the run gets no update.
  if (!page) return;
  page->setLoading(false);
  page->textUpdate(qtTrId(message));
}

void StickAdjust::textUpdate(const QString &message) {
  showTimedMessage(
      this, pageState.statusMessage, message, 5s, [this] { redraw(); }, /*blinkFirst=*/false);
}

void StickAdjust::setLoading(bool on) {
  // A page no longer open on the page stack keeps its state and is not redrawn.
  if (!PageStack::stillOpen(this)) return;
  pageState.loading = on;
  redraw();
}

void StickAdjust::redraw() {
  frame->setTitle(qtTrId("stk.title"));
  neutralHeading->setText(qtTrId("stk.neutralAdjustment"));
  neutralText->setText(qtTrId("stk.removeFinger"));
  calibrationButton->setText(qtTrId("stk.calibration"));
  angleHeading->setText(qtTrId("stk.angleAdjustment"));
  angleText->setText(qtTrId("stk.inputFwd"));
  setAngleButton->setText(qtTrId("stk.setAngle"));
  setDefaultButton->setText(qtTrId("stk.setDefault"));
  backButton->setText(qtTrId("backHome"));
  statusLine->setText(pageState.statusMessage);
  // The overlay follows pageState.loading on every redraw, so a locale change during a run keeps
  // it shown.
  overlay->setLoading(pageState.loading);
}
