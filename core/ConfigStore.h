#ifndef CONFIGSTORE_H
#define CONFIGSTORE_H

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// Read-only access to <appdir>/usersetting/Config.ini; thirteen keys are stored in Base64. The
// file is read once, through the bounded reader, when the store is made.
//
// The GUI thread and the device library's threads both read the store; every access holds
// ConfigStoreMutex (the same mutex that guards the creation).
class ConfigStore
{
public:
    static ConfigStore* instance();
    // Drops the store, so that the next instance() reads the file again. For tests and fuzzing,
    // while no other thread holds the store.
    static void reload();

    // The catalogue section of the model with this index: "Drive" + (modelIndex + 1).
    static QString modelSection(int modelIndex);

    QString value(QString section, QString key);
    QStringList valueList(QString section, QString key);

    // A colour list (three numbers) as "r,g,b" for an rgb() rule; fallback when the list is short.
    QString colour(QString section, QString key, QString fallback = QStringLiteral("255,255,255"));
    // Item index of a list; fallback when the list has no such item.
    QString item(QString section, QString key, int index, QString fallback = QString());
    // True when Config.ini is missing or no regular file of a sane size: every setting reads empty.
    bool refused();
    // True when Config.ini was read but could not be parsed: every setting reads empty.
    bool unparsed();
    QString path() const { return filePath; }

private:
    ConfigStore();

    QVariant read(const QString& section, const QString& key);

    // Every value of the file by its full key ("section/key").
    QMap<QString, QVariant> values;
    QString filePath;
    int decodeEncodedKeys = 1;
    bool refusedFile = false;
    bool unparsedFile = false;
};

#endif
