#ifndef TESTFOLDERS_H
#define TESTFOLDERS_H

#include <QByteArray>
#include <QString>

namespace testsupport {

// Points the per-user data and configuration folders at a fresh temporary folder
// (XDG_DATA_HOME, XDG_CONFIG_HOME). Call before anything reads a path.
QString freshUserFolders();

// The application folder the program under test reads now (MOUSECFG_APP_DIR).
QString appDir();
// The shipped application folder the build lays out beside the programs, wherever MOUSECFG_APP_DIR
// points meanwhile.
QString shippedAppDir();

// Loads the shipped language files into the language tables.
void loadShippedLanguages();

// Writes a whole file, creating its folder; false when it cannot be written.
bool writeFile(const QString& path, const QByteArray& bytes);
// The bytes of a file, empty when it cannot be read.
QByteArray readFile(const QString& path);

} // namespace testsupport

#endif
