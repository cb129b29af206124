// The macro editor: the macro file format, the checks before a write, the slot records per model,
// the write against the simulated device, and the page's commands, fields and files.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "common/files.h"
#include "common/folders.h"
#include "common/pageStack.h"
#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "common/widgets/dropdownItem.h"
#include "common/widgets/overlayLoading.h"
#include "editors/macroEditor.h"
#include "editors/macroFile.h"
#include "editors/macroWriter.h"
#include "i18n/localeSettings.h"
#include "input/keySelection.h"
#include "qvtest.h"
#include "simControl.h"

namespace {

// Drives the macro editor through a Qt Test suite: pure checks of the macro file text, file names,
// refusals before a write and slot records per model, then writes against the simulated device,
// then the page itself through taps, dialogs and the key selection page. Each row starts from
// init, which empties the macro folder and configures one simulated kivra device on kPort; tests
// that need another model reconfigure before they build a Screen. Screen stacks the editor over a
// blank page, and its helpers load fixtures by writing a file and double tapping it, answer
// dialogs inside the barrier and pick keys, each waiting with qvtest::runUntil for the page to
// settle. Results are read from the page's state and widgets, the files on disk and the
// simulator's command log and memory.
const QString kPort = QStringLiteral("/dev/ttyACM0");
const QString kKivra = QStringLiteral("qv-kivra");
const QString kLumir = QStringLiteral("qv-lumir");

// The comparison lowers the model first, so "QV-LUMIR" also counts as lumir.
bool isLumir(const QString &model) {
  return model.toLower() == kLumir;
}

// The label list a settings screen hands over in the given layout.
QStringList labelsFor(const QString &model, const QString &layout = QStringLiteral("qwerty")) {
  // Lumir gets the extended tables passed through lumirLabels; for either kind, any layout other
  // than exactly "azerty" falls back to the qwerty tables.
  if (isLumir(model)) return lumirLabels(layout == u"azerty" ? arrayKeyAzertyExt() : arrayKeyQwertyExt());
  return layout == u"azerty" ? arrayKeyAzerty() : arrayKeyQwerty();
}

// The editor receives this table as the settings screen would hand it over; only keyboardLength
// differs per model, 1 for lumir and 0 for the others.
ParamTable paramsFor(const QString &model) {
  ParamTable table;
  table.insert(QStringLiteral("keyboard"), 0);
  table.insert(QStringLiteral("keyboardLength"), isLumir(model) ? 1 : 0);
  return table;
}

// The macro folder of the model joined with a bare name, with no check of the name, so tests can
// build paths the page itself would refuse.
QString fileIn(const QString &model, const QString &name) {
  return macroFolder(model) + u'/' + name;
}

// QVERIFY inside a void helper returns from the helper only, so a failed folder or open marks the
// row failed while the caller goes on. Truncate lets a row overwrite a file of the same name left
// by an earlier step.
void putFile(const QString &model, const QString &name, const QString &text) {
  QVERIFY(makeFolder(macroFolder(model)));
  QFile file(fileIn(model, name));
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.toUtf8());
}

// An unreadable or absent file yields the marker "<missing>" rather than an empty string, so a
// comparison with an expected empty file cannot pass by accident.
QString contentOf(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
  return QString::fromUtf8(file.readAll());
}

// Takes the list by value and sorts the copy, so comparisons do not depend on the order the folder
// or the page lists names in.
QStringList sorted(QStringList names) {
  names.sort();
  return names;
}

// "address=value" with the address as wide as the model writes it.
QStringList shownRecords(const QList<MacroRecord> &records, int width) {
  // The address is zero-padded to the model's width: address 5 at width 3 shows as "005=1", while
  // lumir's width of 4 shows slot 1's start as "3000".
  QStringList shown;
  for (const MacroRecord &record : records)
    shown << QStringLiteral("%1=%2").arg(record.address, width, 10, QLatin1Char('0')).arg(record.value);
  return shown;
}

// A dialog's button, inside the barrier (the key selection page has buttons of the same names).
QPushButton *dialogButton(QWidget *window, const char *name) {
  // Returns null while no dialog is open, so the helper also serves as the test for an open
  // dialog; searching inside the barrier keeps it from finding the key selection page's buttons of
  // the same names.
  auto *barrier = window->findChild<QWidget *>(QStringLiteral("dialogBarrier"));
  return barrier ? barrier->findChild<QPushButton *>(QString::fromLatin1(name)) : nullptr;
}

// Answers the open dialog: "ok" (with the text typed into a text dialog), "cancel" or "dismiss".
bool answerDialog(QWidget *window, const QString &action, const QString &text = QString()) {
  // Gives up with false when no dialog appears within 2000 ms, so a row that expected a dialog
  // fails instead of clicking a null button.
  if (!qvtest::runUntil([&] { return dialogButton(window, "okButton") != nullptr; }, 2000)) return false;
  // The text is set whenever a text field exists, even an empty one; a confirmation dialog without
  // a field skips this step, and an action of "cancel" or "dismiss" leaves the typed text unused.
  if (auto *field = window->findChild<QLineEdit *>(QStringLiteral("textField"))) field->setText(text);
  if (action == u"ok") QTest::mouseClick(dialogButton(window, "okButton"), Qt::LeftButton);
  if (action == u"cancel") QTest::mouseClick(dialogButton(window, "cancelButton"), Qt::LeftButton);
  // Escape goes to whatever widget holds focus, the way a keyboard user closes the dialog without
  // choosing a button.
  if (action == u"dismiss") QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  // Success means the barrier has left the window; an action name other than the three known ones
  // clicks nothing and ends in false after the wait.
  return qvtest::runUntil([&] { return !window->findChild<QWidget *>(QStringLiteral("dialogBarrier")); }, 2000);
}

// The program's window with a settings screen below the editor.
struct Screen {
  // Declared before stack, so it is built before the editor that receives it and destroyed only
  // after the stack and its pages are gone.
  ParamTable params;
  PageStack stack;
  // QPointer turns null once the editor is deleted, which pageClosedDuringWrite watches for after
  // the back control is pressed.
  QPointer<MacroEditor> page;

  explicit Screen(const QString &model, const QString &layout = QStringLiteral("qwerty")) : params(paramsFor(model)) {
    // A fixed window size keeps row rectangles and button positions the same on every run, which
    // tap, doubleTap and layoutPerModel rely on.
    stack.resize(1200, 720);
    // A blank page under the editor stands in for the settings screen, so going back from the
    // editor has a page to return to.
    stack.push(new QWidget);
    page = new MacroEditor(kPort, model, labelsFor(model, layout), params);
    stack.push(page);
    // The exposure result is discarded; later waits in each test catch a window that never
    // appeared.
    stack.show();
    (void)QTest::qWaitForWindowExposed(&stack);
  }
  const MacroEditorState &state() const { return page->state(); }
  QListWidget *list(const char *name) const { return page->findChild<QListWidget *>(QString::fromLatin1(name)); }
  // Assumes the page has a label named statusMessage; the refusal and success texts the tests
  // compare all come from here.
  QString status() const { return page->findChild<QLabel *>(QStringLiteral("statusMessage"))->text(); }
  // True while the overlay covers the page, which is how the write tests tell that device work is
  // still running.
  bool loading() const { return page->findChild<OverlayLoading *>()->isLoading(); }
  QRect rowRect(const char *listName, int row) const {
    QListWidget *l = list(listName);
    // The rectangle is in viewport coordinates, the frame tap and doubleTap click in.
    return l->visualItemRect(l->item(row));
  }
  int rowOf(const char *listName, const QString &text) const {
    const QList<QListWidgetItem *> rows = list(listName)->findItems(text, Qt::MatchExactly);
    // Yields -1 for no exact match and also for more than one, so a duplicate entry in the file
    // list makes load fail instead of picking one.
    return rows.size() == 1 ? list(listName)->row(rows.first()) : -1;
  }
  void tap(const char *listName, int row) const {
    // A single click at the row's centre selects it; on the file list a tap only selects, while
    // doubleTap loads.
    QTest::mouseClick(list(listName)->viewport(), Qt::LeftButton, {}, rowRect(listName, row).center());
  }
  // As the window system delivers it: a click, then the double click and its release.
  void doubleTap(const char *listName, int row) const {
    QWidget *viewport = list(listName)->viewport();
    const QPoint at = rowRect(listName, row).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
  }
  // Finds the button by object name, such as "write-3" or "saveButton"; a missing name gives a
  // null widget to the click.
  void press(const QString &button) const { QTest::mouseClick(page->findChild<QPushButton *>(button), Qt::LeftButton); }
  bool choose(const QString &dropdown, const QString &entry) const {
    auto *d = page->findChild<DropdownItem *>(dropdown);
    // Emits activated directly rather than opening the popup; an entry not in the list yields
    // index -1, and the wait below then returns false.
    emit d->findChild<QComboBox *>()->activated(int(d->items().indexOf(entry)));
    return qvtest::runUntil([&] { return d->value() == entry; }, 2000);
  }
  // Loads a macro the way the user does: a double tap on its file.
  bool load(const QString &model, const QString &text, const QString &name = QStringLiteral("fixture")) {
    // The file is written first and the list reloaded so the new name appears as a row before the
    // double tap.
    putFile(model, name, text);
    page->loadFiles();
    const int row = rowOf("fileList", name);
    // A name missing from the list, or listed twice, returns false without tapping anything.
    if (row < 0) return false;
    // The double tap is what makes the page read the file, select it in the list and fill the
    // command list and fields.
    doubleTap("fileList", row);
    return true;
  }
  // Null whenever the top of the stack is something other than a key selection page, including the
  // editor itself.
  KeySelection *keySelection() const { return qobject_cast<KeySelection *>(stack.top()); }
  // Chooses on the key selection page: a selection text and OK, or "<cancel>".
  bool pick(const QString &choice) {
    // The key selection page is pushed after the double tap, so the helper waits for it before
    // touching it.
    if (!qvtest::runUntil([&] { return keySelection() != nullptr; }, 2000)) return false;
    KeySelection *selection = keySelection();
    if (choice == u"<cancel>") {
      QTest::mouseClick(selection->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    } else {
      // The text is set as the page's selection and then confirmed with OK; an empty text confirms
      // an empty selection, which the add and edit rows treat as no change.
      selection->setKey(choice);
      QTest::mouseClick(selection->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    }
    // Returns true once the editor is back on top, whichever way the key selection page closed.
    return qvtest::runUntil([&] { return stack.top() == page; }, 2000);
  }
  bool typeInto(const QString &field, const QString &text) const {
    auto *edit = page->findChild<QLineEdit *>(field);
    if (!edit) return false;
    // Clears by select-all and backspace, then types one character at a time, so every
    // intermediate text reaches the field's handlers; "4x" is first seen as "4".
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    return true;
  }
};

// The four header lines of a kivra file: model, iteration 1, mode 1 and a trailing 0 line, each
// ended by a newline so commands can be appended directly.
const QString kFileHead = QStringLiteral("qv-kivra\n1\n1\n0\n");

}  // namespace

// Slots run in declaration order; each _data slot fills the rows of the test of the same name, and
// init runs before every row.
class TestMacroEditor : public QObject {
  Q_OBJECT
 private slots:
  // English is set once for the whole run, so qtTrId texts and literal strings such as "Macro has
  // been written." refer to the same words.
  void initTestCase() { LocaleSettings::setLocale(AppLocale::en); }
  void init();

