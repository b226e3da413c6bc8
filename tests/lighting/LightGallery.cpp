// Shows the configuration window on the lighting page, filled with a light-bar setting, on the
// built application folder, for a look under a virtual display.
// Usage: LightGallery [language row] [mode 0..6] [list]   (list: the mode list open)
#include "Dialog.h"
#include "LampLight.h"
#include "LanguageLoader.h"
#include "LanguageTable.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    LanguageLoader().LoadLanguageFiles();
    CurrentLanguage = argc > 1 ? QString(argv[1]).toInt() : 0;
    const int mode = argc > 2 ? QString(argv[2]).toInt() : 2;

    Dialog window;
    window.move(0, 0);
    window.show();
    QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("LightsButton")), Qt::LeftButton);

    FlashDataMap image{};
    image.sleepTime = 30;
    image.lightOffWhileMoving = 1;
    image.ledBar.mode = uint8_t(mode == 0 ? 2 : mode);
    image.ledBar.on = mode == 0 ? 0 : 1;
    image.ledBar.red = 46;
    image.ledBar.green = 166;
    image.ledBar.blue = 223;
    image.ledBar.speed = 5;
    image.ledBar.brightness = 7;
    // As a device read hands it over (the session emits it from its own thread).
    window.findChild<LampLight*>()->SlotUpDataLightUILight(image);
    if (argc > 3 && QString(argv[3]) == QLatin1String("list"))
        QTimer::singleShot(
            300, [&window] { window.findChild<QComboBox*>(QStringLiteral("LightMod"))->showPopup(); });
    return app.exec();
}
