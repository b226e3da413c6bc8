// Shows the configuration window on the settings page, on the built application folder, for a
// look under a virtual display.
// Usage: SettingsGallery [language row] [light] [list]
//   light: the open device is on the 4 kHz receiver that reported light mode 2 (receiver-light
//          section shown, the page scrolled to it); list: the language list open.
#include "DeviceAllInfo.h"
#include "Dialog.h"
#include "FormSetting.h"
#include "LanguageLoader.h"
#include "LanguageTable.h"
#include "SessionState.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    LanguageLoader().LoadLanguageFiles();
    CurrentLanguage = argc > 1 ? QString(argv[1]).toInt() : 0;
    const QStringList options = app.arguments().mid(2);

    CurrentDevice.update([](DeviceAllInfo& device) {
        device.DeviceType = 1;
        device.ModelIndex = 0;
        device.Online = true;
        device.DongleVersion = QStringLiteral("v1.03");
        device.MouseVersion = QStringLiteral("v1.05");
    });

    Dialog window;
    window.move(0, 0);
    window.show();
    QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("FormSetting")), Qt::LeftButton);
    auto* page = window.findChild<FormSetting*>();
    page->SlotLabelTextB(QStringLiteral("v1.03"), QStringLiteral("true"));
    page->SlotLabelText(1, QStringLiteral("v1.05"));
    page->SlotLongRangeMode(true);
    if (options.contains(QLatin1String("light"))) {
        DongleRGB rgb{};
        rgb.mode = 2;
        page->SlotRGBValue(&rgb);
        QTimer::singleShot(200, [page] {
            QScrollBar* bar =
                page->findChild<QScrollArea*>(QStringLiteral("scrollArea"))->verticalScrollBar();
            bar->setValue(bar->maximum());
        });
    }
    if (options.contains(QLatin1String("list")))
        QTimer::singleShot(300,
                           [page] { page->findChild<QComboBox*>(QStringLiteral("comboBox"))->showPopup(); });
    return app.exec();
}
