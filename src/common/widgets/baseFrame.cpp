// The page frame, in the look of a material app bar over a scrollable body.
#include "common/widgets/baseFrame.h"

#include "common/pageStack.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kBarHeight = 56;

// The title bar's back arrow, drawn so it looks the same with every style.
QIcon backArrowIcon() {
  QPixmap pixmap(48, 48);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(Qt::white, 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  p.setPen(pen);
  p.drawLine(QPointF(10, 24), QPointF(38, 24));
  QPainterPath head;
  head.moveTo(24, 10);
  head.lineTo(10, 24);
  head.lineTo(24, 38);
  p.drawPath(head);
  return QIcon(pixmap);
}

}  // namespace

BaseFrame::BaseFrame(QWidget *body, const QString &title, QWidget *floatingButton, QWidget *parent)
    : QWidget(parent), bodyWidget(body), floating(floatingButton) {
  auto *bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("titleBar"));
  bar->setFixedHeight(kBarHeight);
  bar->setAttribute(Qt::WA_StyledBackground, true);
  bar->setStyleSheet(QStringLiteral("#titleBar { background: #2196F3; }"));
  auto *barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(4, 0, 16, 0);
  barLayout->setSpacing(0);

  backButton = new QToolButton(bar);
  backButton->setObjectName(QStringLiteral("backButton"));
  backButton->setIcon(backArrowIcon());
  backButton->setIconSize(QSize(24, 24));
  backButton->setFixedSize(48, 48);
  backButton->setAutoRaise(true);
  backButton->setCursor(Qt::PointingHandCursor);
  backButton->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 24px; }"
                                           "QToolButton:hover { background: rgba(255,255,255,30); }"));
  connect(backButton, &QToolButton::clicked, this, [this] {
    if (PageStack *stack = PageStack::of(this)) stack->pop(PageStack::pageOf(this));
  });
  barLayout->addWidget(backButton);
  barLayout->addSpacing(20);

  titleLabel = new QLabel(bar);
  titleLabel->setObjectName(QStringLiteral("title"));
  // A title can be a device's own answer (its model name): drawn as it stands, never as markup.
  titleLabel->setTextFormat(Qt::PlainText);
  titleLabel->setText(title);
  QFont titleFont = titleLabel->font();
  titleFont.setPixelSize(20);
  titleFont.setWeight(QFont::Medium);
  titleLabel->setFont(titleFont);
  titleLabel->setStyleSheet(QStringLiteral("color: white;"));
  barLayout->addWidget(titleLabel, 1);

  scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("bodyArea"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll->setWidgetResizable(true);
  // The page background through the palette: a style sheet here would reach every widget below.
  QPalette background = scroll->palette();
  background.setColor(QPalette::Window, QColor(0xFA, 0xFA, 0xFA));
  scroll->setPalette(background);
  scroll->viewport()->setAutoFillBackground(true);
  scroll->setWidget(bodyWidget);
  bodyWidget->setAutoFillBackground(false);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(scroll, 1);

  if (floating) {
    floating->setParent(this);
    floating->raise();
  }
  updateBackControl();
}

void BaseFrame::setTitle(const QString &title) { titleLabel->setText(title); }

QString BaseFrame::title() const { return titleLabel->text(); }

QWidget *BaseFrame::bodyArea() const { return scroll; }

void BaseFrame::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  placeFloatingButton();
}

void BaseFrame::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  updateBackControl();
  placeFloatingButton();
}

void BaseFrame::placeFloatingButton() {
  if (!floating) return;
  // The default place of a floating action button: 16 from the right and bottom edges.
  const QSize size = floating->sizeHint().expandedTo(floating->minimumSize());
  const QRect area = scroll->geometry();
  const int scrollBar = scroll->verticalScrollBar()->width();
  floating->setGeometry(area.right() - 16 - scrollBar - size.width() + 1,
                        area.bottom() - 16 - scrollBar - size.height() + 1, size.width(), size.height());
  floating->raise();
}

void BaseFrame::updateBackControl() {
  // A back control only on a page that lies above another one.
  const PageStack *stack = PageStack::of(this);
  const QWidget *page = PageStack::pageOf(this);
  const bool canGoBack = stack && page && stack->indexOf(const_cast<QWidget *>(page)) > 0;
  backButton->setVisible(canGoBack);
  static_cast<QHBoxLayout *>(backButton->parentWidget()->layout())->itemAt(1)->spacerItem()->changeSize(
      canGoBack ? 20 : 12, 0);
  backButton->parentWidget()->layout()->invalidate();
}
