// What the key selection suites share: the program's window with a page under the dialog, the
// parameters naming a layout, and a selection made by pressing through the page.
#pragma once

#include <QStringList>
#include <optional>

#include "common/pageStack.h"
#include "common/tables/orderedMap.h"

namespace selectiontest {

// What the opener got back: nothing yet, then the page's answer (no text when it closed without one).
using Outcome = std::optional<std::optional<QString>>;

// The program's window: a page stack at its opening size with a page under the dialog, exposed.
struct Window {
  PageStack stack;
  QWidget *home;
  Window();
};

// A parameter table naming a layout and a list family; -1 leaves the name out.
ParamTable params(int keyboard, int length);

// Opens the key selection over the window's home page with the table, presses the names on it in
// order and waits up to 5 s for its answer. The page must open, stay open until the last press and
// show its selection after each press before it. A failed check is the test's; the outcome is then
// what there was.
Outcome selectThrough(Window &window, const QString &keyDisplayText, const ParamTable *table, const QString &model,
                      int mode, const QStringList &names);

}  // namespace selectiontest
