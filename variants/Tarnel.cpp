#include "Variant.h"

const QString ProductName = QStringLiteral("Tarnel");
const bool HasLightingPage = false;