  void fileText_data();
  void fileText();
  void readFile_data();
  void readFile();
  void fileNames_data();
  void fileNames();
  void checks_data();
  void checks();
  void records_data();
  void records();
  void unencodable_data();
  void unencodable();

  void writeToDevice_data();
  void writeToDevice();
  void refusedWrite_data();
  void refusedWrite();
  void longestWaits_data();
  void longestWaits();
  void headerWrite_data();
  void headerWrite();
  void pageClosedDuringWrite_data();
  void pageClosedDuringWrite();

  void layoutPerModel_data();
  void layoutPerModel();
  void addCommand_data();
  void addCommand();
  void editCommand_data();
  void editCommand();
  void deleteCommand_data();
  void deleteCommand();
  void dragCommand_data();
  void dragCommand();
  void modeChange();
  void numberFields_data();
  void numberFields();

  void loadFile_data();
  void loadFile();
  void save_data();
  void save();
  void saveAs_data();
  void saveAs();
  void deleteFile_data();
  void deleteFile();
  void screenshots();
};

void TestMacroEditor::init() {
  // Every row starts with no macro files for any model, so file lists and existence checks see
  // only what the row itself creates.
  QDir(getCurrentFolder() + QStringLiteral("/macro")).removeRecursively();
  // The default device is a kivra on kPort; writing tests that need another model call
  // sim::configure again before building their Screen.
  sim::configure(QJsonArray{sim::device(kPort, kKivra, 10)});
}

// ---- Files as text ----

void TestMacroEditor::fileText_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<int>("iteration");
  QTest::addColumn<int>("mode");
  QTest::addColumn<QStringList>("commands");
  QTest::addColumn<QString>("text");

  // The file is the four header lines followed by the commands joined by newlines, with no newline
  // after the last command.
  QTest::newRow("two commands") << kKivra << 1 << 1 << QStringList{"Write Key => a", "Wait msec => 100"}
                                << "qv-kivra\n1\n1\n0\nWrite Key => a\nWait msec => 100";
  QTest::newRow("endless dual trigger") << kLumir << 0 << 2 << QStringList{"Press Write => a", "Release Write => Pad1"}
                                        << "qv-lumir\n0\n2\n0\nPress Write => a\nRelease Write => Pad1";
  // The value is itself "=>", so the reader must split only at the first separator for the command
  // to come back unchanged.
  QTest::newRow("value holding the separator")
      << kKivra << 3 << 0 << QStringList{"Write Key => =>"} << "qv-kivra\n3\n0\n0\nWrite Key => =>";
  // With no commands the text ends at the header's last line, with no trailing newline.
  QTest::newRow("no commands") << kKivra << 1 << 1 << QStringList{} << "qv-kivra\n1\n1\n0";
}

void TestMacroEditor::fileText() {
  QFETCH(QString, model);
  QFETCH(int, iteration);
  QFETCH(int, mode);
  QFETCH(QStringList, commands);
  QFETCH(QString, text);

  MacroContent macro;
  macro.iteration = iteration;
  macro.mode = mode;
  macro.commands = commands;
  // Writing goes one way here and reading the same text goes the other way below, so each row
  // checks both directions of the format.
  QCOMPARE(macroFileText(model, macro), text);

  const MacroTables tables = macroTablesFor(model);
  // The reader needs the model's number of modes and its known command names to tell a valid file
  // from a malformed one.
  const MacroFileRead read = readMacroText(text, model, int(tables.modeNames.size()), knownCommandNames(tables));
  QVERIFY(!read.error);
  QCOMPARE(read.content.iteration, iteration);
  // Besides the number, the read keeps the iteration as text; the page's iteration field is filled
  // from this.
  QCOMPARE(read.content.iterationText, QString::number(iteration));
  QCOMPARE(read.content.mode, mode);
  QCOMPARE(read.content.commands, commands);
}

void TestMacroEditor::readFile_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("text");
  // "" loads; "other" names another model; "malformed".
  QTest::addColumn<QString>("error");
  QTest::addColumn<QStringList>("commands");

  const QStringList one{"Write Key => a"};
  // The model line is matched without regard to case, so an upper-case header still loads.
  QTest::newRow("model in upper case") << kKivra << "QV-KIVRA\n1\n1\n0\nWrite Key => a"
                                       << "" << one;
  // CRLF, CR-only and LF line ends all read the same, and a line end after the last command adds
  // no empty command.
  QTest::newRow("crlf line ends") << kKivra << "qv-kivra\r\n1\r\n1\r\n0\r\nWrite Key => a\r\n"
                                  << "" << one;
  QTest::newRow("cr line ends") << kKivra << "qv-kivra\r1\r1\r0\rWrite Key => a"
                                << "" << one;
  QTest::newRow("line end after last command") << kKivra << kFileHead + "Write Key => a\n"
                                               << "" << one;
  // Three header lines are enough to load; the fourth line is not required.
  QTest::newRow("three lines, no commands") << kKivra << "qv-kivra\n1\n1"
                                            << "" << QStringList{};
  // The fifteen-command limit is not checked on reading: all sixteen commands are kept and refused
  // only when a write is checked.
  QTest::newRow("sixteen commands all kept")
      << kKivra << kFileHead + QStringList(16, "Wait sec => 1").join(u'\n') << "" << QStringList(16, "Wait sec => 1");
  // A Press Key command in DualTrigger mode still loads; mode and command agreement is left to the
  // write checks.
  QTest::newRow("commands of another mode kept") << kLumir << "qv-lumir\n1\n2\n0\nPress Key => a"
                                                 << "" << QStringList{"Press Key => a"};
  QTest::newRow("dual trigger on lumir") << kLumir << "qv-lumir\n1\n2\n0\nPress Write => a\nRelease Write => b"
                                         << "" << QStringList{"Press Write => a", "Release Write => b"};
  // A header naming another model is reported apart from malformed text, which the page shows as a
  // different message.
  QTest::newRow("other model") << kKivra << "qv-fenmor\n1\n1\n0\nWrite Key => a"
                               << "other" << QStringList{};
  QTest::newRow("empty file") << kKivra << ""
                              << "malformed" << QStringList{};
  QTest::newRow("two lines") << kKivra << "qv-kivra\n1"
                             << "malformed" << QStringList{};
  QTest::newRow("iteration no number") << kKivra << "qv-kivra\nmany\n1\n0"
                                       << "malformed" << QStringList{};
  QTest::newRow("mode no number") << kKivra << "qv-kivra\n1\nx\n0"
                                  << "malformed" << QStringList{};
  // Kivra offers two modes, so mode 2 is out of range for it though valid on lumir, which offers
  // three.
  QTest::newRow("dual trigger mode on kivra") << kKivra << "qv-kivra\n1\n2\n0"
                                              << "malformed" << QStringList{};
  QTest::newRow("negative mode") << kLumir << "qv-lumir\n1\n-1\n0"
                                 << "malformed" << QStringList{};
  QTest::newRow("mode beyond lumir's") << kLumir << "qv-lumir\n1\n3\n0"
                                       << "malformed" << QStringList{};
  // A command must hold the separator and a name from the model's known set; Press Write exists
  // only for lumir.
  QTest::newRow("command without separator") << kKivra << kFileHead + "Write Key a"
                                             << "malformed" << QStringList{};
  QTest::newRow("unknown command") << kKivra << kFileHead + "Jump => a"
                                   << "malformed" << QStringList{};
  QTest::newRow("dual trigger command on kivra") << kKivra << kFileHead + "Press Write => a"
                                                 << "malformed" << QStringList{};
}

void TestMacroEditor::readFile() {
  QFETCH(QString, model);
  QFETCH(QString, text);
  QFETCH(QString, error);
  QFETCH(QStringList, commands);

  const MacroTables tables = macroTablesFor(model);
  const MacroFileRead read = readMacroText(text, model, int(tables.modeNames.size()), knownCommandNames(tables));
  // Any error other than OtherModel counts as malformed, so the rows need not name each kind of
  // malformation.
  const QString shown = !read.error                                 ? QString()
                        : *read.error == MacroFileError::OtherModel ? QStringLiteral("other")
                                                                    : QStringLiteral("malformed");
  QCOMPARE(shown, error);
  // The commands are only compared for rows that load; a refused read's content is not checked.
  if (error.isEmpty()) QCOMPARE(read.content.commands, commands);
}

void TestMacroEditor::fileNames_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("allowed");

  QTest::newRow("plain") << "my macro" << true;
  QTest::newRow("digits") << "03" << true;
  QTest::newRow("dot inside") << "a.b" << true;
  // Non-ASCII names are allowed as they are.
  QTest::newRow("japanese") << "マクロ" << true;
  QTest::newRow("empty") << "" << false;
  QTest::newRow("dot") << "." << false;
  QTest::newRow("dot dot") << ".." << false;
  // Two dots inside a name are allowed; only a name that is exactly "." or "..", or holds a slash,
  // backslash or tab, is refused among these rows.
  QTest::newRow("dot dot inside") << "v1..2" << true;
  QTest::newRow("parent path") << "../x" << false;
  QTest::newRow("slash") << "a/b" << false;
  QTest::newRow("backslash") << "a\\b" << false;
  QTest::newRow("tab") << "a\tb" << false;
}

void TestMacroEditor::fileNames() {
  QFETCH(QString, name);
  QFETCH(bool, allowed);
  QCOMPARE(fileNameAllowed(name), allowed);
}

// ---- Checks and records ----

