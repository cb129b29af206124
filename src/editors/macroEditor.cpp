// The macro editor page.
#include "editors/macroEditor.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/console.h"
#include "common/files.h"
#include "common/folders.h"
#include "common/pageStack.h"
#include "common/tables/modelTables.h"
#include "common/timedMessage.h"
#include "common/widgets/baseFrame.h"
#include "common/widgets/boxes.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/overlayLoading.h"
#include "common/widgets/tn.h"
#include "editors/macroCommand.h"
#include "editors/macroFile.h"
#include "i18n/localeSettings.h"
#include "input/keyButtons.h"
#include "input/keySelection.h"
#include "input/pickerKeys.h"

namespace {

// Colours as QRgb values with the alpha byte first, used by the list and box style sheets through
// cssColor and by the button looks.
constexpr QRgb kTextColor = 0xDD000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kErrorColor = 0xFFF44336;
constexpr QRgb kFieldErrorColor = 0xFFD32F2F;
constexpr QRgb kHighlight = 0x33607D8B;
constexpr QRgb kFileButtonColor = 0xFF9C27B0;
constexpr QRgb kWriteButtonColor = 0xFF4CAF50;
constexpr QRgb kBackButtonColor = 0xFF607D8B;
// How long every status message from textUpdate stays up, unless a refusal from checkMacro brings
// its own duration.
constexpr int kStatusSeconds = 5;
// The same in both languages.
const QString kEnterNumber = QStringLiteral("Enter the number.");
const QString kFieldSuffix = QStringLiteral(" :");
// The separator between modifiers and key in a key selection; it is also passed as the selection
// page's starting text, so that page opens with no key.
const QString kKeySeparator = QStringLiteral(" : ");

// The layout is installed on owner at once, so the caller only adds widgets to it.
QVBoxLayout *plainColumn(QWidget *owner) {
  auto *column = new QVBoxLayout(owner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  return column;
}

// The row has no parent; it takes effect only once the caller adds it with addLayout.
QHBoxLayout *plainRow() {
  auto *row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  return row;
}

// NoFocus keeps the keyboard from moving the selection, so only taps change the state. The text
// colour is given again for selected items so a selected row keeps its text colour under the
// highlight.
QListWidget *makeList(const QString &name) {
  auto *list = new QListWidget;
  list->setObjectName(name);
  list->setFrameShape(QFrame::NoFrame);
  list->setFocusPolicy(Qt::NoFocus);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setFont(tnFont(14, 400));
  list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; outline: none; }"
                                     "QListWidget::item { color: %1; border: none; padding-left: 16px;"
                                     " min-height: 40px; }"
                                     "QListWidget::item:selected { color: %1; background: %2; }")
                          .arg(cssColor(kTextColor), cssColor(kHighlight)));
  return list;
}

// The list in its rounded, bordered box with a padding of 5.
QWidget *listBox(QListWidget *list, QSize size, QMargins margin) {
  auto *box = new QFrame;
  box->setObjectName(QStringLiteral("listBox"));
  box->setStyleSheet(
      QStringLiteral("QFrame#listBox { border: 1px solid %1; border-radius: 5px; }").arg(cssColor(kTextColor)));
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(5, 5, 5, 5);
  layout->addWidget(list);
  return boxed(box, size, margin);
}

// The rows follow the state; only a tap changes the selection.
void showRows(QListWidget *list, const QStringList &rows, int selected) {
  // Blocking signals stops setCurrentRow and clear from firing selection signals back into the
  // page while it is being redrawn.
  const QSignalBlocker quiet(list);
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
  // The items are rebuilt only when the texts differ, so a redraw with unchanged rows keeps the
  // existing items.
  if (shown != rows) {
    list->clear();
    list->addItems(rows);
  }
  // An index outside the list, such as -1 or one left over after the rows shrank, clears the
  // highlight instead of pointing at nothing.
  if (selected >= 0 && selected < list->count()) {
    list->setCurrentRow(selected);
  } else {
    list->setCurrentRow(-1);
    list->clearSelection();
  }
}

QPushButton *pageButton(QRgb background, const QString &name) {
  // The caption starts empty; redraw sets it in the current language.
  auto *button = raisedButton(QString(), ButtonLook{background, kWhite, 14, 500, QMargins(), 5});
  button->setObjectName(name);
  return button;
}

}  // namespace

