#ifndef CATALOGUE_H
#define CATALOGUE_H

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace testsupport {

// A catalogue value with each item in Base64, as Config.ini stores its encoded keys.
QString encodedList(const QStringList& items);

// A test catalogue (usersetting/Config.ini), written section by section and key by key in the
// order they were set. Encoded keys take their items in plain text and store them in Base64.
class Catalogue
{
public:
    // Option/CID 42, VID 7F3A and the product ids of the emulated world: cable mice F101 and
    // F201, receivers F110, F120, F140 and F180 (1, 2, 4 and 8 kHz).
    static Catalogue withTestIds();

    Catalogue& set(const QString& section, const QString& key, const QString& value);
    Catalogue& encoded(const QString& section, const QString& key, const QStringList& items);

    QByteArray text() const;

private:
    using Keys = QList<QPair<QString, QString>>;
    QList<QPair<QString, Keys>> sections;
};

} // namespace testsupport

#endif
