// The firmware update screen.
#include "app/firmUpdate.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/exampleApp.h"
#include "app/firmwareFlash.h"
#include "app/updaterArchive.h"
#include "common/delay.h"
#include "common/files.h"
#include "common/folders.h"
#include "common/pageStack.h"
#include "common/timedMessage.h"
#include "common/widgets/baseFrame.h"
#include "common/widgets/boxes.h"
#include "common/widgets/overlayLoading.h"
#include "common/widgets/tn.h"
#include "i18n/localeSettings.h"

using namespace std::chrono_literals;

namespace {

// A download that still leaves the updater incomplete is tried once more, then given up.
constexpr int maxUpdaterAttempts = 2;

constexpr QRgb textColor = 0xDD000000;
constexpr QRgb errorColor = 0xFFF44336;

}  // namespace

FirmUpdate::FirmUpdate(const QString &port, const QString &model, QWidget *parent)
    : QWidget(parent), portName(port), modelName(model) {
  setObjectName(QStringLiteral("firmUpdate"));
  auto *content = new QWidget;
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  downloadingText = new TN(QString(), 12, 500, textColor);
  downloadingText->setObjectName(QStringLiteral("updaterDownloading"));
  column->addWidget(padded(downloadingText, QMargins(20, 30, 0, 5)), 0, Qt::AlignLeft);
  updaterError = new TN(QString(), 12, 500, errorColor);
  updaterError->setObjectName(QStringLiteral("updaterError"));
  column->addWidget(padded(updaterError, QMargins(20, 30, 0, 5)), 0, Qt::AlignLeft);

  listColumn = new QWidget;
  auto *listLayout = new QVBoxLayout(listColumn);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(0);
  filesTitle = new TN(QString(), 16, 500, textColor);
  listLayout->addWidget(padded(filesTitle, QMargins(15, 10, 0, 0)), 0, Qt::AlignLeft);
  instruction = new TN(QString(), 12, 500, textColor);
  listLayout->addWidget(padded(instruction, QMargins(20, 5, 0, 5)), 0, Qt::AlignLeft);

  auto *listBox = new QFrame;
  listBox->setObjectName(QStringLiteral("fileListBox"));
  listBox->setStyleSheet(
      QStringLiteral("QFrame#fileListBox { border: 1px solid %1; border-radius: 5px; }").arg(cssColor(textColor)));
  auto *boxLayout = new QVBoxLayout(listBox);
  boxLayout->setContentsMargins(5, 5, 5, 5);
  fileList = new QListWidget;
  fileList->setObjectName(QStringLiteral("fileList"));
  fileList->setFrameShape(QFrame::NoFrame);
  fileList->setFocusPolicy(Qt::NoFocus);
  fileList->setSelectionMode(QAbstractItemView::SingleSelection);
  fileList->setFont(tnFont(14, 400));
  fileList->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; outline: none; }"
                                         "QListWidget::item { color: %1; border: none; padding: 0px; }"
                                         "QListWidget::item:selected { color: %1; background: %2; }")
                              .arg(cssColor(textColor), cssColor(0x33607D8B)));
  connect(fileList, &QListWidget::currentRowChanged, this, &FirmUpdate::rowChosen);
  boxLayout->addWidget(fileList);
  listLayout->addWidget(boxed(listBox, QSize(300, 300), QMargins(15, 5, 5, 5)), 0, Qt::AlignLeft);

  statusLine = new TN(QString(), 16, 400, errorColor);
  statusLine->setObjectName(QStringLiteral("statusMessage"));
  listLayout->addWidget(padded(statusLine, QMargins(20, 5, 0, 5)), 0, Qt::AlignLeft);

  ButtonLook look{0xCCF44336, 0xFFFFFFFF, 14, 500, QMargins(10, 5, 5, 5), 5, false, true};
  updateButton = raisedButton(QString(), look);
  updateButton->setObjectName(QStringLiteral("updateButton"));
  connect(updateButton, &QPushButton::clicked, this, [this] { update(); });
  look.background = 0xFF9E9E9E;
  backButton = raisedButton(QString(), look);
  backButton->setObjectName(QStringLiteral("backButton"));
  connect(backButton, &QPushButton::clicked, this, [this] {
    if (PageStack *stack = PageStack::of(this)) stack->pop(PageStack::pageOf(this));
  });
  // Outside the list column: the way back stays when the updater could not be fetched.
  buttonRow = new QWidget;
  auto *buttons = new QHBoxLayout(buttonRow);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  buttons->addWidget(boxed(updateButton, QSize(140, 35), QMargins(20, 3, 3, 3)));
  buttons->addWidget(boxed(backButton, QSize(140, 35), QMargins(5, 3, 3, 3)));
  buttons->addStretch(1);
  column->addWidget(listColumn, 0, Qt::AlignLeft);
  column->addWidget(buttonRow);
  column->addStretch(1);

  frame = new BaseFrame(content, QString());
  overlay = new OverlayLoading(frame->bodyArea());
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  connect(&LocaleSettings::instance(), &LocaleSettings::localeChanged, this, &FirmUpdate::redraw);

  redraw();
  // Side by side: the list does not wait for the updater.
  updaterCheck();
  loadFiles();
}

