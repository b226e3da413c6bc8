#ifndef MODALS_H
#define MODALS_H

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;

namespace testsupport {

// Answering the modal dialogs a window opens, from inside their own event loops.

// Runs action on the next modal widget that opens (polled from a zero-delay timer for up to
// timeoutMs from its first poll). Returns at once with the watch, which is gone once it has run or
// timed out; the action runs inside the modal's event loop. Deleting the watch stops it.
QPointer<QTimer> onNextModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);

// Clicks the button named buttonName in the next modal widget.
void clickInNextModal(const QString& buttonName, int timeoutMs = 5000);

// Answers the modal dialogs that open next, one step each: "Class:Button" clicks Button in a
// modal of that class. The classes met are appended to seen, in order; a modal of another class
// or without that button is closed.
void answerModals(const QStringList& steps, QStringList* seen);

// Runs action and waits until a modal that opens meanwhile would have been seen; such a modal is
// closed. True when none opened.
bool noModalDuring(const std::function<void()>& action);

// The first top-level widget that inherits className, or null.
QWidget* topLevelOfClass(const char* className);

} // namespace testsupport

#endif
