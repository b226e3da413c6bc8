#ifndef MESSAGES_H
#define MESSAGES_H

namespace testsupport {

// QtTest's message handler is not thread-safe: a message of the device library's thread or the
// session thread would race the GUI thread's test log. From the first call on (in initTestCase,
// once QtTest has installed its handler), such a message is queued and handed to QtTest's handler
// on the GUI thread, where QTest::ignoreMessage sees it once events are processed. Fatal messages
// and the GUI thread's own go straight through.
void logOtherThreadsOnGuiThread();

} // namespace testsupport

#endif
