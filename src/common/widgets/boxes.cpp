// Layout helpers for the pages.
#include "common/widgets/boxes.h"

#include "common/widgets/tn.h"

#include <QVBoxLayout>

// The child is fixed to the size and the box to the size plus the margins, so a 100 x 40 child
// with a margin of 3 on each side makes a 106 x 46 box. Any negative dimension skips both fixes on
// that axis, and the layout then sizes it.
QWidget *boxed(QWidget *child, QSize size, QMargins margin) {
  auto *box = new QWidget;
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(margin);
  layout->setSpacing(0);
  layout->addWidget(child);
  if (size.width() >= 0) {
    child->setFixedWidth(size.width());
    box->setFixedWidth(size.width() + margin.left() + margin.right());
  }
  if (size.height() >= 0) {
    child->setFixedHeight(size.height());
    box->setFixedHeight(size.height() + margin.top() + margin.bottom());
  }
  return box;
}

// Passing -1 for both dimensions leaves both axes unfixed, so only the margins are added.
QWidget *padded(QWidget *child, QMargins margin) { return boxed(child, QSize(-1, -1), margin); }

// With plainText the tnFont call is skipped and the button keeps the toolkit's font. Hover is the
// background made lighter and pressed is it made darker, both derived from the same look. The
// padding arguments follow the style-sheet order: top, right, bottom, left.
QPushButton *raisedButton(const QString &text, const ButtonLook &look, const QIcon &icon, int iconSize) {
  auto *button = new QPushButton(text);
  if (!look.plainText) button->setFont(tnFont(look.textSize, look.weight));
  if (!icon.isNull()) {
    button->setIcon(icon);
    button->setIconSize(QSize(iconSize, iconSize));
  }
  button->setCursor(Qt::PointingHandCursor);
  const QColor background = QColor::fromRgba(look.background);
  button->setStyleSheet(
      QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px;"
                     " padding: %4px %5px %6px %7px; text-align: %8; }"
                     "QPushButton:hover { background: %9; }"
                     "QPushButton:pressed { background: %10; }")
          .arg(cssColor(look.background), cssColor(look.foreground))
          .arg(look.radius)
          .arg(look.padding.top())
          .arg(look.padding.right())
          .arg(look.padding.bottom())
          .arg(look.padding.left())
          .arg(look.alignLeft ? QStringLiteral("left") : QStringLiteral("center"),
               cssColor(background.lighter(108).rgba()), cssColor(background.darker(112).rgba())));
  return button;
}

// The ":/" prefix reads from the compiled resources; a path missing there gives a null pixmap,
// which CoverPicture paints as an empty box.
QPixmap assetPixmap(const QString &path) { return QPixmap(QStringLiteral(":/") + path); }

QIcon assetIcon(const QString &path) { return QIcon(QStringLiteral(":/") + path); }
