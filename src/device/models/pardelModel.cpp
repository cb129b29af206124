// The pardel device: 31 keys per channel.
#include "device/models/pardelModel.h"

#include "common/tables/modelTables.h"

// Built once, on the first call, from pardel's name and tables by its family's describe; every
// later call returns that same description.
const DeviceModel &pardelModel() {
  static const DeviceModel model =
      hand::describe(QStringLiteral("qv-pardel"), &arrayPardelFunction, &pardelKeys, &pardelParams);
  return model;
}

const HandModel &pardelHand() {
  static const HandModel model{&pardelModel, &pardelLedStatus, &pardelLed, &pardelChannel, &pardelJiggler};
  return model;
}
