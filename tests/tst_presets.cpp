// Preset files: the text each model writes and what a loaded file must hold, Save as, Delete, saves
// that fail or are cut off, loading into the simulated device, and the whole round on the orlen page.
#include <sys/resource.h>

#include <QDirIterator>
#include <QProcess>
#include <QScopeGuard>
#include <csignal>

#include "common/files.h"
#include "common/folders.h"
#include "common/tables/keyCodes.h"
#include "common/tables/modelTables.h"
#include "device/keyButton.h"
#include "device/models/orlenModel.h"
#include "device/orlenSetting.h"
#include "device/presetActions.h"
#include "device/presetFile.h"
#include "i18n/localeSettings.h"
#include "input/keySelection.h"
#include "modelFixture.h"
#include "qvtest.h"
#include "screenFixture.h"
#include "simControl.h"

using namespace screentest;
using qvtest::press;

namespace {

// When this environment variable is set, the test binary runs only as the child process of
// killedSaveKeepsOldFile. The variable's value is the preset file to save into.
const QString kChildSave = QStringLiteral("QVTEST_KILLED_SAVE");

QString orlenFolder() {
  return presetFolderFor(QStringLiteral("qv-orlen"));
}

// Starts every case with an empty orlen preset folder.
void emptyOrlenFolder() {
  // A failed QVERIFY in this helper records the failure and returns from the helper only, not from
  // the calling test.
  QDir(orlenFolder()).removeRecursively();
  QVERIFY(makeFolder(orlenFolder()));
}

void putFile(const QString &name, const QString &text) {
  QVERIFY(writeWholeFile(orlenFolder() + u'/' + name, text.toUtf8()));
}

// Everything under the documents folder, so a file written anywhere there shows.
QStringList documentsTree() {
  // The root is the parent of the current folder. Paths are taken relative to it, hidden entries
  // included, and sorted, so two listings compare equal only if nothing below was added or
  // removed.
  const QString root = QFileInfo(getCurrentFolder()).path();
  QStringList paths;
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) paths.append(it.next().mid(root.size()));
  paths.sort();
  return paths;
}

// The lines of a preset: the model name, "name :_ " per key (the given contents by key name), then
// the parameter lines as given.
QStringList presetLinesFor(const QString &model, int keyLines, const QMap<QString, QString> &contents,
                           const QStringList &paramLines) {
  QStringList lines{model};
  const QStringList &names = *keyNamesFor(model);
  for (int i = 0; i < keyLines; ++i) lines.append(names.at(i) + QStringLiteral(" :_ ") + contents.value(names.at(i)));
  return lines + paramLines;
}

// Nine orlen parameter lines. Read back, they give the values {1, 4, 4, 4, 4, 0, 0, 255, 60} used
// in reader_data.
const QStringList kOrlenParamLines{"mode :_ 1",     "senseFwd :_ 4",   "senseLeft :_ 4",
                                   "senseBwd :_ 4", "senseRight :_ 4", "stickMode :_ 0",
                                   "wheelVel :_ 0", "rotation :_ 255", "mouseVel :_ 60"};

// The orlen frame over a plain window, without a channel read, on the qwerty labels.
struct Bare {
  QWidget screen;
  SettingsFrame frame;

  // The empty lambda is passed as the frame's callback. The labels are set before loadFiles, which
  // fills presetFileNames from the orlen folder.
  Bare() : frame(orlenModel(), QStringLiteral("std"), kPort, &screen, [] {}) {
    screen.resize(800, 600);
    screen.show();
    frame.state().labels = arrayKeyQwerty();
    loadFiles(frame.handle());
  }
  SettingsState &state() { return frame.state(); }
  // indexOf gives -1 for a name that is not listed, which leaves no preset selected.
  void select(const QString &name) { state().selectedPreset = int(state().presetFileNames.indexOf(name)); }
};

// The child's part in killedSaveKeepsOldFile: a save into the named file that the operating system
// stops half-way (writing past the file size limit raises SIGXFSZ, which ends the process).
[[noreturn]] void saveUntilKilled(const QString &name) {
  Bare bare;
  bare.select(name);
  // Soft and hard limits are both set to 64 bytes, so a write past that raises SIGXFSZ, whose
  // default action ends the process. _Exit(3) is reached only if the save never crosses the limit.
  // The parent then sees a normal exit with code 3, and its checks fail.
  const rlimit limit{64, 64};
  setrlimit(RLIMIT_FSIZE, &limit);
  savePresetFile(bare.frame.handle());
  std::_Exit(3);
}

}  // namespace

class TestPresets : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase() { sim::reset(); }

  void writer_data();
  void writer();
  void reader_data();
  void reader();
  void saveAsNames_data();
  void saveAsNames();
  void deleteMovesSelection_data();
  void deleteMovesSelection();
  void failedSaveKeepsOldFile_data();
  void failedSaveKeepsOldFile();
  void killedSaveKeepsOldFile();
  void loadWritesKeysThenSettings();
  void unloadableFileSendsNothing_data();
  void unloadableFileSendsNothing();
  void failedPrepareSendsNothingElse();
  void otherLayoutSkipsKeys();
  void valuesOutOfRangeNotSent_data();
  void valuesOutOfRangeNotSent();
  void assignSaveClearLoad();
  void closingMidLoadFinishesIt();

 private:
  StartTables startTables;
};

void TestPresets::initTestCase() {
  // initTestCase runs before any other slot, so a child process goes straight into the save and
  // never returns from it.
  const QString child = qEnvironmentVariable(qPrintable(kChildSave));
  if (!child.isEmpty()) saveUntilKilled(child);
  LocaleSettings::setLocale(AppLocale::en);
  // The noted orlen tables are put back by init before each case, so key and parameter changes
  // made by one case do not leak into the next.
  startTables.note({QStringLiteral("qv-orlen")});
}

