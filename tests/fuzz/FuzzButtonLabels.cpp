// Fuzz target of the button page's labels: any bytes as a device image label every button without
// a crash, and a macro the image names reaches the user's files only as <macro folder>/<valid
// name>.ini. Run with QT_QPA_PLATFORM=offscreen and MOUSECFG_APP_DIR at a built application folder.
#include "Buttoninterface.h"
#include "MacroName.h"
#include "Paths.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Every file under the per-user folder is a macro file with a valid name, or the page's own.
void checkUserFiles(const QString& userFolder)
{
    const QString macros = userFolder + QStringLiteral("/usersetting/MacroPage/");
    QDirIterator files(userFolder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QFileInfo file(path);
        if (file.absolutePath() + QLatin1Char('/') != macros || file.suffix() != QLatin1String("ini") ||
            !MacroName::isValid(file.completeBaseName()))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir home;
    static Buttoninterface* page = [] {
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        static int argc = 1;
        static char name[] = "FuzzButtonLabels";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        return new Buttoninterface;
    }();
    FlashDataMap image{};
    std::memcpy(&image, data, std::min(size, sizeof image));
    for (int button = 0; button < 16; ++button) {
        const ButtonCode code = image.buttons[button];
        page->ShowButtonFunction(button, code.type, code.param1, code.param2, image);
    }
    checkUserFiles(platform::userDataDir());
    return 0;
}