MacroEditor::MacroEditor(const QString &port, const QString &model, const QStringList &labels, ParamTable &params,
                         QWidget *parent)
    : QWidget(parent), portName(port), modelName(model), labels(labels), params(params), tables(macroTablesFor(model)) {
  setObjectName(QStringLiteral("macroEditor"));
  pageState.modeNames = tables.modeNames;
  pageState.slotAddresses = tables.slotAddresses;
  // The catalogue depends on the iteration mode and is rebuilt whenever the mode changes.
  pageState.catalogue = catalogueFor(tables, pageState.mode);
  pageState.keyCodes = tables.keyCodes;
  pageState.writeButtonRows = int(macroButtonRows(tables.slotAddresses.size()).size());

  auto *content = new QWidget;
  auto *row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(buildFilesColumn(), 0, Qt::AlignTop);
  row->addWidget(buildCommandsColumn(), 0, Qt::AlignTop);
  row->addWidget(buildConfigColumn(), 0, Qt::AlignTop);
  row->addWidget(buildSettingsColumn(), 0, Qt::AlignTop);
  row->addStretch(1);

  // The title starts empty; redraw fills it. The overlay covers only the frame's body area.
  frame = new BaseFrame(content, QString());
  overlay = new OverlayLoading(frame->bodyArea());
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  // A locale change runs the whole redraw, which sets every caption again in the new language.
  connect(&LocaleSettings::instance(), &LocaleSettings::localeChanged, this, &MacroEditor::redraw);

  // Every widget that redraw uses must exist by now. The release-wait widgets are created only
  // when tables.hasReleaseWait, and redraw checks them before use.
  redraw();
  loadFiles();
}

QWidget *MacroEditor::buildFilesColumn() {
  auto *column = new QWidget;
  auto *layout = plainColumn(column);
  filesTitle = new TN(QString(), 16, 500, kTextColor);
  layout->addWidget(padded(filesTitle, QMargins(15, 10, 0, 0)), 0, Qt::AlignLeft);
  filesHint = new TN(QString(), 12, 500, kTextColor);
  layout->addWidget(padded(filesHint, QMargins(20, 5, 0, 5)), 0, Qt::AlignLeft);

  fileList = makeList(QStringLiteral("fileList"));
  // A single tap only selects a file; loading it takes a double tap.
  connect(fileList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
    pageState.selectedFile = fileList->row(item);
    redraw();
  });
  // The row is stored before readMacroFile, because that method reads the selection from
  // pageState.
  connect(fileList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
    pageState.selectedFile = fileList->row(item);
    readMacroFile();
    redraw();
  });
  layout->addWidget(listBox(fileList, QSize(230, 450), QMargins(15, 5, 5, 5)), 0, Qt::AlignLeft);

  saveButton = pageButton(kFileButtonColor, QStringLiteral("saveButton"));
  // The returned task is not awaited; saveAsMacrofile runs on its own and checks that the page
  // still exists after its dialog.
  connect(saveButton, &QPushButton::clicked, this, [this] { saveMacrofile(); });
  saveAsButton = pageButton(kFileButtonColor, QStringLiteral("saveAsButton"));
  connect(saveAsButton, &QPushButton::clicked, this, [this] { saveAsMacrofile(); });
  auto *saves = plainRow();
  saves->addWidget(boxed(saveButton, QSize(100, 35), QMargins(20, 3, 3, 3)));
  saves->addWidget(boxed(saveAsButton, QSize(100, 35), QMargins(3, 3, 3, 3)));
  saves->addStretch(1);
  layout->addLayout(saves);
  deleteButton = pageButton(kFileButtonColor, QStringLiteral("deleteButton"));
  connect(deleteButton, &QPushButton::clicked, this, [this] { deleteMacrofile(); });
  layout->addWidget(boxed(deleteButton, QSize(100, 35), QMargins(20, 3, 3, 3)), 0, Qt::AlignLeft);
  return column;
}

