#ifndef PLATFORM_USERFOLDER_H
#define PLATFORM_USERFOLDER_H

#include "WholeFile.h"

#include <QString>

// The link rule of the user's folders (userDataDir(), userConfigDir() and the autostart folder):
// nothing the program writes, creates, renames or removes there goes through a symbolic link, which
// could take it anywhere. Every write, folder, rename and removal there asks linkRefusal() first.
// The user's data and configuration folders may themselves be links (a user may keep them
// elsewhere); the autostart folder, shared with other programs, may not.
namespace platform {

// Why path is refused: it is a symbolic link (dangling or not), or a folder between one of the
// user's folders and it is one. Empty when no link is on the way.
QString linkRefusal(const QString& path);

// Makes folder and the missing folders above it, as QDir::mkpath does, unless linkRefusal()
// refuses it: nothing is made inside a linked folder's target. Fails with the reason.
[[nodiscard]] WriteResult makeUserFolder(const QString& folder);

} // namespace platform

#endif
