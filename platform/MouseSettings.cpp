/*
 * Starts the desktop's mouse settings panel and opens web links. Each goes through a replaceable
 * function-local static that setStarter and setLinkOpener overwrite. When it is empty, open falls
 * back to QProcess::startDetached and openWebLink falls back to QDesktopServices::openUrl.
 */
#include "MouseSettings.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

MouseSettings::Starter& starter()
{
    static MouseSettings::Starter current;
    return current;
}

LinkOpener& linkOpener()
{
    static LinkOpener current;
    return current;
}

} // namespace

const QList<MouseSettings::Panel>& MouseSettings::panels()
{
    static const QList<Panel> list = {
        {QStringLiteral("gnome-control-center"), {QStringLiteral("mouse")}},
        {QStringLiteral("systemsettings"), {QStringLiteral("kcm_mouse")}},
        {QStringLiteral("kcmshell5"), {QStringLiteral("kcm_mouse")}},
        {QStringLiteral("xfce4-mouse-settings"), {}},
        {QStringLiteral("mate-mouse-properties"), {}},
        {QStringLiteral("cinnamon-settings"), {QStringLiteral("mouse")}},
        {QStringLiteral("lxqt-config-input"), {}},
    };
    return list;
}

bool MouseSettings::open()
{
    for (const Panel& panel : panels()) {
        // findExecutable searches PATH; a panel that is not found is skipped.
        const QString program = QStandardPaths::findExecutable(panel.program);
        if (program.isEmpty())
            continue;
        // The first panel found decides the result: if it fails to start, no later panel is tried.
        if (starter())
            return starter()(program, panel.arguments);
        return QProcess::startDetached(program, panel.arguments);
    }
    return false;
}

void MouseSettings::setStarter(Starter replacement)
{
    starter() = std::move(replacement);
}

bool openWebLink(const QString& text)
{
    const QUrl url = QUrl::fromUserInput(text.trimmed());
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // The scheme is compared lowercased; file: or ftp: addresses are refused.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    if (linkOpener())
        return linkOpener()(url);
    return QDesktopServices::openUrl(url);
}

void setLinkOpener(LinkOpener opener)
{
    linkOpener() = std::move(opener);
}

} // namespace platform