void TestPresets::init() {
  startTables.restore();
  emptyOrlenFolder();
}

void TestPresets::writer_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<int>("version");
  QTest::addColumn<QVariantMap>("entries");
  QTest::addColumn<int>("lineCount");
  // "line number|text" for lines that must read so.
  QTest::addColumn<QStringList>("expected");

  QTest::newRow("orlen, keys never read")
      << "qv-orlen" << 6 << QVariantMap{} << 32
      << QStringList{"0|qv-orlen", "1|1 :_ ", "18|P1 :_ ", "23|mode :_ 0", "24|senseFwd :_ 4", "31|mouseVel :_ 50"};
  QTest::newRow("orlen, assignments") << "qv-orlen" << 6
                                      << QVariantMap{{"P1", "P1 : L-Ctrl + L-Shift + a"},
                                                     {"2", "2 : "},
                                                     {"3", "3 : a : b"}}
                                      << 32 << QStringList{"18|P1 :_ L-Ctrl + L-Shift + a", "2|2 :_ ", "3|3 :_ a : b"};
  QTest::newRow("fenmor version 37") << "qv-fenmor" << 37 << QVariantMap{{"Right", "Right : a"}} << 52
                                     << QStringList{"41|Right :_ a", "42|mode :_ 0", "51|senseFwd2 :_ 0"};
  QTest::newRow("fenmor version 38") << "qv-fenmor" << 38 << QVariantMap{{"Fwd2", "Fwd2 : b"}} << 55
                                     << QStringList{"42|Up2 :_ ", "44|Fwd2 :_ b", "45|mode :_ 0"};
  QTest::newRow("kivra") << "qv-kivra" << 10 << QVariantMap{} << 7 << QStringList{"5|5 :_ ", "6|wheelVel :_ 0"};
  QTest::newRow("pardel") << "qv-pardel" << 10 << QVariantMap{} << 35 << QStringList{"32|mode :_ 0"};
  QTest::newRow("wexan") << "qv-wexan" << 10 << QVariantMap{} << 20 << QStringList{"19|mouseVel :_ 50"};
  QTest::newRow("lumir") << "qv-lumir" << 10 << QVariantMap{} << 70
                         << QStringList{"56|mode :_ 0", "57|led :_ 0", "62|senseBwd :_ 0", "69|senseFwd2 :_ 0"};
}

void TestPresets::writer() {
  QFETCH(QString, model);
  QFETCH(int, version);
  QFETCH(QVariantMap, entries);
  QFETCH(int, lineCount);
  QFETCH(QStringList, expected);
  KeyTable keys;
  // Every key is first set to an empty text, then the row's entries override some of them. The
  // entries hold the full "name : ..." form the tables use.
  for (const QString &name : *keyNamesFor(model)) keys.insert(name, QString());
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) keys.insert(it.key(), it.value().toString());
  ParamTable params = *paramTableFor(model);
  // The version is set on a copy, so the model's own parameter table is left unchanged.
  params[QStringLiteral("version")] = version;
  const PresetFormat format = presetFormatFor(model);

  const QString text = presetText(model, format, *keyNamesFor(model), keys, params);
  // There is no final line end, so splitting gives exactly lineCount parts.
  QVERIFY(!text.endsWith(u'\n'));
  const QStringList lines = text.split(u'\n');
  QCOMPARE(lines.size(), lineCount);
  for (const QString &check : expected) {
    const qsizetype bar = check.indexOf(u'|');
    QCOMPARE(lines.at(check.left(bar).toInt()), check.mid(bar + 1));
  }

  // What was written reads back as the same keys and values.
  const PresetRead read = readPresetText(text, model, format);
  QVERIFY(!read.error);
  // Key lines are the total minus the model line minus the parameters. For orlen that is 32 - 1 -
  // 9 = 22.
  QCOMPARE(read.assignments.size(), lineCount - 1 - format.params.size());
  for (qsizetype i = 0; i < read.assignments.size(); ++i) {
    const QString name = keyNamesFor(model)->at(i);
    // Assignments hold the text after the field mark. Rebuilding "name : " + assignment must give
    // the table value back, including "3 : a : b", where only the first separator counts. An empty
    // key rebuilds as "name : ".
    QCOMPARE(name + QStringLiteral(" : ") + read.assignments.at(i),
             keys.value(name).isEmpty() ? name + QStringLiteral(" : ") : keys.value(name));
  }
  // Values come back in format.params order and must equal the parameter table's values.
  for (qsizetype j = 0; j < format.params.size(); ++j) QCOMPARE(read.values.at(j), params.value(format.params.at(j)));
}

