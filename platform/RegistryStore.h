#ifndef PLATFORM_REGISTRYSTORE_H
#define PLATFORM_REGISTRYSTORE_H

#include "SettingsFile.h"
#include "WholeFile.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>

namespace platform {

// Stand-in for the registry values the program keeps under its product key: an INI file
// <config>/<product>/registry.ini, one group per key path.
class RegistryStore
{
public:
    // keyPath as the program names it, e.g. "Software/Vesko/Vesko/Mouse Drive Test"; backslashes and a
    // leading "HKEY_CURRENT_USER\" are accepted and map to the same group.
    explicit RegistryStore(const QString& keyPath);

    // The file of every key path.
    static QString filePath();
    // How the file reads now: a file there that is Refused or Unparsed is never replaced.
    static SettingsRead fileStatus();

    QVariant value(const QString& name, const QVariant& fallback = QVariant()) const;
    // Fail with the reason when the file was refused or could not be written; the old file stays.
    WriteResult setValue(const QString& name, const QVariant& value);
    WriteResult remove(const QString& name);
    bool contains(const QString& name) const;

private:
    // Reads the file, lets apply change the values (false: nothing changed) and writes them back.
    WriteResult change(const std::function<bool(QMap<QString, QVariant>&)>& apply);

    QString group;
};

} // namespace platform

#endif