QWidget *MacroEditor::buildCommandsColumn() {
  auto *column = new QWidget;
  auto *layout = plainColumn(column);
  commandsTitle = new TN(QString(), 16, 500, kTextColor);
  layout->addWidget(padded(commandsTitle, QMargins(5, 10, 0, 0)), 0, Qt::AlignLeft);
  commandsHint = new TN(QString(), 12, 500, kTextColor);
  layout->addWidget(padded(commandsHint, QMargins(10, 5, 0, 5)), 0, Qt::AlignLeft);

  catalogueList = makeList(QStringLiteral("catalogueList"));
  connect(catalogueList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
    pageState.selectedCatalogue = catalogueList->row(item);
    redraw();
  });
  connect(catalogueList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
    // The entry's text is copied before redraw, because a redraw that rebuilds the list deletes
    // the item. addCommand receives the command selection as it is at this moment.
    const QString entry = item->text();
    pageState.selectedCatalogue = catalogueList->row(item);
    redraw();
    addCommand(entry, pageState.selectedCommand);
  });
  layout->addWidget(listBox(catalogueList, QSize(180, 450), QMargins(5, 5, 5, 5)), 0, Qt::AlignLeft);

  auto *position = plainRow();
  position->setContentsMargins(15, 10, 0, 0);
  addPositionLabel = new TN(QString(), 14, 400, kTextColor);
  position->addWidget(addPositionLabel, 0, Qt::AlignVCenter);
  // The callback receives the dropdown's name and the chosen label. The starting label is
  // positionAdding()'s entry at the current addPosition.
  addPositionChoice = new DropdownItem(
      [this](const QString &name, const QString &chosen) { changeAddPosition(name, chosen); },
      QStringLiteral("addPosition"), positionAdding(), positionAdding().value(pageState.addPosition), false);
  position->addWidget(addPositionChoice, 0, Qt::AlignVCenter);
  position->addStretch(1);
  layout->addLayout(position);
  return column;
}

QWidget *MacroEditor::buildConfigColumn() {
  auto *column = new QWidget;
  auto *layout = plainColumn(column);
  configTitle = new TN(QString(), 16, 500, kTextColor);
  layout->addWidget(padded(configTitle, QMargins(5, 10, 0, 0)), 0, Qt::AlignLeft);
  // An empty line as high as the other columns' hints, so the three lists line up.
  layout->addWidget(padded(new TN(QStringLiteral(" "), 12, 500, kTextColor), QMargins(10, 5, 0, 5)), 0, Qt::AlignLeft);

  commandList = makeList(QStringLiteral("commandList"));
  // The list reorders its own rows on a drop. The model's rowsMoved signal then hands the old and
  // new row to commandMoved, which applies the same move to pageState.commandList.
  commandList->setDragDropMode(QAbstractItemView::InternalMove);
  commandList->setDefaultDropAction(Qt::MoveAction);
  connect(commandList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
    pageState.selectedCommand = commandList->row(item);
    redraw();
  });
  connect(commandList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
    // Copied before redraw for the same reason as in the catalogue: the item may be deleted, and
    // editCommand later compares this text against the list.
    const QString command = item->text();
    pageState.selectedCommand = commandList->row(item);
    redraw();
    editCommand(command, pageState.selectedCommand);
  });
  connect(commandList->model(), &QAbstractItemModel::rowsMoved, this,
          [this](const QModelIndex &, int start, int, const QModelIndex &, int destination) {
            commandMoved(start, destination);
          });
  layout->addWidget(listBox(commandList, QSize(240, 450), QMargins(5, 5, 5, 5)), 0, Qt::AlignLeft);

  deleteCommandButton = pageButton(kFileButtonColor, QStringLiteral("deleteCommandButton"));
  connect(deleteCommandButton, &QPushButton::clicked, this, [this] { deleteCommand(); });
  layout->addWidget(boxed(deleteCommandButton, QSize(150, 35), QMargins(30, 3, 3, 3)), 0, Qt::AlignLeft);
  return column;
}

// field and error are returned through the pointer references, so each caller stores its own pair
// of widgets. The error label sits in a padded wrapper whose visibility redraw toggles.
QWidget *MacroEditor::numberField(QLineEdit *&field, TN *&error, const QString &text) {
  auto *holder = new QWidget;
  auto *layout = plainColumn(holder);
  field = new QLineEdit(text);
  field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  field->setFont(tnFont(16, 400));
  field->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid %1; background: transparent;"
                                      " padding: 6px 0px; }"
                                      "QLineEdit:focus { border-bottom: 2px solid #2196F3; }")
                           .arg(cssColor(0x6B000000)));
  layout->addWidget(field);
  error = new TN(QString(), 12, 400, kFieldErrorColor);
  layout->addWidget(padded(error, QMargins(0, 4, 0, 0)));
  return boxed(holder, QSize(250, -1), QMargins(30, 0, 0, 10));
}

