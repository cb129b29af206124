// The device card of the main screen.
#include "app/deviceCheck.h"

#include "app/deviceSetting.h"
#include "app/firmUpdate.h"
#include "common/folders.h"
#include "common/pageStack.h"
#include "common/web.h"
#include "common/widgets/boxes.h"
#include "common/widgets/tn.h"
#include "i18n/localeSettings.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Widgets are built and filled by redraw before identify starts, so the card shows the placeholder
// picture and empty texts while the exchange runs; changeLoading is called only once that exchange
// ends.
DeviceCheck::DeviceCheck(const QString &portName, SerialPortPtr p, LoadingCallback loading, QWidget *parent)
    : QFrame(parent), port(portName), serialPort(std::move(p)), changeLoading(std::move(loading)) {
  setObjectName(QStringLiteral("deviceCard"));
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(QStringLiteral("QFrame#deviceCard { background: white; border-radius: 5px; }"));
  setCursor(Qt::PointingHandCursor);
  auto *shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(4);
  shadow->setOffset(0, 1);
  shadow->setColor(QColor(0, 0, 0, 70));
  setGraphicsEffect(shadow);

  picture = new QLabel;
  picture->setAlignment(Qt::AlignCenter);

  modelLine = new TN(QString(), 16, 500, 0x8A000000);
  manualButton = raisedButton(QStringLiteral("Manual"),
                              ButtonLook{0xFF7375E5, 0xFFFFFFFF, 12, 500, QMargins(3, 3, 3, 3), 5, false, false},
                              assetIcon(QStringLiteral("asset/img/ui/document.png")), 12);
  manualButton->setObjectName(QStringLiteral("manualButton"));
  connect(manualButton, &QPushButton::clicked, this, &DeviceCheck::manualAccess);
  auto *topRow = new QHBoxLayout;
  topRow->setContentsMargins(0, 0, 0, 0);
  topRow->setSpacing(0);
  topRow->addWidget(modelLine);
  topRow->addWidget(boxed(manualButton, QSize(80, 25), QMargins(15, 0, 0, 3)));
  topRow->addStretch(1);

  latestFirmware = new TN(QString(), 12, 600, 0xFFFF9800);
  latestFirmware->setObjectName(QStringLiteral("latestFirmware"));
  errorLine = new TN(QString(), 12, 600, 0xFFF44336);
  errorLine->setObjectName(QStringLiteral("errorLine"));
  portLine = new TN(portName, 12, 400, 0x8A000000);

  auto *column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(1);
  column->addLayout(topRow);
  column->addWidget(latestFirmware);
  column->addWidget(errorLine);
  column->addWidget(portLine);
  column->addStretch(1);

  // The button has no text of its own here; redraw sets its translated label each time it runs.
  firmwareButton = raisedButton(QString(), ButtonLook{0xFFE57373, 0xFFFFFFFF, 12, 500, QMargins(3, 3, 3, 3), 5},
                                assetIcon(QStringLiteral("asset/img/ui/rotate.png")), 14);
  firmwareButton->setObjectName(QStringLiteral("firmwareButton"));
  connect(firmwareButton, &QPushButton::clicked, this, &DeviceCheck::openFirmwareUpdate);
  // The box is kept, not just the button, because redraw shows or hides the whole box, so its
  // margins disappear with the button.
  firmwareButtonBox = boxed(firmwareButton, QSize(150, 35), QMargins(40, 0, 0, 3));

  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(boxed(picture, QSize(100, 100), QMargins(5, 0, 15, 0)), 0, Qt::AlignVCenter);
  row->addLayout(column);
  row->addWidget(firmwareButtonBox, 0, Qt::AlignVCenter);
  row->addStretch(1);

  // Each locale change redraws the card, so translated texts and the error line follow the new
  // language.
  connect(&LocaleSettings::instance(), &LocaleSettings::localeChanged, this, &DeviceCheck::redraw);
  redraw();
  identify();
}

