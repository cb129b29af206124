// Whole decimal numbers read from outside text: device replies and files from the maker's server.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// A decimal integer with an optional leading "+" or "-", white space around it ignored; no value
// for any other text, and for a number beyond the int range.
std::optional<int> decimalNumber(QStringView text);
