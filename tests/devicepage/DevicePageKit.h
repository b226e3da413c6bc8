#ifndef DEVICEPAGEKIT_H
#define DEVICEPAGEKIT_H

#include "DeviceAllInfo.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace devicepagetest {

// Building blocks of scenarios of the emulated world: a receiver of class kHz with the mouse it is paired
// with (empty: none), a mouse of a model; extra is appended to the JSON object as it stands.
QString receiver(const QString& id, int kHz, const QString& mouse, const QString& extra = QString());
QString mouse(const QString& id, int model, const QString& extra = QString());
QByteArray world(const QStringList& receivers, const QStringList& mice);

// Fresh per-user folders, the shipped language files in the tables, row 0, the emulated world of
// scenario (empty: the built-in default) and every flag the page and the opening touch at rest.
void resetAll(const QByteArray& scenario = QByteArray());

// Processes events until the USB-change callbacks have run once more than calls.
bool waitForUsbChange(int calls);

// The picture a style sheet shows ("OnLine0.png"), empty when it names none.
QString pictureOf(const QWidget* widget);

// Answers the modal dialogs that open next, one step each: "Class:Button" clicks Button in a
// modal of that class. The classes met are appended to seen, in order.
void answerModals(const QStringList& steps, QStringList* seen);

// Runs action and waits until a modal that opens meanwhile would have been seen; such a modal is
// closed. True when none opened.
bool noModalDuring(const std::function<void()>& action);

// Records, in order, the hub signals that opening a device and the language choice emit.
class HubRecorder : public QObject
{
    Q_OBJECT
public:
    HubRecorder();
    QStringList emitted;
};

} // namespace devicepagetest

#endif
