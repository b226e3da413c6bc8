#ifndef REPAIRDIALOGHOOK_H
#define REPAIRDIALOGHOOK_H

class QWidget;

// The firmware repair dialog as the device page and the USB-change callbacks reach it. The dialog
// belongs to the settings page, above this folder, so the code that creates it sets the hook to a
// function returning it. Nothing sets the hook yet: RepairDialog() is null, the repair button and
// the Enter key open nothing, and no USB change asks for a repair check.
using RepairDialogGetter = QWidget* (*)();
extern RepairDialogGetter RepairDialogHook;

// The repair dialog, or null while no hook is set.
QWidget* RepairDialog();

#endif
