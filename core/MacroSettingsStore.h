#ifndef MACROSETTINGSSTORE_H
#define MACROSETTINGSSTORE_H

#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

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

    // For a value kept in a second place as well (the login entry), which changes with the file or
    // not at all. held: the value as the store holds it, none when the key is missing. change: sets
    // it (none removes the key) only together with the file; when the file is not written the store
    // keeps what it held and tells nothing: the caller puts the other place right and tells why (the
    // file's path and the reason).
    // restore: puts back what change replaced, as setValue does: kept for the run, a failure told.
    std::optional<QVariant> held(const QString& group, const QString& key);
    bool change(const QString& group, const QString& key, const std::optional<QVariant>& value, QString* why);
    bool restore(const QString& group, const QString& key, const std::optional<QVariant>& value);
    // Sets several keys of one group (none removes the key) in one write of the file. On failure they
    // are kept for this run, the reason goes to why and nothing is told: the caller tells it.
    bool setGroup(const QString& group, const QMap<QString, std::optional<QVariant>>& changes, QString* why);
    // True when Macro.ini is there but no regular file of a sane size: it is neither read nor
    // replaced.
    bool refused();
    // True when Macro.ini was read but could not be parsed: it is neither taken nor replaced.
    bool unparsed();
    QString path() const { return filePath; }

private:
    MacroSettingsStore();

    // Sets or removes (none) each full key and writes the file; on failure the store keeps the new
    // values for the run when keepOnFailure, else what it held. The reason of a failure goes to why.
    bool write(const QMap<QString, std::optional<QVariant>>& changes, bool keepOnFailure, QString* why);
    // Warns, and tells through the hub.
    void tellNotWritten(const QString& why) const;

    QMap<QString, QVariant> values;
    QString filePath;
    bool refusedFile = false;
    bool unparsedFile = false;
};

#endif
