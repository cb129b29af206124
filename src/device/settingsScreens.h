// The settings screen of each model, made from the model name, layout variant and port name.
#pragma once

#include <QString>

class QWidget;

// The model's settings screen; nullptr for a model that has none.
QWidget *createSettingsScreen(const QString &model, const QString &variant, const QString &port);
