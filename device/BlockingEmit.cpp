#include "BlockingEmit.h"

#include <QCoreApplication>
#include <QThread>

bool OnGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

#ifdef DEVICE_THREAD_CHECKER
#include <array>

thread_local char* BlockingSlotScope::CurrentHandOverMark = nullptr;

char* BlockingHandOverMark(int signalIndex)
{
    // One byte per method of the hub; an index out of range (no such signal) shares the last.
    static std::array<char, 512> marks{};
    const size_t index =
        signalIndex >= 0 && size_t(signalIndex) < marks.size() ? size_t(signalIndex) : marks.size() - 1;
    return &marks[index];
}
#endif