void TestPresets::reader_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("error");  // -1 none, else PresetError
  QTest::addColumn<int>("keyCount");
  QTest::addColumn<QList<int>>("values");

  const int none = -1;
  const int otherModel = int(PresetError::OtherModel);
  const int malformed = int(PresetError::Malformed);
  const QString orlen = QStringLiteral("qv-orlen");
  const QStringList good = presetLinesFor(orlen, 22, {{"1", "L-Shift + a"}}, kOrlenParamLines);
  const QList<int> goodValues{1, 4, 4, 4, 4, 0, 0, 255, 60};
  auto with = [&](int index, const QString &line) {
    QStringList lines = good;
    lines[index] = line;
    return lines.join(u'\n');
  };

  QTest::newRow("well formed") << orlen << good.join(u'\n') << none << 22 << goodValues;
  // Replacing the model line shows that the model name is matched regardless of case.
  QTest::newRow("model name in capitals") << orlen << with(0, "QV-ORLEN") << none << 22 << goodValues;
  QTest::newRow("bare number parameter") << orlen << with(24, "3") << none << 22
                                         << QList<int>{1, 3, 4, 4, 4, 0, 0, 255, 60};
  // mid(0, 31) drops the final mouseVel line, and the missing value reads as 0.
  QTest::newRow("missing last line gives 0")
      << orlen << good.mid(0, 31).join(u'\n') << none << 22 << QList<int>{1, 4, 4, 4, 4, 0, 0, 255, 0};
  // mid(0, 23) keeps only the model and key lines, so all nine values are 0.
  QTest::newRow("no parameter lines") << orlen << good.mid(0, 23).join(u'\n') << none << 22 << QList<int>(9, 0);
  QTest::newRow("CRLF and a final line end") << orlen << good.join("\r\n") + "\r\n" << none << 22 << goodValues;
  QTest::newRow("other model") << orlen << with(0, "qv-fenmor") << otherModel << 0 << QList<int>{};
  // An empty file is reported as another model, not as malformed.
  QTest::newRow("empty file") << orlen << "" << otherModel << 0 << QList<int>{};
  // Twenty lines hold only 19 key lines, fewer than orlen's 22, so the read fails.
  QTest::newRow("too few key lines") << orlen << good.mid(0, 20).join(u'\n') << malformed << 0 << QList<int>{};
  QTest::newRow("key line without field") << orlen << with(5, "5 : a") << malformed << 0 << QList<int>{};
  QTest::newRow("parameter that is no number") << orlen << with(29, "wheelVel :_ x") << malformed << 0 << QList<int>{};

  const QString fenmor = QStringLiteral("qv-fenmor");
  QStringList fenmorParams;
  // Every fenmor parameter line is named "p". The values still read back as 1 to 10, so parameters
  // are taken by position, not by name.
  for (int i = 1; i <= 10; ++i) fenmorParams.append(QStringLiteral("p :_ %1").arg(i));
  // The key count follows from the line count: 52 - 1 - 10 = 41 keys, and 55 - 1 - 10 = 44 keys.
  QTest::newRow("fenmor, 52 lines: 41 keys") << fenmor << presetLinesFor(fenmor, 41, {}, fenmorParams).join(u'\n')
                                             << none << 41 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  QTest::newRow("fenmor, 55 lines: 44 keys") << fenmor << presetLinesFor(fenmor, 44, {}, fenmorParams).join(u'\n')
                                             << none << 44 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // 53 lines are read as the 44-key layout with the last two parameters missing, which read as 0.
  QTest::newRow("fenmor, 53 lines: 44 keys, last two missing")
      << fenmor << presetLinesFor(fenmor, 44, {}, fenmorParams.mid(0, 8)).join(u'\n') << none << 44
      << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0};
}

void TestPresets::reader() {
  QFETCH(QString, model);
  QFETCH(QString, text);
  QFETCH(int, error);
  QFETCH(int, keyCount);
  QFETCH(QList<int>, values);
  const PresetRead read = readPresetText(text, model, presetFormatFor(model));
  // No error maps to -1 so it can be compared with the column.
  QCOMPARE(read.error ? int(*read.error) : -1, error);
  if (read.error) return;
  QCOMPARE(read.assignments.size(), keyCount);
  QCOMPARE(read.values, values);
  // The first key's field is read without its "1 :_ " prefix. The last key was left empty.
  if (model == u"qv-orlen") {
    QCOMPARE(read.assignments.first(), QStringLiteral("L-Shift + a"));
    QCOMPARE(read.assignments.last(), QString());
  }
}

void TestPresets::saveAsNames_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("saved");
  QTest::addColumn<QString>("message");

  const QString refused = qtTrId("main2.errFileName");
  // The empty text is what Cancel gives: no message.
  QTest::newRow("empty") << "" << false << "";
  QTest::newRow("blanks") << "  " << false << refused;
  QTest::newRow("separator") << "a/b" << false << refused;
  QTest::newRow("parent folder") << ".." << false << refused;
  // Names that would reach outside the folder are refused, while "v1..2" below is accepted. Dots
  // are refused only where they lead out of the folder.
  QTest::newRow("beside the folder") << "../x" << false << refused;
  QTest::newRow("backslash") << "..\\x" << false << refused;
  QTest::newRow("new name") << "my preset 1" << true << qtTrId("main2.presetSaved");
  QTest::newRow("dots inside") << "v1..2" << true << qtTrId("main2.presetSaved");
  QTest::newRow("existing name replaced") << "mine" << true << qtTrId("main2.presetSaved");
}

void TestPresets::saveAsNames() {
  QFETCH(QString, typed);
  QFETCH(bool, saved);
  QFETCH(QString, message);
  // "mine" is written before every row, so rows that save nothing can check that it still reads
  // "old".
  putFile(QStringLiteral("mine"), QStringLiteral("old"));
  // The table entry "P1 : a" must appear in the saved text as "P1 :_ a".
  orlenKeys()[QStringLiteral("P1")] = QStringLiteral("P1 : a");
  Bare bare;
  const QStringList before = documentsTree();

  // The save is started first, the dialog is answered while the save waits on it, and only then is
  // the save awaited.
  auto saving = saveAsPresetFile(bare.frame.handle());
  QVERIFY(answerDialog(&bare.screen, QStringLiteral("okButton"), typed));
  qvtest::await(std::move(saving), 5000);

  QCOMPARE(bare.state().statusMessage, message);
  if (!saved) {
    // The whole documents tree is compared, so a file written beside the folder, for example by
    // "../x", is caught.
    QCOMPARE(documentsTree(), before);
    QCOMPARE(ReadFile(orlenFolder() + QStringLiteral("/mine")), QStringLiteral("old"));
    return;
  }
  const QString text = ReadFile(orlenFolder() + u'/' + typed);
  QVERIFY(text.startsWith(QStringLiteral("qv-orlen\n")));
  QVERIFY(text.contains(QStringLiteral("\nP1 :_ a\n")));
  // Replacing an existing name must not list it twice.
  QCOMPARE(bare.state().presetFileNames.count(typed), 1);
}

