// The stick picture of the lumir screen's Pad panel, smaller than the one the other screens share.
#pragma once

#include <QWidget>

namespace lumirWidgets {

// The stick picture scaled to cover 120 x 75, cut at the edges that do not fit. Named "stickPicture".
QWidget *stickPicture();

}  // namespace lumirWidgets
