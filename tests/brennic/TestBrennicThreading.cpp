// The threading contract: device data from the library's own thread, never inside an API call;
// API calls from inside callbacks; blocking queued hand-overs to the GUI thread; USB changes on the
// GUI thread, coalesced and never re-entered; a stress run for ThreadSanitizer.
#include "BrennicTestKit.h"
#include "TestSupport.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>
#include <vector>

using namespace brennic;
using kit::Received;
using kit::Recorder;

namespace {

// The blocking queued hand-over below passes its argument through Qt's event queue, which
// ThreadSanitizer cannot follow; builds with it mark the hand-over (as device/BlockingEmit.h does).
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
void handOverRelease(void* mark)
{
    __tsan_release(mark);
}
void handOverAcquire(void* mark)
{
    __tsan_acquire(mark);
}
#else
void handOverRelease(void*) {}
void handOverAcquire(void*) {}
#endif
char imageHandOverMark = 0;

// Set on a thread while it is inside one of our API calls; a callback that finds it set on its own
// thread was called synchronously from within the call.
thread_local bool insideApiCall = false;

template <typename Call> auto api(Call call)
{
    insideApiCall = true;
    auto result = call();
    insideApiCall = false;
    return result;
}

std::atomic<int> callbacks{0};
std::atomic<int> synchronousCallbacks{0};
std::atomic<int> callbacksOnTestThreads{0};
std::mutex threadsMutex;
std::vector<std::thread::id> testThreads;

bool onTestThread()
{
    std::lock_guard<std::mutex> lock(threadsMutex);
    return std::find(testThreads.begin(), testThreads.end(), std::this_thread::get_id()) != testThreads.end();
}

void registerTestThread()
{
    std::lock_guard<std::mutex> lock(threadsMutex);
    testThreads.push_back(std::this_thread::get_id());
}

// Answers every battery report by asking again and sending an image: calls back into the API.
void busyCallback(const unsigned char* header, int headerLength, const unsigned char*, int payloadLength)
{
    ++callbacks;
    if (insideApiCall)
        ++synchronousCallbacks;
    if (onTestThread())
        ++callbacksOnTestThreads;
    if (headerLength < 2)
        return;
    if (header[1] == 4 && payloadLength == 4 && callbacks < 400) {
        UsbServer_ReadBatteryLevel();
        const FlashDataMap image = testsupport::randomImage(quint32(callbacks.load()));
        ProtocolDataUpdate(&image);
        UsbFinderC_GetDeviceOnLine("emu:receiver/1");
        UsbFinderC_GetDeviceInfo("emu:receiver/1");
    }
}

// ---- USB changes ----

int usbDepth = 0;
int usbMaxDepth = 0;
int usbCalls = 0;
bool nestOnNextCall = false;
std::function<void()> duringNestedLoop;

void usbCallback()
{
    ++usbCalls;
    ++usbDepth;
    usbMaxDepth = std::max(usbMaxDepth, usbDepth);
    if (nestOnNextCall) {
        nestOnNextCall = false;
        // A modal dialog: a nested event loop, during which more changes arrive.
        QEventLoop loop;
        QTimer::singleShot(0, [] {
            if (duringNestedLoop)
                duringNestedLoop();
        });
        QTimer::singleShot(80, &loop, &QEventLoop::quit);
        loop.exec();
    }
    --usbDepth;
}

int otherUsbCalls = 0;
void otherUsbCallback()
{
    ++otherUsbCalls;
}

int reRegisterCalls = 0;
void reRegisteringCallback()
{
    ++reRegisterCalls;
    if (reRegisterCalls == 1)
        StartUsbChanged(&reRegisteringCallback, 600); // re-registers itself while running
}

} // namespace

// Stands for a page of the program: its slot runs on the GUI thread, reached from the callback
// through a blocking queued connection, and calls the library from there.
class GuiPage : public QObject
{
    Q_OBJECT

public:
    std::atomic<int> handled{0};

public slots:
    void takeImage(int seed)
    {
        const FlashDataMap image = testsupport::randomImage(quint32(seed));
        ProtocolDataUpdate(&image);
        if (seed == BRENNIC_DUMP_SIZE)
            UsbServer_ReadLedBar();
        UsbFinderC_GetDeviceOnLine("emu:receiver/1");
        ++handled;
        handOverRelease(&imageHandOverMark);
    }
};

class Emitter : public QObject
{
    Q_OBJECT

signals:
    void imageArrived(int seed);
};