void TestMacroEditor::checks_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("iteration");
  QTest::addColumn<int>("releaseWait");
  QTest::addColumn<QStringList>("commands");
  // The refusal's text key, "" when the macro passes.
  QTest::addColumn<QString>("textId");
  // The number carried by the refusal: 10 for the two unmatched rows and 5 for every other refusal
  // here.
  QTest::addColumn<int>("seconds");

  const QStringList one{"Write Key => a"};
  const QStringList dual{"Press Write => a", "Release Write => b"};
  // Iteration 999 would also be refused, so this row shows that an empty command list is reported
  // before the iteration range.
  QTest::newRow("no commands") << kKivra << 1 << 999 << 10 << QStringList{} << "macro.errCommand" << 5;
  // Fifteen commands is the most that passes; sixteen is refused.
  QTest::newRow("fifteen commands pass") << kKivra << 1 << 1 << 10 << QStringList(15, "Write Key => a") << "" << 0;
  // Lumir with sixteen dual trigger commands and iteration 7 gets the count refusal, so the count
  // is checked before the dual trigger iteration rule.
  QTest::newRow("sixteen commands") << kLumir << 2 << 7 << 10 << QStringList(16, "Press Write => a")
                                    << "macro.errCommandLess15" << 5;
  QTest::newRow("dual trigger passes") << kLumir << 2 << 1 << 10 << dual << "" << 0;
  // In DualTrigger mode the iteration must be exactly 1, even though 0 passes in the other modes.
  QTest::newRow("dual trigger iteration 0") << kLumir << 2 << 0 << 10 << dual << "macro.errIterationMust1" << 5;
  // DualTrigger needs exactly two commands: one is refused and so are three.
  QTest::newRow("dual trigger one command")
      << kLumir << 2 << 1 << 10 << QStringList{"Press Write => a"} << "macro.errCommandLess2" << 5;
  QTest::newRow("dual trigger three commands")
      << kLumir << 2 << 1 << 10 << dual + QStringList{"Release Write => c"} << "macro.errCommandLess2" << 5;
  // The first command must be Press Write; a Release Write first, or any other command first, gets
  // the first dual trigger refusal.
  QTest::newRow("dual trigger release first")
      << kLumir << 2 << 1 << 10 << QStringList{"Release Write => a", "Press Write => b"}
      << "macro.errCommandDualTrigger1" << 5;
  QTest::newRow("dual trigger with a key command first")
      << kLumir << 2 << 1 << 10 << QStringList{"Write Key => a", "Release Write => b"} << "macro.errCommandDualTrigger1"
      << 5;
  // A Press Write in the second place gets the second dual trigger refusal.
  QTest::newRow("dual trigger press twice")
      << kLumir << 2 << 1 << 10 << QStringList{"Press Write => a", "Press Write => b"} << "macro.errCommandDualTrigger2"
      << 5;
  // A Press Write outside DualTrigger is refused even in second place behind a valid wait, and
  // before the iteration of 999 is looked at.
  QTest::newRow("press write in alternate")
      << kLumir << 1 << 999 << 10 << QStringList{"Wait sec => 1", "Press Write => a"} << "macro.errCommandUnmatched2"
      << 10;
  QTest::newRow("release write in momentary")
      << kLumir << 0 << 1 << 10 << QStringList{"Release Write => a"} << "macro.errCommandUnmatched2" << 10;
  QTest::newRow("iteration 255 passes") << kKivra << 1 << 255 << 10 << one << "" << 0;
  QTest::newRow("iteration 0 passes") << kKivra << 1 << 0 << 10 << one << "" << 0;
  // A release wait of 300 would also be refused, so the iteration range is checked before the
  // release wait.
  QTest::newRow("iteration 256") << kKivra << 1 << 256 << 300 << one << "macro.errIterationLess255" << 5;
  // Iteration -1 is refused even in mode 0, so 0 is the lower end of the accepted range 0 to 255.
  QTest::newRow("iteration -1") << kKivra << 0 << -1 << 10 << one << "macro.errIterationMore0" << 5;
  // The release wait range 0 to 255 is shared by the models that have the field, shown here on
  // fenmor, kivra and wexan.
  QTest::newRow("release wait 255 passes") << QStringLiteral("qv-fenmor") << 1 << 1 << 255 << one << "" << 0;
  QTest::newRow("release wait 0 passes") << kKivra << 1 << 1 << 0 << one << "" << 0;
  QTest::newRow("release wait 256") << kKivra << 1 << 1 << 256 << one << "macro.errWaitless255" << 5;
  QTest::newRow("release wait -1") << QStringLiteral("qv-wexan") << 1 << 1 << -1 << one << "macro.errWaitMore0" << 5;
  // Lumir has no release wait, so 999 passes there.
  QTest::newRow("lumir has no release wait") << kLumir << 1 << 1 << 999 << one << "" << 0;
}

void TestMacroEditor::checks() {
  QFETCH(QString, model);
  QFETCH(int, mode);
  QFETCH(int, iteration);
  QFETCH(int, releaseWait);
  QFETCH(QStringList, commands);
  QFETCH(QString, textId);
  QFETCH(int, seconds);

  // Fields are given in the order commands, iteration, mode, release wait.
  const std::optional<MacroRefusal> refusal =
      checkMacro(MacroDraft{commands, iteration, mode, releaseWait}, macroTablesFor(model));
  QCOMPARE(refusal ? QString::fromLatin1(refusal->textId) : QString(), textId);
  // The seconds are compared only when a refusal is expected; a passing macro has none.
  if (refusal) QCOMPARE(refusal->seconds, seconds);
}

void TestMacroEditor::records_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("layout");
  QTest::addColumn<int>("number");
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("iteration");
  QTest::addColumn<int>("releaseWait");
  QTest::addColumn<QStringList>("commands");
  QTest::addColumn<QStringList>("records");

  const QString qwerty = QStringLiteral("qwerty");
  // Slot 1 starts at address 000: mode at 000 and iteration at 001, 002 is not sent, commands
  // start at 003 with three records each, and a single 000 ends the list. Write Key's third record
  // carries the release wait of 10; Wait msec 100 sends 100 followed by 001.
  QTest::newRow("kivra write key and wait")
      << kKivra << qwerty << 1 << 1 << 1 << 10 << QStringList{"Write Key => a", "Wait msec => 100"}
      << QStringList{"000=1", "001=1", "003=3", "004=97", "005=10", "006=4", "007=100", "008=001", "009=000"};
  // Slot 2 starts at 050. A Press Key's third record is 000 rather than the release wait.
  QTest::newRow("kivra slot 2") << kKivra << qwerty << 2 << 0 << 0 << 10 << QStringList{"Press Key => a"}
                                << QStringList{"050=0", "051=0", "053=1", "054=97", "055=000", "056=000"};
  // On fenmor slot 3 starts at 300, and Enter goes out as 176.
  QTest::newRow("fenmor slot 3 lies at 300")
      << QStringLiteral("qv-fenmor") << qwerty << 3 << 1 << 2 << 10 << QStringList{"Release Key => Enter"}
      << QStringList{"300=1", "301=2", "303=2", "304=176", "305=000", "306=000"};
  // Slot 12 on pardel starts at 850, and the typed release wait of 77 goes out as Write Key's
  // third record.
  QTest::newRow("pardel write key sends release wait")
      << QStringLiteral("qv-pardel") << qwerty << 12 << 1 << 1 << 77 << QStringList{"Write Key => a"}
      << QStringList{"850=1", "851=1", "853=3", "854=97", "855=77", "856=000"};
  // On wexan with the azerty labels, the label "q" names the same code 97 that "a" names in
  // qwerty, so labels are matched against the given layout.
  QTest::newRow("azerty label names its qwerty code")
      << QStringLiteral("qv-wexan") << QStringLiteral("azerty") << 1 << 1 << 1 << 10 << QStringList{"Press Key => q"}
      << QStringList{"000=1", "001=1", "003=1", "004=97", "005=000", "006=000"};
  // Lumir slot 60 starts at 5950, with four-digit addresses; its Press and Release Key commands
  // carry 0 as the third record instead of 000.
  QTest::newRow("lumir slot 60") << kLumir << qwerty << 60 << 1 << 255 << 10 << QStringList{"Release Key => a"}
                                 << QStringList{"5950=1", "5951=255", "5953=2", "5954=97", "5955=0", "5956=000"};
  // On lumir the third record of Write Key is the extension flag 0, not the release wait of 77.
  QTest::newRow("lumir write key sends flag, not release wait")
      << kLumir << qwerty << 1 << 1 << 1 << 77 << QStringList{"Write Key => a"}
      << QStringList{"3000=1", "3001=1", "3003=3", "3004=97", "3005=0", "3006=000"};
  // Macro.13 in the lumir labels names code 300, which does not fit one record: it goes out as 300
  // - 256 = 44 with the flag record set to 1.
  QTest::newRow("lumir code 300 sends 44 with flag")
      << kLumir << qwerty << 1 << 1 << 1 << 10 << QStringList{"Press Key => Macro.13"}
      << QStringList{"3000=1", "3001=1", "3003=1", "3004=44", "3005=1", "3006=000"};
  // Sleep goes out as 254 with the flag set to 1, so it too is a code above 255 sent as its part
  // above 256.
  QTest::newRow("lumir last function key")
      << kLumir << qwerty << 2 << 0 << 1 << 10 << QStringList{"Write Key => Sleep"}
      << QStringList{"3050=0", "3051=1", "3053=3", "3054=254", "3055=1", "3056=000"};
  // A wait below 255 sends the value and then 001, as 20 sec and 254 msec do; from 255 on it sends
  // the count of 255 units and then 255: 600 sec give 600 / 255 = 2 (90 is dropped), 1000 msec
  // give 3, 255 msec give 1.
  QTest::newRow("waits") << kKivra << qwerty << 1 << 1 << 1 << 10
                         << QStringList{"Wait msec => 20",   "Wait sec => 20",   "Wait sec => 600",
                                        "Wait msec => 1000", "Wait msec => 254", "Wait msec => 255"}
                         << QStringList{"000=1",   "001=1",   "003=4",   "004=50",  "005=001", "006=5",   "007=20",
                                        "008=001", "009=5",   "010=2",   "011=255", "012=4",   "013=3",   "014=255",
                                        "015=4",   "016=254", "017=001", "018=4",   "019=1",   "020=255", "021=000"};
  // A macro call sends the slot number less one: Macro.5 goes out as 4.
  QTest::newRow("macro call") << kKivra << qwerty << 1 << 1 << 1 << 10 << QStringList{"Macro => Macro.5"}
                              << QStringList{"000=1", "001=1", "003=6", "004=4", "005=000", "006=000"};
  // Lumir calls slot 60 as 59, the highest it has.
  QTest::newRow("lumir calls macro 60") << kLumir << qwerty << 1 << 1 << 1 << 10 << QStringList{"Macro => Macro.60"}
                                        << QStringList{"3000=1", "3001=1", "3003=6", "3004=59", "3005=000", "3006=000"};
  // DualTrigger sends mode 2 and nine records per command, 3003 to 3011 and 3012 to 3020, then the
  // end record at 3021; Pad1 goes out as 0 with the flag record 3014 set to 1.
  QTest::newRow("dual trigger") << kLumir << qwerty << 1 << 2 << 1 << 10
                                << QStringList{"Press Write => a", "Release Write => Pad1"}
                                << QStringList{"3000=2",   "3001=1",   "3003=7",   "3004=97",  "3005=0",   "3006=000",
                                               "3007=255", "3008=000", "3009=000", "3010=255", "3011=000", "3012=8",
                                               "3013=0",   "3014=1",   "3015=000", "3016=255", "3017=000", "3018=000",
                                               "3019=255", "3020=000", "3021=000"};

  // The expected records for fifteen Press Key commands are built instead of listed: mode 0 at
  // 000, iteration 3 at 001.
  QStringList fifteen{"000=0", "001=3"};
  for (int i = 0; i < 15; ++i) {
    // Command i takes three addresses from 3 + 3 * i: the first at 003 to 005, the fifteenth at
    // 045 to 047.
    const int at = 3 + 3 * i;
    fifteen << QStringLiteral("%1=1").arg(at, 3, 10, QLatin1Char('0'))
            << QStringLiteral("%1=97").arg(at + 1, 3, 10, QLatin1Char('0'))
            << QStringLiteral("%1=000").arg(at + 2, 3, 10, QLatin1Char('0'));
  }
  // The end record follows the last command at 048.
  fifteen << "048=000";
  QTest::newRow("fifteen commands end at 48")
      << kKivra << qwerty << 1 << 0 << 3 << 10 << QStringList(15, "Press Key => a") << fifteen;
}

