// Which keys the numeric-pad, gamepad and macro pickers offer for a model.
#pragma once

#include <QList>
#include <QRgb>
#include <QString>

// One key of a picker: its caption, its colour and the size of its face.
struct PickerKey {
  QString label;
  QRgb colour = 0;
  qreal width = 0;
  qreal height = 0;
};

// Model names come as the device reports them; every test here ignores letter case.

// Whether the model's numeric-pad picker has a "Device Control" block (all but kivra, even a
// name that is no model: it gets the caption without rows).
bool hasDeviceControl(const QString &model);
// The model's device-control rows, in the order they are drawn; none for kivra and for a name
// that is no model.
QList<QList<PickerKey>> deviceControlRows(const QString &model);

// Whether the model's gamepad picker offers the stick-emulation switches (all but kivra).
bool hasStickEmulation(const QString &model);

// The model's macro slot table (only its length matters to the picker); empty for orlen and
// for a name that is no model.
QList<int> macroSlotTable(const QString &model);
// The macro numbers on each row of the macro picker and of the macro editor's write buttons: 1 to
// 10, 11 to 20, ..., stopping at the number of slots.
QList<QList<int>> macroButtonRows(qsizetype slotCount);
