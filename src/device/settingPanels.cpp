// Widget pieces the model settings screens share.
#include "device/settingPanels.h"

#include "common/pageStack.h"
#include "common/widgets/baseFrame.h"
#include "common/widgets/overlayLoading.h"
#include "common/widgets/tn.h"
#include "device/presetActions.h"
#include "device/presetPanel.h"
#include "device/settingsFrame.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QRgb kMenuRed = 0xFFE57373;
constexpr QRgb kPresetButton = 0xCC9C27B0;
constexpr int kCheckSize = 18;
constexpr int kCheckBox = 24;

// A picture scaled to cover its box; what does not fit is cut at the edges, centred.
class CoverPicture : public QWidget {
 public:
  CoverPicture(const QString &path, QSize size) : picture(assetPixmap(path)) { setFixedSize(size); }

 protected:
  void paintEvent(QPaintEvent *) override {
    if (picture.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF source = picture.size();
    const qreal scale = qMax(width() / source.width(), height() / source.height());
    const QSizeF shown(width() / scale, height() / scale);
    painter.drawPixmap(rect(), picture,
                       QRectF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2,
                              shown.width(), shown.height()));
  }

 private:
  QPixmap picture;
};

}  // namespace

namespace panels {

QVBoxLayout *columnLayout(QWidget *owner) {
  auto *layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

QHBoxLayout *rowLayout(QWidget *owner) {
  auto *layout = new QHBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

QWidget *colouredBox(const QString &name, QRgb background, int radius, int borderWidth, QRgb border) {
  auto *box = new QWidget;
  box->setObjectName(name);
  box->setAttribute(Qt::WA_StyledBackground, true);
  QString sheet =
      QStringLiteral("QWidget#%1 { background: %2; border-radius: %3px;").arg(name, cssColor(background)).arg(radius);
  if (borderWidth > 0) sheet += QStringLiteral(" border: %1px solid %2;").arg(borderWidth).arg(cssColor(border));
  box->setStyleSheet(sheet + QStringLiteral(" }"));
  return box;
}

QWidget *stickPicture() {
  auto *picture = new CoverPicture(QStringLiteral("asset/img/stick-view.png"), QSize(133, 83));
  picture->setObjectName(QStringLiteral("stickPicture"));
  return boxed(picture, QSize(133, 83), QMargins(3, 30, 0, 0));
}

TN *ScreenTexts::text(const char *key, qreal size, int weight, QRgb color, const QString &prefix) {
  auto *label = new TN(prefix + qtTrId(key), size, weight, color);
  texts.append({label, key, prefix});
  return label;
}

QPushButton *ScreenTexts::button(const char *key, const ButtonLook &look) {
  QPushButton *b = raisedButton(qtTrId(key), look);
  buttons.append({b, key});
  return b;
}

void ScreenTexts::retranslate() const {
  for (const Text &t : texts)
    if (t.label) t.label->setText(t.prefix + qtTrId(t.key));
  for (const Button &b : buttons)
    if (b.button) b.button->setText(qtTrId(b.key));
}

void ScreenTexts::clear() {
  texts.clear();
  buttons.clear();
}

QWidget *settingBar(QRgb background, const QList<QWidget *> &items) {
  QWidget *bar = colouredBox(QStringLiteral("settingBar"), background, 5);
  QHBoxLayout *layout = rowLayout(bar);
  layout->setContentsMargins(10, 0, 0, 0);
  for (QWidget *item : items) layout->addWidget(item, 0, Qt::AlignVCenter);
  layout->addStretch(1);
  return boxed(bar, QSize(720, 50), QMargins(5, 5, 5, 5));
}

QWidget *titleStrip(TN *title, int height, QMargins margin, QMargins padding) {
  return boxed(padded(title, padding), QSize(-1, height), margin);
}

QWidget *panelBox(QRgb background, QSize size, QMargins margin, const QList<QWidget *> &parts) {
  QWidget *box = colouredBox(QStringLiteral("panel"), background, 5);
  QVBoxLayout *layout = columnLayout(box);
  for (QWidget *part : parts) layout->addWidget(part, 0, Qt::AlignLeft);
  layout->addStretch(1);
  return boxed(box, size, margin);
}

QWidget *axisRow(const QString &axis, QRgb color, QWidget *dropdown) {
  auto *axisRow = new QWidget;
  QHBoxLayout *layout = rowLayout(axisRow);
  layout->addWidget(padded(new TN(axis, 14, 700, color), QMargins(10, 0, 0, 0)));
  layout->addWidget(dropdown);
  return axisRow;
}

QWidget *widgetRow(const QList<QWidget *> &items, Qt::Alignment alignment) {
  auto *holder = new QWidget;
  QHBoxLayout *layout = rowLayout(holder);
  for (QWidget *item : items) layout->addWidget(item, 0, alignment);
  return holder;
}

QWidget *widgetColumn(const QList<QWidget *> &items) {
  auto *holder = new QWidget;
  QVBoxLayout *layout = columnLayout(holder);
  for (QWidget *item : items) layout->addWidget(item, 0, Qt::AlignLeft);
  return holder;
}

void selectPreset(SettingsFrame &frame, int row) {
  frame.state().selectedPreset = row;
  frame.redraw();
}

void loadPreset(SettingsFrame &frame, int row) {
  selectPreset(frame, row);
  readPresetFile(frame.handle());
  frame.redraw();
}

PresetList *addPresetPanel(QVBoxLayout *layout, ScreenTexts &texts, SettingsFrame &frame, QObject *context,
                           std::function<void(int)> select, std::function<void(int)> load) {
  layout->addWidget(padded(texts.text("main2.presetFiles", 16, 500, kScreenText), QMargins(15, 0, 0, 0)), 0,
                    Qt::AlignLeft);
  layout->addWidget(padded(texts.text("main2.presetFilesExp", 11, 400, kScreenText), QMargins(20, 0, 0, 0)), 0,
                    Qt::AlignLeft);
  QWidget *listBox = colouredBox(QStringLiteral("presetListBox"), 0x00000000, 5, 1, kScreenText);
  QVBoxLayout *listLayout = columnLayout(listBox);
  listLayout->setContentsMargins(5, 5, 5, 5);
  auto *list = new PresetList;
  list->setObjectName(QStringLiteral("presetList"));
  list->setFrameShape(QFrame::NoFrame);
  list->setFont(tnFont(12, 400));
  QObject::connect(list, &PresetList::tapped, context, std::move(select));
  QObject::connect(list, &PresetList::doubleTapped, context, std::move(load));
  listLayout->addWidget(list);
  layout->addWidget(boxed(listBox, QSize(250, 150), QMargins(15, 5, 5, 5)), 0, Qt::AlignLeft);

  ButtonLook look;
  look.background = kPresetButton;
  look.textSize = 14;
  look.weight = 500;
  look.padding = QMargins(5, 5, 5, 5);
  struct PresetAction {
    const char *key;
    QString name;
    std::function<void(FrameHandle)> run;
  };
  const QList<PresetAction> actions{
      {"save", QStringLiteral("saveButton"), [](FrameHandle handle) { savePresetFile(handle); }},
      {"saveAs", QStringLiteral("saveAsButton"), [](FrameHandle handle) { saveAsPresetFile(handle); }},
      {"delete", QStringLiteral("deleteButton"), [](FrameHandle handle) { deletePresetFile(handle); }}};
  auto *buttons = new QWidget;
  QHBoxLayout *buttonRow = rowLayout(buttons);
  for (qsizetype i = 0; i < actions.size(); ++i) {
    QPushButton *b = texts.button(actions[i].key, look);
    b->setObjectName(actions[i].name);
    // The frame lives as long as the screen, which is the context: it outlives every press.
    QObject::connect(b, &QPushButton::clicked, context, [&frame, run = actions[i].run] { run(frame.handle()); });
    buttonRow->addWidget(boxed(b, QSize(75, 25), QMargins(i == 0 ? 20 : 3, 3, 3, 3)), 0, Qt::AlignVCenter);
  }
  layout->addWidget(buttons, 0, Qt::AlignLeft);
  return list;
}

QWidget *deviceMenuTitle(ScreenTexts &texts) {
  return padded(texts.text("main2.deviceMenu", 16, 500, kScreenText), QMargins(15, 20, 0, 0));
}

QWidget *menuButton(ScreenTexts &texts, const char *key, const QString &objectName, QSize size, QMargins margin,
                    QObject *context, std::function<void()> action) {
  ButtonLook look;
  look.background = kMenuRed;
  look.textSize = 12;
  look.weight = 600;
  look.padding = QMargins(5, 5, 5, 5);
  QPushButton *b = texts.button(key, look);
  b->setObjectName(objectName);
  QObject::connect(b, &QPushButton::clicked, context, std::move(action));
  return boxed(b, size, margin);
}

void pushPage(QWidget *screen, QWidget *page) {
  if (PageStack *stack = PageStack::of(screen))
    stack->push(page);
  else
    delete page;
}

OverlayLoading *overlayForScreen(QWidget *screen) {
  QWidget *host = screen;
  for (QWidget *w = screen->parentWidget(); w; w = w->parentWidget()) {
    if (auto *frame = qobject_cast<BaseFrame *>(w)) {
      host = frame->bodyArea();
      break;
    }
  }
  return new OverlayLoading(host);
}

ControlledCheck::ControlledCheck(QRgb tickedFill, QRgb untickedFill, std::function<void(bool)> onChange,
                                 QWidget *parent)
    : QAbstractButton(parent), tickedFill(tickedFill), untickedFill(untickedFill) {
  setCursor(Qt::PointingHandCursor);
  setFixedSize(kCheckBox, kCheckBox);
  connect(this, &QAbstractButton::clicked, this, [this, report = std::move(onChange)] {
    if (report) report(!on);
  });
}

void ControlledCheck::setTicked(bool ticked) {
  if (on == ticked) return;
  on = ticked;
  update();
}

QSize ControlledCheck::sizeHint() const {
  return QSize(kCheckBox, kCheckBox);
}

void ControlledCheck::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF square((width() - kCheckSize) / 2.0, (height() - kCheckSize) / 2.0, kCheckSize, kCheckSize);
  if (on) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(tickedFill));
    p.drawRoundedRect(square, 2, 2);
    QPen tick(Qt::white, 2);
    tick.setCapStyle(Qt::RoundCap);
    tick.setJoinStyle(Qt::RoundJoin);
    p.setPen(tick);
    QPainterPath path;
    path.moveTo(square.left() + 4, square.center().y());
    path.lineTo(square.left() + 7.5, square.bottom() - 5);
    path.lineTo(square.right() - 4, square.top() + 5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  } else {
    // The unticked box keeps its outline and fill in the one colour it is given.
    p.setPen(QPen(QColor::fromRgba(untickedFill), 2));
    p.setBrush(QColor::fromRgba(untickedFill));
    p.drawRoundedRect(square.adjusted(1, 1, -1, -1), 1, 1);
  }
}

}  // namespace panels
