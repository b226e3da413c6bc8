#ifndef CALLLOG_H
#define CALLLOG_H

#include <QString>
#include <QStringList>

namespace testsupport {

// Queries of the device library's log of calls ("UsbServer_SetPCDriverStatus(0)"), which
// brennic::control::clearCallLog empties.

// Calls to the function name.
int callsTo(const QString& name);
// Position of the last call to name in the log, -1 when there is none.
int lastCallTo(const QString& name);
// The calls to any of names, with their arguments, in log order.
QStringList callsAmong(const QStringList& names);
// The same calls by function name only.
QStringList functionsAmong(const QStringList& names);

// Processes events until the library has made more USB-change callbacks than calls.
bool waitForUsbChange(int calls);

} // namespace testsupport

#endif