QWidget *MacroEditor::buildSettingsColumn() {
  auto *column = new QWidget;
  auto *layout = plainColumn(column);
  iterationLabel = new TN(QString(), 16, 500, kTextColor);
  layout->addWidget(padded(iterationLabel, QMargins(25, 15, 0, 0)), 0, Qt::AlignLeft);
  // The field starts at "1", while the page's iteration value starts wherever pageState sets it.
  layout->addWidget(numberField(iterationField, iterationErrorText, QStringLiteral("1")), 0, Qt::AlignLeft);
  iterationField->setObjectName(QStringLiteral("iterationField"));
  iterationErrorText->setObjectName(QStringLiteral("iterationError"));
  // textEdited fires only on typing, not on setText, so loading a file does not run
  // iterationEdited.
  connect(iterationField, &QLineEdit::textEdited, this, &MacroEditor::iterationEdited);
  zeroIterationHint = new TN(QString(), 12, 400, kTextColor);
  layout->addWidget(padded(zeroIterationHint, QMargins(30, 0, 0, 10)), 0, Qt::AlignLeft);

  modeLabel = new TN(QString(), 16, 500, kTextColor);
  layout->addWidget(padded(modeLabel, QMargins(25, 20, 0, 0)), 0, Qt::AlignLeft);
  modeChoice = new DropdownItem(
      [this](const QString &name, const QString &chosen) { changeIterationMode(name, chosen); },
      QStringLiteral("iterationMode"), pageState.modeNames, pageState.modeNames.value(pageState.mode), false);
  layout->addWidget(padded(modeChoice, QMargins(50, 5, 0, 10)), 0, Qt::AlignLeft);

  // The release-wait widgets exist only for models that have a release wait. Otherwise these
  // pointers are never set here, and redraw tests them before use.
  if (tables.hasReleaseWait) {
    releaseWaitLabel = new TN(QString(), 16, 500, kTextColor);
    layout->addWidget(padded(releaseWaitLabel, QMargins(25, 20, 0, 0)), 0, Qt::AlignLeft);
    layout->addWidget(numberField(releaseWaitField, releaseWaitErrorText, QString::number(pageState.releaseWait)), 0,
                      Qt::AlignLeft);
    releaseWaitField->setObjectName(QStringLiteral("releaseWaitField"));
    releaseWaitErrorText->setObjectName(QStringLiteral("releaseWaitError"));
    connect(releaseWaitField, &QLineEdit::textEdited, this, &MacroEditor::releaseWaitEdited);
  }

  writeTitle = new TN(QString(), 16, 500, kTextColor);
  layout->addWidget(padded(writeTitle, QMargins(25, 30, 0, 10)), 0, Qt::AlignLeft);
  // macroButtonRows splits the slot numbers into rows; each number becomes one write button from
  // MB.
  for (const QList<int> &numbers : macroButtonRows(pageState.slotAddresses.size())) {
    auto *buttons = plainRow();
    buttons->setContentsMargins(25, 0, 0, 0);
    for (int number : numbers)
      buttons->addWidget(boxed(MB(QString::number(number)), QSize(35, 30), QMargins(3, 0, 0, 3)));
    buttons->addStretch(1);
    layout->addLayout(buttons);
  }

  statusLine = new TN(QString(), 16, 400, kErrorColor);
  statusLine->setObjectName(QStringLiteral("statusMessage"));
  layout->addWidget(padded(statusLine, QMargins(25, 10, 0, 10)), 0, Qt::AlignLeft);
  backButton = pageButton(kBackButtonColor, QStringLiteral("backHomeButton"));
  // The back button pops this page from its page stack.
  connect(backButton, &QPushButton::clicked, this, &MacroEditor::close);
  layout->addWidget(boxed(backButton, QSize(150, 35), QMargins(30, 10, 0, 0)), 0, Qt::AlignLeft);
  layout->addStretch(1);
  return column;
}

QPushButton *MacroEditor::MB(const QString &macroNumber) {
  auto *button = raisedButton(macroNumber, ButtonLook{kWriteButtonColor, kWhite, 14, 500, QMargins(), 5});
  // The slot number names the button, as in "write-3", and becomes flashMacro's target slot.
  button->setObjectName(QStringLiteral("write-") + macroNumber);
  // Not awaited: the write reports on the status line and through the loading overlay.
  connect(button, &QPushButton::clicked, this, [this, macroNumber] { flashMacro(macroNumber); });
  return button;
}

