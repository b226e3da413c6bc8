/*
 * Vesko's product values: a lighting page, with the plain logo and background pictures.
 */
#include "Variant.h"

const QString ProductName = QStringLiteral("Vesko");
const bool HasLightingPage = true;
const QString LogoPicture = QStringLiteral("Logo.png");
const QString DevicePageBackPicture = QStringLiteral("MainBack.png");
