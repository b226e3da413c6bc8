// Shows the configuration window on the macro page, with a few macros and one of them shown,
// and the macro page's four dialogs beside it, on the built application folder, for a look under
// a virtual display. Usage: MacroGallery [language row] [shown|recording|menu|emptymenu|choose|import]
// recording: a recording under way with a few keys typed; menu: the macro list's context menu on a
// macro; emptymenu: the menu on the empty part of the list; choose: the insert-event list open;
// import: the notice of a refused import.
#include "AddDelayTime.h"
#include "Dialog.h"
#include "KeyNumberLimit.h"
#include "LanguageLoader.h"
#include "LanguageTable.h"
#include "Macro.h"
#include "MacroExport.h"
#include "Paths.h"
#include "SameMacro.h"
#include "addKey.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <memory>
#include <vector>

namespace {

void writeMacro(const QString& folder, const QString& name, const QByteArray& content)
{
    QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".ini"));
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

void writeMacros()
{
    const QString folder = platform::userDataDir() + QStringLiteral("/usersetting/MacroPage");
    QDir().mkpath(folder);
    writeMacro(
        folder, QStringLiteral("Burst fire"),
        "3\n0x01 4 0\n40ms\n0x01 4 1\n60ms\n0x01 4 0\n40ms\n0x01 4 1\n60ms\n0x01 4 0\n40ms\n0x01 4 1\n");
    writeMacro(
        folder, QStringLiteral("Copy and paste"),
        "1\n0x01 0 0\n25ms\n0x06 1 0\n30ms\n0x06 1 1\n25ms\n0x19 1 0\n30ms\n0x19 1 1\n25ms\n0x01 0 1\n");
    writeMacro(folder, QStringLiteral("Reload"), "255\n0x15 1 0\n120ms\n0x15 1 1\n");
    writeMacro(folder, QStringLiteral("sprint"),
               "254\n0x02 0 0\n10ms\n0x1A 1 0\n500ms\n0x1A 1 1\n10ms\n0x02 0 1\n");
}

void typeKeys(QWidget* window, std::initializer_list<int> keys)
{
    for (const int key : keys) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier);
            QCoreApplication::sendEvent(window->windowHandle(), &event);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    LanguageLoader().LoadLanguageFiles();
    CurrentLanguage = argc > 1 ? QString(argv[1]).toInt() : 0;
    writeMacros();

    Dialog window;
    window.move(0, 0);
    window.show();
    QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("MacroButton")), Qt::LeftButton);
    auto* macros = window.findChild<QListWidget*>(QStringLiteral("listWidgetHong"));
    QTest::mouseClick(macros->viewport(), Qt::LeftButton, {},
                      macros->visualItemRect(macros->item(1)).center());
    const QString state = argc > 2 ? QString(argv[2]) : QStringLiteral("shown");
    if (state == QLatin1String("recording")) {
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("StartRecord")), Qt::LeftButton);
        typeKeys(&window, {Qt::Key_Shift, Qt::Key_H, Qt::Key_I});
    } else if (state == QLatin1String("choose")) {
        auto* choice = window.findChild<QComboBox*>(QStringLiteral("ChooseEvent"));
        QTimer::singleShot(300, choice, &QComboBox::showPopup);
    } else if (state == QLatin1String("menu") || state == QLatin1String("emptymenu")) {
        const bool onMacro = state == QLatin1String("menu");
        QTimer::singleShot(300, macros, [macros, onMacro] {
            const QPoint at = onMacro ? macros->visualItemRect(macros->item(2)).center()
                                      : QPoint(40, macros->viewport()->height() - 40);
            QTest::mouseClick(macros->window()->windowHandle(), Qt::RightButton, {},
                              macros->viewport()->mapTo(macros->window(), at));
        });
    } else if (state == QLatin1String("import")) {
        // A file that is no exported macro, chosen for import.
        const QString bad = QDir::temp().filePath(QStringLiteral("MacroGallery-bad-import.ini"));
        QFile file(bad);
        if (file.open(QIODevice::WriteOnly))
            file.write("not a macro");
        file.close();
        MacroExport::setFileChooser([bad](QWidget*, bool) { return bad; });
        auto* page = window.findChild<Macro*>();
        QTimer::singleShot(300, page, [page] { QMetaObject::invokeMethod(page, "InPortMacro"); });
    }

    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.emplace_back(new AddDelayTime);
    auto* key = new addKey;
    key->UpdateCapslockTip(0xA0, true, false);
    dialogs.emplace_back(key);
    dialogs.emplace_back(new SameMacro);
    dialogs.emplace_back(new KeyNumberLimit);
    for (size_t i = 0; i < dialogs.size(); ++i) {
        dialogs[i]->move(window.width() + 10, 10 + int(i) * 150);
        dialogs[i]->show();
    }
    return app.exec();
}
