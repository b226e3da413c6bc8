// Shows one of the repair dialog's views or one of the settings page's member dialogs on the built
// application folder, for a look under a virtual display.
// Usage: ReceiverGallery <view> [language row]
//   views: reset ready notice upgrading success failure ledinfo inputpica inputpicb lightmodeset progress
#include "InputPic.h"
#include "LanguageLoader.h"
#include "LanguageTable.h"
#include "LedInfo.h"
#include "LightModeSet.h"
#include "Progress.h"
#include "UpDateRepair.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    LanguageLoader().LoadLanguageFiles();
    const QString view = argc > 1 ? QString(argv[1]) : QStringLiteral("ready");
    CurrentLanguage = argc > 2 ? QString(argv[2]).toInt() : 0;

    std::unique_ptr<QDialog> dialog;
    if (view == QLatin1String("ledinfo")) {
        dialog.reset(new LedInfo);
    } else if (view == QLatin1String("inputpica")) {
        dialog.reset(new InputPicA);
    } else if (view == QLatin1String("inputpicb")) {
        dialog.reset(new InputPicB);
    } else if (view == QLatin1String("lightmodeset")) {
        auto* modes = new LightModeSet;
        modes->on_LightMod_currentIndexChanged(2);
        dialog.reset(modes);
    } else if (view == QLatin1String("progress")) {
        auto* progress = new Progress;
        progress->SlotProgress(42, 0);
        dialog.reset(progress);
    } else {
        auto* repair = new UpDateRepair;
        dialog.reset(repair);
        repair->ResetView();
        if (view == QLatin1String("ready")) {
            repair->ShowReady();
        } else if (view == QLatin1String("notice")) {
            repair->SetNoticeText(AutoRepairLanguageTable.text(CurrentLanguage, 6));
            repair->ShowNotice();
        } else if (view != QLatin1String("reset")) {
            repair->ShowUpgrading();
            repair->SlotAutoRepairProgress(64);
            if (view == QLatin1String("success")) {
                repair->SlotAutoRepair(0);
                repair->SlotProgress(0, 2);
            } else if (view == QLatin1String("failure")) {
                repair->SlotAutoRepair(1);
                repair->SlotProgress(0, 6);
            }
        }
    }
    dialog->move(20, 20);
    dialog->show();
    return app.exec();
}
