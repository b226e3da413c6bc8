#ifndef FIRMWAREFIXTURE_H
#define FIRMWAREFIXTURE_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary application folder with its own bin/ and usersetting/Config.ini, made the
// program's application folder through MOUSECFG_APP_DIR.
class FirmwareFixture
{
public:
    struct Image
    {
        int kind = 210;
        int cid = 42;
        int mid = 17;
        QString model = QStringLiteral("VK-M1");
        quint32 major = 1;
        quint8 minor = 5;
    };

    FirmwareFixture();

    QString appDir() const { return dir.path(); }
    QString binDir() const { return dir.path() + QStringLiteral("/bin"); }

    // Empties bin/ (recreating it) or removes it altogether.
    void resetBin();
    void removeBin();

    // A header with the image's fields and a body that names the file, so images are told apart.
    static QByteArray imageBytes(const Image& image, const QString& tag);
    // Writes bin/<name> and returns its bytes.
    QByteArray writeImage(const QString& name, const Image& image);
    void writeRaw(const QString& name, const QByteArray& bytes);
    QByteArray fileBytes(const QString& name) const;

    // The catalogue's identity keys: Option/CID 42; Drive1 MID 17 with VK-*; Drive2 MID 18 with TN-*.
    void writeConfig();

private:
    QTemporaryDir dir;
};

#endif