void TestMacroEditor::records() {
  QFETCH(QString, model);
  QFETCH(QString, layout);
  QFETCH(int, number);
  QFETCH(int, mode);
  QFETCH(int, iteration);
  QFETCH(int, releaseWait);
  QFETCH(QStringList, commands);
  QFETCH(QStringList, records);

  const MacroTables tables = macroTablesFor(model);
  // The records come from the draft, the model's tables, the layout's labels and the slot number;
  // an empty result means the macro cannot be encoded.
  const auto made =
      macroRecords(MacroDraft{commands, iteration, mode, releaseWait}, tables, labelsFor(model, layout), number);
  QVERIFY(made);
  // The records are compared in order, padded to the model's address width.
  QCOMPARE(shownRecords(*made, tables.addressWidth), records);
}

void TestMacroEditor::unencodable_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<int>("number");
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("command");

  // Each row gives one command or slot the encoder cannot place, so no records come back.
  QTest::newRow("label not in the layout") << kKivra << 1 << 1 << "Press Key => Nope";
  QTest::newRow("empty key") << kKivra << 1 << 1 << "Write Key => ";
  QTest::newRow("no separator") << kKivra << 1 << 1 << "Press Key a";
  QTest::newRow("unknown name") << kKivra << 1 << 1 << "Jump => a";
  QTest::newRow("dual trigger name in alternate") << kLumir << 1 << 1 << "Press Write => a";
  QTest::newRow("key command in dual trigger") << kLumir << 1 << 2 << "Write Key => a";
  QTest::newRow("wait no number") << kKivra << 1 << 1 << "Wait sec => soon";
  QTest::newRow("wait zero") << kKivra << 1 << 1 << "Wait msec => 0";
  QTest::newRow("wait negative") << kKivra << 1 << 1 << "Wait sec => -3";
  // Kivra has twelve slots, so a call to Macro.13 cannot be encoded, and neither can writing to
  // slot 13.
  QTest::newRow("macro beyond the slots") << kKivra << 1 << 1 << "Macro => Macro.13";
  // Slots count from 1: Macro.0 and slot 0 are refused.
  QTest::newRow("macro 0") << kLumir << 1 << 1 << "Macro => Macro.0";
  QTest::newRow("macro without label") << kKivra << 1 << 1 << "Macro => 5";
  QTest::newRow("no slot 13 on kivra") << kKivra << 13 << 1 << "Press Key => a";
  QTest::newRow("no slot 0") << kLumir << 0 << 1 << "Press Key => a";
}

void TestMacroEditor::unencodable() {
  QFETCH(QString, model);
  QFETCH(int, number);
  QFETCH(int, mode);
  QFETCH(QString, command);
  // Iteration 1 and release wait 10 are within range, so only the command, mode or slot can make
  // the encoding fail.
  const MacroDraft draft{QStringList{command}, 1, mode, 10};
  // Only the absence of records is checked, not which step refused.
  QVERIFY(!macroRecords(draft, macroTablesFor(model), labelsFor(model), number));
}

// ---- Writing to the simulated device ----

void TestMacroEditor::writeToDevice_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("releaseWait");
  QTest::addColumn<QString>("slot");
  // What the device receives, in order: the address digits, the value, ";".
  QTest::addColumn<QStringList>("records");
  // The file the macro is saved as, and what a file of that name held before (empty: none).
  QTest::addColumn<QString>("saved");
  QTest::addColumn<QString>("earlier");

  // Slot 3 at 300: mode 1, iteration 1, then Write Key "a" with the release wait, Wait msec 100,
  // Macro.2, and the end record.
  QTest::newRow("kivra slot 3") << kKivra << kFileHead + "Write Key => a\nWait msec => 100\nMacro => Macro.2"
                                << "25"
                                << "3" << QStringList{"3001;",   "3011;",   "3033;", "30497;", "30525;",  "3064;",
                                                      "307100;", "308001;", "3096;", "3101;",  "311000;", "312000;"}
                                << "03"
                                << "qv-kivra\n9\n0\n0\nWait sec => 1";
  // Slot 12 at 850: mode 0, endless; Enter is 176; 600 s are 2 times 255.
  QTest::newRow("pardel slot 12") << QStringLiteral("qv-pardel")
                                  << "qv-pardel\n0\n0\n0\nPress Key => Enter\nWait sec => 600\nRelease Key => Enter"
                                  << ""
                                  << "12" << QStringList{"8500;", "8510;",   "8531;", "854176;", "855000;", "8565;",
                                                         "8572;", "858255;", "8592;", "860176;", "861000;", "862000;"}
                                  << "12"
                                  << "";
  // Slot 60 at 5950, four digits: DualTrigger, nine records per command; F13 is 240, Pad1 is 256,
  // sent as 0 with the extension flag.
  QTest::newRow("lumir slot 60 dual trigger")
      << kLumir << "qv-lumir\n1\n2\n0\nPress Write => F13\nRelease Write => Pad1"
      << ""
      << "60" << QStringList{"59502;",   "59511;",   "59537;",   "5954240;", "59550;",   "5956000;", "5957255;",
                             "5958000;", "5959000;", "5960255;", "5961000;", "59628;",   "59630;",   "59641;",
                             "5965000;", "5966255;", "5967000;", "5968000;", "5969255;", "5970000;", "5971000;"}
      << "60"
      << "";
}

void TestMacroEditor::writeToDevice() {
  QFETCH(QString, model);
  QFETCH(QString, file);
  QFETCH(QString, releaseWait);
  QFETCH(QString, slot);
  QFETCH(QStringList, records);
  QFETCH(QString, saved);
  QFETCH(QString, earlier);

  // The simulated device must match the page's model; the default from init is a kivra.
  sim::configure(QJsonArray{sim::device(kPort, model, 10)});
  // The earlier file is written before the page is built, so it is already in the file list when
  // the write saves over it.
  if (!earlier.isEmpty()) putFile(model, saved, earlier);
  Screen screen(model);
  QVERIFY(screen.load(model, file));
  // The release wait is typed after the load so the loaded file does not reset it.
  if (!releaseWait.isEmpty()) QVERIFY(screen.typeInto(QStringLiteral("releaseWaitField"), releaseWait));

  screen.press(QStringLiteral("write-") + slot);
  // The overlay is already up right after the press, so the write runs after the click returns
  // rather than inside it.
  QVERIFY(screen.loading());
  QVERIFY(qvtest::runUntil([&] { return !screen.loading(); }, 20000));
  QCOMPARE(screen.status(), QStringLiteral("Macro has been written."));

  // In order, each in an exchange of its own; no completion command. The header's two records
  // are confirmed writes on a write-only port.
  QCOMPARE(sim::commands(kPort), records);
  const QList<sim::Session> sessions = sim::log(kPort);
  // One exchange per record: the log holds as many sessions as commands.
  QCOMPARE(sessions.size(), records.size());
  for (int i = 0; i < sessions.size(); ++i)
    QCOMPARE(sessions.at(i).mode, i < 2 ? QStringLiteral("w") : QStringLiteral("rw"));
  // The address width the page writes: four digits on lumir, three on the others.
  const int width = model == kLumir ? 4 : 3;
  for (const QString &record : records)
    QCOMPARE(sim::memory(kPort, record.left(width).toInt()), record.mid(width).chopped(1).toInt());

  // Saved under the slot's two digits, over a file of that name, without a question.
  QVERIFY(!screen.page->findChild<QWidget *>(QStringLiteral("dialogBarrier")));
  // The saved file holds exactly the loaded text, so the release wait typed on the page is not
  // written into it.
  QCOMPARE(contentOf(fileIn(model, saved)), file);
  QVERIFY(qvtest::runUntil([&] { return screen.rowOf("fileList", saved) >= 0; }, 2000));
  // When the name was already listed, saving does not add a second row for it.
  QCOMPARE(screen.list("fileList")->findItems(saved, Qt::MatchExactly).size(), 1);
}

void TestMacroEditor::refusedWrite_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("slot");
  QTest::addColumn<QString>("textId");

  // An empty file text means nothing is loaded, so the command list stays empty.
  QTest::newRow("nothing to write") << kKivra << ""
                                    << "1"
                                    << "macro.errCommand";
  QTest::newRow("press write in alternate") << kLumir << "qv-lumir\n1\n1\n0\nPress Write => a"
                                            << "1"
                                            << "macro.errCommandUnmatched2";
  // A label missing from the layout and a call past the model's slots pass the checks but fail the
  // encoding, which reports errCommandInvalid.
  QTest::newRow("key not in the layout") << kKivra << kFileHead + "Write Key => Nope"
                                         << "1"
                                         << "macro.errCommandInvalid";
  QTest::newRow("macro beyond the slots") << kKivra << kFileHead + "Macro => Macro.13"
                                          << "2"
                                          << "macro.errCommandInvalid";
}

