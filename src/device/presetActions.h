// The preset panel's operations on a settings screen: listing the preset folder, Save, Save as,
// Delete, and loading a file into the device.
#pragma once

#include "device/settingsFrame.h"

#include <QCoroTask>

// loadFiles: the preset folder of the model, created when missing, and its entries as file names.
void loadFiles(FrameHandle frame);
// savePresetFile: the current keys and settings into the selected file.
void savePresetFile(FrameHandle frame);
// saveAsPresetFile: asks a name, then saves into that file (an existing one is replaced).
QCoro::Task<void> saveAsPresetFile(FrameHandle frame);
// deletePresetFile: asks, then deletes the selected file and moves the selection.
QCoro::Task<void> deletePresetFile(FrameHandle frame);
// readPresetFile: checks the selected file, then writes its keys and settings to the device.
QCoro::Task<void> readPresetFile(FrameHandle frame);

// The selection once the selected file has left a list now this long.
int selectionAfterDelete(int selected, int remaining);
