// The drop-down list in the material look: the value in the text style, an arrow, an optional underline.
#include "common/widgets/dropdownItem.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "common/widgets/tn.h"

namespace {

constexpr QRgb kTextColor = 0xDD000000;
// The arrow glyph's box and its grey, as the material icon draws it.
constexpr int kArrowBox = 24;
constexpr int kArrowGap = 5;
constexpr QRgb kArrowColor = 0xFF616161;

// The button part: the shown value and the arrow, painted here so the look is the same with every style;
// the list that drops down is the style's own.
class DropdownButton : public QComboBox {
 public:
  explicit DropdownButton(QWidget *parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("dropdownButton"));
    setFont(tnFont(14, 400));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setCursor(Qt::PointingHandCursor);
    view()->setFont(tnFont(14, 400));
  }

  QSize sizeHint() const override {
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int i = 0; i < count(); ++i) widest = qMax(widest, metrics.horizontalAdvance(itemText(i)));
    // One pixel more for the fraction the rounded advance leaves out.
    return QSize(widest + 1 + kArrowGap + kArrowBox, kArrowBox);
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect textRect(0, 0, qMax(0, width() - kArrowGap - kArrowBox), height());
    p.setFont(font());
    p.setPen(QColor::fromRgba(kTextColor));
    // Shortened only when it really does not fit: eliding by the drawn width would cut an entry
    // that the size, made from the advance, just holds.
    const QFontMetrics metrics(font());
    const QString text = metrics.horizontalAdvance(currentText()) <= textRect.width()
                             ? currentText()
                             : metrics.elidedText(currentText(), Qt::ElideRight, textRect.width());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    // The material "arrow_drop_down" glyph: a triangle from (7,10) to (17,10) down to (12,15).
    const QPointF origin(width() - kArrowBox, (height() - kArrowBox) / 2.0);
    QPainterPath arrow;
    arrow.moveTo(origin + QPointF(7, 10));
    arrow.lineTo(origin + QPointF(17, 10));
    arrow.lineTo(origin + QPointF(12, 15));
    arrow.closeSubpath();
    p.fillPath(arrow, QColor::fromRgba(isEnabled() ? kArrowColor : 0x61000000));
  }
};

}  // namespace

DropdownItem::DropdownItem(ChangeCallback onChange, const QString &name, const QStringList &items, const QString &value,
                           bool underline, QWidget *parent)
    : QWidget(parent), onChange(std::move(onChange)), current(value) {
  setObjectName(name);
  setFixedHeight(35);

  auto *outer = new QHBoxLayout(this);
  outerLayout = outer;
  outer->setContentsMargins(5, 0, 5, 0);
  outer->setSpacing(0);
  auto *box = new QWidget(this);
  box->setObjectName(QStringLiteral("dropdownBox"));
  box->setAttribute(Qt::WA_StyledBackground, true);
  box->setStyleSheet(underline ? QStringLiteral("#dropdownBox { border: none; border-bottom: 1px solid black; }")
                               : QStringLiteral("#dropdownBox { border: none; }"));
  outer->addWidget(box);

  auto *inner = new QHBoxLayout(box);
  innerLayout = inner;
  inner->setContentsMargins(10, 0, 10, underline ? 1 : 0);
  inner->setSpacing(0);
  button = new DropdownButton(box);
  inner->addWidget(button, 0, Qt::AlignLeft);
  inner->addStretch(1);

  connect(button, &QComboBox::activated, this, [this](int index) {
    const QString chosen = button->itemText(index);
    // The list keeps showing the owner's value until the owner says otherwise (a failed device write
    // leaves the old value on screen).
    showCurrent();
    // From the event loop, not from inside the list's own signal: the owner may rebuild its page and
    // delete this widget in the callback.
    QMetaObject::invokeMethod(
        this,
        [this, chosen] {
          if (this->onChange) this->onChange(objectName(), chosen);
        },
        Qt::QueuedConnection);
  });
  setItems(items);
}

void DropdownItem::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // Where the place is narrower than the list wants, the padding gives way before the text is
  // shortened: "High4" and "High1" must stay apart.
  const int spare = width() - button->sizeHint().width();
  const int inner = std::clamp((spare - 10) / 2, 0, 10);
  const int outer = std::clamp((spare - 2 * inner) / 2, 0, 5);
  const QMargins innerMargins = innerLayout->contentsMargins();
  if (innerMargins.left() == inner && outerLayout->contentsMargins().left() == outer) return;
  innerLayout->setContentsMargins(inner, 0, inner, innerMargins.bottom());
  outerLayout->setContentsMargins(outer, 0, outer, 0);
}

void DropdownItem::setValue(const QString &value) {
  current = value;
  showCurrent();
}

void DropdownItem::setItems(const QStringList &items) {
  entries = items;
  const QSignalBlocker quiet(button);
  button->clear();
  for (int i = 0; i < items.size(); ++i) {
    button->addItem(items.at(i));
    button->setItemData(i, tnFont(14, 400), Qt::FontRole);
    button->setItemData(i, QColor::fromRgba(kTextColor), Qt::ForegroundRole);
  }
  showCurrent();
  button->updateGeometry();
}

QString DropdownItem::shownText() const {
  return button->currentIndex() < 0 ? QString() : button->currentText();
}

void DropdownItem::showCurrent() {
  const QSignalBlocker quiet(button);
  button->setCurrentIndex(entries.indexOf(current));
}
