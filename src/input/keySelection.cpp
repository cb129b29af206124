// The key selection page.
#include "input/keySelection.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/pageStack.h"
#include "common/widgets/baseFrame.h"
#include "common/widgets/boxes.h"
#include "common/widgets/tn.h"
#include "i18n/localeSettings.h"
#include "input/inputKeyboard.h"
#include "input/inputMacro.h"
#include "input/inputNumPad.h"
#include "input/inputPad.h"
#include "input/keyButtons.h"
#include "input/selectionText.h"

namespace {

constexpr QRgb kGrey54 = 0x8A000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// The values double as indexes into tabCaptions and as the indexes of the tab buttons. Their order
// must match the caption list built in the constructor.
enum Tab { KeyboardTab = 0, NumPadTab = 1, PadTab = 2, MacroTab = 3 };

QHBoxLayout *plainRow() {
  auto *row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  return row;
}

}  // namespace

KeySelection::KeySelection(const QString &keyDisplayText, const QStringList &labels, const ParamTable &params,
                           const QString &model, int mode, QWidget *parent)
    : QWidget(parent),
      keyDisplayText(keyDisplayText),
      labels(labels),
      params(params),
      modelName(model),
      selectionMode(mode) {
  setObjectName(QStringLiteral("keySelection"));
  // The captions are read once. The tab buttons capture these same strings, and chooseTab maps a
  // caption back to its index, so this list is not retranslated later.
  pageState.tabCaptions = {qtTrId("input.keyboard"), qtTrId("input.nmf"), qtTrId("input.pad"), qtTrId("input.macro")};
  // The page starts from the selection its opener showed, converted by selectionFromDisplayText.
  pageState.selectedText = selectionFromDisplayText(keyDisplayText);

  auto *body = new QWidget;
  auto *column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  prompt = new TN(QString(), 16, 500, kGrey54);
  prompt->setAlignment(Qt::AlignCenter);
  column->addWidget(boxed(prompt, QSize(350, 30), QMargins(0, 0, 0, 10)), 0, Qt::AlignLeft);

  auto *choice = plainRow();
  auto *selectedBox = new QFrame;
  selectedBox->setObjectName(QStringLiteral("selectedBox"));
  selectedBox->setStyleSheet(
      QStringLiteral("QFrame#selectedBox { border: 1px solid black; border-radius: 5px; background: transparent; }"));
  auto *selectedLayout = new QVBoxLayout(selectedBox);
  // The text is centred, so the inner margin only matters across; a selection too long for one
  // line gets the box's whole height for its two.
  selectedLayout->setContentsMargins(5, 0, 5, 0);
  selected = new TN(QString(), 18, 700, kGrey54);
  selected->setObjectName(QStringLiteral("selectedText"));
  selected->setAlignment(Qt::AlignCenter);
  selected->setWordWrap(true);
  selectedLayout->addWidget(selected);
  choice->addWidget(boxed(selectedBox, QSize(350, 45), QMargins(180, 0, 0, 5)), 0, Qt::AlignVCenter);

  clearButton = raisedButton(QString(), ButtonLook{0xCCF44336, kWhite, 12, 500, QMargins(), 5});
  clearButton->setObjectName(QStringLiteral("clearButton"));
  // Clear empties the selection but keeps the page open. Pressing OK afterwards returns the empty
  // text.
  connect(clearButton, &QPushButton::clicked, this, [this] { setKey(QString()); });
  choice->addWidget(boxed(clearButton, QSize(85, 25), QMargins(5, 5, 5, 5)), 0, Qt::AlignVCenter);

  auto *okButton = raisedButton(QStringLiteral("OK"), ButtonLook{0xFF4CAF50, kWhite, 14, 500, QMargins(), 5});
  okButton->setObjectName(QStringLiteral("okButton"));
  // OK returns pageState.selectedText as it stands at that moment.
  connect(okButton, &QPushButton::clicked, this, [this] { finish(true); });
  choice->addWidget(boxed(okButton, QSize(110, 35), QMargins(40, 5, 0, 5)), 0, Qt::AlignVCenter);

  cancelButton = raisedButton(QString(), ButtonLook{0xFF9E9E9E, kWhite, 14, 500, QMargins(), 5});
  cancelButton->setObjectName(QStringLiteral("cancelButton"));
  connect(cancelButton, &QPushButton::clicked, this, [this] { finish(false); });
  choice->addWidget(boxed(cancelButton, QSize(120, 35), QMargins(5, 5, 5, 5)), 0, Qt::AlignVCenter);
  choice->addStretch(1);
  column->addLayout(choice);

  auto *tabs = plainRow();
  source = new TN(QString(), 16, 500, kGrey54);
  source->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  tabs->addWidget(boxed(source, QSize(-1, 30), QMargins(15, 10, 10, 10)), 0, Qt::AlignVCenter);
  // Each button passes its caption to chooseTab, which turns it back into a tab index. For
  // example, the third button's caption yields 2, which is PadTab.
  for (int tab = 0; tab < pageState.tabCaptions.size(); ++tab) {
    const QString caption = pageState.tabCaptions.at(tab);
    auto *button =
        raisedButton(literalCaption(caption), ButtonLook{0xFF448AFF, kWhite, 15, 500, QMargins(16, 0, 16, 0), 10});
    button->setObjectName(QStringLiteral("tab-%1").arg(tab));
    connect(button, &QPushButton::clicked, this, [this, caption] { chooseTab(caption); });
    tabs->addWidget(boxed(button, QSize(-1, 30), QMargins(5, 10, 0, 10)), 0, Qt::AlignVCenter);
  }
  tabs->addStretch(1);
  column->addLayout(tabs);

  // This area holds only the current picker. redraw swaps it when the tab changes.
  pickerArea = new QVBoxLayout;
  pickerArea->setContentsMargins(0, 0, 0, 0);
  pickerArea->setSpacing(0);
  column->addLayout(pickerArea);
  column->addStretch(1);

  frame = new BaseFrame(body, QString());
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);

  // Connected with this as the context object, so the connection ends when the page is destroyed.
  // A language change rewrites the page's texts and the current picker's texts.
  connect(&LocaleSettings::instance(), &LocaleSettings::localeChanged, this, &KeySelection::redraw);
  // The first call finds no picker and pickerTab at -1, so it builds the picker for tab 0.
  redraw();
}

