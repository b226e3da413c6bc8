#ifndef PLATFORM_PATHS_H
#define PLATFORM_PATHS_H

#include <QString>

namespace platform {

// The application folder: the shipped data beside the programs.
// MOUSECFG_APP_DIR replaces it (tests use their own fixtures).
QString appDir();
// The program's mark (Picture/Dialog/<LogoPicture>): its window icon and the autostart entry's icon.
QString programMarkPath();

// The per-user data folder <user> of the product (~/.local/share/<product>).
QString userDataDir();

// The per-user configuration folder of the product (~/.config/<product>).
QString userConfigDir();

} // namespace platform

#endif
