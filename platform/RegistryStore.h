#ifndef PLATFORM_REGISTRYSTORE_H
#define PLATFORM_REGISTRYSTORE_H

#include <QString>
#include <QVariant>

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
    QString group;
};

} // namespace platform

#endif
