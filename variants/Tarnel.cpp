/*
 * Tarnel's product values: no lighting page, with its own logo and background pictures.
 */
#include "Variant.h"

const QString ProductName = QStringLiteral("Tarnel");
const bool HasLightingPage = false;
const QString LogoPicture = QStringLiteral("LogoTarnel.png");
const QString DevicePageBackPicture = QStringLiteral("MainBackTarnel.png");