void FirmUpdate::loadFiles() {
  // The model name may be a device's own answer: it must not lead out of the firmware folder.
  if (!fileNameAllowed(modelName)) {
    redraw();
    return;
  }
  const QString folder = getCurrentFolder() + QStringLiteral("/firmware") + pageState.separator + modelName;
  makeFolder(folder);
  pageState.firmwareFiles << folderEntries(folder);
  redraw();
}

void FirmUpdate::updaterCheck() {
  const QString folder = updaterFolder(getCurrentFolder());
  makeFolder(folder);
  pageState.updaterFiles = folderEntries(folder);
  if (updaterFileCount(pageState.updaterFiles) < updaterFiles().size()) {
    if (pageState.updaterAttempts < maxUpdaterAttempts) {
      pageState.updaterDownloading = true;
      updaterDownload();
    } else {
      pageState.updaterDownloading = false;
      pageState.updaterFailed = true;
    }
  } else {
    pageState.updaterDownloading = false;
    pageState.updaterFailed = false;
  }
  redraw();
}

QCoro::Task<void> FirmUpdate::updaterDownload() {
  QPointer<FirmUpdate> self(this);
  ++pageState.updaterAttempts;
  pageState.loading = true;
  redraw();
  // The fetch goes on to its end without the page: the files are there for the next opening.
  co_await fetchUpdater(updaterFolder(getCurrentFolder()));
  if (!self) co_return;
  // Cleared before the check, which sets it again when it tries once more.
  pageState.loading = false;
  updaterCheck();
}

QCoro::Task<void> FirmUpdate::update() {
  // The overlay stops taps, not a key press on a focused button.
  if (pageState.loading) co_return;
  if (pageState.selectedIndex < 0 || pageState.selectedIndex >= pageState.firmwareFiles.size()) {
    textUpdate(qtTrId("main2.errFileSelect"), 5);
    co_return;
  }
  QPointer<FirmUpdate> self(this);
  pageState.loading = true;
  redraw();
  FlashJob job;
  job.dataFolder = getCurrentFolder();
  job.modelName = modelName;
  job.portName = portName;
  job.fileName = pageState.firmwareFiles.at(pageState.selectedIndex);
  job.bootPort = pageState.bootPort;
  // A page closed meanwhile does not stop the programs: a write cut short could leave the board
  // without firmware.
  const FlashResult result = co_await writeFirmware(job);
  if (!self) co_return;
  pageState.bootPort = result.bootPort;
  textUpdate(result.success ? qtTrId("firm.completeUpdate") : qtTrId("main2.writeError"), 10);
  co_await delay(3s);
  // A page closed meanwhile is no longer on the stack: replacing it would push the main screen.
  if (!self || !PageStack::stillOpen(this)) co_return;
  if (PageStack *stack = PageStack::of(this)) stack->replace(PageStack::pageOf(this), new ExampleApp);
}

void FirmUpdate::textUpdate(const QString &message, int seconds) {
  showTimedMessage(this, pageState.statusMessage, message, std::chrono::seconds(seconds), [this] { redraw(); });
}

void FirmUpdate::rowChosen(int row) {
  pageState.selectedIndex = row;
  redraw();
}

void FirmUpdate::redraw() {
  frame->setTitle(qtTrId("firm.title"));
  downloadingText->setText(qtTrId("firm.updaterDownloading"));
  updaterError->setText(qtTrId("firm.updaterError"));
  filesTitle->setText(qtTrId("firm.files"));
  instruction->setText(qtTrId("firm.instruction"));
  updateButton->setText(qtTrId("firm.update"));
  backButton->setText(qtTrId("backHome"));

  downloadingText->parentWidget()->setVisible(pageState.updaterDownloading);
  updaterError->parentWidget()->setVisible(!pageState.updaterDownloading && pageState.updaterFailed);
  listColumn->setVisible(!pageState.updaterDownloading && !pageState.updaterFailed);
  buttonRow->setVisible(!pageState.updaterDownloading);
  updateButton->parentWidget()->setVisible(!pageState.updaterFailed);
  // Alone, the way back stands under the message, where the Update button stands otherwise.
  buttonRow->layout()->setContentsMargins(pageState.updaterFailed ? 15 : 0, 0, 0, 0);

  {
    // The list follows the state; only a tap on a row changes the selection.
    const QSignalBlocker quiet(fileList);
    QStringList shownNames;
    for (int i = 0; i < fileList->count(); ++i) shownNames << fileList->item(i)->text();
    if (shownNames != pageState.firmwareFiles) {
      fileList->clear();
      fileList->addItems(pageState.firmwareFiles);
    }
    if (pageState.selectedIndex >= 0 && pageState.selectedIndex < fileList->count()) {
      fileList->setCurrentRow(pageState.selectedIndex);
    } else {
      fileList->setCurrentRow(-1);
      fileList->clearSelection();
    }
  }
  statusLine->setText(pageState.statusMessage);
  overlay->setLoading(pageState.loading);
}
