/*
 * Registers ShutDownDeviceLibrary with qAddPostRoutine once per process through a function-local
 * static; later calls do nothing.
 */
#include "ProgramEnd.h"

#include "LibraryShutdown.h"

#include <QCoreApplication>

namespace testsupport {

void endThroughLibraryShutdown()
{
    static const bool registered = [] {
        qAddPostRoutine(ShutDownDeviceLibrary);
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace testsupport
