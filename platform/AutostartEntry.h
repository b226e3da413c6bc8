#ifndef PLATFORM_AUTOSTARTENTRY_H
#define PLATFORM_AUTOSTARTENTRY_H

#include <QString>

namespace platform {

// Starting with the desktop session: an XDG autostart entry <config>/autostart/<product>.desktop.
class AutostartEntry
{
public:
    static QString filePath();

    // The Exec= value that starts program: the path quoted and escaped as desktop entries require.
    static QString execLine(const QString& program);

    // Writes the entry for program (atomically); false when it could not be written.
    static bool enable(const QString& program);
    // Removes the entry; true when none is left behind.
    static bool disable();
    static bool isEnabled();
};

} // namespace platform

#endif
