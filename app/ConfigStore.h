#ifndef CONFIGSTORE_H
#define CONFIGSTORE_H

#include <QString>
#include <QStringList>

class QSettings;

// Read-only access to <appdir>/usersetting/Config.ini; thirteen keys are stored in Base64.
class ConfigStore
{
public:
    static ConfigStore* instance();

    QString value(QString section, QString key);
    QStringList valueList(QString section, QString key);

private:
    ConfigStore();

    QSettings* settings = nullptr;
    QString filePath;
    int decodeEncodedKeys = 1;
};

#endif
