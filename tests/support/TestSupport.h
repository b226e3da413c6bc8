#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace testsupport {

// Points the per-user data and configuration folders at a fresh temporary folder
// (XDG_DATA_HOME, XDG_CONFIG_HOME). Call before anything reads a path.
QString freshUserFolders();

// The shipped application folder the tests run against (MOUSECFG_APP_DIR).
QString appDir();

// A catalogue value with each item in Base64, as Config.ini stores its encoded keys.
QString encodedList(const QStringList& items);

// Runs action on the next modal widget that opens (polled from a zero-delay timer for up to
// timeoutMs). Returns at once; the action runs inside the modal's event loop.
void onNextModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);

// Clicks the button named buttonName in the next modal widget.
void clickInNextModal(const QString& buttonName, int timeoutMs = 5000);

} // namespace testsupport

#endif