// Every visible text and the picture come from cardState alone, so any change to that state needs
// a redraw to show. For example, model "abc", variant "jis" and firmware "1.2" make the line
// "ABC-(JIS) ver.1.2".
void DeviceCheck::redraw() {
  const QPixmap pixmap = assetPixmap(cardState.picturePath);
  // Fitted into its 100 x 100 box, keeping its proportions; a model without a picture of its own
  // keeps the placeholder.
  QPixmap shown = pixmap.isNull() ? assetPixmap(QStringLiteral("asset/img/no_image.png")) : pixmap;
  // At a ratio of 2 the picture is scaled to 200 x 200 pixels and then marked with ratio 2, so it
  // still fills 100 x 100 logical pixels at full sharpness.
  const qreal ratio = devicePixelRatioF();
  shown = shown.scaled(QSize(100, 100) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  shown.setDevicePixelRatio(ratio);
  picture->setPixmap(shown);
  modelLine->setText(cardState.modelName.toUpper() + QStringLiteral("-(") + cardState.layoutVariant.toUpper() +
                     QStringLiteral(") ver.") + cardState.firmwareVersion);
  latestFirmware->setText(qtTrId("main.latestFirmware").arg(cardState.latestFirmwareVersion));
  latestFirmware->setVisible(cardState.newFirmware);
  // errorMessage holds a translation id, not text, so it is translated again on each redraw.
  errorLine->setText(cardState.errorMessage.isEmpty() ? QString() : qtTrId(cardState.errorMessage.toUtf8().constData()));
  errorLine->setVisible(!cardState.errorMessage.isEmpty());
  firmwareButton->setText(qtTrId("main2.firmwareUpdate"));
  firmwareButtonBox->setVisible(cardState.newFirmware);
}

QCoro::Task<void> DeviceCheck::identify() {
  QPointer<DeviceCheck> self(this);
  // The exchange goes on to its end even when the card goes away meanwhile; only what it shows
  // needs the card.
  const DeviceCheckState result = co_await deviceConfirm(serialPort);
  // The card may be deleted during the await (rebuildCards deletes old entries with deleteLater);
  // the QPointer is then null and nothing of the card is touched.
  if (!self) co_return;
  // An error set by a tap while the exchange ran (onTap sets "main.needUpdate") is kept unless the
  // result brings an error of its own.
  const QString tapError = cardState.errorMessage;
  cardState = result;
  if (cardState.errorMessage.isEmpty()) cardState.errorMessage = tapError;
  // done is set before the redraw and the signal, so anything reacting to identificationEnded
  // already sees identified() as true.
  done = true;
  redraw();
  changeLoading(false);
  emit identificationEnded();
}

void DeviceCheck::mouseReleaseEvent(QMouseEvent *event) {
  QFrame::mouseReleaseEvent(event);
  // Only a left-button release inside the card counts as a tap, so a press dragged off the card
  // does nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap();
}

void DeviceCheck::onTap() {
  // A compatible device opens its settings page; otherwise the card only shows the update notice.
  if (cardState.compatible) {
    // Without a page stack above the card, the tap does nothing.
    if (PageStack *stack = PageStack::of(this))
      stack->push(new DeviceSetting(cardState.modelName, cardState.layoutVariant, port));
    return;
  }
  cardState.errorMessage = QStringLiteral("main.needUpdate");
  redraw();
}

void DeviceCheck::manualAccess() {
  // The manual address is built from the model name in cardState as it stands.
  webAccess(web::serverBase() + QStringLiteral("/product/") + cardState.modelName +
            QStringLiteral("/document/manual_jp.pdf"));
}

void DeviceCheck::openFirmwareUpdate() {
  // The firmware page gets this card's port and model; nothing happens without a page stack.
  if (PageStack *stack = PageStack::of(this)) stack->push(new FirmUpdate(port, cardState.modelName));
}
