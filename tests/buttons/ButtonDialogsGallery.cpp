// Shows the button page's key dialogs and notices at once on the built application folder, for a
// look at them under a virtual display. Usage: ButtonDialogsGallery [language row]
#include "FireKey.h"
#include "GroupKey.h"
#include "GroupMaxThree.h"
#include "LanguageLoader.h"
#include "LanguageTable.h"
#include "MakeMacro.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    LanguageLoader().LoadLanguageFiles();
    CurrentLanguage = argc > 1 ? QString(argv[1]).toInt() : 0;

    auto* keys = new GroupKey;
    keys->findChild<QCheckBox*>("Ctrl")->setChecked(true);
    keys->findChild<QCheckBox*>("Alt")->setChecked(true);
    keys->findChild<QLineEdit*>("lineEdit")->setText(QStringLiteral("Del"));
    auto* fire = new FireKey;
    fire->SetInterval(40);
    fire->SetCount(0);

    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.emplace_back(keys);
    dialogs.emplace_back(new GroupMaxThree);
    dialogs.emplace_back(new MakeMacro);
    dialogs.emplace_back(fire);
    const QPoint places[] = {{10, 10}, {320, 10}, {630, 10}, {10, 160}};
    for (size_t i = 0; i < dialogs.size(); ++i) {
        dialogs[i]->move(places[i]);
        dialogs[i]->show();
    }
    return app.exec();
}