void TestPresets::deleteMovesSelection_data() {
  QTest::addColumn<int>("files");
  QTest::addColumn<int>("selected");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<int>("after");
  QTest::addColumn<QString>("message");

  const QString deleted = qtTrId("main2.presetDeleted");
  // The selection moves to the entry before the deleted one, or stays at 0 for the first entry.
  // Deleting the only file leaves -1.
  QTest::newRow("last of three") << 3 << 2 << "okButton" << 1 << deleted;
  QTest::newRow("middle of three") << 3 << 1 << "okButton" << 1 << deleted;
  QTest::newRow("first of three") << 3 << 0 << "okButton" << 0 << deleted;
  QTest::newRow("only file") << 1 << 0 << "okButton" << -1 << deleted;
  // Cancelling keeps both the file and the selection, and sets no message.
  QTest::newRow("not confirmed") << 3 << 2 << "cancelButton" << 2 << "";
  // With nothing selected, no dialog is answered and the error message is set.
  QTest::newRow("no selection") << 2 << -1 << "" << -1 << qtTrId("main2.errFileSelect");
}

void TestPresets::deleteMovesSelection() {
  QFETCH(int, files);
  QFETCH(int, selected);
  QFETCH(QString, answer);
  QFETCH(int, after);
  QFETCH(QString, message);
  for (int i = 0; i < files; ++i) putFile(QStringLiteral("preset%1").arg(i), QStringLiteral("qv-orlen"));
  Bare bare;
  QCOMPARE(bare.state().presetFileNames.size(), files);
  bare.state().selectedPreset = selected;
  // value(-1) gives an empty name, so the file check at the end is skipped for the unselected row.
  const QString target = bare.state().presetFileNames.value(selected);

  auto deleting = deletePresetFile(bare.frame.handle());
  if (!answer.isEmpty()) QVERIFY(answerDialog(&bare.screen, answer));
  qvtest::await(std::move(deleting), 5000);

  QCOMPARE(bare.state().statusMessage, message);
  QCOMPARE(bare.state().selectedPreset, after);
  const bool removed = message == qtTrId("main2.presetDeleted");
  QCOMPARE(bare.state().presetFileNames.size(), removed ? files - 1 : files);
  if (!target.isEmpty()) QCOMPARE(QFile::exists(orlenFolder() + u'/' + target), !removed);
}

void TestPresets::failedSaveKeepsOldFile_data() {
  QTest::addColumn<bool>("diskFull");
  // The entry selected is a folder: the listing shows every entry.
  QTest::newRow("entry is a folder") << false;
  // Writes past 64 bytes fail, as on a full disk (the signal that would end the program is ignored).
  QTest::newRow("disk full") << true;
}

void TestPresets::failedSaveKeepsOldFile() {
  QFETCH(bool, diskFull);
  // Old text that the disk-full row must still find after the failed save.
  const QString old = QStringLiteral("qv-orlen\nold");
  if (diskFull)
    putFile(QStringLiteral("mine"), old);
  else
    QVERIFY(makeFolder(orlenFolder() + QStringLiteral("/mine")));
  Bare bare;
  bare.select(QStringLiteral("mine"));

  // The current limit is saved so it can be put back after the save.
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  // The previous SIGXFSZ handler is kept so it can be put back afterwards.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  if (diskFull) {
    // Only the soft limit is lowered. The hard limit stays as it was, so the soft limit can be
    // raised back afterwards.
    const rlimit limit{64, previous.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  savePresetFile(bare.frame.handle());
  // The limit and the handler are put back before any QCOMPARE, so a failing check cannot leave
  // them in place.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, handler);

  QCOMPARE(bare.state().statusMessage, qtTrId("main2.writeError"));
  if (diskFull)
    QCOMPARE(ReadFile(orlenFolder() + QStringLiteral("/mine")), old);
  else
    QVERIFY(QFileInfo(orlenFolder() + QStringLiteral("/mine")).isDir());
  // The failed save leaves the list with its single entry.
  QCOMPARE(bare.state().presetFileNames, QStringList{QStringLiteral("mine")});
}

void TestPresets::killedSaveKeepsOldFile() {
  // The old preset runs to 32 lines, longer than the child's 64-byte limit, so a new save of
  // similar size must cross it.
  const QString old = presetLinesFor(QStringLiteral("qv-orlen"), 22, {{"1", "a"}}, kOrlenParamLines).join(u'\n');
  putFile(QStringLiteral("mine"), old);

  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kChildSave, QStringLiteral("mine"));
  child.setProcessEnvironment(environment);
  // The child is this same test binary. The environment variable sends it into the save.
  child.setProgram(QCoreApplication::applicationFilePath());
  // Any function: the child saves in initTestCase, which runs first.
  child.setArguments({QStringLiteral("reader")});
  child.start();
  QVERIFY(qvtest::runUntil([&] { return child.state() == QProcess::NotRunning; }, 30000));
  // Ended by the system in the middle of the write, not by its own exit.
  QCOMPARE(child.exitStatus(), QProcess::CrashExit);
  // For a process ended by a signal, the exit code holds the signal number. An exit code of 3
  // would mean the save finished under the limit.
  QCOMPARE(child.exitCode(), SIGXFSZ);

  // The file still holds the old preset and loads; whatever else the cut save left is no preset.
  QCOMPARE(ReadFile(orlenFolder() + QStringLiteral("/mine")), old);
  QVERIFY(!readPresetText(old, QStringLiteral("qv-orlen"), presetFormatFor(QStringLiteral("qv-orlen"))).error);
  // Any other entry in the folder must fail to read as an orlen preset.
  for (const QString &entry : folderEntries(orlenFolder())) {
    if (entry == u"mine") continue;
    QVERIFY2(readPresetText(ReadFile(orlenFolder() + u'/' + entry), QStringLiteral("qv-orlen"),
                            presetFormatFor(QStringLiteral("qv-orlen")))
                 .error,
             qPrintable(entry));
  }
}

