// Writes one of the user's files the way the program does and dies at the rename that would put it
// in place, as a program killed between a write's last step and its rename.
// Usage: KilledWriter <Macro.ini|registry.ini|m1.ini>; the kill comes at the rename onto that name.
#include "MacroSettingsStore.h"
#include "Paths.h"
#include "RegistryStore.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <fcntl.h>

namespace {
QByteArray KilledAt;
}

// Every rename of the process, the program's and Qt's, comes here (the program exports it).
extern "C" int rename(const char* from, const char* to) noexcept
{
    if (!KilledAt.isEmpty() && QFileInfo(QFile::decodeName(to)).fileName() == QFile::decodeName(KilledAt))
        std::raise(SIGKILL);
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString name = app.arguments().value(1);
    KilledAt = QFile::encodeName(name);
    if (name == QLatin1String("Macro.ini"))
        MacroSettingsStore::instance()->setValue(QStringLiteral("Language"), QStringLiteral("Language"),
                                                 QStringLiteral("1"));
    else if (name == QLatin1String("registry.ini"))
        platform::RegistryStore(QStringLiteral("Software/Vesko/Vesko/Mouse Drive Test"))
            .setValue(QStringLiteral("MouseVer4217"), QStringLiteral("v2.00"));
    else
        platform::writeWholeFile(platform::userDataDir() + QStringLiteral("/usersetting/MacroPage/") + name,
                                 "[Macro]\nRepeat=2\n");
    return 3; // not killed
}