namespace {
Emitter* emitter = nullptr;

void blockingCallback(const unsigned char* header, int headerLength, const unsigned char*, int payloadLength)
{
    int seed = 0;
    if (headerLength > 1 && header[1] == 8 && payloadLength == BRENNIC_DUMP_SIZE)
        seed = int(payloadLength);
    if (headerLength > 1 && header[1] == 8 && payloadLength == 9)
        seed = 9;
    if (seed == 0)
        return;
    emit emitter->imageArrived(seed);
    handOverAcquire(&imageHandOverMark); // the slot is done with the argument
}
} // namespace

class TestBrennicThreading : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        kit::freshWorld();
        callbacks = 0;
        synchronousCallbacks = 0;
        callbacksOnTestThreads = 0;
        {
            std::lock_guard<std::mutex> lock(threadsMutex);
            testThreads.clear();
        }
        registerTestThread();
        usbCalls = usbDepth = usbMaxDepth = otherUsbCalls = reRegisterCalls = 0;
        nestOnNextCall = false;
        duringNestedLoop = nullptr;
    }

    void cleanup()
    {
        StopUsbChanged();
        UsbServer_Exit();
        control::waitIdle();
    }

    void callbacksComeFromTheLibraryThread()
    {
        api([] { return UsbServerC_Start("emu:receiver/1", "emu:receiver/1", &busyCallback); });
        api([] {
            UsbServer_ReadBatteryLevel();
            UsbServer_ReadAllFlashData();
            return 0;
        });
        QTRY_VERIFY(callbacks >= 400);
        QVERIFY(control::waitIdle(10000));
        QCOMPARE(synchronousCallbacks.load(), 0);
        QCOMPARE(callbacksOnTestThreads.load(), 0);
    }

    // The program's data callback waits for the GUI thread, whose slot calls the library.
    void blockingQueuedHandOverDoesNotDeadlock()
    {
        Emitter e;
        GuiPage page;
        emitter = &e;
        // Marked as device/BlockingEmit.h's ConnectBlocking does: released in the emitting thread once
        // the signal's arguments are in place, acquired in the receiving thread before the slot's
        // call unpacks them (blocking-queued calls run one after the other).
        connect(
            &e, &Emitter::imageArrived, &page, [] { handOverRelease(&imageHandOverMark); },
            Qt::DirectConnection);
        connect(
            &e, &Emitter::imageArrived, &page, [] { handOverAcquire(&imageHandOverMark); },
            Qt::BlockingQueuedConnection);
        connect(&e, &Emitter::imageArrived, &page, &GuiPage::takeImage, Qt::BlockingQueuedConnection);
        UsbServerC_Start("emu:receiver/1", "emu:receiver/1", &blockingCallback);
        for (int i = 0; i < 20; ++i)
            UsbServer_ReadAllFlashData();
        QTRY_COMPARE_WITH_TIMEOUT(page.handled.load(), 40, 10000); // 20 dumps, 20 light-bar answers
        QVERIFY(control::waitIdle());
        QCOMPARE(page.handled.load(), 40);
        UsbServer_Exit();
        emitter = nullptr;
    }

    // Several threads call the API while callbacks fire and call back; control changes run too.
    void stress()
    {
        UsbServerC_Start("emu:receiver/1", "emu:receiver/1", &busyCallback);
        UsbServer_ReadBatteryLevel();
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([t, &go] {
                registerTestThread();
                while (!go)
                    std::this_thread::yield();
                for (int i = 0; i < 300; ++i) {
                    int count = 5;
                    api([&count, i] {
                        UsbFinderC_FindHidDevicesByDefaultDeviceId("7F3A", "F140", &count);
                        unsigned char status[10];
                        UsbFinderC_GetDeviceOnLineWithUsbAddress("emu:receiver/1", status);
                        UsbServer_ReadCurrentDPI();
                        UsbServer_ReadReportRate();
                        const FlashDataMap image = testsupport::randomImage(quint32(i));
                        return ProtocolDataUpdate(&image);
                    });
                    if (t == 0 && i % 10 == 0)
                        control::pressDpiButton("m1");
                    if (t == 1 && i % 25 == 0)
                        control::setInRange("m1", i % 50 != 0);
                    if (t == 2 && i % 30 == 0)
                        api([] {
                            UsbServer_ReadAllFlashData();
                            return 0;
                        });
                    if (t == 3 && i % 40 == 0)
                        api([] {
                            return UsbServerC_Start("emu:receiver/1", "emu:receiver/1", &busyCallback);
                        });
                }
            });
        }
        go = true;
        for (std::thread& thread : threads)
            thread.join();
        control::setInRange("m1", true);
        QVERIFY(control::waitIdle(20000));
        QVERIFY(callbacks > 0);
        QCOMPARE(synchronousCallbacks.load(), 0);
        QCOMPARE(callbacksOnTestThreads.load(), 0);
        // Still consistent afterwards: the last image sent comes back whole.
        UsbServerC_Start("emu:receiver/1", "emu:receiver/1", &Recorder::dataCallback);
        Recorder::instance().clear();
        const FlashDataMap last = testsupport::randomImage(999);
        ProtocolDataUpdate(&last);
        UsbServer_ReadAllFlashData();
        const Received dump = Recorder::instance().waitFor(
            [](const Received& r) { return r.event == 8 && r.payload.size() == BRENNIC_DUMP_SIZE; });
        FlashDataMap back;
        QCOMPARE(ProtocolDataParser(reinterpret_cast<const unsigned char*>(dump.payload.constData()), &back),
                 1);
        QCOMPARE(testsupport::bytesOf(back), testsupport::bytesOf(last));
    }

    void usbCallbackAtOnceAndReplaced()
    {
        StartUsbChanged(&usbCallback, 600);
        QCOMPARE(usbCalls, 1);
        StartUsbChanged(&otherUsbCallback, 600);
        QCOMPARE(otherUsbCalls, 1);
        control::plug("r1", false);
        QTRY_COMPARE(otherUsbCalls, 2);
        QCOMPARE(usbCalls, 1); // the replaced one hears nothing more
    }

    void usbChangesAreCoalesced()
    {
        StartUsbChanged(&usbCallback, 600);
        control::plug("r1", false);
        control::plug("r1", true);
        control::plugCable("m1", 2);
        control::plugCable("m1", 0);
        control::plug("r1", false);
        QTRY_COMPARE(usbCalls, 2);
        kit::deliverPostedEvents();
        QCOMPARE(usbCalls, 2);
    }

    void usbCallbackIsNeverReentered()
    {
        StartUsbChanged(&usbCallback, 600);
        nestOnNextCall = true;
        duringNestedLoop = [] {
            control::plug("r1", false);
            control::plug("r1", true);
        };
        control::plugCable("m1", 2); // its delivery opens the nested loop
        QTRY_COMPARE(usbCalls, 3);   // at once, the nested one, and once more after it returned
        kit::deliverPostedEvents();
        QCOMPARE(usbCalls, 3);
        QCOMPARE(usbMaxDepth, 1);
    }

    void reRegisteringFromInsideIsNotReentry()
    {
        StartUsbChanged(&reRegisteringCallback, 600);
        QCOMPARE(reRegisterCalls, 1);
        QTRY_COMPARE(reRegisterCalls, 2); // delivered after it returned, not inside itself
        kit::deliverPostedEvents();
        QCOMPARE(reRegisterCalls, 2);
    }

    // Changes made on other threads (here the library's own, by an upgrade) reach the GUI thread.
    void usbChangeFromAnotherThread()
    {
        static Qt::HANDLE callbackThread = nullptr;
        static int calls = 0;
        calls = 0;
        auto record = [] {
            callbackThread = QThread::currentThreadId();
            ++calls;
        };
        StartUsbChanged(record, 600);
        std::thread([] { control::plug("r1", false); }).join();
        QTRY_COMPARE(calls, 2);
        QCOMPARE(callbackThread, QThread::currentThreadId());
    }

    void stopEndsDelivery()
    {
        StartUsbChanged(&usbCallback, 600);
        StopUsbChanged();
        control::plug("r1", false);
        kit::deliverPostedEvents();
        QCOMPARE(usbCalls, 1);
        StopUsbChanged(); // twice is harmless
    }

    void exitFromManyThreads()
    {
        UsbServerC_Start("emu:receiver/1", "emu:receiver/1", &busyCallback);
        UsbServer_ReadBatteryLevel();
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([] {
                for (int i = 0; i < 50; ++i) {
                    UsbServer_Exit();
                    UsbServerC_Start("emu:receiver/1", "emu:receiver/1", &busyCallback);
                    UsbServer_ReadBatteryLevel();
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        UsbServer_Exit();
        QVERIFY(control::waitIdle(10000));
    }
};

QTEST_MAIN(TestBrennicThreading)
#include "TestBrennicThreading.moc"