void TestPresets::loadWritesKeysThenSettings() {
  // These memory cells start with nonzero values, so a cleared or an unchanged cell can be told
  // apart afterwards.
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6, 0,
                                        {{"memory", QJsonObject{{"117", 5}, {"167", 5}, {"145", 6}}}})});
  // Key "P1" as a key never read saves it; a bare value; a value outside its list; no mouse speed line.
  QStringList lines = presetLinesFor(QStringLiteral("qv-orlen"), 22, {{"1", "a"}, {"2", "L-Ctrl + L-Shift + b"}},
                                     {"mode :_ 1", "3", "senseLeft :_ 2", "senseBwd :_ 255", "senseRight :_ 8",
                                      "stickMode :_ 1", "wheelVel :_ 4", "rotation :_ 1"});
  // A capitalised model line must still load.
  lines[0] = QStringLiteral("QV-ORLEN");
  putFile(QStringLiteral("load"), lines.join(u'\n'));
  // The table gives P1 a value, while the file leaves P1 empty. After the load, both the table and
  // the device must show P1 cleared.
  orlenKeys()[QStringLiteral("P1")] = QStringLiteral("P1 : e");
  Bare bare;
  bare.select(QStringLiteral("load"));

  qvtest::await(readPresetFile(bare.frame.handle()), 30000);
  QCOMPARE(bare.state().statusMessage, qtTrId("main2.presetLoaded"));
  QVERIFY(!bare.state().loading);
  // Eight setting writes are expected, in order, with none for the mouse speed line the file
  // lacks.
  const QStringList settings{"1433;", "1442;", "1468;", "1970;", "1471;", "1961;", "1424;", "1981;"};
  // The test waits for eight completions, as many as the setting writes.
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).count(QStringLiteral("complete;")) == 8; }, 5000));
  QVERIFY(settled());

  const QStringList commands = sim::commands(kPort);
  // Every load starts with this command, before any key write.
  QCOMPARE(commands.first(), QStringLiteral("00990;"));
  QCOMPARE(commands.mid(1, 6), (QStringList{"10097;", "1500;", "4000;", "10198;", "151129;", "401128;"}));
  QStringList written;
  // The first command and the 66 key writes are skipped. What remains, without completions, must
  // be exactly the setting writes.
  for (const QString &c : commands.mid(1 + 66))
    if (c != u"complete;") written.append(c);
  QCOMPARE(written, settings);
  // The never-read key cleared the device's key; the value outside its list left 145 as it was.
  QCOMPARE(sim::memory(kPort, 117), 0);
  QCOMPARE(sim::memory(kPort, 167), 0);
  QCOMPARE(sim::memory(kPort, 145), 6);
  QCOMPARE(orlenKeys().value(QStringLiteral("P1")), QStringLiteral("P1 : "));
  QCOMPARE(orlenKeys().value(QStringLiteral("2")), QStringLiteral("2 : L-Ctrl + L-Shift + b"));
  QCOMPARE(orlenParams().value(QStringLiteral("senseBwd")), 255);
  // The missing mouse speed line stores 0 in the table.
  QCOMPARE(orlenParams().value(QStringLiteral("mouseVel")), 0);

  // The setting writes went out 200 ms apart.
  QList<double> starts;
  // Only sessions whose first command is a setting write are timed, using their open times.
  for (const sim::Session &s : sim::log(kPort))
    if (!s.commands.isEmpty() && settings.contains(s.commands.first())) starts.append(s.openMs);
  QCOMPARE(starts.size(), settings.size());
  for (qsizetype i = 1; i < starts.size(); ++i)
    QVERIFY2(starts.at(i) - starts.at(i - 1) >= 195, qPrintable(QString::number(starts.at(i) - starts.at(i - 1))));
}

void TestPresets::unloadableFileSendsNothing_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("message");

  const QStringList good = presetLinesFor(QStringLiteral("qv-orlen"), 22, {}, kOrlenParamLines);
  const QString broken = qtTrId("main2.errPresetFile");
  // A wrong model line gives the device error, not the broken-file one.
  QTest::newRow("another model") << QStringList(QStringList{"qv-kivra"} + good.mid(1)).join(u'\n')
                                 << qtTrId("main2.errDevice");
  QTest::newRow("too few key lines") << good.mid(0, 15).join(u'\n') << broken;
  // Dropping the field mark from the P1 line makes the key line malformed.
  QTest::newRow("key line without field") << QString(good.join(u'\n')).replace("P1 :_ ", "P1") << broken;
  QTest::newRow("parameter that is no number")
      << QString(good.join(u'\n')).replace("mode :_ 1", "mode :_ one") << broken;
  // A folder in the preset folder is listed like a file but cannot be read.
  QTest::newRow("folder") << QString() << qtTrId("main2.readError");
}

void TestPresets::unloadableFileSendsNothing() {
  QFETCH(QString, text);
  QFETCH(QString, message);
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6)});
  // A null text marks the folder row. An empty file would instead be written as a file.
  if (text.isNull())
    QVERIFY(makeFolder(orlenFolder() + QStringLiteral("/load")));
  else
    putFile(QStringLiteral("load"), text);
  Bare bare;
  bare.select(QStringLiteral("load"));
  // Checks that the folder entry is listed and selected before the read is tried.
  QVERIFY(bare.state().selectedPreset >= 0);

  qvtest::await(readPresetFile(bare.frame.handle()), 10000);
  QCOMPARE(bare.state().statusMessage, message);
  QVERIFY(!bare.state().loading);
  // The pause gives any late command time to reach the log.
  pause(300);
  QCOMPARE(sim::commands(kPort), QStringList());
  // The log is empty, so the port was not even opened.
  QCOMPARE(sim::log(kPort).size(), 0);
}