void KeySelection::setKey(const QString &text) {
  pageState.selectedText = text;
  redraw();
}

void KeySelection::chooseTab(const QString &caption) {
  // A caption not in the list gives -1. No tab matches -1, so buildPicker falls through to the
  // empty widget.
  pageState.currentTab = static_cast<int>(pageState.tabCaptions.indexOf(caption));
  redraw();
}

void KeySelection::redraw() {
  frame->setTitle(qtTrId("input.title"));
  prompt->setText(qtTrId("input.selectKey"));
  selected->setText(pageState.selectedText);
  clearButton->setText(literalCaption(qtTrId("clear")));
  cancelButton->setText(literalCaption(qtTrId("cancel")));
  source->setText(qtTrId("input.source"));

  // On the same tab only the keyboard and numeric-pad pickers receive the selection. The pad and
  // macro pickers just reread their texts.
  if (picker && pickerTab == pageState.currentTab) {
    // The same picker stays, keeping its keys and its last combination keys; it only needs the
    // new selection to put modifiers in front of.
    if (auto *keyboard = qobject_cast<InputKeyboard *>(picker.data())) {
      keyboard->setSelectedText(pageState.selectedText);
      keyboard->redraw();
    } else if (auto *numPad = qobject_cast<InputNumPad *>(picker.data())) {
      numPad->setSelectedText(pageState.selectedText);
      numPad->redraw();
    } else if (auto *pad = qobject_cast<InputPad *>(picker.data())) {
      pad->redraw();
    } else if (auto *macro = qobject_cast<InputMacro *>(picker.data())) {
      macro->redraw();
    }
    return;
  }
  if (picker) {
    // Later, not now: the press that switched tabs may still be running inside the old picker.
    picker->hide();
    picker->deleteLater();
  }
  // pickerTab is recorded together with the new picker so the next redraw can tell whether the tab
  // changed.
  picker = buildPicker(pageState.currentTab);
  pickerTab = pageState.currentTab;
  pickerArea->addWidget(picker, 0, Qt::AlignLeft | Qt::AlignTop);
  // At once, not on the next turn of the event loop: the tab's keys can be pressed right away.
  picker->show();
}

QWidget *KeySelection::buildPicker(int tab) {
  // The callback holds a QPointer. A picker still waiting for deleteLater, or outliving the page,
  // then calls nothing once the page is gone.
  auto select = [self = QPointer<KeySelection>(this)](const QString &text) {
    if (self) self->setKey(text);
  };
  // Only the keyboard and numeric-pad pickers receive the current selection and the mode, which
  // they use when building combination selections.
  if (tab == KeyboardTab) return new InputKeyboard(select, pageState.selectedText, params, selectionMode);
  if (tab == NumPadTab) return new InputNumPad(select, pageState.selectedText, params, modelName, selectionMode);
  if (tab == PadTab) return new InputPad(select, params, modelName);
  if (tab == MacroTab) return new InputMacro(select, params, modelName);
  // A tab no picker belongs to shows an empty area.
  auto *empty = new QWidget;
  empty->setObjectName(QStringLiteral("emptyPicker"));
  return empty;
}

void KeySelection::finish(bool withResult) {
  // A page that is on no stack cannot close itself, so OK and Cancel do nothing there.
  PageStack *stack = PageStack::of(this);
  if (!stack) return;
  if (withResult)
    stack->popWithResult(PageStack::pageOf(this), pageState.selectedText);
  else
    stack->pop(PageStack::pageOf(this));
}

QCoro::Task<std::optional<QString>> openKeySelection(QWidget *from, QString keyDisplayText, QStringList labels,
                                                     const ParamTable &params, QString model, int mode) {
  // from may be the stack itself; otherwise the stack holding from is looked up.
  PageStack *stack = qobject_cast<PageStack *>(from);
  if (!stack) stack = PageStack::of(from);
  if (!stack) co_return std::nullopt;
  auto *page = new KeySelection(keyDisplayText, labels, params, model, mode);
  // The coroutine is suspended until the page is popped. Popping without a result gives no value,
  // which is passed on as nullopt.
  const std::optional<QVariant> result = co_await stack->pushForResult(page);
  if (!result) co_return std::nullopt;
  // The result arrives as a QVariant and goes back to the caller as text.
  co_return result->toString();
}
