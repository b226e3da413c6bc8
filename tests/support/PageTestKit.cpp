/*
 * Prepares page tests. setUp copies the shipped application data into a temporary folder,
 * rewriting Config.ini entries and choosing how driver_sensor.h is supplied. It then points
 * MOUSECFG_APP_DIR at that folder and loads the languages once. reset and openModel bring the
 * emulated world and the session state to rest with a model open on receiver "r1".
 * holdDeviceImage, mouseImage and callsTo wait for the library to go idle before reading or
 * clearing its state. The rest are helpers: conversion between images and bytes, a check of
 * style-sheet pictures, a dialog watcher that answers each modal from a queued call, and rows of
 * macro-file data for notice tests.
 */
#include "PageTestKit.h"

#include "BrennicControl.h"
#include "DeviceReports.h"
#include "FlashData.h"
#include "LanguageLoader.h"
#include "LanguageTable.h"
#include "Paths.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>

namespace pagetest {

namespace control = brennic::control;

namespace {

// Non-null after the first setUp, which then refuses to run again. It is never deleted, so the
// folder lasts as long as the program.
QTemporaryDir* Folder = nullptr;

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("pagetest: cannot read %s", qPrintable(path));
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure, just like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("pagetest: cannot write %s", qPrintable(path));
}

// Sets key=value in [section] of an INI text, keeping every other line as it stands.
void setEntry(QStringList& lines, const QString& section, const QString& key, const QString& value)
{
    const QString entry = key + QLatin1Char('=') + value;
    // The header has to match a whole line exactly.
    const int header = int(lines.indexOf(QLatin1Char('[') + section + QLatin1Char(']')));
    if (header < 0) {
        // When the section is missing, it is appended at the end after a blank line, holding only
        // this entry.
        lines << QString() << QLatin1Char('[') + section + QLatin1Char(']') << entry;
        return;
    }
    // The search stops at the next header, so a key of the same name in a later section is left
    // alone.
    for (int i = header + 1; i < lines.size() && !lines.at(i).startsWith(QLatin1Char('[')); ++i) {
        // Matching on "key=" keeps a key such as "DPI" from matching the line "DPIRange=...".
        if (lines.at(i).startsWith(key + QLatin1Char('='))) {
            lines[i] = entry;
            return;
        }
    }
    // When the section has no such key, the entry goes directly under the header.
    lines.insert(header + 1, entry);
}

QByteArray catalogue(const QByteArray& shipped, const QMap<QString, QString>& entries)
{
    QStringList lines = QString::fromUtf8(shipped).split(QLatin1Char('\n'));
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        // The key is split at its first slash: "Drive1/DPIRange" gives section "Drive1" and key
        // "DPIRange". With no slash, slash is -1, so the whole text serves as both section and
        // key.
        const int slash = int(entry.key().indexOf(QLatin1Char('/')));
        setEntry(lines, entry.key().left(slash), entry.key().mid(slash + 1), entry.value());
    }
    return lines.join(QLatin1Char('\n')).toUtf8();
}

void loadLanguagesOnce()
{
    // The files are loaded only on the first call; each call still sets the language back to row
    // 0.
    static bool loaded = false;
    if (!loaded)
        LanguageLoader().LoadLanguageFiles();
    loaded = true;
    CurrentLanguage = 0;
}

} // namespace

