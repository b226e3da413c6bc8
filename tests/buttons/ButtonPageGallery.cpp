// Shows the configuration window on the button page, on the built application folder, for a look
// under a virtual display. Usage: ButtonPageGallery [language row] [lists]
// lists: the first button selected with the function list and the multimedia choices open.
#include "Dialog.h"
#include "FlashData.h"
#include "LanguageLoader.h"
#include "LanguageTable.h"
#include "PageTestKit.h"
#include "Paths.h"
#include "PostMsg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStackedWidget>
#include <QToolButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    LanguageLoader().LoadLanguageFiles();
    CurrentLanguage = argc > 1 ? QString(argv[1]).toInt() : 0;
    const bool lists = argc > 2 && QString(argv[2]) == QLatin1String("lists");

    const QString macros = platform::userDataDir() + QStringLiteral("/usersetting/MacroPage");
    QDir().mkpath(macros);
    for (const char* name : {"Reload", "Sprint", "Grenade"}) {
        QFile file(macros + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".ini"));
        if (file.open(QIODevice::WriteOnly))
            file.write("1\n0x04 1 0\n10ms\n0x04 1 1\n");
    }

    Dialog window;
    pagetest::reset();
    pagetest::holdDeviceImage(pagetest::factoryImage());
    emit PostMsg::instance()->SigAddMacroButton();
    emit PostMsg::instance()->SigAllLanguage(CurrentLanguage);
    emit PostMsg::instance()->SigUpDataButtonUIC(FlashData.copy());

    window.move(0, 0);
    window.show();
    if (lists) {
        window.findChild<QToolButton*>(QStringLiteral("FireKey"))->setChecked(true);
        window.findChild<QToolButton*>(QStringLiteral("LeftKey_3"))->setChecked(true);
        window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->setCurrentIndex(1);
        window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget_2"))->setCurrentIndex(0);
    }
    return app.exec();
}