QCoro::Task<void> MacroEditor::addCommand(QString name, int selected) {
  // name and selected are taken by value so the coroutine keeps its own copies across the awaits.
  // After each await, self is checked, because the page may have been destroyed while the dialog
  // was open.
  QPointer<MacroEditor> self(this);
  std::optional<QString> command;
  if (isKeyCommand(name)) {
    const std::optional<QString> chosen = co_await openKeySelection(this, kKeySeparator, labels, params, modelName, 1);
    if (!self) co_return;
    command = keyCommand(name, chosen.value_or(QString()));
  } else if (isWaitCommand(name)) {
    // The unit in the command name picks the prompt: milliseconds or seconds.
    const char *title = name == u"Wait msec" ? "macro.inputTimemSec" : "macro.inputTimeSec";
    const std::optional<QString> answer =
        co_await DialogUtils::showEditingDialog(this, qtTrId(title), QStringLiteral("0"));
    if (!self) co_return;
    command = waitCommand(name, answer.value_or(QString()));
  } else if (name == kMacroCommandName) {
    const int slotCount = int(pageState.slotAddresses.size());
    const std::optional<QString> answer = co_await DialogUtils::showEditingDialog(
        this, qtTrId("macro.inputMacroNum").arg(slotCount), QStringLiteral("1"));
    if (!self) co_return;
    command = macroCallCommand(answer.value_or(QString()), slotCount);
  }
  // A cancelled dialog or a refused answer adds nothing and shows no message.
  if (!command) co_return;
  QStringList &commands = pageState.commandList;
  // Several commands added below one selected command come out in the reverse order of adding.
  commands.insert(insertionIndex(selected, pageState.addPosition, int(commands.size())), *command);
  redraw();
}

QCoro::Task<void> MacroEditor::editCommand(QString command, int index) {
  // index is where the command stood when it was double-tapped; the list may change while a dialog
  // is open.
  QPointer<MacroEditor> self(this);
  const MacroCommand current = splitCommand(command);
  std::optional<QString> replacement;
  if (isKeyCommand(current.name)) {
    // The two-trigger commands open without their key.
    const bool showKey = current.name != u"Press Write" && current.name != u"Release Write";
    // For "Write Key => a", the selection page opens on " : a", so the current key shows; a
    // two-trigger command opens on " : " alone.
    const QString display = showKey ? kKeySeparator + current.value : kKeySeparator;
    const std::optional<QString> chosen = co_await openKeySelection(this, display, labels, params, modelName, 1);
    if (!self) co_return;
    replacement = keyCommand(current.name, chosen.value_or(QString()));
  } else if (isWaitCommand(current.name)) {
    const char *title = current.name == u"Wait msec" ? "macro.inputTimemSec" : "macro.inputTimeSec";
    const std::optional<QString> answer = co_await DialogUtils::showEditingDialog(this, qtTrId(title), current.value);
    if (!self) co_return;
    replacement = waitCommand(current.name, answer.value_or(QString()));
  } else if (current.name == kMacroCommandName) {
    const int slotCount = int(pageState.slotAddresses.size());
    const std::optional<QString> answer =
        co_await DialogUtils::showEditingDialog(this, qtTrId("macro.inputMacroNum").arg(slotCount), current.value);
    if (!self) co_return;
    replacement = macroCallCommand(answer.value_or(QString()), slotCount);
  }
  // Only the command the dialog was opened for is replaced.
  if (replacement && index >= 0 && index < pageState.commandList.size() && pageState.commandList.at(index) == command)
    pageState.commandList[index] = *replacement;
  // The lists are redrawn even when nothing was replaced.
  redraw();
}