void TestPresets::failedPrepareSendsNothingElse() {
  // The five attempts at the prepare command fail; the port opens again afterwards, so any key or
  // setting sent after them would show.
  sim::configure(
      QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6, 0,
                             {{"memory", QJsonObject{{"100", 7}}}, {"faults", QJsonObject{{"failOpens", 5}}}})});
  putFile(QStringLiteral("load"),
          presetLinesFor(QStringLiteral("qv-orlen"), 22, {{"1", "a"}}, kOrlenParamLines).join(u'\n'));
  // The table's key 1 must keep "1 : b", because the load stops before writing anything.
  orlenKeys()[QStringLiteral("1")] = QStringLiteral("1 : b");
  Bare bare;
  bare.select(QStringLiteral("load"));

  qvtest::await(readPresetFile(bare.frame.handle()), 20000);
  QCOMPARE(bare.state().statusMessage, QStringLiteral("Fail to read, Please retry."));
  QVERIFY(!bare.state().loading);
  pause(500);
  const QList<sim::Session> sessions = sim::log(kPort);
  // Five failed opens, all in write mode, and none of them reached the device.
  QCOMPARE(sessions.size(), 5);
  for (const sim::Session &session : sessions) {
    QVERIFY(!session.opened);
    QCOMPARE(session.mode, QStringLiteral("w"));
  }
  QCOMPARE(sim::commands(kPort), QStringList());
  QCOMPARE(sim::memory(kPort, 100), 7);
  QCOMPARE(orlenKeys().value(QStringLiteral("1")), QStringLiteral("1 : b"));
  // mouseVel keeps the table's 50, not the file's 60.
  QCOMPARE(orlenParams().value(QStringLiteral("mouseVel")), 50);
}

void TestPresets::otherLayoutSkipsKeys() {
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6, 0,
                                        {{"memory", QJsonObject{{"100", 7}, {"102", 7}, {"152", 7}}}})});
  // Saved under the Japanese layout; the screen shows qwerty labels.
  putFile(QStringLiteral("jis"), presetLinesFor(QStringLiteral("qv-orlen"), 22,
                                                {{"1", "変換"}, {"2", "a"}, {"3", "L-Shift + ￥"}}, kOrlenParamLines)
                                     .join(u'\n'));
  orlenKeys()[QStringLiteral("1")] = QStringLiteral("1 : b");
  Bare bare;
  bare.select(QStringLiteral("jis"));

  qvtest::await(readPresetFile(bare.frame.handle()), 30000);
  QCOMPARE(bare.state().statusMessage,
           qtTrId("main2.presetLoaded") + u' ' + qtTrId("main2.keysSkipped").arg(QStringLiteral("1, 3")));
  QVERIFY(!bare.state().loading);
  // The skipped keys keep what they had; the others are written.
  QCOMPARE(sim::memory(kPort, 100), 7);
  QCOMPARE(sim::memory(kPort, 102), 7);
  QCOMPARE(sim::memory(kPort, 152), 7);
  QCOMPARE(sim::memory(kPort, 101), 97);
  QCOMPARE(sim::memory(kPort, 121), 0);
  QCOMPARE(orlenKeys().value(QStringLiteral("1")), QStringLiteral("1 : b"));
  QCOMPARE(orlenKeys().value(QStringLiteral("2")), QStringLiteral("2 : a"));
  // Nine completions here, against eight in loadWritesKeysThenSettings, whose file has one
  // parameter line fewer.
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).count(QStringLiteral("complete;")) == 9; }, 5000));
  QVERIFY(settled());
}

