// The settings screen frame. Its device work runs on a state shared with the running coroutines,
// so a screen that is closed in the middle of a read leaves the read nothing dangling to touch.
#include "device/settingsFrame.h"

#include "common/delay.h"
#include "device/presetActions.h"
#include "serial/serialLink.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

using namespace std::chrono_literals;

namespace {

// A device that does not answer a query would otherwise hold the overlay for good.
constexpr int kQueryAttempts = 20;
constexpr int kNoAnswer = 65535;
constexpr auto kStatusTime = 5s;

}  // namespace

struct SettingsFrame::Shared : std::enable_shared_from_this<SettingsFrame::Shared> {
  Shared(const DeviceModel &model, const QString &variant, const QString &port, QWidget *screen,
         std::function<void()> redraw)
      : model(model),
        variant(variant),
        port(port),
        state(model.keys(), model.params(), model.keyCodes(), model.startLabels()),
        screen(screen),
        redrawScreen(std::move(redraw)) {}

  const DeviceModel &model;
  const QString variant;
  const QString port;
  SettingsState state;
  QPointer<QWidget> screen;
  std::function<void()> redrawScreen;

  bool shown() const { return screen && redrawScreen; }

  void redraw() {
    if (shown()) redrawScreen();
  }

  void textUpdate(const QString &message) {
    if (!shown()) return;
    state.statusMessage = message;
    redraw();
    // Never cancelled: an earlier message's timer also empties a later message. The screen is the
    // timer's context, so a timer of a closed screen does not fire.
    QTimer::singleShot(kStatusTime, Qt::PreciseTimer, screen.data(), [self = weak_from_this()] {
      if (const std::shared_ptr<Shared> s = self.lock()) {
        s->state.statusMessage.clear();
        s->redraw();
      }
    });
  }

  void keyContentUpdate(const QString &keyName, const QString &label, int layer) {
    state.keys[keyName] = mergeKeyDisplay(state.keys.value(keyName), keyName, label, layer);
    state.loading = false;
    textUpdate(qtTrId("main2.keyUpdated"));
  }

  // Fails the read: the overlay goes and the user is told to try again.
  void readFailed() {
    state.loading = false;
    textUpdate(qtTrId("main2.readError"));
  }
};

namespace {

using Shared = SettingsFrame::Shared;

QCoro::Task<void> channelRead(std::shared_ptr<Shared> s, QString value) {
  const DeviceModel &model = s->model;
  ParamTable &params = s->state.params;
  // Stored before the redraw, so the channel drop-down shows the choice under the overlay at once.
  const int channel = model.channelIndex(value);
  params[QStringLiteral("channel")] = channel;
  s->state.loading = true;
  s->redraw();

  const SerialPortPtr port = makeSerialPort(s->port);

  for (const QString &word : model.queryWords) {
    if (model.asks && !model.asks(word, params)) continue;
    params[word] = model.unanswered;
    bool answered = false;
    for (int attempt = 0; attempt < kQueryAttempts && !answered; ++attempt) {
      const int answer = co_await paramUpdate(port, word);
      if (answer != kNoAnswer) {
        params[word] = answer;
        answered = true;
      }
      co_await delay(model.queryPause);
    }
    if (!answered) {
      s->readFailed();
      co_return;
    }
  }

  int keyboard = params.value(QStringLiteral("keyboard"));
  if (keyboard == 255) {
    keyboard = 0;
    params[QStringLiteral("keyboard")] = 0;
  }
  if (const std::optional<QStringList> labels = model.labelsFor(keyboard, s->state.labels)) s->state.labels = *labels;
  if (model.queryWords.contains(QStringLiteral("releaseWait")))
    s->state.releaseWait = QString::number(params.value(QStringLiteral("releaseWait")));

  // The handler runs only while deviceDataFetch is awaited here, so it may use these locals.
  ReplyJoiner joiner;
  bool received = false;
  int keyRecords = 0;
  // One context for the whole read: what the parser keeps lives from chunk to chunk.
  ReplyContext context{params, model.keyNames(), s->state.keyCodes, s->state.labels,
                       [&](const QString &keyName, const QString &label, int layer) {
                         ++keyRecords;
                         s->keyContentUpdate(keyName, label, layer);
                       }};
  auto parse = [&](const QString &lines) {
    model.parseReply(lines, context);
    s->redraw();
  };
  co_await deviceDataFetch(port, model.readCommand(channel), [&](const QString &chunk) {
    if (!chunk.isEmpty()) received = true;
    const QString lines = joiner.take(chunk);
    if (!lines.isEmpty()) parse(lines);
  });
  const QString last = joiner.rest();
  if (!last.isEmpty()) parse(last);

  co_await delay(model.pauseAfterRead);
  if (model.closeAfterRead) port->close();

  // Key records clear the overlay; a read without one must not leave it on.
  if (keyRecords == 0) {
    if (received) {
      s->state.loading = false;
      s->redraw();
    } else {
      s->readFailed();
    }
  }
}

QCoro::Task<bool> writeSetting(std::shared_ptr<Shared> s, SettingWrite w) {
  ParamTable &params = s->state.params;
  if (w.storeFirst) {
    params[w.param] = w.value;
    s->redraw();
  }
  if (!co_await SerialWriteCheck(0, s->port, w.command, w.waitMs)) {
    s->textUpdate(qtTrId("main2.writeError"));
    co_return false;
  }
  params[w.param] = w.value;
  s->redraw();
  if (!w.messageAfterStore.isEmpty()) s->textUpdate(qtTrId(w.messageAfterStore.constData()));
  if (w.rereadChannel) channelRead(s, s->model.channelValue(params.value(QStringLiteral("channel"))));
  if (!w.followUp.isEmpty()) {
    if (w.followUpChecked)
      co_await SerialWriteCheck(0, s->port, w.followUp, w.waitMs);
    else if (w.awaitFollowUp)
      co_await SerialWrite(s->port, w.followUp);
    else
      SerialWrite(s->port, w.followUp);
  }
  if (!w.messageAfterFollowUp.isEmpty()) s->textUpdate(qtTrId(w.messageAfterFollowUp.constData()));
  co_return true;
}

}  // namespace

