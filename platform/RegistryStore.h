#ifndef PLATFORM_REGISTRYSTORE_H
#define PLATFORM_REGISTRYSTORE_H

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

    QVariant value(const QString& name, const QVariant& fallback = QVariant()) const;
    void setValue(const QString& name, const QVariant& value);
    void remove(const QString& name);
    bool contains(const QString& name) const;

private:
    // Reads the file, lets apply change the values (false: nothing changed) and writes them back.
    // False when the file was refused or could not be written.
    bool change(const std::function<bool(QMap<QString, QVariant>&)>& apply);

    QString group;
};

} // namespace platform

#endif
