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
    // Every reason names a path: the entry's, its folder's or a link's on the way.
    static WriteResult enable(const QString& program);
    // Removes the entry; succeeds when none is left behind, else fails with the reason (naming a
    // path, as enable's do).
    static WriteResult disable();
    static bool isEnabled();
};

} // namespace platform

#endif
