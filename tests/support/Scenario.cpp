/*
 * Builds scenario JSON text from pieces by string formatting, inserting ids and extra exactly as
 * given. It hands a whole scenario to the device library's control interface, which decides
 * whether it loads.
 */
#include "Scenario.h"

#include "BrennicControl.h"
#include "ProgramEnd.h"

namespace testsupport {

QString receiver(const QString& id, int kHz, const QString& mouse, const QString& extra)
{
    // For example receiver("r1", 27, "m1") gives {"id": "r1", "class": 27, "mouse": "m1"}; with no
    // mouse and no extra the object closes right after the class.
    QString text = QStringLiteral("{\"id\": \"%1\", \"class\": %2").arg(id).arg(kHz);
    if (!mouse.isEmpty())
        text += QStringLiteral(", \"mouse\": \"%1\"").arg(mouse);
    if (!extra.isEmpty())
        text += QStringLiteral(", ") + extra;
    return text + QLatin1Char('}');
}

QString mouse(const QString& id, int model, const QString& extra)
{
    QString text = QStringLiteral("{\"id\": \"%1\", \"model\": %2").arg(id).arg(model);
    if (!extra.isEmpty())
        text += QStringLiteral(", ") + extra;
    return text + QLatin1Char('}');
}

QByteArray world(const QStringList& receivers, const QStringList& mice)
{
    return QStringLiteral("{\"receivers\": [%1], \"mice\": [%2]}")
        .arg(receivers.join(QStringLiteral(", ")), mice.join(QStringLiteral(", ")))
        .toUtf8();
}

void loadWorld(const QByteArray& scenario)
{
    // Registered first, so the library shutdown runs at exit even in a test whose only library use
    // is this world.
    endThroughLibraryShutdown();
    if (scenario.isEmpty()) {
        brennic::control::resetWorld();
        return;
    }
    QString error;
    // A scenario the control interface rejects stops the whole test program with its error,
    // instead of letting tests run on the previous world.
    if (!brennic::control::resetWorld(scenario, &error))
        qFatal("bad scenario: %s", qPrintable(error));
}

} // namespace testsupport
