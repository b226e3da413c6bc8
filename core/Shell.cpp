#include "Shell.h"

#include "AutostartEntry.h"
#include "CrashHandler.h"
#include "Paths.h"
#include "RegularFile.h"
#include "ScreenMetrics.h"
#include "UserFolder.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <utility>
#include <vector>

std::atomic<bool> UiReady{false};
std::atomic<int> DeviceSessionActive{0};
std::atomic<bool> SessionRestartRequested{false};

namespace {

constexpr qint64 SecondsPerDay = 86400;
constexpr qint64 MaxAgeDays = 7;

// The folders start-up guarantees under <user>, in the order they are checked.
const char* const UserFolders[] = {
    "/Log",
    "/Device_Info",
    "/Exception",
    "/usersetting",
    "/usersetting/MainPage",
    "/usersetting/MacroPage",
    "/usersetting/SensorPage",
};

void collectWidgets(QWidget* widget, std::vector<QWidget*>& out)
{
    out.push_back(widget);
    for (QObject* child : widget->children()) {
        if (auto* childWidget = qobject_cast<QWidget*>(child))
            collectWidgets(childWidget, out);
    }
}

QFont scaledFont(QFont font, double factor)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
    return font;
}

std::function<void(int)>& replacedWait()
{
    static std::function<void(int)> wait;
    return wait;
}

} // namespace

void SetWaitWithEvents(std::function<void(int ms)> wait)
{
    replacedWait() = std::move(wait);
}

void WaitWithEvents(int ms)
{
    if (const std::function<void(int)>& wait = replacedWait()) {
        wait(ms);
        return;
    }
    QElapsedTimer clock;
    clock.start();
    // The timer only wakes the wait at the deadline, so it sleeps instead of spinning.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (clock.elapsed() < ms) {
        wake.start(int(ms - clock.elapsed()));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void ScaleWidgetFonts(QWidget* widget, double factor)
{
    if (!widget)
        return;
    // Children inherit their parent's font: take every designed font before changing any, so that
    // each widget ends at its own designed size times factor, not compounded down the tree.
    std::vector<QWidget*> widgets;
    collectWidgets(widget, widgets);
    std::vector<std::pair<QWidget*, QFont>> fonts;
    fonts.reserve(widgets.size());
    for (QWidget* w : widgets)
        fonts.emplace_back(w, scaledFont(w->font(), factor));
    for (const auto& entry : fonts) {
        const QString name = entry.first->objectName();
        if (name != QLatin1String("Receive_2"))
            entry.first->setFont(entry.second);
        if (name == QLatin1String("NoApear"))
            QToolTip::setFont(entry.second);
    }
}

double FontScaleFactor()
{
    const float dpi = float(platform::logicalDpi());
    return double(1.0f / (dpi / 96.0f));
}

void DeleteOldFiles(QString folder)
{
    // Regular files only, reached without following a link: a linked folder or file elsewhere is
    // never touched.
    const QDateTime now = QDateTime::currentDateTime();
    platform::removeRegularFiles(folder, [&now](const QDateTime& modified) {
        const qint64 seconds = modified.secsTo(now);
        return seconds >= 0 && seconds / SecondsPerDay > MaxAgeDays;
    });
}

void InstallCrashHandler()
{
    if (!platform::CrashHandler::install(platform::userDataDir() + QStringLiteral("/Exception")))
        qWarning("InstallCrashHandler: crash reports are off (folder path too long)");
}

void RemoveStaleTemporaries()
{
    // The writer's temporaries and the settings' scratch copies are the only temporaries the program
    // names itself; they lie beside the files written, in these folders.
    const QString user = platform::userDataDir();
    platform::removeStaleTemporaries(user);
    for (const char* folder : UserFolders)
        platform::removeStaleTemporaries(user + QLatin1String(folder));
    platform::removeStaleTemporaries(platform::userConfigDir());
    platform::removeStaleTemporaries(QFileInfo(platform::AutostartEntry::filePath()).absolutePath());
}

void PrepareUserFolders()
{
    const QString user = platform::userDataDir();
    for (const char* folder : UserFolders) {
        const QString path = user + QLatin1String(folder);
        const platform::WriteResult made = platform::makeUserFolder(path);
        if (!made)
            qWarning("Cannot create the folder %s: %s", qPrintable(path), qPrintable(made.error));
    }
    // An existing Macro.ini is never truncated, even if it appears meanwhile.
    const QString settings = user + QStringLiteral("/Macro.ini");
    if (!platform::createEmptyFileIfMissing(settings))
        qWarning("Cannot create %s", qPrintable(settings));
}

void ApplyDesktopScaling()
{
    const QString factor = platform::scaleFactorForWidth(platform::desktopWidth());
    if (!factor.isEmpty())
        qputenv("QT_SCALE_FACTOR", factor.toLatin1());
}
