// The pardel device: its description for the settings screen frame and its drop-down lists.
#pragma once

#include "device/models/handModel.h"

// 31 keys on channels A and B; the rules are those of its family (handModel.h).
const DeviceModel &pardelModel();
const HandModel &pardelHand();
