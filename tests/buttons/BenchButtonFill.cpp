// Times a full read reaching the configuration window: the image is emitted from another thread as
// the library's thread does, with KeyNumber 16, every button holding a macro and 1000 macro files.
// Prints the median time to ButtonPageFilled and to all pages filled, and whether the button page
// stays under 50 ms; the exit code is 0 when it does. Run by hand, never by ctest.
#include "BenchKit.h"
#include "BlockingEmit.h"
#include "ButtonPageState.h"
#include "Dialog.h"
#include "FlashData.h"
#include "LanguageLoader.h"
#include "PageTestKit.h"
#include "PostMsg.h"
#include "SensorPageState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

namespace {

constexpr int Runs = 7;
constexpr int MacroFiles = 1000;
constexpr int Buttons = 16;
constexpr double TargetMs = 50.0;

// Every button holds a macro of its own, two key events long.
FlashDataMap macroImage()
{
    FlashDataMap image = pagetest::factoryImage();
    for (int button = 0; button < Buttons; ++button) {
        image.buttons[button] = ButtonCode{6, quint8(button), 1};
        MacroRecord& record = image.macros[button];
        record = MacroRecord{};
        const QByteArray name = QStringLiteral("Device %1").arg(button).toLatin1();
        record.nameLength = quint8(name.size());
        std::copy(name.cbegin(), name.cend(), record.name);
        record.count = 2;
        record.events[0] = MacroEvent{0, 1, 0x04, 10};
        record.events[1] = MacroEvent{1, 1, 0x04, 0};
    }
    return image;
}

struct Times
{
    double buttonPage = 0;
    double allPages = 0;
};

// One full read as the device data callback hands it on.
Times fullRead(const FlashDataMap& image)
{
    std::atomic<qint64> buttonNs{0};
    std::atomic<qint64> allNs{0};
    std::unique_ptr<QThread> thread(QThread::create([&] {
        QElapsedTimer timer;
        timer.start();
        SensorPageFilled = false;
        ButtonPageFilled = false;
        EmitBlocking(&PostMsg::SigUpDataLightUIButton, image);
        buttonNs = ButtonPageFilled ? timer.nsecsElapsed() : -1;
        EmitBlocking(&PostMsg::SigUpDataLightLight, image);
        EmitBlocking(&PostMsg::SigUpDataLightSensor, image);
        EmitBlocking(&PostMsg::SigForm);
        allNs = SensorPageFilled ? timer.nsecsElapsed() : -1;
    }));
    thread->start();
    while (!thread->isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    thread->wait();
    if (buttonNs < 0 || allNs < 0)
        qFatal("a page did not report itself filled");
    return {buttonNs / 1e6, allNs / 1e6};
}

} // namespace

int main(int argc, char** argv)
{
    bench::useDefaultEnvironment(APP_DATA_DIR);
    QApplication app(argc, argv);
    pagetest::AppFolder folder;
    folder.catalogue[QStringLiteral("Drive1/KeyNumber")] = QStringLiteral("16");
    pagetest::setUp(folder);

    Dialog window;
    pagetest::reset();
    const FlashDataMap image = macroImage();
    pagetest::holdDeviceImage(image);
    bench::fillMacroFolder(pagetest::macroFolder(), MacroFiles);
    emit PostMsg::instance()->SigAddMacroButton();
    window.show();

    // The first read writes the device's macros into their files; the runs after it read them.
    fullRead(image);
    std::vector<double> buttonPage;
    std::vector<double> allPages;
    for (int run = 0; run < Runs; ++run) {
        const Times times = fullRead(image);
        buttonPage.push_back(times.buttonPage);
        allPages.push_back(times.allPages);
    }
    const double button = bench::median(buttonPage);
    const bool met = button < TargetMs;
    QTextStream(stdout) << QStringLiteral(
                               "full read to ButtonPageFilled: %1 ms\nfull read to all pages filled: %2 ms\n"
                               "target (button page under %3 ms): %4\n")
                               .arg(button, 0, 'f', 1)
                               .arg(bench::median(allPages), 0, 'f', 1)
                               .arg(TargetMs)
                               .arg(met ? QStringLiteral("met") : QStringLiteral("missed"));
    return met ? 0 : 1;
}
