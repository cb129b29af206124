// One program-wide debouncer: a restartable one-shot timer per tag.
#pragma once

#include <QString>
#include <functional>

// Runs call after ms, unless another call with the same tag comes first: that one replaces it and
// the wait starts again. Runs on the UI thread; a pending call outlives whoever scheduled it.
void debounce(const QString &tag, int ms, std::function<void()> call);
