// The main screen.
#include "app/exampleApp.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "app/deviceCheck.h"
#include "common/decimal.h"
#include "common/delay.h"
#include "common/files.h"
#include "common/folders.h"
#include "common/pageStack.h"
#include "common/tables/modelTables.h"
#include "common/web.h"
#include "common/widgets/baseFrame.h"
#include "common/widgets/boxes.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/overlayLoading.h"
#include "common/widgets/tn.h"
#include "editors/pointerEdit.h"
#include "i18n/localeSettings.h"
#include "serial/serialPort.h"

using namespace std::chrono_literals;

namespace {

bool isDevicePort(const QString &name) {
  // A port counts as a device when its manufacturer text contains "Arduino", case-sensitively.
  // Each call builds a SerialPort for the name just to read that text.
  return SerialPort(name).manufacturer().contains(QLatin1String("Arduino"));
}

}  // namespace

QvLogo::QvLogo(QWidget *parent) : QLabel(parent) {
  setObjectName(QStringLiteral("qvLogo"));
  setAlignment(Qt::AlignCenter);
  setCursor(Qt::PointingHandCursor);
  // Fitted into its 180 x 30 box, keeping its proportions, sharp on dense screens.
  QPixmap logo = assetPixmap(QStringLiteral("asset/img/icon/qv-works.png"));
  if (!logo.isNull()) {
    const qreal ratio = devicePixelRatioF();
    logo = logo.scaled(QSize(180, 30) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    logo.setDevicePixelRatio(ratio);
    setPixmap(logo);
  }
}

void QvLogo::mouseReleaseEvent(QMouseEvent *event) {
  QLabel::mouseReleaseEvent(event);
  // Only left-button releases count. Unlike the device card, the release position is not checked.
  if (event->button() != Qt::LeftButton) return;
  // The counter never goes back: every tap from the tenth on opens the page again.
  if (++tapCounter >= 10) {
    if (PageStack *stack = PageStack::of(this)) stack->push(new PointerEdit);
  }
}

// redraw touches every member widget, so all of them, the frame and the overlay included, must
// exist before initPorts makes its first redraw.
ExampleApp::ExampleApp(QWidget *parent) : QWidget(parent) {
  auto *content = new QWidget;
  auto *row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(buildLeftPanel(), 0, Qt::AlignTop);

  auto *right = new QWidget;
  auto *rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->setSpacing(0);
  deviceList = new QWidget;
  deviceList->setObjectName(QStringLiteral("deviceList"));
  deviceList->setFixedWidth(800);
  deviceListLayout = new QVBoxLayout(deviceList);
  deviceListLayout->setContentsMargins(0, 0, 0, 0);
  deviceListLayout->setSpacing(0);
  rightLayout->addWidget(deviceList);
  noDevice = new TN(QString(), 14, 600, 0xDD000000);
  noDevice->setObjectName(QStringLiteral("noDevice"));
  noDeviceBox = boxed(noDevice, QSize(-1, 30), QMargins(20, 10, 0, 0));
  rightLayout->addWidget(noDeviceBox);
  rightLayout->addStretch(1);
  row->addWidget(right, 0, Qt::AlignTop);
  row->addStretch(1);

  auto *refreshButton = new QPushButton;
  refreshButton->setObjectName(QStringLiteral("refreshButton"));
  refreshButton->setFixedSize(56, 56);
  refreshButton->setIcon(assetIcon(QStringLiteral("asset/img/ui/refresh.png")));
  refreshButton->setIconSize(QSize(24, 24));
  refreshButton->setCursor(Qt::PointingHandCursor);
  refreshButton->setStyleSheet(
      QStringLiteral("QPushButton { background: #2196F3; border: none; border-radius: 28px; }"
                     "QPushButton:hover { background: #42A5F5; }"
                     "QPushButton:pressed { background: #1976D2; }"));
  // The task refresh returns is dropped; it runs on by itself, guarded by its own QPointer.
  connect(refreshButton, &QPushButton::clicked, this, [this] { refresh(); });

  frame = new BaseFrame(content, QString(), refreshButton);
  // The overlay sits over the frame's body area, and redraw switches it from appState.loading.
  overlay = new OverlayLoading(frame->bodyArea());
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);

  connect(&LocaleSettings::instance(), &LocaleSettings::localeChanged, this, &ExampleApp::redraw);

  // The scan itself does not wait; the checks run beside the cards' exchanges.
  initPorts();
  langCheck();
  verCheck();
  redraw();
}

