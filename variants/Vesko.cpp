#include "Variant.h"

const QString ProductName = QStringLiteral("Vesko");
const bool HasLightingPage = true;
