#ifndef MACROSETTINGSSTORE_H
#define MACROSETTINGSSTORE_H

#include <QString>

class QSettings;

// Read and write access to the user's <user>/Macro.ini.
class MacroSettingsStore
{
public:
    static MacroSettingsStore* instance();
    // Drops the store, so that the next instance() reads the file again. For tests and fuzzing,
    // while no other thread holds the store.
    static void reload();

    QString value(QString group, QString key);
    void setValue(QString group, QString key, QString text);

private:
    MacroSettingsStore();

    QSettings* settings = nullptr;
    QString filePath;
};

#endif