QCoro::Task<void> MacroEditor::deleteCommand() {
  // The selection is checked before asking, so an empty or missing selection gets a message
  // instead of a confirmation dialog.
  if (pageState.selectedCommand < 0 || pageState.selectedCommand >= pageState.commandList.size()) {
    textUpdate(qtTrId("macro.errSelectCommand"), kStatusSeconds);
    co_return;
  }
  QPointer<MacroEditor> self(this);
  // The confirmation gives no value when dismissed; both no value and false cancel the removal.
  const std::optional<bool> answer = co_await DialogUtilsGeneral::showEditingDialog(this, qtTrId("dialogDelete"));
  if (!self || !answer.value_or(false)) co_return;
  QStringList &commands = pageState.commandList;
  // The list may have shrunk while the confirmation was open, so the index is checked again before
  // removing.
  if (pageState.selectedCommand >= commands.size()) co_return;
  commands.removeAt(pageState.selectedCommand);
  pageState.selectedCommand = selectionAfterRemoval(pageState.selectedCommand, int(commands.size()));
  redraw();
}

void MacroEditor::changeIterationMode(const QString &, const QString &label) {
  const QStringList &names = pageState.modeNames;
  // The label's position among the mode names gives the mode: the first name gives 0, the second
  // gives 1, and any other label gives 2.
  pageState.mode = label == names.value(0) ? 0 : label == names.value(1) ? 1 : 2;
  // The commands stay as they are: a write refuses those of the other kind.
  pageState.catalogue = catalogueFor(tables, pageState.mode);
  redraw();
}

void MacroEditor::changeAddPosition(const QString &, const QString &label) {
  // The first positionAdding() label gives 0 (below the selection); any other label gives 1 (above
  // it).
  pageState.addPosition = label == positionAdding().value(0) ? 0 : 1;
  redraw();
}

void MacroEditor::commandMoved(int oldIndex, int newIndex) {
  moveCommand(pageState.commandList, oldIndex, newIndex);
  // After the list has finished its drop: the rows already stand in the new order, only the
  // highlight goes back to the selected index.
  QMetaObject::invokeMethod(this, &MacroEditor::redraw, Qt::QueuedConnection);
}

// Text that does not parse sets the error flag but keeps the last valid iteration, so typing "12x"
// after "12" leaves 12 stored.
void MacroEditor::iterationEdited(const QString &text) {
  const std::optional<int> value = parseInteger(text);
  pageState.iterationInvalid = !value;
  if (value) pageState.iteration = *value;
  redraw();
}

void MacroEditor::releaseWaitEdited(const QString &text) {
  const std::optional<int> value = parseInteger(text);
  pageState.releaseWaitInvalid = !value;
  if (value) pageState.releaseWait = *value;
  redraw();
}

void MacroEditor::loadFiles() {
  // The folder depends on the model and is created before listing, so a first visit shows an empty
  // list instead of failing. selectedFile is left unchanged; showRows drops the highlight if it
  // now falls outside the list.
  pageState.macroFolder = macroFolder(modelName);
  makeFolder(pageState.macroFolder);
  pageState.fileList = folderEntries(pageState.macroFolder);
  redraw();
}

MacroContent MacroEditor::currentMacro() const {
  // The macro as saved: iteration, mode and commands, taken from the page state.
  MacroContent macro;
  macro.iteration = pageState.iteration;
  macro.mode = pageState.mode;
  macro.commands = pageState.commandList;
  return macro;
}

void MacroEditor::showFileResult(bool written, const char *successTextId) {
  // The file list is reloaded after every attempt, whether it worked or not, so it shows what is
  // on disk.
  textUpdate(written ? qtTrId(successTextId) : qtTrId("main2.writeError"), kStatusSeconds);
  loadFiles();
}

void MacroEditor::saveMacrofile() {
  // Save overwrites the selected file. It needs at least one command and a file selection, and
  // each missing requirement has its own message.
  if (pageState.commandList.isEmpty()) {
    textUpdate(qtTrId("macro.errCommand"), kStatusSeconds);
    return;
  }
  if (pageState.selectedFile < 0 || pageState.selectedFile >= pageState.fileList.size()) {
    textUpdate(qtTrId("macro.errFile"), kStatusSeconds);
    return;
  }
  const QString name = pageState.fileList.at(pageState.selectedFile);
  const QString text = macroFileText(modelName, currentMacro());
  showFileResult(writeMacroFile(pageState.macroFolder, name, text), "macro.saved");
}

