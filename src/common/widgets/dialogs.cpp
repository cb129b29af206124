// The two dialogs of the program, in the look of material alert dialogs.
#include "common/widgets/dialogs.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/tn.h"

namespace {

constexpr QRgb kTextColor = 0xDD000000;
constexpr QRgb kOkColor = 0xFF4CAF50;
constexpr QRgb kCancelColor = 0xFF9E9E9E;

// A raised button filling a 100 x 40 box less its margin of 3.
QWidget *actionButton(QWidget *parent, const QString &objectName, const QString &label, QRgb background,
                      const std::function<void()> &onPress) {
  auto *box = new QWidget(parent);
  box->setFixedSize(100, 40);
  auto *layout = new QHBoxLayout(box);
  layout->setContentsMargins(3, 3, 3, 3);
  auto *button = new QPushButton(label, box);
  button->setObjectName(objectName);
  button->setFont(tnFont(12, 500));
  button->setCursor(Qt::PointingHandCursor);
  // Expanding lets the button fill the 94 x 34 left inside the box's margins.
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  const QColor base = QColor::fromRgba(background);
  // Both hover and pressed make the colour lighter, pressed more so (125 against 108).
  button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 4px;"
                                       " padding: 5px 5px 5px 10px; }"
                                       "QPushButton:hover { background: %2; }"
                                       "QPushButton:pressed { background: %3; }")
                            .arg(base.name(), base.lighter(108).name(), base.lighter(125).name()));
  // The effect is parented to the button, so it is deleted with it.
  auto *shadow = new QGraphicsDropShadowEffect(button);
  shadow->setBlurRadius(5);
  shadow->setOffset(0, 1);
  shadow->setColor(QColor(0, 0, 0, 0x60));
  button->setGraphicsEffect(shadow);
  // The button is the context object, so the callback is dropped once the button is destroyed and
  // cannot fire on a dead dialog.
  QObject::connect(button, &QPushButton::clicked, button, onPress);
  layout->addWidget(button);
  return box;
}

// OK then Cancel, at the end of the card.
QWidget *actionRow(QWidget *dialog, const std::function<void()> &onOk, const std::function<void()> &onCancel) {
  // The leading stretch pushes both buttons to the right end of the row.
  auto *row = new QWidget(dialog);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(8);
  layout->addStretch(1);
  layout->addWidget(actionButton(row, QStringLiteral("okButton"), QStringLiteral("OK"), kOkColor, onOk));
  // The Cancel label goes through translation by its id, while OK stays fixed text.
  layout->addWidget(actionButton(row, QStringLiteral("cancelButton"), qtTrId("cancel"), kCancelColor, onCancel));
  return row;
}

// The dialog's column: the 80-high content box with the dialog's padding, then the actions.
QVBoxLayout *cardLayout(QWidget *dialog, QWidget *content) {
  // The layout is installed on the dialog itself, and callers append the action row below the
  // padded content.
  auto *layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto *padding = new QVBoxLayout;
  padding->setContentsMargins(24, 20, 24, 24);
  // The content is always 80 high, whatever the message's length.
  content->setFixedHeight(80);
  padding->addWidget(content);
  layout->addLayout(padding);
  return layout;
}

}  // namespace

// setContent comes first so the card's layout holds this widget before its children are built. OK
// answers true and Cancel answers false, as a QVariant that showEditingDialog turns back with
// toBool.
GeneralDialog::GeneralDialog(const QString &message, DialogCard *card) : QWidget(card) {
  card->setContent(this);
  auto *content = new QWidget(this);
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new TN(message, 16, 400, kTextColor, content), 0, Qt::AlignLeft | Qt::AlignVCenter);
  cardLayout(this, content)
      ->addWidget(actionRow(
          this, [card] { card->answer(true); }, [card] { card->answer(false); }));
}

TextEditingDialog::TextEditingDialog(const QString &initialText, const QString &title, DialogCard *card)
    : QWidget(card) {
  card->setContent(this);
  auto *content = new QWidget(this);
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new TN(title, 16, 400, kTextColor, content), 0, Qt::AlignLeft);

  field = new QLineEdit(initialText, content);
  field->setObjectName(QStringLiteral("textField"));
  field->setFont(tnFont(16, 400));
  field->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid rgba(0, 0, 0, 107);"
                                      " background: transparent; color: %1; padding: 8px 0px 8px 0px; }"
                                      "QLineEdit:focus { border-bottom: 2px solid #2196F3; padding-bottom: 7px; }")
                           .arg(cssColor(kTextColor)));
  // Starting with all text selected means the first keystroke replaces the initial text.
  field->selectAll();
  field->installEventFilter(this);
  // The barrier focuses this field when it opens, so typing goes straight into it.
  card->setInitialFocus(field);
  // Enter answers exactly as OK does, with the field's current text.
  connect(field, &QLineEdit::returnPressed, this, [this, card] { card->answer(field->text()); });
  column->addWidget(field);
  column->addStretch(1);

  cardLayout(this, content)
      ->addWidget(actionRow(
          this, [this, card] { card->answer(field->text()); }, [card] { card->answer(QString()); }));
}

// The filter only schedules a reselect and never consumes the event, so focus handling goes on as
// usual.
bool TextEditingDialog::eventFilter(QObject *watched, QEvent *event) {
  if (watched == field && event->type() == QEvent::FocusIn) {
    // After the click that gave the focus has placed the cursor, so the selection stays.
    QTimer::singleShot(0, field, &QLineEdit::selectAll);
  }
  return QWidget::eventFilter(watched, event);
}

// The GeneralDialog is parented to the card and showModal takes the card, so neither pointer needs
// keeping here. A dismissal gives no value, and any answer is read as a bool.
QCoro::Task<std::optional<bool>> DialogUtilsGeneral::showEditingDialog(QWidget *context, QString message) {
  auto *card = new DialogCard;
  new GeneralDialog(message, card);
  const auto answer = co_await showModal(context, card);
  if (!answer) co_return std::nullopt;
  co_return answer->toBool();
}

// The answer is read as a string, so Cancel comes back as the empty text rather than as no value.
QCoro::Task<std::optional<QString>> DialogUtils::showEditingDialog(QWidget *context, QString title,
                                                                   QString initialText) {
  auto *card = new DialogCard;
  new TextEditingDialog(initialText, title, card);
  const auto answer = co_await showModal(context, card);
  if (!answer) co_return std::nullopt;
  co_return answer->toString();
}
