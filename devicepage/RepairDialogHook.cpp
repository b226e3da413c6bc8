/*
 * Returns whatever dialog the hook gives, or null while no hook is set.
 */
#include "RepairDialogHook.h"

RepairDialogGetter RepairDialogHook = nullptr;

QWidget* RepairDialog()
{
    return RepairDialogHook ? RepairDialogHook() : nullptr;
}