QCoro::Task<void> MacroEditor::saveAsMacrofile() {
  if (pageState.commandList.isEmpty()) {
    textUpdate(qtTrId("macro.errCommand"), kStatusSeconds);
    co_return;
  }
  QPointer<MacroEditor> self(this);
  const std::optional<QString> typed =
      co_await DialogUtils::showEditingDialog(this, qtTrId("macro.inputFile"), QString());
  // Dismissed or cancelled.
  if (!self || !typed || typed->isEmpty()) co_return;
  const QString name = typed->trimmed();
  if (!fileNameAllowed(name)) {
    textUpdate(qtTrId("macro.errFileName"), kStatusSeconds);
    co_return;
  }
  const QString text = macroFileText(modelName, currentMacro());
  showFileResult(writeMacroFile(pageState.macroFolder, name, text), "macro.saved");
}

void MacroEditor::readMacroFile() {
  // Without a valid file selection, nothing is read and no message is shown.
  if (pageState.selectedFile < 0 || pageState.selectedFile >= pageState.fileList.size()) return;
  const QString path = pageState.macroFolder + u'/' + pageState.fileList.at(pageState.selectedFile);
  const MacroFileRead read =
      readMacroText(ReadFile(path), modelName, int(pageState.modeNames.size()), knownCommandNames(tables));
  if (read.error) {
    const bool otherModel = *read.error == MacroFileError::OtherModel;
    textUpdate(qtTrId(otherModel ? "macro.errDevice" : "macro.errMacroFile"), kStatusSeconds);
    return;
  }
  pageState.iteration = read.content.iteration;
  // setText does not emit textEdited, so the error flag is cleared by hand to match the loaded
  // number.
  iterationField->setText(read.content.iterationText);
  pageState.iterationInvalid = false;
  pageState.mode = read.content.mode;
  pageState.commandList = read.content.commands;
  // The catalogue follows the loaded mode, as it would after a change in the dropdown.
  pageState.catalogue = catalogueFor(tables, pageState.mode);
  // A selection beyond the loaded macro would point at nothing.
  if (pageState.selectedCommand >= pageState.commandList.size()) pageState.selectedCommand = -1;
  textUpdate(qtTrId("macro.loaded"), kStatusSeconds);
  redraw();
}

QCoro::Task<void> MacroEditor::deleteMacrofile() {
  if (pageState.selectedFile < 0 || pageState.selectedFile >= pageState.fileList.size()) {
    textUpdate(qtTrId("macro.errFile"), kStatusSeconds);
    co_return;
  }
  QPointer<MacroEditor> self(this);
  const std::optional<bool> answer = co_await DialogUtilsGeneral::showEditingDialog(this, qtTrId("dialogDelete"));
  if (!self || !answer.value_or(false)) co_return;
  // The file list may have been reloaded while the confirmation was open, so the index is checked
  // again.
  if (pageState.selectedFile >= pageState.fileList.size()) co_return;
  const QString path = pageState.macroFolder + u'/' + pageState.fileList.at(pageState.selectedFile);
  if (!QFile::remove(path)) {
    // A failed removal shows the general write error and reloads the list; the selection stays
    // where it was.
    showFileResult(false, "macro.deleted");
    co_return;
  }
  pageState.fileList.removeAt(pageState.selectedFile);
  // The selection moves the same way as for commands: to the new last entry, or to none when the
  // list is empty.
  pageState.selectedFile = selectionAfterRemoval(pageState.selectedFile, int(pageState.fileList.size()));
  showFileResult(true, "macro.deleted");
}

