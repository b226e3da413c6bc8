#include "DialogMain.h"
#include "LibraryShutdown.h"
#include "Paths.h"
#include "ScreenMetrics.h"
#include "Shell.h"
#include "SingleStart.h"
#include "Variant.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // First: a crash anywhere in the start leaves its report.
    InstallCrashHandler();
    PrepareUserFolders();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, false);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, false);
    // Qt reads "QT_SCALE_FACTOR" when the application object starts.
    ApplyDesktopScaling();
    platform::skipOpenGlIntegration();
    const QString user = platform::userDataDir();
    DeleteOldFiles(user + QStringLiteral("/Log"));
    DeleteOldFiles(user + QStringLiteral("/Exception"));

    QApplication app(argc, argv);
    const double fontFactor = FontScaleFactor();

    platform::SingleInstance instance(ProductName);
    const int refused = RefusedStartExitCode(instance);
    if (refused >= 0)
        return refused;
    RemoveStaleTemporaries();

    // Lives until the process ends: its pages and the session are never torn down.
    auto* window = new DialogMain();
    ScaleWidgetFonts(window, fontFactor);
    window->show();
    const int code = app.exec();
    // However the loop ended, the device library's callbacks end before main returns.
    ShutDownDeviceLibrary();
    return code;
}
