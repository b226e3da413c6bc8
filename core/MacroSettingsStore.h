#ifndef MACROSETTINGSSTORE_H
#define MACROSETTINGSSTORE_H

#include <QMap>
#include <QString>
#include <QVariant>

// Read and write access to the user's <user>/Macro.ini. A write that fails is told through the
// hub (PostMsg::SigSettingsNotWritten) as well as returned.
class MacroSettingsStore
{
public:
    static MacroSettingsStore* instance();
    // Drops the store, so that the next instance() reads the file again. For tests and fuzzing,
    // while no other thread holds the store.
    static void reload();

    QString value(QString group, QString key);
    // False when the file could not be written, or cannot hold this value (told through the hub);
    // the value is kept for this run. A value the file cannot hold is left out of it and keeps no
    // other from it.
    bool setValue(QString group, QString key, QString text);
    // True when Macro.ini is there but no regular file of a sane size: it is neither read nor
    // replaced.
    bool refused();
    // True when Macro.ini was read but could not be parsed: it is neither taken nor replaced.
    bool unparsed();
    QString path() const { return filePath; }

private:
    MacroSettingsStore();

    QMap<QString, QVariant> values;
    QString filePath;
    bool refusedFile = false;
    bool unparsedFile = false;
};

#endif
