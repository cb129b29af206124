// Draws a device layout either as a labelled key picture or as a plain silhouette for its icon.
#pragma once

#include "keyLayout.h"

class QPainter;

namespace assetgen {

enum class DeviceStyle { Labelled, Silhouette };

// Draws `layout` in its own logical units; the caller sets up any scaling.
void drawDevice(QPainter &painter, const DeviceLayout &layout, DeviceStyle style);

}  // namespace assetgen