void TestPresets::valuesOutOfRangeNotSent_data() {
  QTest::addColumn<QString>("model");
  QTest::addColumn<QStringList>("paramLines");
  // Key writes before the settings (every key, every layer), then what the settings send.
  QTest::addColumn<int>("keyWrites");
  QTest::addColumn<QStringList>("settingWrites");
  // The parameters named in the message, which keep their value.
  QTest::addColumn<QStringList>("refused");
  // Drop-down values are stored as today, written or not.
  QTest::addColumn<QVariantMap>("stored");

  const QString mode = QStringLiteral("mode :_ 1");
  // INT_MAX, the widest value an int can hold, is used to check that stored values are not
  // clipped.
  const QString widest = QStringLiteral("wheelVel :_ 2147483647");
  // Each row gives the model's key write count: orlen 66, fenmor 132, lumir 220, pardel 93, wexan
  // 48, kivra 15. The setting writes come after those.
  QTest::newRow("orlen mouse speed 300")
      << "qv-orlen"
      << QStringList{mode,   "senseFwd :_ 4",   "senseLeft :_ 4", "senseBwd :_ 4", "senseRight :_ 4", "stickMode :_ 0",
                     widest, "rotation :_ 255", "mouseVel :_ 300"}
      << 66 << QStringList{"1434;", "1444;", "1454;", "1464;", "1470;", "196255;", "1981;"} << QStringList{"mouseVel"}
      << QVariantMap{{"wheelVel", 2147483647}, {"mode", 1}};
  QTest::newRow("fenmor mouse speed -5")
      << "qv-fenmor"
      << QStringList{mode,   "senseFwd :_ 4",   "senseLeft :_ 4", "senseBwd :_ 4", "senseRight :_ 4", "stickMode :_ 0",
                     widest, "rotation :_ 255", "mouseVel :_ -5", "senseFwd2 :_ 0"}
      << 132 << QStringList{"1434;", "1444;", "1454;", "1464;", "1480;", "1470;", "196255;", "1981;"}
      << QStringList{"mouseVel"} << QVariantMap{{"wheelVel", 2147483647}};
  // Both ends of a range are taken: mouse speed 100, green 127.
  QTest::newRow("lumir red 300 and blue -1")
      << "qv-lumir"
      << QStringList{mode,
                     "led :_ 0",
                     "ledR :_ 300",
                     "ledG :_ 127",
                     "ledB :_ -1",
                     "senseFwd :_ 4",
                     "senseBwd :_ 4",
                     "senseLeft :_ 4",
                     "senseRight :_ 4",
                     "stickMode :_ 0",
                     "rotation :_ 1",
                     "mouseVel :_ 100",
                     widest,
                     "senseFwd2 :_ 0"}
      << 220 << QStringList{"01054;", "01064;", "01074;", "01084;",   "01130;",   "0111100;",
                            "01090;", "01121;", "01001;", "0103127;", "ledColor;"}
      << QStringList{"ledR", "ledB"} << QVariantMap{{"wheelVel", 2147483647}, {"ledG", 127}, {"mouseVel", 100}};
  QTest::newRow("pardel mouse speed 150")
      << "qv-pardel" << QStringList{mode, widest, "mouseVel :_ 150"} << 93 << QStringList{} << QStringList{"mouseVel"}
      << QVariantMap{{"wheelVel", 2147483647}, {"mode", 1}};
  QTest::newRow("wexan mouse speed 101") << "qv-wexan" << QStringList{mode, "wheelVel :_ 23", "mouseVel :_ 101"} << 48
                                         << QStringList{"14223;"} << QStringList{"mouseVel"}
                                         << QVariantMap{{"wheelVel", 23}};
  // kivra gets only the scroll speed line. It sends no setting writes and refuses nothing, yet
  // stores the value.
  QTest::newRow("kivra scroll speed kept") << "qv-kivra" << QStringList{widest} << 15 << QStringList{} << QStringList{}
                                           << QVariantMap{{"wheelVel", 2147483647}};
}

void TestPresets::valuesOutOfRangeNotSent() {
  QFETCH(QString, model);
  QFETCH(QStringList, paramLines);
  QFETCH(int, keyWrites);
  QFETCH(QStringList, settingWrites);
  QFETCH(QStringList, refused);
  QFETCH(QVariantMap, stored);

  const DeviceModel &description = modeltest::modelNamed(model);
  StartTables tables;
  tables.note({model});
  // The scope guard restores this model's tables even when a QCOMPARE returns early.
  const auto restore = qScopeGuard([&] { tables.restore(); });
  ParamTable &params = description.params();
  params[QStringLiteral("channel")] = 0;
  // Snapshot taken after channel is set to 0. Refused parameters are compared against it at the
  // end.
  const ParamTable before = params;

  const QString folder = presetFolderFor(model);
  QDir(folder).removeRecursively();
  QVERIFY(makeFolder(folder));
  // The key line count comes from the model's own preset layout, so each model gets a file it
  // accepts.
  QVERIFY(writeWholeFile(folder + QStringLiteral("/ranges"),
                         presetLinesFor(model, description.preset.keyLines, {}, paramLines).join(u'\n').toUtf8()));
  sim::configure(QJsonArray{sim::device(kPort, model, 45)});
  QWidget screen;
  SettingsFrame frame(description, QStringLiteral("std"), kPort, &screen, [] {});
  loadFiles(frame.handle());
  frame.state().selectedPreset = int(frame.state().presetFileNames.indexOf(QStringLiteral("ranges")));
  QVERIFY(frame.state().selectedPreset >= 0);

  qvtest::await(readPresetFile(frame.handle()), 30000);
  QString message = qtTrId("main2.presetLoaded");
  // For example, the orlen row expects presetLoaded, a space, then valuesSkipped filled with
  // "mouseVel". The lumir row fills it with "ledR, ledB".
  if (!refused.isEmpty()) message += u' ' + qtTrId("main2.valuesSkipped").arg(refused.join(QStringLiteral(", ")));
  QCOMPARE(frame.state().statusMessage, message);
  // 300 ms per setting write allows for their spacing before the device is checked.
  pause(300 * settingWrites.size());
  QVERIFY(settled());

  QStringList commands = sim::commands(kPort);
  // Completions are removed so that key and setting writes sit next to each other and can be
  // sliced by count.
  commands.removeAll(QStringLiteral("complete;"));
  QCOMPARE(commands.first(), QStringLiteral("00990;"));
  // After the first command and keyWrites key writes, only the expected setting writes may follow.
  QCOMPARE(commands.mid(1 + keyWrites), settingWrites);
  for (const QString &param : refused) QCOMPARE(params.value(param), before.value(param));
  for (auto it = stored.cbegin(); it != stored.cend(); ++it) QCOMPARE(params.value(it.key()), it.value().toInt());
}

