#ifndef PROGRAMEND_H
#define PROGRAMEND_H

namespace testsupport {

// A test program ends as the program does: through the one shutdown of the device library
// (ShutDownDeviceLibrary), run as the application object goes, so that no callback of the library
// is running once main has returned. The fixture's entry points (fresh folders, a fresh world, the
// session kits) ask for it; the first call registers it.
void endThroughLibraryShutdown();

} // namespace testsupport

#endif