void setUp(const AppFolder& folder)
{
    if (Folder)
        qFatal("pagetest::setUp runs once per test program: the catalogue store keeps its first folder");
    testsupport::freshUserFolders();
    const QString shipped = QFileInfo(testsupport::appDir()).absoluteFilePath();
    Folder = new QTemporaryDir;
    const QString root = Folder->path();

    writeFile(root + "/usersetting/Config.ini",
              catalogue(readFile(shipped + "/usersetting/Config.ini"), folder.catalogue));
    const QStringList languages = QDir(shipped + "/Language").entryList({"*.xml"}, QDir::Files);
    for (const QString& name : languages)
        writeFile(root + "/Language/" + name, readFile(shipped + "/Language/" + name));
    // These folders are linked instead of copied, so the temporary folder uses the shipped ones
    // directly.
    for (const char* big : {"Picture", "bin"})
        QFile::link(shipped + '/' + big, root + '/' + big);
    // With SensorFile::None nothing is written, and the folder holds no driver_sensor.h.
    if (folder.sensorFile == AppFolder::SensorFile::Shipped)
        writeFile(root + "/driver_sensor.h", readFile(shipped + "/driver_sensor.h"));
    else if (folder.sensorFile == AppFolder::SensorFile::Own)
        writeFile(root + "/driver_sensor.h", folder.sensorFileText);

    // This is set before the languages are loaded and before reset() runs.
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(root));
    loadLanguagesOnce();
    reset();
}

QString appFolder()
{
    return Folder ? Folder->path() : QString();
}

void reset(int modelIndex)
{
    control::resetWorld();
    ResetSessionState(SessionReset::Everything);
    UiReady = true;
    openModel(modelIndex);
    control::clearCallLog();
}

void openModel(int modelIndex)
{
    DeviceAllInfo device;
    device.DevicePath = control::pathOf(QStringLiteral("r1"));
    // The device type is taken from the emulated receiver "r1", so it matches whatever receiver
    // resetWorld set up.
    device.DeviceType = uint8_t(control::receiver(QStringLiteral("r1")).deviceType);
    device.ModelIndex = modelIndex;
    device.Online = true;
    CurrentDevice.set(device);
    SetCurrentDevicePath(device.DevicePath.toLatin1());
}

void holdDeviceImage(const FlashDataMap& image)
{
    SetCurrentDevicePath(control::pathOf(QStringLiteral("r1")).toLatin1());
    UsbServerC_Start(CurrentDevicePath, CurrentDevicePath, OnDeviceData);
    ReplaceFlashData(image);
    // Waiting here lets the work queued by ReplaceFlashData finish before the log is cleared, so
    // callsTo later counts only calls the test causes.
    if (!control::waitIdle())
        qWarning("pagetest: the library did not settle");
    control::clearCallLog();
}

FlashDataMap factoryImage(int model)
{
    return imageOf(control::factoryImage(model));
}

FlashDataMap mouseImage(const QString& mouseId)
{
    if (!control::waitIdle())
        qWarning("pagetest: the library did not settle");
    return imageOf(control::deviceImage(mouseId));
}

int callsTo(const QString& name)
{
    if (!control::waitIdle())
        qWarning("pagetest: the library did not settle");
    const QStringList calls = control::callLog();
    // Only calls whose text starts with "name(" are counted, so "ProtocolDataUpdate" does not
    // count "ProtocolDataUpdateAll(...)".
    return int(std::count_if(calls.cbegin(), calls.cend(),
                             [&](const QString& call) { return call.startsWith(name + QLatin1Char('(')); }));
}

QByteArray bytesOf(const FlashDataMap& image)
{
    // The array holds the image's raw bytes and is always sizeof image long.
    return QByteArray(reinterpret_cast<const char*>(&image), sizeof image);
}

FlashDataMap imageOf(const QByteArray& bytes)
{
    FlashDataMap image{};
    // A shorter array fills the start and the rest stays zero from the value-initialised image; a
    // longer array is cut at sizeof image.
    std::memcpy(&image, bytes.constData(), std::min(size_t(bytes.size()), sizeof image));
    return image;
}

