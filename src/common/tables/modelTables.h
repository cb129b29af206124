// The tables that belong to one device model or one drop-down list: key names, key and
// parameter tables, drop-down entries and macro tables.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "common/tables/orderedMap.h"

// Every table is program-wide, built on first use and never rebuilt. Tables with equal
// contents are still separate objects, so a change to one never shows in another.

// Key names in device address order: a name's position is the key's address offset.
const QStringList &arrayOrlenFunction();
const QStringList &arrayKivraFunction();
const QStringList &arrayFenmorFunction();
const QStringList &arrayPardelFunction();
const QStringList &arrayWexanFunction();
const QStringList &arrayLumirFunction();

// Key name -> key display text, empty at start. The settings screens edit them in place and
// nothing resets them, so they outlive the screens.
KeyTable &orlenKeys();
KeyTable &kivraKeys();
KeyTable &fenmorKeys();
KeyTable &pardelKeys();
KeyTable &wexanKeys();
KeyTable &lumirKeys();

// Parameter name -> value, edited in place by the settings screens and the pages they open.
ParamTable &orlenParams();
ParamTable &kivraParams();
ParamTable &fenmorParams();
ParamTable &pardelParams();
ParamTable &wexanParams();
ParamTable &lumirParams();

// Drop-down entries: an entry's position is the value written and stored.
const QStringList &arraySensitivity();
const QStringList &arrayFwd2Sensitivity();
const QStringList &arrayWheelSpeed();
const QStringList &arrayKeyboard();
const QStringList &orlenMode();
const QStringList &fenmorMode();
const QStringList &lumirMode();
const QStringList &orlenStickEmulate();
const QStringList &fenmorStickEmulate();
const QStringList &lumirStickEmulate();
const QStringList &orlenChannel();
const QStringList &fenmorChannel();
const QStringList &pardelChannel();
const QStringList &wexanChannel();
const QStringList &lumirChannel();
const QStringList &fenmorLed();
const QStringList &pardelLed();
const QStringList &wexanLed();
const QStringList &fenmorLedStatus();
const QStringList &pardelLedStatus();
const QStringList &wexanLedStatus();
const QStringList &pardelJiggler();
const QStringList &wexanJiggler();
const QStringList &arrayLanguage();

// Macro slot base addresses (orlen has no macros).
const QList<int> &kivraMacroAddress();
const QList<int> &fenmorMacroAddress();
const QList<int> &pardelMacroAddress();
const QList<int> &wexanMacroAddress();
const QList<int> &lumirMacroAddress();

// Macro command names and the macro editor's other choices.
const QStringList &kivraMacroItem();
const QStringList &fenmorMacroItem();
const QStringList &pardelMacroItem();
const QStringList &wexanMacroItem();
const QStringList &lumirMacroItem();
const QStringList &dualTriggerItem();
const QStringList &iterationMode();
const QStringList &iterationModeWork();
const QStringList &positionAdding();

// A model's tables by the model name the device reports ("qv-orlen" ...); nullptr for a name
// that is no model, and for the macro tables also for "qv-orlen".
const QStringList *keyNamesFor(const QString &model);
KeyTable *keyTableFor(const QString &model);
ParamTable *paramTableFor(const QString &model);
const QList<int> *macroAddressFor(const QString &model);
const QStringList *macroItemFor(const QString &model);
