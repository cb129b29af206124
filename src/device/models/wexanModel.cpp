// The wexan device: 16 keys per channel.
#include "device/models/wexanModel.h"

#include "common/tables/modelTables.h"

const DeviceModel &wexanModel() {
  static const DeviceModel model =
      hand::describe(QStringLiteral("qv-wexan"), &arrayWexanFunction, &wexanKeys, &wexanParams);
  return model;
}

// Ties wexan's description to its LED status, LED, channel and jiggler tables, built once like the
// description above.
const HandModel &wexanHand() {
  static const HandModel model{&wexanModel, &wexanLedStatus, &wexanLed, &wexanChannel, &wexanJiggler};
  return model;
}
