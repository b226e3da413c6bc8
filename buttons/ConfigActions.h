#ifndef CONFIGACTIONS_H
#define CONFIGACTIONS_H

#include <QString>

class QWidget;

// The button page's configuration actions, each with its dialogs over page: exporting the open
// device's image, importing a configuration file into the device, and restoring the mouse's
// factory settings. title is the file dialog's.
namespace ConfigActions {

void exportConfig(QWidget* page, const QString& title);
// Nothing happens when the mouse does not answer (the check says so).
void importConfig(QWidget* page, const QString& title);
// Asks first; while the mouse restores, the online poll rests and the wait dialog waits for the
// pages to be filled again.
void restoreFactorySettings(QWidget* page);

} // namespace ConfigActions

#endif
