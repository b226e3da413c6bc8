// Shows the pairing dialog in one of its states, and the wait dialog beside it, on the built
// application folder, for a look at them under a virtual display.
// Usage: PairingGallery idle|pairing|failed|paired|wired [language row]
#include "BrennicControl.h"
#include "LanguageTable.h"
#include "Match.h"
#include "Shell.h"
#include "TestSupport.h"
#include "UpDataParam.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace control = brennic::control;
using namespace testsupport;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    loadShippedLanguages();
    const QString state = argc > 1 ? QString(argv[1]) : QStringLiteral("idle");
    CurrentLanguage = argc > 2 ? QString(argv[2]).toInt() : 0;

    const bool wired = state == "wired";
    loadWorld(wired ? world({}, {mouse("m1", 1, "\"cable\": 2")}) : QByteArray());
    control::setPairingOutcome(state == "failed"   ? control::PairingOutcome::Failure
                               : state == "paired" ? control::PairingOutcome::Success
                                                   : control::PairingOutcome::NoAnswer);
    openDevice(listedDevice(wired ? "m1" : "r1"));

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