void TestMacroEditor::refusedWrite() {
  QFETCH(QString, model);
  QFETCH(QString, file);
  QFETCH(QString, slot);
  QFETCH(QString, textId);

  sim::configure(QJsonArray{sim::device(kPort, model, 10)});
  Screen screen(model);
  if (!file.isEmpty()) QVERIFY(screen.load(model, file));
  screen.press(QStringLiteral("write-") + slot);
  // The refusal is shown as soon as the press returns, with no overlay.
  QCOMPARE(screen.status(), qtTrId(textId.toLatin1().constData()));
  QVERIFY(!screen.loading());
  // The short wait lets any exchange a refused write might still start show up in the log before
  // it is checked.
  QTest::qWait(200);
  QVERIFY(sim::log(kPort).isEmpty());
  // A refused write also saves no file under the slot's name.
  QVERIFY(!QFile::exists(fileIn(model, slotFileName(slot))));
}

void TestMacroEditor::longestWaits_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("command");
  // What the device receives, in order; none for a wait the write refuses.
  QTest::addColumn<QStringList>("sent");

  // Below 255 the value record carries the wait itself, from 255 on the number of 255 units: one byte
  // of them holds at most 255, so 65279 (255 x 255 + 254) is the longest wait.
  QTest::newRow("msec 254 as it is") << kKivra << "Wait msec => 254"
                                     << QStringList{"0001;", "0011;", "0034;", "004254;", "005001;", "006000;"};
  // At exactly 255 the value switches to units: 1 unit followed by 255.
  QTest::newRow("msec 255 in units") << kKivra << "Wait msec => 255"
                                     << QStringList{"0001;", "0011;", "0034;", "0041;", "005255;", "006000;"};
  // The longest accepted wait goes out as 255 units followed by 255; 254 more milliseconds do not
  // appear in the records.
  QTest::newRow("msec 65279, the longest")
      << kKivra << "Wait msec => 65279" << QStringList{"0001;", "0011;", "0034;", "004255;", "005255;", "006000;"};
  // One millisecond beyond the longest is refused before anything is sent.
  QTest::newRow("msec 65280 refused") << kKivra << "Wait msec => 65280" << QStringList{};
  QTest::newRow("sec 254 as it is") << kKivra << "Wait sec => 254"
                                    << QStringList{"0001;", "0011;", "0035;", "004254;", "005001;", "006000;"};
  QTest::newRow("sec 65279, the longest")
      << kKivra << "Wait sec => 65279" << QStringList{"0001;", "0011;", "0035;", "004255;", "005255;", "006000;"};
  QTest::newRow("sec 65280 refused") << kKivra << "Wait sec => 65280" << QStringList{};
  QTest::newRow("sec 70000 refused") << kKivra << "Wait sec => 70000" << QStringList{};
  // Lumir accepts the same longest wait, sent with four-digit addresses from its slot 1 start at
  // 3000.
  QTest::newRow("lumir sec 65279") << kLumir << "Wait sec => 65279"
                                   << QStringList{"30001;", "30011;", "30035;", "3004255;", "3005255;", "3006000;"};
  QTest::newRow("lumir msec 65280 refused") << kLumir << "Wait msec => 65280" << QStringList{};
}

void TestMacroEditor::longestWaits() {
  QFETCH(QString, model);
  QFETCH(QString, command);
  QFETCH(QStringList, sent);

  sim::configure(QJsonArray{sim::device(kPort, model, 10)});
  Screen screen(model);
  // The file text is built from the model name so the same row shape serves kivra and lumir.
  QVERIFY(screen.load(model, model + QStringLiteral("\n1\n1\n0\n") + command));
  screen.press(QStringLiteral("write-1"));
  // An empty expected list marks a refused wait: the refusal text shows at once, no overlay
  // appears and no exchange reaches the device.
  if (sent.isEmpty()) {
    QCOMPARE(screen.status(), qtTrId("macro.errCommandInvalid"));
    QVERIFY(!screen.loading());
    QTest::qWait(200);
    QVERIFY(sim::log(kPort).isEmpty());
    return;
  }
  // An accepted wait waits for the overlay to clear and then compares every record sent.
  QVERIFY(qvtest::runUntil([&] { return !screen.loading(); }, 10000));
  QCOMPARE(screen.status(), qtTrId("macro.written"));
  QCOMPARE(sim::commands(kPort), sent);
}

void TestMacroEditor::headerWrite_data() {
  QTest::addColumn<QJsonObject>("faults");
  QTest::addColumn<bool>("written");

  // The port fails to open four times and opens on the fifth, so the header goes through within
  // the write's attempts.
  QTest::newRow("four failed opens, fifth carries it") << QJsonObject{{"failOpens", 4}} << true;
  QTest::newRow("port never opens") << QJsonObject{{"neverOpens", true}} << false;
}

void TestMacroEditor::headerWrite() {
  QFETCH(QJsonObject, faults);
  QFETCH(bool, written);

  // The faults object is handed to the simulated device, which refuses port opens as it describes.
  sim::configure(QJsonArray{sim::device(kPort, kKivra, 10, 0, QJsonObject{{"faults", faults}})});
  Screen screen(kKivra);
  QVERIFY(screen.load(kKivra, kFileHead + "Write Key => a"));
  // Slot 4 is used so the success check can look at an address no other row writes.
  screen.press(QStringLiteral("write-4"));
  QVERIFY(screen.loading());
  QVERIFY(qvtest::runUntil([&] { return !screen.loading(); }, 20000));
  QCOMPARE(screen.status(), written ? qtTrId("macro.written") : qtTrId("main2.writeError"));
  // Code 3, the value Write Key puts in the first command's code record (003=3 in the records
  // table), must reach address 353 only when the write succeeds.
  QCOMPARE(sim::memory(kPort, 353) == 3, written);
  // Slot 4's file "04" is saved only after a successful write.
  QCOMPARE(QFile::exists(fileIn(kKivra, QStringLiteral("04"))), written);
  if (!written) {
    // Five attempts at the mode record, none at the iteration or the commands.
    QCOMPARE(sim::log(kPort).size(), 5);
    QVERIFY(sim::commands(kPort).isEmpty());
  }
}

void TestMacroEditor::pageClosedDuringWrite_data() {
  QTest::addColumn<bool>("deviceAnswers");
  QTest::newRow("closed while command records go out") << true;
  QTest::newRow("closed while the header fails") << false;
}

void TestMacroEditor::pageClosedDuringWrite() {
  QFETCH(bool, deviceAnswers);

  // Without a fault the device answers; with neverOpens every header attempt fails.
  const QJsonObject extra = deviceAnswers ? QJsonObject{} : QJsonObject{{"faults", QJsonObject{{"neverOpens", true}}}};
  sim::configure(QJsonArray{sim::device(kPort, kKivra, 10, 0, extra)});
  auto screen = std::make_unique<Screen>(kKivra);
  // Three commands of three records each, after the two header records and before the end record,
  // give 12 exchanges in all.
  QVERIFY(screen->load(kKivra, kFileHead + "Write Key => a\nWait sec => 2\nWait msec => 300"));
  screen->press(QStringLiteral("write-1"));
  // At least four sent records means the header is done and command records are going out when the
  // page closes.
  if (deviceAnswers) QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).size() >= 4; }, 5000));

  QVERIFY(screen->loading());
  // The title bar's back control stays usable above the overlay.
  auto *back = screen->page->findChild<QToolButton *>(QStringLiteral("backButton"));
  QVERIFY(back && back->isVisible());
  // The back control is pressed while the write is still running, so the overlay must not cover
  // it.
  QTest::mouseClick(back, Qt::LeftButton);
  // The page is deleted once it leaves the stack, which the QPointer in Screen shows as null.
  QVERIFY(qvtest::runUntil([&] { return !screen->page; }, 2000));

  // The device work goes on to its end without the page.
  if (deviceAnswers) {
    // All 12 records still go out: 2 header, 9 command and the end record.
    QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).size() == 12; }, 10000));
    // The slot file "01" is still saved after the page has closed.
    QVERIFY(qvtest::runUntil([] { return QFile::exists(fileIn(kKivra, QStringLiteral("01"))); }, 2000));
    // The end record lands at address 12, right after the commands at 3 to 11.
    QCOMPARE(sim::memory(kPort, 12), 0);
  } else {
    // The header is tried five times even with no page left.
    QVERIFY(qvtest::runUntil([] { return sim::log(kPort).size() == 5; }, 10000));
    // The last failed attempt still pauses half a second before the write gives up.
    QTest::qWait(800);
    QVERIFY(!QFile::exists(fileIn(kKivra, QStringLiteral("01"))));
  }
  // Destroys the stack and everything on it inside the row, before the next row's init.
  screen.reset();
}

// ---- The page ----

void TestMacroEditor::layoutPerModel_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<QStringList>("modes");
  QTest::addColumn<bool>("releaseWait");

  // Twelve slots lay out as a row of ten and a row of two.
  const QStringList twelve{"1 2 3 4 5 6 7 8 9 10", "11 12"};
  const QStringList twoModes{"Momentary", "Alternate"};
  // The four twelve-slot models share one layout, two modes and the release wait field.
  for (const char *model : {"qv-kivra", "qv-fenmor", "qv-pardel", "qv-wexan"})
    QTest::newRow(model) << model << twelve << twoModes << true;
  QStringList sixty;
  // Lumir's sixty slots lay out as six rows of ten, numbered across and then down.
  for (int r = 0; r < 6; ++r) {
    QStringList row;
    for (int n = 10 * r + 1; n <= 10 * r + 10; ++n) row << QString::number(n);
    sixty << row.join(u' ');
  }
  // Lumir adds DualTrigger to the modes and has no release wait field.
  QTest::newRow("qv-lumir") << kLumir << sixty << twoModes + QStringList{"DualTrigger"} << false;
}

