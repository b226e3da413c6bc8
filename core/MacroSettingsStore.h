#ifndef MACROSETTINGSSTORE_H
#define MACROSETTINGSSTORE_H

#include <QString>

class QSettings;

// Read and write access to the user's <user>/Macro.ini.
class MacroSettingsStore
{
public:
    static MacroSettingsStore* instance();

    QString value(QString group, QString key);
    void setValue(QString group, QString key, QString text);

private:
    MacroSettingsStore();

    QSettings* settings = nullptr;
    QString filePath;
};

#endif
