/*
 * Answers tests' questions about the emulated library's call log by matching each entry's function
 * name, the text before its first parenthesis, and waits on its count of USB-change callbacks.
 */
#include "CallLog.h"

#include "BrennicControl.h"

#include <QTest>

namespace testsupport {

namespace {

QString functionOf(const QString& call)
{
    // "UsbServer_SetPCDriverStatus(0)" gives "UsbServer_SetPCDriverStatus"; an entry without a
    // parenthesis is returned whole.
    return call.section(QLatin1Char('('), 0, 0);
}

} // namespace

int callsTo(const QString& name)
{
    int count = 0;
    for (const QString& call : brennic::control::callLog()) {
        if (functionOf(call) == name)
            ++count;
    }
    return count;
}

int lastCallTo(const QString& name)
{
    const QStringList log = brennic::control::callLog();
    // Searching from the end finds the latest call, so its index can be compared with another
    // function's.
    for (int i = log.size() - 1; i >= 0; --i) {
        if (functionOf(log.at(i)) == name)
            return i;
    }
    return -1;
}

QStringList callsAmong(const QStringList& names)
{
    QStringList calls;
    for (const QString& call : brennic::control::callLog()) {
        if (names.contains(functionOf(call)))
            calls << call;
    }
    return calls;
}

QStringList functionsAmong(const QStringList& names)
{
    QStringList functions;
    for (const QString& call : callsAmong(names))
        functions << functionOf(call);
    return functions;
}

bool waitForUsbChange(int calls)
{
    // Gives up after 5000 ms and then returns false.
    return QTest::qWaitFor([calls] { return brennic::control::usbChangeCalls() > calls; }, 5000);
}

} // namespace testsupport