SettingsFrame::SettingsFrame(const DeviceModel &model, const QString &variant, const QString &port, QWidget *screen,
                             std::function<void()> redraw)
    : shared(std::make_shared<Shared>(model, variant, port, screen, std::move(redraw))) {}

SettingsFrame::~SettingsFrame() {
  // The screen is going: exchanges still running must not reach it, even before its QObject part
  // has cleared the guard.
  shared->screen = nullptr;
  shared->redrawScreen = nullptr;
}

const DeviceModel &SettingsFrame::model() const {
  return shared->model;
}

QString SettingsFrame::modelName() const {
  return shared->model.name;
}

QString SettingsFrame::variant() const {
  return shared->variant;
}

QString SettingsFrame::portName() const {
  return shared->port;
}

SettingsState &SettingsFrame::state() {
  return shared->state;
}

const SettingsState &SettingsFrame::state() const {
  return shared->state;
}

void SettingsFrame::start() {
  shared->state.params[QStringLiteral("channel")] = 0;
  changeChannel(shared->model.firstChannel);
  loadFiles(handle());
}

QCoro::Task<void> SettingsFrame::changeChannel(const QString &value) {
  return channelRead(shared, value);
}

void SettingsFrame::keyContentUpdate(const QString &keyName, const QString &label, int layer) {
  shared->keyContentUpdate(keyName, label, layer);
}

void SettingsFrame::textUpdate(const QString &message) {
  shared->textUpdate(message);
}

void SettingsFrame::setLoading(bool on) {
  shared->state.loading = on;
  shared->redraw();
}

QCoro::Task<bool> SettingsFrame::settingWrite(SettingWrite write) {
  return writeSetting(shared, std::move(write));
}

void SettingsFrame::redraw() {
  shared->redraw();
}

FrameHandle SettingsFrame::handle() const {
  return FrameHandle(shared);
}

const DeviceModel &FrameHandle::model() const {
  return shared->model;
}

QString FrameHandle::modelName() const {
  return shared->model.name;
}

QString FrameHandle::portName() const {
  return shared->port;
}

SettingsState &FrameHandle::state() const {
  return shared->state;
}

QWidget *FrameHandle::screen() const {
  return shared->shown() ? shared->screen.data() : nullptr;
}

void FrameHandle::textUpdate(const QString &message) const {
  shared->textUpdate(message);
}

void FrameHandle::setLoading(bool on) const {
  shared->state.loading = on;
  shared->redraw();
}

void FrameHandle::redraw() const {
  shared->redraw();
}

QCoro::Task<bool> FrameHandle::settingWrite(SettingWrite write) const {
  return writeSetting(shared, std::move(write));
}
