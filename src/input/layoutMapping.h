// Which label a keyboard key shows in the user's keyboard layout.
#pragma once

#include <QString>

#include "common/tables/orderedMap.h"

// The label the key written `label` (its "qwerty" label) shows under the layout "keyboard" and the
// list family "keyboardLength" of the parameter table. The empty text means the key is not drawn:
// it has no place in that layout, or the table names no layout or family this program knows.
QString keyboardTransfer(const QString &label, const ParamTable &params);

// Whether the table asks for the Japanese keyboard, whose extra keys are drawn only then.
bool isJisLayout(const ParamTable &params);
