#ifndef BRENNIC_SCENARIOLOADER_H
#define BRENNIC_SCENARIOLOADER_H

// Reads a scenario: JSON with "//" line comments. The format is documented in
// platform/brennic/scenarios/example.json.
#include "Scenario.h"

#include <QByteArray>
#include <QString>

namespace brennic {

class ScenarioLoader
{
public:
    // The built-in world: one 4 kHz receiver with its model-1 mouse online.
    static QByteArray defaultScenario();
    // False with a message naming the line (syntax) or the field (content).
    static bool parse(const QByteArray& text, Scenario& scenario, QString& error);
    // The text without its "//" comments; every offset and line stays where it was.
    static QByteArray stripComments(const QByteArray& text);
    static int lineOf(const QByteArray& text, int offset);
    // "v1.05", "1.05", "0x0105" or a number: major << 8 | minor; -1 when it is none of these.
    static int parseVersion(const QString& text);
};

} // namespace brennic

#endif
