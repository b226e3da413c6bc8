#ifndef APPFOLDER_H
#define APPFOLDER_H

#include "Catalogue.h"
#include "FirmwareImage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// An application folder of the test's own in a temporary folder, made the program's
// (MOUSECFG_APP_DIR) when it is created. It starts with an empty usersetting/ and no bin/;
// pictures and firmware images are copied from the shipped application folder on request.
class AppFolder
{
public:
    AppFolder();

    QString path() const { return dir.path(); }
    QString binDir() const { return dir.path() + QStringLiteral("/bin"); }

    // usersetting/Config.ini.
    void writeCatalogue(const Catalogue& catalogue);
    void writeCatalogue(const QByteArray& text);

    // Picture/<folder>/*.png of the shipped folder, for each folder.
    void copyPictures(const QStringList& folders);
    // The shipped firmware images whose names match pattern, into bin/; false unless at least one
    // matched and each was copied.
    bool copyFirmware(const QString& pattern = QStringLiteral("*.bin"));

    // Empties bin/ (recreating it) or removes it altogether.
    void resetBin();
    void removeBin();

    // Writes bin/<name>: the image's header and a body that names the file, so that images are
    // told apart. Returns the bytes written.
    QByteArray writeImage(const QString& name, const FirmwareImage& image);
    void writeBinFile(const QString& name, const QByteArray& bytes);
    QByteArray binFile(const QString& name) const;

    // The body writeImage gives the file name.
    static QByteArray bodyFor(const QString& name);

private:
    QTemporaryDir dir;
};

} // namespace testsupport

#endif