QCoro::Task<void> MacroEditor::flashMacro(QString macroNumber) {
  // The overlay stops taps, not a key press on a focused button.
  if (pageState.loading) co_return;
  // A draft includes the release wait, which currentMacro leaves out. checkMacro can refuse it
  // with its own message and duration before anything is sent.
  MacroDraft draft;
  draft.commands = pageState.commandList;
  draft.iteration = pageState.iteration;
  draft.mode = pageState.mode;
  draft.releaseWait = pageState.releaseWait;
  if (const std::optional<MacroRefusal> refusal = checkMacro(draft, tables)) {
    textUpdate(qtTrId(refusal->textId.constData()), refusal->seconds);
    co_return;
  }
  // The button's number becomes the target slot; when the commands cannot be turned into records,
  // nothing is written.
  const std::optional<QList<MacroRecord>> records = macroRecords(draft, tables, labels, macroNumber.toInt());
  if (!records) {
    textUpdate(qtTrId("macro.errCommandInvalid"), kStatusSeconds);
    co_return;
  }
  QStringList commands;
  // Each record becomes one text line, with addresses formatted to the model's address width.
  for (const MacroRecord &record : *records) commands << recordText(record, tables.addressWidth);

  QPointer<MacroEditor> self(this);
  // The loading flag drives the overlay through redraw and makes repeated write requests return at
  // once.
  pageState.loading = true;
  redraw();
  // Everything the write and its save need, so both go on to their end when the page is closed.
  const QString port = portName;
  const QString folder = macroFolder(modelName);
  const QString text = macroFileText(modelName, currentMacro());
  const bool written = co_await writeMacroRecords(port, commands);
  if (!written) {
    // If the page is gone, there is no state left to reset and no message to show.
    if (!self) co_return;
    pageState.loading = false;
    redraw();
    textUpdate(qtTrId("main2.writeError"), kStatusSeconds);
    co_return;
  }
  // Saved under the slot's number, replacing a file of that name, even when the page has gone.
  if (!writeMacroFile(folder, slotFileName(macroNumber), text))
    console(QStringLiteral("Error: macro file not saved: ") + slotFileName(macroNumber));
  if (!self) co_return;
  // The reload brings the slot's saved file into the list before the overlay is removed.
  loadFiles();
  pageState.loading = false;
  redraw();
  textUpdate(qtTrId("macro.written"), kStatusSeconds);
}

void MacroEditor::textUpdate(const QString &message, int seconds) {
  // The message goes into pageState.statusMessage, and the callback redraws so statusLine shows
  // each change, including when the message is cleared after the given seconds.
  showTimedMessage(this, pageState.statusMessage, message, std::chrono::seconds(seconds), [this] { redraw(); });
}

void MacroEditor::close() {
  // A page with no page stack above it does nothing on close.
  if (PageStack *stack = PageStack::of(this)) stack->pop(PageStack::pageOf(this));
}

void MacroEditor::redraw() {
  // Captions are set from scratch on every call, so the same method serves both state changes and
  // locale changes.
  frame->setTitle(qtTrId("macro.title"));
  filesTitle->setText(qtTrId("macro.files"));
  filesHint->setText(qtTrId("macro.loadConfig"));
  saveButton->setText(literalCaption(qtTrId("save")));
  saveAsButton->setText(literalCaption(qtTrId("saveAs")));
  deleteButton->setText(literalCaption(qtTrId("delete")));
  commandsTitle->setText(qtTrId("macro.commands"));
  commandsHint->setText(qtTrId("macro.addCommand"));
  addPositionLabel->setText(qtTrId("macro.addPosition"));
  configTitle->setText(qtTrId("macro.config"));
  deleteCommandButton->setText(literalCaption(qtTrId("macro.deleteCommand")));
  iterationLabel->setText(qtTrId("macro.iteration") + kFieldSuffix);
  zeroIterationHint->setText(qtTrId("macro.zeroIteration"));
  modeLabel->setText(qtTrId("macro.mode") + kFieldSuffix);
  if (releaseWaitLabel) releaseWaitLabel->setText(qtTrId("macro.waitTime") + kFieldSuffix);
  writeTitle->setText(qtTrId("macro.write"));
  backButton->setText(literalCaption(qtTrId("backHome")));

  // The lists, dropdowns, error lines, status line and overlay are all set from pageState here;
  // the handlers change only pageState and then call this method.
  showRows(fileList, pageState.fileList, pageState.selectedFile);
  showRows(catalogueList, pageState.catalogue, pageState.selectedCatalogue);
  showRows(commandList, pageState.commandList, pageState.selectedCommand);
  addPositionChoice->setValue(positionAdding().value(pageState.addPosition));
  modeChoice->setValue(pageState.modeNames.value(pageState.mode));

  iterationErrorText->setText(pageState.iterationInvalid ? kEnterNumber : QString());
  // Hiding the label's parent along with the label removes the error line from the layout while
  // the number is valid.
  iterationErrorText->parentWidget()->setVisible(pageState.iterationInvalid);
  if (releaseWaitErrorText) {
    releaseWaitErrorText->setText(pageState.releaseWaitInvalid ? qtTrId("macro.enterNumber") : QString());
    releaseWaitErrorText->parentWidget()->setVisible(pageState.releaseWaitInvalid);
  }
  statusLine->setText(pageState.statusMessage);
  // The overlay blocks taps during a write; flashMacro also checks the loading flag itself.
  overlay->setLoading(pageState.loading);
}
