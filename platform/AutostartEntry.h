#ifndef PLATFORM_AUTOSTARTENTRY_H
#define PLATFORM_AUTOSTARTENTRY_H

#include "WholeFile.h"

#include <QString>

namespace platform {

// Starting with the desktop session: an XDG autostart entry <config>/autostart/<product>.desktop.
class AutostartEntry
{
public:
    static QString filePath();

    // The Exec= value that starts program: the path quoted and escaped as desktop entries require.
    static QString execLine(const QString& program);

    // Writes the entry for program (atomically); fails, with the reason, when it could not be written.
    static WriteResult enable(const QString& program);
    // Removes the entry; succeeds when none is left behind, else fails with the reason.
    static WriteResult disable();
    static bool isEnabled();
};

} // namespace platform

#endif