QStringList missingPictures(const QWidget* widget)
{
    // Captures the text between "url(" and the next ")". A relative path is checked against the
    // working directory.
    static const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    QList<const QWidget*> widgets{widget};
    for (const QWidget* child : widget->findChildren<QWidget*>())
        widgets << child;
    // Collected in a set so that a picture named by several widgets is listed once; it is sorted
    // so the result compares the same every run.
    QSet<QString> missing;
    for (const QWidget* each : widgets) {
        auto matches = url.globalMatch(each->styleSheet());
        while (matches.hasNext()) {
            const QString path = matches.next().captured(1).trimmed();
            if (!QFileInfo::exists(path))
                missing << path;
        }
    }
    QStringList sorted = missing.values();
    sorted.sort();
    return sorted;
}

ModalWatcher::ModalWatcher(std::function<void(QDialog*)> answerModal) : answer(std::move(answerModal))
{
    // Installed on the application object, so the filter sees the Show event of every widget.
    qApp->installEventFilter(this);
}

ModalWatcher::~ModalWatcher()
{
    qApp->removeEventFilter(this);
}

bool ModalWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false on every path lets each event reach its target unchanged.
    if (event->type() != QEvent::Show)
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    // Only modal top-level dialogs are recorded. exec() makes a dialog modal before it shows.
    if (!dialog || !dialog->isWindow() || !dialog->isModal())
        return false;
    seen << QString::fromLatin1(dialog->metaObject()->className());
    // Answered from the dialog's own event loop, once it runs.
    QPointer<QDialog> shown(dialog);
    // The call is queued so that it runs from the dialog's exec() loop, after the Show event. The
    // QPointer skips a dialog that was deleted before that.
    QMetaObject::invokeMethod(
        this,
        [this, shown]() {
            if (!shown)
                return;
            if (answer)
                answer(shown);
            else
                shown->reject();
        },
        Qt::QueuedConnection);
    return false;
}

QString macroFolder()
{
    const QString folder = platform::userDataDir() + QStringLiteral("/usersetting/MacroPage");
    QDir().mkpath(folder);
    return folder;
}

QVector<PlaceholderNamedMacro> placeholderNamedMacros()
{
    // The third line, "# typed twice", is the one each of its notices reports as not understood.
    const QByteArray foreignLine("1\n0x04 1 0\n# typed twice\n10ms\n0x04 1 1\n");
    QByteArray many("1\n");
    // After the "1" line come 1001 lines: an event line when k is even and "5ms" when k is odd,
    // which is 501 event lines and 500 delay lines.
    for (int k = 0; k < 1001; ++k)
        many += k % 2 ? "5ms\n" : "0x04 1 0\n";
    // 1048577 newline bytes, which is one byte over 1 << 20.
    const QByteArray overItsBound((1 << 20) + 1, '\n');
    // Each expected notice shows the file name with its "%1" or "%2" exactly as written, so a row
    // checks that the name is not itself filled in as a placeholder when the notice is built.
    return {
        {"%1 in the name: a line", "a%1b", foreignLine, 0,
         "The macro file a%1b.ini cannot be read: line 3 is not understood. It is kept as it is."},
        {"%2 in the name: a line", "50%2off", foreignLine, 0,
         "The macro file 50%2off.ini cannot be read: line 3 is not understood. It is kept as it is."},
        {"%2 in the name: over 1000 events", "big%2", many, 0,
         "The macro file big%2.ini holds more than 1000 events, the most a macro holds. It is kept as it "
         "is."},
        {"%1 and %2 in the name: over its bound", "%2%1", overItsBound, 0,
         "The macro file %2%1.ini cannot be read. It is kept as it is."},
        {"Russian, %1 in the name: a line", "a%1b", foreignLine, 1,
         QString::fromUtf8(
             "Файл макроса a%1b.ini не удаётся прочитать: строка 3 не распознана. Он остаётся как "
             "есть.")},
        {"Russian, %2 in the name: over 1000 events", "big%2", many, 1,
         QString::fromUtf8(
             "В файле макроса big%2.ini больше 1000 событий, а в макросе их может быть не больше. "
             "Он остаётся как есть.")},
    };
}

} // namespace pagetest