void TestMacroEditor::layoutPerModel() {
  QFETCH(QString, model);
  QFETCH(QStringList, rows);
  QFETCH(QStringList, modes);
  QFETCH(bool, releaseWait);

  Screen screen(model);
  // Buttons side by side share a row; rows go down the page.
  QMap<int, QMap<int, QString>> byRow;
  for (QPushButton *button : screen.page->findChildren<QPushButton *>()) {
    if (!button->objectName().startsWith(QLatin1String("write-"))) continue;
    const QPoint at = button->mapTo(screen.page, QPoint(0, 0));
    // A write button's text is its slot number, the part of its name after the six characters
    // "write-".
    QCOMPARE(button->text(), button->objectName().mid(6));
    byRow[at.y()][at.x()] = button->text();
  }
  QStringList shown;
  // std::as_const keeps the range loop from detaching the shared map.
  for (const auto &row : std::as_const(byRow)) shown << QStringList(row.values()).join(u' ');
  QCOMPARE(shown, rows);
  QCOMPARE(screen.page->findChild<DropdownItem *>(QStringLiteral("iterationMode"))->items(), modes);
  QCOMPARE(screen.page->findChild<QLineEdit *>(QStringLiteral("releaseWaitField")) != nullptr, releaseWait);
  // The catalogue offered on a fresh page is the model's own list.
  QCOMPARE(screen.state().catalogue, *macroItemFor(model));
  QCOMPARE(screen.state().iteration, 1);
  // A fresh page starts at iteration 1 in mode 1, shown as Alternate.
  QCOMPARE(screen.state().mode, 1);
  QCOMPARE(screen.page->findChild<DropdownItem *>(QStringLiteral("iterationMode"))->shownText(),
           QStringLiteral("Alternate"));
  QCOMPARE(screen.page->findChild<QLineEdit *>(QStringLiteral("iterationField"))->text(), QStringLiteral("1"));
}

void TestMacroEditor::addCommand_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QStringList>("before");
  QTest::addColumn<int>("selected");
  QTest::addColumn<QString>("position");
  QTest::addColumn<QString>("entry");
  // A dialog answer ("ok:<text>", "cancel", "dismiss") or a key selection ("key:<text>", "key:<cancel>").
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QStringList>("after");

  const QStringList four{"Wait sec => 1", "Wait sec => 2", "Wait sec => 3", "Wait sec => 4"};
  // With no command selected a new command is appended, whichever position is chosen.
  QTest::newRow("wait msec appended") << kKivra << four << -1 << "Below"
                                      << "Wait msec"
                                      << "ok:75" << four + QStringList{"Wait msec => 75"};
  // A wait of 0 or text that is not a number adds nothing, and so do cancelling and dismissing the
  // dialog.
  QTest::newRow("wait msec 0 adds nothing") << kKivra << four << -1 << "Below"
                                            << "Wait msec"
                                            << "ok:0" << four;
  QTest::newRow("wait no number adds nothing") << kKivra << four << -1 << "Below"
                                               << "Wait sec"
                                               << "ok:soon" << four;
  QTest::newRow("wait cancelled") << kKivra << four << -1 << "Below"
                                  << "Wait sec"
                                  << "cancel" << four;
  QTest::newRow("wait dismissed") << kKivra << four << -1 << "Below"
                                  << "Wait sec"
                                  << "dismiss" << four;
  // "Below" with row 1 selected puts the new command at row 2.
  QTest::newRow("below the selected") << kKivra << four << 1 << "Below"
                                      << "Wait sec"
                                      << "ok:9"
                                      << QStringList{"Wait sec => 1", "Wait sec => 2", "Wait sec => 9", "Wait sec => 3",
                                                     "Wait sec => 4"};
  // With row 2 selected, the other position also puts the new command at row 2, pushing the former
  // row 2 down.
  QTest::newRow("above the selected") << kKivra << four << 2 << "Avobe"
                                      << "Wait sec"
                                      << "ok:9"
                                      << QStringList{"Wait sec => 1", "Wait sec => 2", "Wait sec => 9", "Wait sec => 3",
                                                     "Wait sec => 4"};
  // Below the last row is the same as appending.
  QTest::newRow("below the last") << kKivra << four << 3 << "Below"
                                  << "Wait sec"
                                  << "ok:9" << four + QStringList{"Wait sec => 9"};
  // A macro call accepts slot numbers up to the model's count: 12 on kivra, 60 on lumir; 13 on
  // kivra and 0 are refused.
  QTest::newRow("macro 12 on kivra") << kKivra << QStringList{} << -1 << "Below"
                                     << "Macro"
                                     << "ok:12" << QStringList{"Macro => Macro.12"};
  QTest::newRow("macro 13 on kivra refused") << kKivra << QStringList{} << -1 << "Below"
                                             << "Macro"
                                             << "ok:13" << QStringList{};
  QTest::newRow("macro 60 on lumir") << kLumir << QStringList{} << -1 << "Below"
                                     << "Macro"
                                     << "ok:60" << QStringList{"Macro => Macro.60"};
  QTest::newRow("macro 0 refused") << kLumir << QStringList{} << -1 << "Below"
                                   << "Macro"
                                   << "ok:0" << QStringList{};
  QTest::newRow("write key") << kKivra << QStringList{} << -1 << "Below"
                             << "Write Key"
                             << "key:a" << QStringList{"Write Key => a"};
  // Picking a macro label for a key command adds a macro call instead of a Write Key.
  QTest::newRow("macro label for write key") << kKivra << QStringList{} << -1 << "Below"
                                             << "Write Key"
                                             << "key:Macro.3" << QStringList{"Macro => Macro.3"};
  // A modifier in the selection is dropped and only the key is kept.
  QTest::newRow("modifier dropped") << kKivra << QStringList{} << -1 << "Below"
                                    << "Press Key"
                                    << "key:L-Shift + b" << QStringList{"Press Key => b"};
  QTest::newRow("key selection cancelled") << kKivra << four << 0 << "Below"
                                           << "Release Key"
                                           << "key:<cancel>" << four;
  // Confirming an empty selection adds nothing, as cancelling does.
  QTest::newRow("key selection cleared") << kKivra << four << 0 << "Below"
                                         << "Release Key"
                                         << "key:" << four;
}

void TestMacroEditor::addCommand() {
  QFETCH(QString, model);
  QFETCH(QStringList, before);
  QFETCH(int, selected);
  QFETCH(QString, position);
  QFETCH(QString, entry);
  QFETCH(QString, answer);
  QFETCH(QStringList, after);

  Screen screen(model);
  // Commands are loaded from a file only when the row has some, since the load also selects that
  // file.
  if (!before.isEmpty()) QVERIFY(screen.load(model, model + QStringLiteral("\n1\n1\n0\n") + before.join(u'\n')));
  if (selected >= 0) screen.tap("commandList", selected);
  QVERIFY(screen.choose(QStringLiteral("addPosition"), position));
  // The chosen position must not change which command is selected.
  QCOMPARE(screen.state().selectedCommand, selected);

  const int row = screen.rowOf("catalogueList", entry);
  QVERIFY(row >= 0);
  // Double tapping a catalogue entry opens either a text dialog or the key selection page,
  // depending on the entry.
  screen.doubleTap("catalogueList", row);
  // The double tap also selects the catalogue row.
  QCOMPARE(screen.state().selectedCatalogue, row);
  if (answer.startsWith(QLatin1String("key:"))) {
    QVERIFY(screen.pick(answer.mid(4)));
  } else {
    // "ok:75" splits into the action "ok" and text "75"; with no colon, left(-1) keeps the whole
    // answer as the action and no text is typed.
    const qsizetype colon = answer.indexOf(u':');
    QVERIFY(answerDialog(&screen.stack, answer.left(colon), colon < 0 ? QString() : answer.mid(colon + 1)));
  }
  // Waits until the list takes its final form, then waits a little more and compares again so a
  // later change is caught.
  QVERIFY(qvtest::runUntil([&] { return screen.state().commandList == after; }, 2000));
  QTest::qWait(50);
  QCOMPARE(screen.state().commandList, after);
  // The selection keeps its index after the insert, in the state and in the list widget alike.
  QCOMPARE(screen.state().selectedCommand, selected);
  QCOMPARE(screen.list("commandList")->currentRow(), selected);
}

void TestMacroEditor::editCommand_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("command");
  // What the dialog or key selection page opens with.
  QTest::addColumn<QString>("shownFirst");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("after");

  QTest::newRow("wait msec") << kKivra << "Wait msec => 100"
                             << "100"
                             << "ok:250"
                             << "Wait msec => 250";
  QTest::newRow("wait no number keeps it") << kKivra << "Wait msec => 100"
                                           << "100"
                                           << "ok:x"
                                           << "Wait msec => 100";
  QTest::newRow("wait 0 keeps it") << kKivra << "Wait sec => 4"
                                   << "4"
                                   << "ok:0"
                                   << "Wait sec => 4";
  QTest::newRow("wait cancelled keeps it") << kKivra << "Wait sec => 4"
                                           << "4"
                                           << "cancel"
                                           << "Wait sec => 4";
  QTest::newRow("macro number") << kKivra << "Macro => Macro.3"
                                << "Macro.3"
                                << "ok:5"
                                << "Macro => Macro.5";
  QTest::newRow("macro label as answer keeps it") << kKivra << "Macro => Macro.3"
                                                  << "Macro.3"
                                                  << "ok:Macro.3"
                                                  << "Macro => Macro.3";
  QTest::newRow("macro beyond slots keeps it") << kKivra << "Macro => Macro.3"
                                               << "Macro.3"
                                               << "ok:13"
                                               << "Macro => Macro.3";
  QTest::newRow("key") << kKivra << "Write Key => a"
                       << "a"
                       << "key:b"
                       << "Write Key => b";
  QTest::newRow("key becomes macro") << kKivra << "Press Key => a"
                                     << "a"
                                     << "key:Macro.2"
                                     << "Macro => Macro.2";
  QTest::newRow("key cleared keeps it") << kKivra << "Release Key => a"
                                        << "a"
                                        << "key:"
                                        << "Release Key => a";
  QTest::newRow("press write opens empty") << kLumir << "Press Write => a"
                                           << ""
                                           << "key:Macro.2"
                                           << "Press Write => Macro.2";
}

void TestMacroEditor::editCommand() {
  QFETCH(QString, model);
  QFETCH(QString, command);
  QFETCH(QString, shownFirst);
  QFETCH(QString, answer);
  QFETCH(QString, after);

  // A Press Write needs mode 2 to load on lumir; every other row uses mode 1.
  const QString mode = command.startsWith(QLatin1String("Press Write")) ? QStringLiteral("2") : QStringLiteral("1");
  Screen screen(model);
  // A first command is put before the one under edit so the edit happens at row 1, not at the
  // start of the list.
  QVERIFY(screen.load(model, model + "\n1\n" + mode + "\n0\nWait sec => 1\n" + command));
  screen.doubleTap("commandList", 1);
  QCOMPARE(screen.state().selectedCommand, 1);
  if (answer.startsWith(QLatin1String("key:"))) {
    QVERIFY(qvtest::runUntil([&] { return screen.keySelection() != nullptr; }, 2000));
    // The key selection page opens with the command's current key, or empty for a Press Write.
    QCOMPARE(screen.keySelection()->state().selectedText, shownFirst);
    // The key selection page is opened in its mode 1 for every key edit here.
    QCOMPARE(screen.keySelection()->mode(), 1);
    QVERIFY(screen.pick(answer.mid(4)));
  } else {
    QVERIFY(qvtest::runUntil([&] { return dialogButton(&screen.stack, "okButton") != nullptr; }, 2000));
    // The text dialog opens holding the current value: the number for a wait, the label for a
    // macro call.
    QCOMPARE(screen.stack.findChild<QLineEdit *>(QStringLiteral("textField"))->text(), shownFirst);
    const qsizetype colon = answer.indexOf(u':');
    QVERIFY(answerDialog(&screen.stack, answer.left(colon), colon < 0 ? QString() : answer.mid(colon + 1)));
  }
  QTest::qWait(50);
  // Only the edited row changes; a refused answer leaves the command as it was.
  QCOMPARE(screen.state().commandList, (QStringList{"Wait sec => 1", after}));
}

