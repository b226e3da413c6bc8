#ifndef EXPORTCONFIG_H
#define EXPORTCONFIG_H

#include "FlashDataMap.h"

#include <QByteArray>
#include <QString>

class QWidget;

// The exported configuration file (ExportedConfig): the magic, the sensor name of the open
// device's model and one device image. ReadConfigFile reads it back. The export button takes the
// image before its save dialog and writes that:
//
//     FlashDataMap image;
//     if (!TakeExportImage(this, &image)) return;
//     const QString path = ChooseConfigFile(this, true, title);
//     QString reason;
//     if (!path.isEmpty() && !ExportDeviceImage(path, image, &reason)) ShowExportFailed(this, path, reason);

// The file's bytes for image. The sensor field holds the first 12 UTF-8 bytes of the model's
// Config.ini Drive<n>/Sensor, NUL-padded: a longer name fills it without a NUL.
QByteArray ExportedConfigBytes(const FlashDataMap& image);

// Writes the file whole or not at all: a file already at path stays as it was when writing fails.
// false when the file could not be written, with the writer's reason in reason (when given).
bool ExportDeviceImage(const QString& path, const FlashDataMap& image, QString* reason = nullptr);

// The open device's image for an export. When FlashData holds no image of the device that is open
// now (no device open, no full read yet, or another device's image), a notice over page says so
// and the result is false; image is set only when true.
bool TakeExportImage(QWidget* page, FlashDataMap* image = nullptr);

// The file dialog of the export (save set) and of the import, titled title (a translated text when
// title is empty): home folder, "File(*.bin)", ".bin" added to a name typed without extension; ""
// when cancelled. Tests answer it through MacroExport::setFileChooser.
QString ChooseConfigFile(QWidget* page, bool save, const QString& title = QString());

// Tells the user that path could not be written, and why.
void ShowExportFailed(QWidget* page, const QString& path, const QString& reason = QString());

#endif
