/*
 * Builds and writes the exported configuration file and shows the export's notices.
 * TakeExportImage copies FlashData inside FlashData.read, and only when it belongs to the open
 * device. ExportedConfigBytes puts the magic, the model's sensor name and that copy into one
 * ExportedConfig and returns its raw bytes. ExportDeviceImage hands those bytes to the whole-file
 * writer. ChooseConfigFile and ShowExportFailed supply the file dialog and the failure notice, and
 * every notice is drawn through ExeIsRun::tell at the page's offset.
 */
#include "ExportConfig.h"

#include "ConfigStore.h"
#include "ExeIsRun.h"
#include "FlashData.h"
#include "LanguageTable.h"
#include "MacroExport.h"
#include "SessionState.h"
#include "UpDataParam.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstring>

namespace {

// The export's notices in the button page's language table.
constexpr int NoConfigurationEntry = 53;
constexpr int ConfigNotSavedEntry = 54;
constexpr int ConfigNotSavedWhyEntry = 55;

// Where the button page places its notices.
constexpr int NoticeDx = -50;
constexpr int NoticeDy = -70;

QString modelSensorName()
{
    // The sensor name is the Sensor key of the open device's model section in ConfigStore.
    const int modelIndex = CurrentDevice.read([](const DeviceAllInfo& device) { return device.ModelIndex; });
    return ConfigStore::instance()->value(ConfigStore::modelSection(modelIndex), QStringLiteral("Sensor"));
}

void fillField(char (&field)[ExportedConfig::FieldSize], const QByteArray& text)
{
    // Zeroing first pads a shorter text with NULs, and the copy is capped at the field's size: a
    // 3-byte "ABC" leaves the rest of the field zero.
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.constData(), size_t(std::min<int>(text.size(), sizeof field)));
}

void showNotice(QWidget* page, const QString& text)
{
    ExeIsRun::tell(text, page, NoticeDx, NoticeDy);
}

} // namespace

QByteArray ExportedConfigBytes(const FlashDataMap& image)
{
    // The file is this struct's in-memory bytes, padding included, so any change to ExportedConfig
    // or FlashDataMap changes the file format.
    ExportedConfig file;
    file.magicLength = ExportedConfig::FieldSize;
    fillField(file.magic, QByteArray(ExportMagic));
    file.sensorLength = ExportedConfig::FieldSize;
    fillField(file.sensor, modelSensorName().toUtf8());
    file.imageLength = quint32(sizeof(FlashDataMap));
    file.image = image;
    return QByteArray(reinterpret_cast<const char*>(&file), int(sizeof file));
}

bool ExportDeviceImage(const QString& path, const FlashDataMap& image, QString* reason)
{
    // The result converts to false on failure and carries ok and error. The warning goes to the
    // log, while reason is handed to the caller even after success.
    const platform::WriteResult written = platform::writeWholeFile(path, ExportedConfigBytes(image));
    if (!written)
        qWarning("configuration not exported to %s: %s", qPrintable(path), qPrintable(written.error));
    if (reason)
        *reason = written.error;
    return written.ok;
}

bool TakeExportImage(QWidget* page, FlashDataMap* image)
{
    // The ownership check and the copy run inside one FlashData.read, so both see the same image.
    // A null image only runs the check.
    const bool owned = FlashData.read([&](const FlashDataMap& current) {
        if (!FlashDataBelongsToCurrentDevice())
            return false;
        if (image)
            *image = current;
        return true;
    });
    // The language table entry is asked first, with the translated text as its alternative.
    if (!owned) {
        showNotice(page, ButtoninterfaceLanguageTable.textOr(
                             CurrentLanguage, NoConfigurationEntry,
                             QCoreApplication::translate(
                                 "ExportConfig", "There is no configuration of this mouse to export yet.")));
    }
    return owned;
}

QString ChooseConfigFile(QWidget* page, bool save, const QString& title)
{
    // An empty title gives the translated "Export configuration" for a save and "Import
    // configuration" otherwise.
    const QString shown = !title.isEmpty() ? title
                          : save ? QCoreApplication::translate("ExportConfig", "Export configuration")
                                 : QCoreApplication::translate("ExportConfig", "Import configuration");
    return MacroExport::chooseFile(page, save, shown, QStringLiteral("File(*.bin)"));
}

void ShowExportFailed(QWidget* page, const QString& path, const QString& reason)
{
    // Only the file name appears in the notice. For example, path "/tmp/a.bin" with reason "Disk
    // full" fills %1 with "a.bin" and %2 with "Disk full", while an empty reason picks the
    // one-placeholder entry.
    const QString name = QFileInfo(path).fileName();
    const LanguageTable& table = ButtoninterfaceLanguageTable;
    showNotice(page, reason.isEmpty()
                         ? table
                               .textOr(CurrentLanguage, ConfigNotSavedEntry,
                                       QCoreApplication::translate(
                                           "ExportConfig", "The configuration could not be saved to %1."))
                               .arg(name)
                         : table
                               .textOr(CurrentLanguage, ConfigNotSavedWhyEntry,
                                       QCoreApplication::translate(
                                           "ExportConfig", "The configuration could not be saved to %1: %2."))
                               .arg(name, reason));
}