void TestMacroEditor::deleteCommand_data() {
  QTest::addColumn<int>("count");
  QTest::addColumn<int>("selected");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QStringList>("after");
  QTest::addColumn<int>("selectedAfter");

  QTest::newRow("middle") << 3 << 1 << "ok" << QStringList{"Wait sec => 1", "Wait sec => 3"} << 1;
  // Deleting the last row moves the selection to the new last row; deleting the only row leaves no
  // selection.
  QTest::newRow("last moves selection back") << 3 << 2 << "ok" << QStringList{"Wait sec => 1", "Wait sec => 2"} << 1;
  QTest::newRow("only one leaves no selection") << 1 << 0 << "ok" << QStringList{} << -1;
  // Cancelling or dismissing the question leaves both the list and the selection as they were.
  QTest::newRow("cancelled") << 2 << 0 << "cancel" << QStringList{"Wait sec => 1", "Wait sec => 2"} << 0;
  QTest::newRow("dismissed") << 2 << 1 << "dismiss" << QStringList{"Wait sec => 1", "Wait sec => 2"} << 1;
  // With nothing selected, delete shows an error and asks no question.
  QTest::newRow("no selection") << 2 << -1 << "" << QStringList{"Wait sec => 1", "Wait sec => 2"} << -1;
}

void TestMacroEditor::deleteCommand() {
  QFETCH(int, count);
  QFETCH(int, selected);
  QFETCH(QString, answer);
  QFETCH(QStringList, after);
  QFETCH(int, selectedAfter);

  Screen screen(kKivra);
  QStringList commands;
  // Commands are numbered from 1, so each row is told apart by its wait value.
  for (int i = 1; i <= count; ++i) commands << QStringLiteral("Wait sec => %1").arg(i);
  QVERIFY(screen.load(kKivra, kFileHead + commands.join(u'\n')));
  if (selected >= 0) screen.tap("commandList", selected);
  screen.press(QStringLiteral("deleteCommandButton"));
  // An empty answer marks the no-selection row, where no dialog may open.
  if (answer.isEmpty()) {
    QCOMPARE(screen.status(), qtTrId("macro.errSelectCommand"));
    QVERIFY(!screen.stack.findChild<QWidget *>(QStringLiteral("dialogBarrier")));
  } else {
    QVERIFY(answerDialog(&screen.stack, answer));
  }
  QTest::qWait(50);
  QCOMPARE(screen.state().commandList, after);
  QCOMPARE(screen.state().selectedCommand, selectedAfter);
}

void TestMacroEditor::dragCommand_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("to");
  QTest::addColumn<QStringList>("after");

  // moveRow counts the destination before the move: moving row 0 to 3 places it after the third
  // row, at the end.
  QTest::newRow("first below the third") << 0 << 3 << QStringList{"Wait sec => 2", "Wait sec => 3", "Wait sec => 1"};
  QTest::newRow("last to the top") << 2 << 0 << QStringList{"Wait sec => 3", "Wait sec => 1", "Wait sec => 2"};
  QTest::newRow("second to the end") << 1 << 3 << QStringList{"Wait sec => 1", "Wait sec => 3", "Wait sec => 2"};
}

void TestMacroEditor::dragCommand() {
  QFETCH(int, from);
  QFETCH(int, to);
  QFETCH(QStringList, after);

  Screen screen(kKivra);
  QVERIFY(screen.load(kKivra, kFileHead + "Wait sec => 1\nWait sec => 2\nWait sec => 3"));
  screen.tap("commandList", 1);
  QListWidget *list = screen.list("commandList");
  // A simulated drag does not reach the list's drop: the move goes through the list's model as a drop does.
  QVERIFY(list->model()->moveRow(QModelIndex(), from, QModelIndex(), to));
  QCOMPARE(screen.state().commandList, after);
  QTest::qWait(50);
  // The selection stays on row 1 after the move, though a different command now stands there.
  QCOMPARE(screen.state().selectedCommand, 1);
  QCOMPARE(list->currentRow(), 1);
  // The list widget shows the same order the state holds.
  for (int i = 0; i < after.size(); ++i) QCOMPARE(list->item(i)->text(), after.at(i));
}

void TestMacroEditor::modeChange() {
  Screen screen(kLumir);
  QVERIFY(screen.load(kLumir, "qv-lumir\n1\n1\n0\nPress Key => a"));
  // Catalogue row 4 is selected before the mode change so the test can see whether the selection
  // survives it.
  screen.tap("catalogueList", 4);
  QVERIFY(screen.choose(QStringLiteral("iterationMode"), QStringLiteral("DualTrigger")));
  QCOMPARE(screen.state().mode, 2);
  // DualTrigger swaps in its own catalogue.
  QCOMPARE(screen.state().catalogue, dualTriggerItem());
  // The loaded commands stay as they are after the mode change.
  QCOMPARE(screen.state().commandList, QStringList{"Press Key => a"});
  // The catalogue selection keeps its index across the swap.
  QCOMPARE(screen.state().selectedCatalogue, 4);
  // The commands of the other mode stay and the write refuses them.
  screen.press(QStringLiteral("write-1"));
  // A single Press Key in DualTrigger is refused for its count of commands, the first dual trigger
  // rule checked.
  QCOMPARE(screen.status(), qtTrId("macro.errCommandLess2"));
  QVERIFY(screen.choose(QStringLiteral("iterationMode"), QStringLiteral("Momentary")));
  QCOMPARE(screen.state().mode, 0);
  // Going back to Momentary brings back the lumir catalogue.
  QCOMPARE(screen.state().catalogue, lumirMacroItem());
}

void TestMacroEditor::numberFields_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("error");
  QTest::addColumn<int>("value");

  QTest::newRow("iteration emptied") << "iterationField"
                                     << ""
                                     << "Enter the number." << 1;
  QTest::newRow("iteration no number") << "iterationField"
                                       << "two"
                                       << "Enter the number." << 1;
  // Typing one character at a time lets "4" be taken before "x" makes the text invalid, so the
  // iteration stays 4 while the error shows.
  QTest::newRow("iteration keeps the last number typed") << "iterationField"
                                                         << "4x"
                                                         << "Enter the number." << 4;
  // 0 is accepted in the field; ranges are checked only when writing, so 300 is taken too.
  QTest::newRow("iteration 0") << "iterationField"
                               << "0"
                               << "" << 0;
  QTest::newRow("iteration 300 taken, checked on write") << "iterationField"
                                                         << "300"
                                                         << "" << 300;
  // An invalid release wait leaves the value at its default of 10.
  QTest::newRow("release wait emptied") << "releaseWaitField"
                                        << "" << qtTrId("macro.enterNumber") << 10;
  QTest::newRow("release wait no number") << "releaseWaitField"
                                          << "ms5" << qtTrId("macro.enterNumber") << 10;
  QTest::newRow("release wait 40") << "releaseWaitField"
                                   << "40"
                                   << "" << 40;
}

void TestMacroEditor::numberFields() {
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(QString, error);
  QFETCH(int, value);

  const bool iteration = field == u"iterationField";
  Screen screen(kKivra);
  QVERIFY(screen.typeInto(field, typed));
  auto *message = screen.page->findChild<QLabel *>(iteration ? QStringLiteral("iterationError")
                                                             : QStringLiteral("releaseWaitError"));
  // Visibility is checked against the page, so it holds whether or not the window is shown.
  QCOMPARE(message->isVisibleTo(screen.page), !error.isEmpty());
  if (!error.isEmpty()) QCOMPARE(message->text(), error);
  QCOMPARE(iteration ? screen.state().iteration : screen.state().releaseWait, value);
}

// ---- Files through the page ----

void TestMacroEditor::loadFile_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("textId");
  QTest::addColumn<QStringList>("commands");
  QTest::addColumn<int>("iteration");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QStringList>("catalogue");
  // The repeat mode and the entry its drop-down shows.
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("modeShown");

  const QStringList none;
  // A header in upper case loads, with iteration 5 and mode 0 shown as Momentary.
  QTest::newRow("model in upper case") << kKivra << "QV-KIVRA\n5\n0\n0\nWrite Key => a"
                                       << "macro.loaded" << QStringList{"Write Key => a"} << 5 << "5"
                                       << kivraMacroItem() << 0 << "Momentary";
  QTest::newRow("dual trigger on lumir") << kLumir << "qv-lumir\n1\n2\n0\nPress Write => a\nRelease Write => a"
                                         << "macro.loaded" << QStringList{"Press Write => a", "Release Write => a"} << 1
                                         << "1" << dualTriggerItem() << 2 << "DualTrigger";
  // A file for another model or a malformed file changes nothing: iteration 1, mode 1 shown as
  // Alternate and the kivra catalogue stay.
  QTest::newRow("other device") << kKivra << "qv-fenmor\n5\n0\n0\nWrite Key => a"
                                << "macro.errDevice" << none << 1 << "1" << kivraMacroItem() << 1 << "Alternate";
  QTest::newRow("too short") << kKivra << "qv-kivra\n5"
                             << "macro.errMacroFile" << none << 1 << "1" << kivraMacroItem() << 1 << "Alternate";
  QTest::newRow("iteration no number") << kKivra << "qv-kivra\nfive\n0\n0\nWrite Key => a"
                                       << "macro.errMacroFile" << none << 1 << "1" << kivraMacroItem() << 1
                                       << "Alternate";
  QTest::newRow("dual trigger on kivra") << kKivra << "qv-kivra\n1\n2\n0\nPress Write => a"
                                         << "macro.errMacroFile" << none << 1 << "1" << kivraMacroItem() << 1
                                         << "Alternate";
}

