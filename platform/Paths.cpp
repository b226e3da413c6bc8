/*
 * Builds the product's folders: the application folder, which an environment variable can replace,
 * and the per-user data and configuration folders under the standard writable locations.
 */
#include "Paths.h"

#include "Variant.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace platform {

QString appDir()
{
    // A set but empty variable counts as unset.
    const QString overridden = QString::fromLocal8Bit(qgetenv("MOUSECFG_APP_DIR"));
    if (!overridden.isEmpty())
        return overridden;
    return QCoreApplication::applicationDirPath();
}

QString programMarkPath()
{
    // Built on appDir, so the override moves the mark too.
    return appDir() + QStringLiteral("/Picture/Dialog/") + LogoPicture;
}

QString userDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
           ProductName;
}

QString userConfigDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           ProductName;
}

} // namespace platform
