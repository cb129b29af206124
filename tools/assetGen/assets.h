// The generator's picture families; each returns the files it draws, with their paths under asset/.
#pragma once

#include <QList>

#include "canvas.h"

namespace assetgen {

QList<Asset> keyPictures();
QList<Asset> deviceIcons();
QList<Asset> buttonIcons();
QList<Asset> makerLogo();
QList<Asset> stickPicture();
QList<Asset> padPicture();
QList<Asset> placeholderPicture();

}  // namespace assetgen
