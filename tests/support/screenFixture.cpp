// What the settings screen suites share.
#include "screenFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/deviceSetting.h"
#include "common/tables/modelTables.h"
#include "common/widgets/baseFrame.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/overlayLoading.h"
#include "common/widgets/tn.h"
#include "device/keyButton.h"
#include "device/orlenSetting.h"
#include "device/presetPanel.h"
#include "qvtest.h"
#include "simControl.h"

namespace screentest {

void pause(int ms) {
  // The condition never holds, so the event loop runs for the full time, with timers firing on
  // schedule.
  qvtest::runUntil([] { return false; }, ms);
}

bool readEnded(const QString &command, int afterMs) {
  const bool closed = qvtest::runUntil(
      [&] {
        const QList<sim::Session> sessions = sim::log(kPort);
        // Sessions are searched newest first, so only the latest session that sent the command
        // decides, and it must have closed (closeMs of 0 or more).
        for (auto it = sessions.crbegin(); it != sessions.crend(); ++it)
          if (it->commands.contains(command)) return it->closeMs >= 0;
        return false;
      },
      15000);
  // The pause comes whether or not the session closed, so the screen can handle what followed the
  // close.
  pause(afterMs);
  return closed;
}

bool settled(int timeoutMs) {
  const bool closed = qvtest::runUntil(
      [] {
        for (const sim::Session &s : sim::log(kPort))
          if (s.opened && s.closeMs < 0) return false;
        return true;
      },
      timeoutMs);
  pause(50);
  return closed;
}

QStringList commandsOnceThere(qsizetype count, int afterMs) {
  // After up to 5 s the list is returned as it stands, even if it is still shorter than count, so
  // the caller's comparison shows what arrived.
  qvtest::runUntil([&] { return sim::commands(kPort).size() >= count; }, 5000);
  if (afterMs > 0) pause(afterMs);
  return sim::commands(kPort);
}

bool answerDialog(QWidget *window, const QString &button, const std::optional<QString> &typed) {
  QPushButton *target = nullptr;
  const bool open = qvtest::runUntil(
      [&] {
        // Only a visible button whose top-level window is this window counts; of several, the last
        // found is clicked.
        for (QPushButton *b : window->findChildren<QPushButton *>(button))
          if (b->isVisible() && b->window() == window) target = b;
        return target != nullptr;
      },
      3000);
  if (!open) return false;
  if (typed) {
    auto *field = window->findChild<QLineEdit *>(QStringLiteral("textField"));
    // When text must be typed but no text field exists, nothing is clicked.
    if (!field) return false;
    QTest::keyClicks(field, *typed);
  }
  QTest::mouseClick(target, Qt::LeftButton);
  return true;
}

// The current program-wide tables of each model are copied, replacing any copy noted before.
void StartTables::note(const QStringList &models) {
  for (const QString &model : models) {
    params[model] = *paramTableFor(model);
    keys[model] = *keyTableFor(model);
  }
}

// Each saved name is written back into the live table; names added to a table since note are left
// in it.
void StartTables::restore() const {
  for (auto it = params.cbegin(); it != params.cend(); ++it)
    for (const auto &[name, value] : it.value()) (*paramTableFor(it.key()))[name] = value;
  for (auto it = keys.cbegin(); it != keys.cend(); ++it)
    for (const auto &[name, entry] : it.value()) (*keyTableFor(it.key()))[name] = entry;
}

QString ScreenProbe::status() const {
  return screen()->findChild<TN *>(QStringLiteral("statusLine"))->text();
}

KeyButton *ScreenProbe::key(const QString &name) const {
  return visibleChild<KeyButton>(screen(), QStringLiteral("key-") + name);
}

QString ScreenProbe::caption(const QString &name) const {
  KeyButton *k = key(name);
  return k ? k->caption() : QStringLiteral("<no button>");
}

DropdownItem *ScreenProbe::dropdown(const QString &name) const {
  return visibleChild<DropdownItem>(screen(), name);
}

QString ScreenProbe::shown(const QString &name) const {
  DropdownItem *d = dropdown(name);
  return d ? d->shownText() : QStringLiteral("<no drop-down>");
}

void ScreenProbe::choose(const QString &name, const QString &entry) const {
  DropdownItem *d = dropdown(name);
  QVERIFY2(d, qPrintable(name));
  emit d->findChild<QComboBox *>()->activated(int(d->items().indexOf(entry)));
}

void ScreenProbe::click(const QString &button) const {
  auto *b = visibleChild<QAbstractButton>(screen(), button);
  QVERIFY2(b, qPrintable(button));
  QTest::mouseClick(b, Qt::LeftButton);
}

PresetList *ScreenProbe::presetList() const {
  return screen()->findChild<PresetList *>(QStringLiteral("presetList"));
}

QPoint ScreenProbe::presetRow(const QString &name) const {
  // The name must match exactly one row: none or several give (-1, -1), and doubleTap then fails
  // the case.
  const QList<QListWidgetItem *> items = presetList()->findItems(name, Qt::MatchExactly);
  return items.size() == 1 ? presetList()->visualItemRect(items.first()).center() : QPoint(-1, -1);
}

void ScreenProbe::doubleTap(const QPoint &at) const {
  // A plain click comes first, then the double-click, both at the same point of the list's
  // viewport.
  QTest::mouseClick(presetList()->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(presetList()->viewport(), Qt::LeftButton, {}, at);
}

void ScreenProbe::doubleTap(const QString &name) const {
  const QPoint row = presetRow(name);
  QVERIFY2(row != QPoint(-1, -1), qPrintable(name));
  doubleTap(row);
}

BaseFrame *framed(QWidget *page, QWidget *view, const QString &title) {
  auto *frame = new BaseFrame(view, title);
  auto *layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  return frame;
}

bool showsLoading(const BaseFrame *frame) {
  auto *overlay = frame->bodyArea()->findChild<OverlayLoading *>();
  return overlay && overlay->isLoading() && overlay->isVisible();
}

DeviceCard::DeviceCard(const QString &model, const QString &variant) {
  // A blank page is pushed first, so the device page lies on top of another page in the stack.
  stack.resize(1200, 720);
  stack.push(new QWidget);
  page = new DeviceSetting(model, variant, kPort);
  stack.push(page);
  stack.show();
}

QWidget *DeviceCard::screen() const {
  return page->frame()->body();
}

OrlenView *DeviceCard::view() const {
  // The result is null when the screen is not an OrlenView.
  return qobject_cast<OrlenView *>(screen());
}

bool DeviceCard::loading() const {
  return showsLoading(page->frame());
}

ReadOrlenCard::ReadOrlenCard() : DeviceCard(QStringLiteral("qv-orlen")) {
  // The card's opening read must have ended before the case starts.
  QVERIFY(readEnded());
  // The read's message gone as well: its timer would empty any message the case then waits for.
  QVERIFY(qvtest::runUntil([this] { return status().isEmpty(); }, 6000));
}

}  // namespace screentest
