// Shows the pairing dialog in one of its states, and the wait dialog beside it, on the built
// application folder, for a look at them under a virtual display.
// Usage: PairingGallery idle|pairing|failed|paired|wired [language row]
#include "BrennicControl.h"
#include "ConfigStore.h"
#include "DeviceDiscovery.h"
#include "DeviceRecords.h"
#include "LanguageLoader.h"
#include "LanguageTable.h"
#include "Match.h"
#include "SessionState.h"
#include "Shell.h"
#include "UpDataParam.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace control = brennic::control;

namespace {

DeviceAllInfo firstListedDevice()
{
    EnumerateListedDevices(ConfigStore::instance()->value("Option", "VID"), DeviceSearchPids());
    return ListedDevices.value(0);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    LanguageLoader().LoadLanguageFiles();
    const QString state = argc > 1 ? QString(argv[1]) : QStringLiteral("idle");
    CurrentLanguage = argc > 2 ? QString(argv[2]).toInt() : 0;

    if (state == "wired")
        control::resetWorld(R"({"receivers": [], "mice": [{"id": "m1", "cable": 2}]})");
    else
        control::resetWorld();
    control::setPairingOutcome(state == "failed"   ? control::PairingOutcome::Failure
                               : state == "paired" ? control::PairingOutcome::Success
                                                   : control::PairingOutcome::NoAnswer);
    const DeviceAllInfo device = firstListedDevice();
    CurrentDevice.set(device);
    SetCurrentDevicePath(device.DevicePath.toLatin1());
    DeviceSessionActive = 1;

    Match pairing;
    pairing.InitPairDialog();
    pairing.move(100, 100);
    pairing.show();
    if (state != "idle" && state != "wired") {
        QTimer::singleShot(300, &pairing,
                           [&pairing] { pairing.findChild<QPushButton*>("MatchButton")->click(); });
    }

    UpDataParam wait;
    wait.move(700, 150);
    wait.show();
    return app.exec();
}
