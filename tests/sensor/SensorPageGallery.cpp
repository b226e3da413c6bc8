// Shows the configuration window on the sensor page, filled from the emulated mouse's factory
// image as an import fills it, on the built application folder, for a look under a virtual
// display. Usage: SensorPageGallery [language row] [performance]
// performance: performance mode on and the DPI light steady.
#include "Dialog.h"
#include "FlashData.h"
#include "LanguageLoader.h"
#include "LanguageTable.h"
#include "PageTestKit.h"
#include "PostMsg.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    LanguageLoader().LoadLanguageFiles();
    CurrentLanguage = argc > 1 ? QString(argv[1]).toInt() : 0;
    const bool performance = argc > 2 && QString(argv[2]) == QLatin1String("performance");

    Dialog window;
    pagetest::reset();
    FlashDataMap image = pagetest::factoryImage();
    if (performance) {
        image.performanceMode = 1;
        image.dpiLed.mode = 1;
    }
    pagetest::holdDeviceImage(image);
    emit PostMsg::instance()->SigUpDataSensorUIB(FlashData.copy());

    window.move(0, 0);
    window.show();
    QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("SensorButton")), Qt::LeftButton);
    return app.exec();
}