void TestMacroEditor::loadFile() {
  QFETCH(QString, model);
  QFETCH(QString, file);
  QFETCH(QString, textId);
  QFETCH(QStringList, commands);
  QFETCH(int, iteration);
  QFETCH(QString, field);
  QFETCH(QStringList, catalogue);
  QFETCH(int, mode);
  QFETCH(QString, modeShown);

  Screen screen(model);
  QVERIFY(screen.load(model, file));
  QCOMPARE(screen.status(), qtTrId(textId.toLatin1().constData()));
  QCOMPARE(screen.state().commandList, commands);
  QCOMPARE(screen.state().iteration, iteration);
  QCOMPARE(screen.page->findChild<QLineEdit *>(QStringLiteral("iterationField"))->text(), field);
  QCOMPARE(screen.state().catalogue, catalogue);
  QCOMPARE(screen.state().mode, mode);
  QCOMPARE(screen.page->findChild<DropdownItem *>(QStringLiteral("iterationMode"))->shownText(), modeShown);
  // The double tapped file is selected in the list even when its load is refused.
  QCOMPARE(screen.state().selectedFile, screen.rowOf("fileList", QStringLiteral("fixture")));
  for (int i = 0; i < commands.size(); ++i) QCOMPARE(screen.list("commandList")->item(i)->text(), commands.at(i));
}

void TestMacroEditor::save_data() {
  QTest::addColumn<bool>("withCommands");
  QTest::addColumn<bool>("withSelection");
  QTest::addColumn<QString>("textId");

  QTest::newRow("overwrites the selected file") << true << true << "macro.saved";
  QTest::newRow("no commands") << false << true << "macro.errCommand";
  QTest::newRow("no file selected") << true << false << "macro.errFile";
}

void TestMacroEditor::save() {
  QFETCH(bool, withCommands);
  QFETCH(bool, withSelection);
  QFETCH(QString, textId);

  // The target file's content before the save, which a refused save must leave as it is.
  const QString target = kFileHead + "Wait sec => 9";
  putFile(kKivra, QStringLiteral("target"), target);
  Screen screen(kKivra);
  // Added on the page, not loaded: a load would select its file.
  if (withCommands) {
    // The command is added through the catalogue as "Wait sec => 5".
    screen.doubleTap("catalogueList", screen.rowOf("catalogueList", QStringLiteral("Wait sec")));
    QVERIFY(answerDialog(&screen.stack, QStringLiteral("ok"), QStringLiteral("5")));
  }
  // The iteration typed here, 7, must reach the saved file's second line.
  QVERIFY(screen.typeInto(QStringLiteral("iterationField"), QStringLiteral("7")));
  // A single tap selects, a double tap would load.
  if (withSelection) screen.tap("fileList", screen.rowOf("fileList", QStringLiteral("target")));
  screen.press(QStringLiteral("saveButton"));
  // Errors take precedence: no commands or no selected file refuses the save.
  QCOMPARE(screen.status(), qtTrId(textId.toLatin1().constData()));
  const bool saved = textId == u"macro.saved";
  // A successful save rewrites the target with the page's header and commands; otherwise the file
  // still holds its earlier text.
  QCOMPARE(contentOf(fileIn(kKivra, QStringLiteral("target"))),
           saved ? QStringLiteral("qv-kivra\n7\n1\n0\nWait sec => 5") : target);
}

void TestMacroEditor::saveAs_data() {
  QTest::addColumn<QString>("answer");
  // The file expected to hold the macro afterwards, "" for none.
  QTest::addColumn<QString>("savedAs");
  QTest::addColumn<QString>("textId");

  QTest::newRow("new name") << "ok:mine"
                            << "mine"
                            << "macro.saved";
  // Blanks around the name are trimmed before it is checked and used.
  QTest::newRow("blanks trimmed") << "ok:  mine  "
                                  << "mine"
                                  << "macro.saved";
  // An existing name is replaced without an overwrite question.
  QTest::newRow("existing name replaced") << "ok:old"
                                          << "old"
                                          << "macro.saved";
  // Cancelling or dismissing saves nothing and changes no status.
  QTest::newRow("cancelled") << "cancel"
                             << ""
                             << "";
  QTest::newRow("dismissed") << "dismiss"
                             << ""
                             << "";
  QTest::newRow("only blanks") << "ok:   "
                               << ""
                               << "macro.errFileName";
  QTest::newRow("parent folder") << "ok:../escape"
                                 << ""
                                 << "macro.errFileName";
  QTest::newRow("sub folder") << "ok:sub/name"
                              << ""
                              << "macro.errFileName";
  QTest::newRow("dot") << "ok:."
                       << ""
                       << "macro.errFileName";
  QTest::newRow("dot dot") << "ok:.."
                           << ""
                           << "macro.errFileName";
  QTest::newRow("dots inside") << "ok:v1..2"
                               << "v1..2"
                               << "macro.saved";
}

void TestMacroEditor::saveAs() {
  QFETCH(QString, answer);
  QFETCH(QString, savedAs);
  QFETCH(QString, textId);

  putFile(kKivra, QStringLiteral("old"), kFileHead + "Wait sec => 9");
  Screen screen(kKivra);
  const QString macro = kFileHead + "Write Key => a";
  QVERIFY(screen.load(kKivra, macro));
  // The folder already holds "old" and the loaded "fixture", the baseline for the file list
  // afterwards.
  const QStringList filesBefore = sorted(folderEntries(macroFolder(kKivra)));

  screen.press(QStringLiteral("saveAsButton"));
  const qsizetype colon = answer.indexOf(u':');
  // The answer is split at the first colon, as in addCommand.
  QVERIFY(answerDialog(&screen.stack, answer.left(colon), colon < 0 ? QString() : answer.mid(colon + 1)));
  QTest::qWait(50);

  // Cancelling or dismissing leaves the status from the load.
  if (textId.isEmpty())
    QCOMPARE(screen.status(), qtTrId("macro.loaded"));
  else
    QCOMPARE(screen.status(), qtTrId(textId.toLatin1().constData()));
  QStringList expectedFiles = filesBefore;
  // A new name adds one file; a replaced name adds none.
  if (!savedAs.isEmpty() && !expectedFiles.contains(savedAs)) expectedFiles << savedAs;
  QCOMPARE(sorted(folderEntries(macroFolder(kKivra))), sorted(expectedFiles));
  // The page's file list matches what is in the folder.
  QCOMPARE(sorted(screen.state().fileList), sorted(expectedFiles));
  if (!savedAs.isEmpty()) QCOMPARE(contentOf(fileIn(kKivra, savedAs)), macro);
  // The refused parent-relative name created nothing at getCurrentFolder() + "/macro/escape".
  QVERIFY(!QFile::exists(getCurrentFolder() + QStringLiteral("/macro/escape")));
}

void TestMacroEditor::deleteFile_data() {
  QTest::addColumn<int>("files");
  // Position in the list of the file to delete, -1 for none.
  QTest::addColumn<int>("selected");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<int>("selectedAfter");
  QTest::addColumn<QString>("textId");

  // Deleting the last of three selects the new last row, 1; deleting the first keeps index 0;
  // deleting the only file leaves no selection.
  QTest::newRow("last of three") << 3 << 2 << "ok" << 1 << "macro.deleted";
  QTest::newRow("first of three") << 3 << 0 << "ok" << 0 << "macro.deleted";
  QTest::newRow("the only file") << 1 << 0 << "ok" << -1 << "macro.deleted";
  // A cancelled deletion shows no status and keeps the selection.
  QTest::newRow("cancelled") << 2 << 1 << "cancel" << 1 << "";
  // With nothing selected, delete reports errFile and asks no question.
  QTest::newRow("no selection") << 2 << -1 << "" << -1 << "macro.errFile";
}

void TestMacroEditor::deleteFile() {
  QFETCH(int, files);
  QFETCH(int, selected);
  QFETCH(QString, answer);
  QFETCH(int, selectedAfter);
  QFETCH(QString, textId);

  // The files are named file0, file1 and so on, each with the same valid content.
  for (int i = 0; i < files; ++i) putFile(kKivra, QStringLiteral("file%1").arg(i), kFileHead + "Wait sec => 1");
  Screen screen(kKivra);
  QString chosen;
  if (selected >= 0) {
    // The name is read from the list, since the page decides the order in which files are listed.
    chosen = screen.list("fileList")->item(selected)->text();
    screen.tap("fileList", selected);
  }
  screen.press(QStringLiteral("deleteButton"));
  if (!answer.isEmpty()) QVERIFY(answerDialog(&screen.stack, answer));
  QTest::qWait(50);
  // The status after a deletion or refusal; after a cancel it stays empty, as no load was done.
  QCOMPARE(screen.status(), textId.isEmpty() ? QString() : qtTrId(textId.toLatin1().constData()));
  QCOMPARE(screen.state().selectedFile, selectedAfter);
  const bool deleted = textId == u"macro.deleted";
  // A successful deletion removes exactly one entry from the page's list.
  QCOMPARE(screen.state().fileList.size(), deleted ? files - 1 : files);
  if (!chosen.isEmpty()) QCOMPARE(QFile::exists(fileIn(kKivra, chosen)), !deleted);
}

void TestMacroEditor::screenshots() {
  // Several files are written before the page opens so the screenshot shows a populated file list.
  for (const QString &name : {QStringLiteral("03"), QStringLiteral("12"), QStringLiteral("morning routine")})
    putFile(kKivra, name, kFileHead + "Wait sec => 1");
  {
    Screen screen(kKivra);
    QVERIFY(screen.load(kKivra, kFileHead + "Press Key => a\nWait msec => 100\nRelease Key => a\nMacro => Macro.2"));
    screen.tap("commandList", 1);
    screen.tap("catalogueList", 2);
    // "ten" is not a number, so the release wait error is visible in the shot.
    QVERIFY(screen.typeInto(QStringLiteral("releaseWaitField"), QStringLiteral("ten")));
    // Laid out as the next turn of the event loop shows it.
    QTest::qWait(100);
    qvtest::saveScreenshot(&screen.stack, QStringLiteral("macroEditor-kivra"));
  }
  {
    Screen screen(kLumir);
    QVERIFY(screen.load(kLumir, "qv-lumir\n1\n2\n0\nPress Write => a\nRelease Write => Pad1"));
    // Iteration 0 in DualTrigger makes the write refuse with the iteration message, which the shot
    // then shows.
    QVERIFY(screen.typeInto(QStringLiteral("iterationField"), QStringLiteral("0")));
    screen.press(QStringLiteral("write-3"));
    QCOMPARE(screen.status(), qtTrId("macro.errIterationMust1"));
    QTest::qWait(100);
    qvtest::saveScreenshot(&screen.stack, QStringLiteral("macroEditor-lumir"));
  }
}

QV_TEST_MAIN(TestMacroEditor)
#include "tst_macroEditor.moc"