QWidget *ExampleApp::buildLeftPanel() {
  auto *panel = new QWidget;
  panel->setObjectName(QStringLiteral("leftPanel"));
  panel->setFixedSize(250, 720);
  panel->setAttribute(Qt::WA_StyledBackground, true);
  panel->setStyleSheet(QStringLiteral("QWidget#leftPanel { background: #2196F3; }"));
  auto *column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto *block = new QWidget;
  block->setFixedWidth(250);
  auto *blockColumn = new QVBoxLayout(block);
  blockColumn->setContentsMargins(0, 0, 0, 0);
  blockColumn->setSpacing(0);
  blockColumn->addWidget(boxed(new QvLogo, QSize(180, 30), QMargins(10, 20, 10, 0)), 0, Qt::AlignHCenter);
  settingTool = new TN(QString(), 18, 600, 0xFFFFFFFF);
  blockColumn->addWidget(padded(settingTool, QMargins(0, 5, 0, 0)), 0, Qt::AlignHCenter);
  blockColumn->addWidget(new TN(QStringLiteral("ver. 7"), 16, 400, 0xFFFFFFFF), 0, Qt::AlignHCenter);
  latestVersion = new TN(QString(), 14, 600, 0xFFFFEB3B);
  latestVersion->setObjectName(QStringLiteral("latestVersion"));
  latestVersion->setAlignment(Qt::AlignHCenter);
  // redraw shows or hides the padding wrapper, the label's parent, so the padding goes with the
  // notice.
  blockColumn->addWidget(padded(latestVersion, QMargins(0, 10, 0, 0)), 0, Qt::AlignHCenter);
  column->addWidget(block, 0, Qt::AlignHCenter);
  column->addSpacing(30);

  // Buttons with a translation key are relabelled on every redraw. The YouTube and X buttons keep
  // their fixed labels.
  column->addWidget(tBtn("main.officialWeb", QString(), QStringLiteral("home"), web::homePage()), 0, Qt::AlignHCenter);
  column->addWidget(tBtn("main.toolDownload", QString(), QStringLiteral("hammer"), web::downloadPage()), 0,
                    Qt::AlignHCenter);
  column->addWidget(tBtn(nullptr, QStringLiteral("YouTube"), QStringLiteral("youtube"), web::videoChannelPage()), 0,
                    Qt::AlignHCenter);
  column->addWidget(tBtn(nullptr, QStringLiteral("X (Twitter)"), QStringLiteral("x"), web::socialPage()), 0,
                    Qt::AlignHCenter);

  auto *languageColumn = new QVBoxLayout;
  languageColumn->setContentsMargins(0, 0, 0, 0);
  languageColumn->setSpacing(0);
  languageColumn->addWidget(
      boxed(new TN(QStringLiteral("Language/言語"), 12, 600, 0xFFFFFFFF), QSize(220, -1), QMargins(0, 40, 0, 0)));
  // The drop-down starts on the first language, and redraw then sets it to the entry at
  // appState.languageIndex.
  language = new DropdownItem([this](const QString &name, const QString &chosen) { changeLanguage(name, chosen); },
                              QStringLiteral("language"), arrayLanguage(), arrayLanguage().value(0), false);
  auto *languageBox = new QWidget;
  languageBox->setObjectName(QStringLiteral("languageBox"));
  languageBox->setAttribute(Qt::WA_StyledBackground, true);
  languageBox->setStyleSheet(QStringLiteral(
      "QWidget#languageBox { background: white; border: 1px solid rgba(0,0,0,221); border-radius: 5px; }"));
  auto *languageBoxLayout = new QVBoxLayout(languageBox);
  // The box's padding, with the drop-down's own margin inside it, keeps the list clear of the edges.
  languageBoxLayout->setContentsMargins(15, 6, 5, 6);
  languageBoxLayout->addWidget(language);
  languageColumn->addWidget(boxed(languageBox, QSize(180, 50), QMargins(10, 10, 5, 5)));
  auto *languageHolder = new QWidget;
  languageHolder->setLayout(languageColumn);
  column->addWidget(languageHolder, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return panel;
}

QWidget *ExampleApp::tBtn(const char *labelKey, const QString &fixedLabel, const QString &icon,
                          const QString &address) {
  auto *button = raisedButton(fixedLabel, ButtonLook{0xFF40C4FF, 0xFFFFFFFF, 14, 500, QMargins(10, 5, 5, 0), 5, true},
                              assetIcon(QStringLiteral("asset/img/ui/%1.png").arg(icon)), 14);
  button->setObjectName(QStringLiteral("link-") + icon);
  // Only keyed buttons are listed, since redraw relabels exactly these from their keys.
  if (labelKey) linkButtons.append({button, labelKey});
  // The address is captured by value, so each button opens the address it was built with.
  connect(button, &QPushButton::clicked, this, [address] { webAccess(address); });
  return boxed(button, QSize(200, 40), QMargins(3, 3, 3, 3));
}

QList<DeviceCheck *> ExampleApp::cards() const {
  // The search is recursive, so cards sitting inside their padding wrappers are found too.
  return deviceList->findChildren<DeviceCheck *>();
}

void ExampleApp::initPorts() {
  // The overlay is shown and drawn before availablePorts runs, so it is up during the scan.
  appState.loading = true;
  appState.deviceFound = false;
  redraw();
  appState.portNames = availablePorts();
  // The new generation makes the next redraw replace the cards with ones for the ports just
  // listed.
  ++scanGeneration;
  for (const QString &name : appState.portNames) {
    if (isDevicePort(name)) {
      appState.deviceFound = true;
      break;
    }
  }
  // Without a device nothing will clear the overlay; with one, the first identified card does.
  if (!appState.deviceFound) appState.loading = false;
  redraw();
}

QCoro::Task<void> ExampleApp::langCheck() {
  // Only the stored values 0 and 1 set a locale; any other value is kept as the index but leaves
  // the locale as it is. Nothing here suspends, so the task ends within the constructor.
  const int stored = QSettings().value(QStringLiteral("language"), 0).toInt();
  appState.languageIndex = stored;
  if (stored == 0) LocaleSettings::setLocale(AppLocale::en);
  if (stored == 1) LocaleSettings::setLocale(AppLocale::ja);
  redraw();
  co_return;
}

QCoro::Task<void> ExampleApp::verCheck() {
  QPointer<ExampleApp> self(this);
  const QString text =
      co_await fetchWebData(web::serverUrl(QStringLiteral("/product/setting-tool/update.dat")).toString());
  // The screen may have been deleted while the download ran; it is then left alone.
  if (!self) co_return;
  // The second line from its fifth character on; no file, no such line or no number there: no notice.
  const std::optional<int> latest = decimalNumber(textLines(text).value(1).mid(4));
  if (!latest) co_return;
  appState.latestProgramVersion = *latest;
  // Shown from the main screen's next redraw, as any other change of the state.
  if (appState.latestProgramVersion > appState.programVersion) appState.newVersion = true;
}

// Each device card is given this through its callback. The first card to finish identifying clears
// the overlay.
void ExampleApp::changeLoading(bool loading) {
  appState.loading = loading;
  redraw();
}

void ExampleApp::changeLanguage(const QString &, const QString &chosen) {
  // indexOf gives -1 for a name not in the list. Only indexes 0 and 1 change the locale and the
  // stored setting, but the redraw runs either way.
  appState.languageIndex = arrayLanguage().indexOf(chosen);
  if (appState.languageIndex == 0) {
    LocaleSettings::setLocale(AppLocale::en);
    QSettings().setValue(QStringLiteral("language"), 0);
  } else if (appState.languageIndex == 1) {
    LocaleSettings::setLocale(AppLocale::ja);
    QSettings().setValue(QStringLiteral("language"), 1);
  }
  redraw();
}

QCoro::Task<void> ExampleApp::refresh() {
  QPointer<ExampleApp> self(this);
  appState.loading = true;
  // Clearing the names and moving the generation forward makes this redraw remove every card at
  // once, before the one-second pause and the fresh scan.
  appState.portNames.clear();
  ++scanGeneration;
  redraw();
  co_await delay(1s);
  if (!self) co_return;
  initPorts();
}

void ExampleApp::rebuildCards() {
  // Entries of an earlier scan go at once; their cards' exchanges finish without them.
  while (QLayoutItem *item = deviceListLayout->takeAt(0)) {
    if (QWidget *entry = item->widget()) {
      entry->hide();
      entry->deleteLater();
    }
    delete item;
  }
  QPointer<ExampleApp> self(this);
  for (const QString &name : std::as_const(appState.portNames)) {
    // A port that is not a device still gets an empty widget, so the list keeps one entry per port
    // in order. For example, ports A (device) and B (not) give a card for A and an empty widget
    // for B.
    if (!isDevicePort(name)) {
      deviceListLayout->addWidget(new QWidget);
      continue;
    }
    // The card holds only a QPointer to this screen, because its identification may end after the
    // screen is gone; the callback then does nothing.
    auto *card = new DeviceCheck(name, makeSerialPort(name), [self](bool loading) {
      if (self) self->changeLoading(loading);
    });
    // The card's own margin, as a raised card has it.
    deviceListLayout->addWidget(padded(card, QMargins(4, 4, 4, 4)));
  }
  // Recording the generation means later redraws leave the cards alone until the next scan or
  // refresh.
  cardsGeneration = scanGeneration;
}

void ExampleApp::redraw() {
  frame->setTitle(qtTrId("main.selectDevice"));
  settingTool->setText(qtTrId("main.settingTool"));
  latestVersion->setText(qtTrId("main.latestVersion").arg(appState.latestProgramVersion));
  // The notice's parent is its padding wrapper, so hiding that wrapper also removes the space
  // around it.
  latestVersion->parentWidget()->setVisible(appState.newVersion);
  for (const auto &[button, key] : std::as_const(linkButtons)) button->setText(qtTrId(key));
  language->setValue(arrayLanguage().value(appState.languageIndex));
  noDevice->setText(qtTrId("main.noDevice"));
  // Cards are rebuilt only here, the first time redraw runs after a scan changes the generation.
  // Each new card starts its identification as it is built.
  if (cardsGeneration != scanGeneration) rebuildCards();
  deviceList->setVisible(appState.deviceFound);
  noDeviceBox->setVisible(!appState.deviceFound);
  // The overlay simply follows appState.loading: initPorts and refresh set it, and cards clear it
  // through changeLoading.
  overlay->setLoading(appState.loading);
}
