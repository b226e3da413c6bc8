#ifndef PLATFORM_MOUSESETTINGS_H
#define PLATFORM_MOUSESETTINGS_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace platform {

// The desktop's own mouse settings. Several desktops ship a panel of their own; the first one
// installed is started, detached and without a shell. With none installed nothing happens.
class MouseSettings
{
public:
    struct Panel
    {
        QString program;
        QStringList arguments;
    };

    // The panels tried, in order.
    static const QList<Panel>& panels();

    // Starts the first installed panel; false when none is installed or it could not start.
    static bool open();

    // What starts a program (an absolute path); tests replace it. Null restores the default,
    // QProcess::startDetached.
    using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;
    static void setStarter(Starter starter);
};

// Opens text as a web address in the user's browser: only http and https addresses, read
// tolerantly (a bare host gets http://). False for anything else or when nothing opened it.
bool openWebLink(const QString& text);

// What opens an accepted address; tests replace it. Null restores QDesktopServices::openUrl.
using LinkOpener = std::function<bool(const QUrl& url)>;
void setLinkOpener(LinkOpener opener);

} // namespace platform

#endif
