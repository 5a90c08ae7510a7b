#pragma once
#include <QIcon>

namespace tavimo::platform::qt {
// The program's 32 x 32 icon: the three rhythm curves on the chart's white.
QIcon programIcon();
}  // namespace tavimo::platform::qt
