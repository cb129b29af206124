// Where each model's keys sit on the device, in the logical units of its key picture.
#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace assetgen {

struct KeyCap {
  QRectF rect;
  QString label;
  QColor colour;
};

// An analog stick seen from above, with its four directions named around the cap.
struct Stick {
  QPointF centre;
  qreal radius = 0;
  QColor colour;
  QString forward, left, backward, right;
};

// Text moulded into the device body, such as the model name.
struct Engraving {
  QRectF rect;
  QString text;
};

struct DeviceLayout {
  QString model;  // as the device reports it, e.g. "qv-fenmor"
  QSizeF size;    // the box the key picture is shown in
  QPainterPath body;
  QList<KeyCap> keys;
  QList<Stick> sticks;
  QList<Engraving> engravings;
};

// The same device built for the other hand: every part moves to its mirror position, while labels
// and stick directions keep reading the right way round.
DeviceLayout mirrored(const DeviceLayout &layout);

// Key arrangements follow the key grids of the settings screens, so a key on the picture sits where
// its button sits on the screen.
DeviceLayout orlenLayout();
DeviceLayout kivraLayout();
DeviceLayout fenmorLayout();
DeviceLayout pardelLayout();
DeviceLayout wexanLayout();
DeviceLayout lumirLayout();

// The keys `labels` one below the other (column) or side by side (row), starting at `origin`.
QList<KeyCap> keyColumn(QPointF origin, QSizeF keySize, qreal gap, const QStringList &labels, const QColor &colour);
QList<KeyCap> keyRow(QPointF origin, QSizeF keySize, qreal gap, const QStringList &labels, const QColor &colour);

}  // namespace assetgen
