#ifndef VARIANT_H
#define VARIANT_H

#include <QString>

// What tells the two deliverables apart; defined once per program.
extern const QString ProductName;
extern const bool HasLightingPage;

#endif