void TestPresets::assignSaveClearLoad() {
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6)});
  // Two files holding only the model line give the list two entries before the save.
  putFile(QStringLiteral("racing"), QStringLiteral("qv-orlen"));
  putFile(QStringLiteral("office"), QStringLiteral("qv-orlen"));
  ReadOrlenCard screen;
  QCOMPARE(screen.presetList()->count(), 2);

  // "L-Ctrl + L-Shift + a" for key P1 through the key selection page.
  QTest::mouseClick(screen.view()->findChild<KeyButton *>(QStringLiteral("key-P1"))->button(), Qt::LeftButton);
  auto *selection = qobject_cast<KeySelection *>(screen.stack.top());
  QVERIFY(selection);
  // Pressed in this order, the keys must show as "L-Ctrl + L-Shift + a", so the caption orders
  // modifiers independently of press order.
  for (const char *name : {"key-a", "combi1-L-Shift", "combi2-L-Ctrl"})
    QVERIFY2(press(selection, QString::fromLatin1(name)), name);
  pause(100);
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("keySelection-from-orlen-P1"));
  QVERIFY(press(selection, QStringLiteral("okButton")));
  QVERIFY(qvtest::runUntil([&] { return screen.caption(QStringLiteral("P1")) == u"P1 : L-Ctrl + L-Shift + a"; }, 5000));
  QVERIFY(qvtest::runUntil([&] { return !screen.loading(); }, 3000));
  QCOMPARE(sim::memory(kPort, 117), 97);
  QCOMPARE(sim::memory(kPort, 167), 129);
  QCOMPARE(sim::memory(kPort, 417), 128);

  // Saved as a new preset, which the list then shows; a tap selects it.
  screen.click(QStringLiteral("saveAsButton"));
  QVERIFY(answerDialog(&screen.stack, QStringLiteral("okButton"), QStringLiteral("P1 combo")));
  QVERIFY(qvtest::runUntil([&] { return screen.status() == qtTrId("main2.presetSaved"); }, 3000));
  QCOMPARE(screen.presetList()->count(), 3);
  // The row point is kept and used again later for the double tap.
  const QPoint row = screen.presetRow(QStringLiteral("P1 combo"));
  QTest::mouseClick(screen.presetList()->viewport(), Qt::LeftButton, {}, row);
  const int selected = screen.view()->frame().state().selectedPreset;
  QCOMPARE(screen.presetList()->item(selected)->text(), QStringLiteral("P1 combo"));
  // The selected row has this exact ARGB fill and a 30-pixel height. Every other row has no brush.
  QCOMPARE(screen.presetList()->item(selected)->background().color().rgba(), 0x33607D8Bu);
  QCOMPARE(screen.presetList()->visualItemRect(screen.presetList()->item(selected)).height(), 30);
  for (int i = 0; i < screen.presetList()->count(); ++i)
    if (i != selected) QCOMPARE(screen.presetList()->item(i)->background().style(), Qt::NoBrush);

  // All Key Clear, confirmed: every key to 0, no completion command on orlen.
  sim::clearLog(kPort);
  screen.click(QStringLiteral("allKeyClearButton"));
  QVERIFY(answerDialog(&screen.stack, QStringLiteral("okButton")));
  QVERIFY(qvtest::runUntil([&] { return screen.caption(QStringLiteral("P1")) == u"P1 : "; }, 10000));
  QVERIFY(qvtest::runUntil([&] { return !screen.loading(); }, 10000));
  // 66 commands, the same number as an orlen preset's key writes.
  QCOMPARE(sim::commands(kPort).size(), 66);
  QVERIFY(!sim::commands(kPort).contains(QStringLiteral("complete;")));
  QCOMPARE(sim::memory(kPort, 117), 0);
  QCOMPARE(sim::memory(kPort, 167), 0);
  QCOMPARE(sim::memory(kPort, 417), 0);

  // A double tap loads the preset back into the device.
  screen.doubleTap(row);
  // Loading must be seen as true first, so the later false marks the end of this load.
  QVERIFY(qvtest::runUntil([&] { return screen.loading(); }, 2000));
  QVERIFY(qvtest::runUntil([&] { return screen.status() == qtTrId("main2.presetLoaded"); }, 20000));
  QVERIFY(!screen.loading());
  QCOMPARE(sim::memory(kPort, 117), 97);
  QCOMPARE(sim::memory(kPort, 167), 129);
  QCOMPARE(sim::memory(kPort, 417), 128);
  QCOMPARE(screen.caption(QStringLiteral("P1")), QStringLiteral("P1 : L-Ctrl + L-Shift + a"));
  // The test waits for this command before checking that the device has settled.
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).contains(QStringLiteral("1980;")); }, 3000));
  QVERIFY(settled());
  qvtest::saveScreenshot(&screen.stack, QStringLiteral("orlen-presets"));
}

void TestPresets::closingMidLoadFinishesIt() {
  sim::configure(QJsonArray{sim::device(kPort, QStringLiteral("qv-orlen"), 6)});
  putFile(QStringLiteral("load"),
          presetLinesFor(QStringLiteral("qv-orlen"), 22, {{"Right", "a"}}, kOrlenParamLines).join(u'\n'));
  ReadOrlenCard screen;
  screen.doubleTap(screen.presetRow(QStringLiteral("load")));
  // The load has begun once its first command has gone out.
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).contains(QStringLiteral("00990;")); }, 5000));

  // The back control, while the keys are still being written.
  QTest::mouseClick(screen.page->findChild<QWidget *>(QStringLiteral("backButton")), Qt::LeftButton);
  QVERIFY(qvtest::runUntil([&] { return screen.page.isNull(); }, 2000));
  // The back click must take effect before this command goes out, so the rest of the load runs
  // with no page.
  QVERIFY(!sim::commands(kPort).contains(QStringLiteral("12197;")));

  // The load goes on to its end with the device and the tables.
  QVERIFY(qvtest::runUntil([] { return sim::commands(kPort).count(QStringLiteral("complete;")) == 9; }, 20000));
  // The second-to-last command, just before the final completion, must be "1981;".
  QCOMPARE(sim::commands(kPort).at(sim::commands(kPort).size() - 2), QStringLiteral("1981;"));
  QCOMPARE(sim::memory(kPort, 121), 97);
  QCOMPARE(orlenKeys().value(QStringLiteral("Right")), QStringLiteral("Right : a"));
  // The table takes the file's mouse speed, and the device memory holds it too.
  QCOMPARE(orlenParams().value(QStringLiteral("mouseVel")), 60);
  QCOMPARE(sim::memory(kPort, 197), 60);
  QVERIFY(settled());
}

QV_TEST_MAIN(TestPresets)
#include "tst_presets.moc"
