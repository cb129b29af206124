// The record modification page.
#include "editors/pointerEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/pageStack.h"
#include "common/timedMessage.h"
#include "common/widgets/baseFrame.h"
#include "common/widgets/boxes.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/tn.h"
#include "i18n/localeSettings.h"
#include "serial/serialLink.h"
#include "serial/serialPort.h"

namespace {

constexpr QRgb kTextColor = 0xDE000000;
constexpr QRgb kErrorColor = 0xFFF44336;

// An underlined line edit whose grey bottom line turns into a thicker blue line while it has
// focus.
QLineEdit *recordField(const QString &name) {
  auto *field = new QLineEdit;
  field->setObjectName(name);
  field->setFont(tnFont(14, 400));
  field->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid %1; background: transparent;"
                                      " color: %2; padding: 2px 0px; }"
                                      "QLineEdit:focus { border-bottom: 2px solid %3; }")
                           .arg(cssColor(0x61000000), cssColor(kTextColor), cssColor(0xFF2196F3)));
  return field;
}

QWidget *recordRow(TN *label, QLineEdit *field) {
  auto *box = new QWidget;
  auto *layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The label is indented 25 px and the field is held at 100 px wide, 10 px to its right. The
  // stretch keeps both at the left.
  layout->addWidget(padded(label, QMargins(25, 25, 0, 0)), 0, Qt::AlignVCenter);
  layout->addWidget(boxed(field, QSize(100, -1), QMargins(10, 0, 0, 0)), 0, Qt::AlignVCenter);
  layout->addStretch(1);
  return box;
}

}  // namespace

PointerEdit::PointerEdit(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pointerEdit"));

  warning = new TN(QString(), 14, 500, kErrorColor);
  channelLabel = new TN(QString(), 14, 500, kTextColor);
  // Each choice goes to changeAddress. The item list starts empty and is filled by redraw.
  portDropdown = new DropdownItem([this](const QString &name, const QString &chosen) { changeAddress(name, chosen); },
                                  QStringLiteral("address"), {}, QString(), true);
  dataHeading = new TN(QString(), 16, 500, kTextColor);
  recordALabel = new TN(QString(), 12, 500, kTextColor);
  recordBLabel = new TN(QString(), 12, 500, kTextColor);
  recordAField = recordField(QStringLiteral("recordA"));
  recordBField = recordField(QStringLiteral("recordB"));
  statusLine = new TN(QString(), 16, 400, kErrorColor);
  statusLine->setObjectName(QStringLiteral("statusMessage"));
  ButtonLook look;
  look.plainText = true;
  // Built without text, because redraw sets every visible text so that a locale change can relabel
  // it.
  modifyButton = raisedButton(QString(), look);
  modifyButton->setObjectName(QStringLiteral("modifyButton"));

  auto *content = new QWidget;
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(padded(warning, QMargins(25, 15, 0, 0)), 0, Qt::AlignLeft);
  column->addWidget(padded(channelLabel, QMargins(25, 25, 0, 0)), 0, Qt::AlignLeft);
  column->addWidget(padded(portDropdown, QMargins(25, 0, 0, 0)), 0, Qt::AlignLeft);
  column->addWidget(padded(dataHeading, QMargins(25, 40, 0, 0)), 0, Qt::AlignLeft);
  column->addWidget(recordRow(recordALabel, recordAField), 0, Qt::AlignLeft);
  column->addWidget(recordRow(recordBLabel, recordBField), 0, Qt::AlignLeft);
  column->addWidget(padded(statusLine, QMargins(25, 10, 0, 10)), 0, Qt::AlignLeft);
  column->addWidget(boxed(modifyButton, QSize(150, 35), QMargins(30, 10, 0, 0)), 0, Qt::AlignLeft);
  column->addStretch(1);

  // The title is the same in both languages.
  frame = new BaseFrame(content, QStringLiteral("Record Modification"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);

  // Only the user's own edits count; the page never rewrites the fields.
  connect(recordAField, &QLineEdit::textEdited, this, [this](const QString &text) { pageState.recordA = text; });
  connect(recordBField, &QLineEdit::textEdited, this, [this](const QString &text) { pageState.recordB = text; });
  // The returned task is dropped, and the write runs on by itself after the click handler returns.
  connect(modifyButton, &QPushButton::clicked, this, [this] { flashEEPROM(); });
  // After a language change redraw fetches every text again.
  connect(&LocaleSettings::instance(), &LocaleSettings::localeChanged, this, &PointerEdit::redraw);

  // Runs after all widgets exist, because initState ends in redraw, which sets text on them.
  initState();
}

void PointerEdit::initState() {
  // The port list is read once here; nothing on this page reads it again.
  pageState.allPorts = availablePorts();
  for (const QString &name : std::as_const(pageState.allPorts))
    if (SerialPort(name).manufacturer().contains(QLatin1String("Arduino"))) pageState.devicePorts << name;
  // value(0) gives an empty string when no port matches, and flashEEPROM then refuses with
  // "main.noDevice".
  pageState.chosenPort = pageState.devicePorts.value(0);
  redraw();
}

void PointerEdit::changeAddress(const QString &, const QString &chosen) {
  // The drop-down name is ignored because the page has only the one drop-down.
  pageState.chosenPort = chosen;
  redraw();
}

QCoro::Task<void> PointerEdit::flashEEPROM() {
  // Copied before any await, so a later change of the drop-down does not redirect this write.
  const QString port = pageState.chosenPort;
  // Without a device port there is nowhere to write to.
  if (port.isEmpty()) {
    textUpdate(qtTrId("main.noDevice"), 5);
    co_return;
  }
  // The page may be closed while a write is awaited, so after each await it is reached only
  // through self.
  QPointer<PointerEdit> self(this);
  // Both texts are joined as typed, with no check. Example: "0103" and "97" give "010397;".
  const QString command = pageState.recordA + pageState.recordB + u';';
  // "complete;" is sent only after the confirmed write succeeds, and its own result is not looked
  // at.
  if (co_await SerialWriteCheck(0, port, command)) {
    co_await SerialWrite(port, QStringLiteral("complete;"));
    if (self) self->textUpdate(QStringLiteral("Done."), 3);
  } else if (self) {
    self->textUpdate(qtTrId("main2.writeError"), 5);
  }
}

void PointerEdit::textUpdate(const QString &message, int seconds) {
  // Hands the text and its duration to showTimedMessage, with redraw as the callback that puts
  // pageState.message on the status line.
  showTimedMessage(this, pageState.message, message, std::chrono::seconds(seconds), [this] { redraw(); });
}

void PointerEdit::redraw() {
  warning->setText(qtTrId("pointer.exp"));
  channelLabel->setText(qtTrId("main2.channel"));
  // Rebuilding the entries would close a list the user has open.
  if (portDropdown->items() != pageState.devicePorts) portDropdown->setItems(pageState.devicePorts);
  // Set on every redraw, so the shown choice always follows chosenPort.
  portDropdown->setValue(pageState.chosenPort);
  dataHeading->setText(qtTrId("pointer.Data"));
  recordALabel->setText(qtTrId("pointer.recordA"));
  recordBLabel->setText(qtTrId("pointer.recordB"));
  statusLine->setText(pageState.message);
  modifyButton->setText(qtTrId("pointer.modify"));
}
