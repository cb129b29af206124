// The macro editor page: composes one macro, keeps macros as files and writes one into a device slot.
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "common/tables/orderedMap.h"
#include "editors/macroFile.h"
#include "editors/macroWriter.h"

class BaseFrame;
class DropdownItem;
class OverlayLoading;
class QLineEdit;
class QListWidget;
class QPushButton;
class TN;

struct MacroEditorState {
  QString macroFolder;
  // 0 inserts a new command below the selected one, 1 above it.
  int addPosition = 0;
  bool loading = false;
  int selectedFile = -1;
  int selectedCatalogue = -1;
  int selectedCommand = -1;
  int iteration = 1;
  // 0 Momentary, 1 Alternate, 2 DualTrigger.
  int mode = 1;
  int releaseWait = 10;
  QStringList modeNames;
  QList<int> slotAddresses;
  QStringList catalogue;
  int writeButtonRows = 0;
  QStringList fileList;
  QStringList commandList;
  QString statusMessage;
  QList<int> keyCodes;
  // A field holds no number: the message under it shows, the value stays the last number typed.
  bool iterationInvalid = false;
  bool releaseWaitInvalid = false;
};

class MacroEditor : public QWidget {
  Q_OBJECT
 public:
  // labels is the settings screen's label list of the moment; params, the model's program-wide
  // parameter table, is only handed on to the key selection page and must outlive this page.
  MacroEditor(const QString &port, const QString &model, const QStringList &labels, ParamTable &params,
              QWidget *parent = nullptr);

  const MacroEditorState &state() const { return pageState; }

  // Command list.
  QCoro::Task<void> addCommand(QString name, int selected);
  QCoro::Task<void> editCommand(QString command, int index);
  QCoro::Task<void> deleteCommand();
  void changeIterationMode(const QString &name, const QString &label);
  void changeAddPosition(const QString &name, const QString &label);

  // Macro files.
  void loadFiles();
  void saveMacrofile();
  QCoro::Task<void> saveAsMacrofile();
  void readMacroFile();
  QCoro::Task<void> deleteMacrofile();

  // Checks the macro and writes it into the slot of the macro number ("1" ..), then saves it as the
  // file named after the slot.
  QCoro::Task<void> flashMacro(QString macroNumber);

  void textUpdate(const QString &message, int seconds);
  void redraw();

 private:
  QWidget *buildFilesColumn();
  QWidget *buildCommandsColumn();
  QWidget *buildConfigColumn();
  QWidget *buildSettingsColumn();
  QWidget *numberField(QLineEdit *&field, TN *&error, const QString &text);
  QPushButton *MB(const QString &macroNumber);
  void close();
  void iterationEdited(const QString &text);
  void releaseWaitEdited(const QString &text);
  void commandMoved(int oldIndex, int newIndex);
  void showFileResult(bool written, const char *successTextId);
  MacroContent currentMacro() const;

  QString portName;
  QString modelName;
  QStringList labels;
  ParamTable &params;
  MacroTables tables;
  MacroEditorState pageState;

  BaseFrame *frame;
  OverlayLoading *overlay;
  TN *filesTitle;
  TN *filesHint;
  QListWidget *fileList;
  QPushButton *saveButton;
  QPushButton *saveAsButton;
  QPushButton *deleteButton;
  TN *commandsTitle;
  TN *commandsHint;
  QListWidget *catalogueList;
  TN *addPositionLabel;
  DropdownItem *addPositionChoice;
  TN *configTitle;
  QListWidget *commandList;
  QPushButton *deleteCommandButton;
  TN *iterationLabel;
  QLineEdit *iterationField;
  TN *iterationErrorText;
  TN *zeroIterationHint;
  TN *modeLabel;
  DropdownItem *modeChoice;
  TN *releaseWaitLabel = nullptr;
  QLineEdit *releaseWaitField = nullptr;
  TN *releaseWaitErrorText = nullptr;
  TN *writeTitle;
  TN *statusLine;
  QPushButton *backButton;
};
