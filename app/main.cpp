#include "ExeIsRun.h"
#include "Paths.h"
#include "Shell.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QDialog>
#include <memory>

namespace {

// Stands in for the top window until it exists.
std::unique_ptr<QWidget> createTopWindow()
{
    auto window = std::make_unique<QDialog>();
    window->setWindowTitle(ProductName);
    window->resize(1020, 700);
    return window;
}

} // namespace

int main(int argc, char** argv)
{
    PrepareUserFolders();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, false);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, false);
    // Qt reads "QT_SCALE_FACTOR" when the application object starts.
    ApplyDesktopScaling();
    const QString user = platform::userDataDir();
    DeleteOldFiles(user + QStringLiteral("/Log"));
    DeleteOldFiles(user + QStringLiteral("/Exception"));

    QApplication app(argc, argv);
    const double fontFactor = FontScaleFactor();

    platform::SingleInstance instance(ProductName);
    if (instance.tryAcquire() == platform::SingleInstance::Result::HeldByOther) {
        ExeIsRun notice;
        notice.exec();
        return 0;
    }

    const std::unique_ptr<QWidget> window = createTopWindow();
    ScaleWidgetFonts(window.get(), fontFactor);
    window->show();
    return app.exec();
}
