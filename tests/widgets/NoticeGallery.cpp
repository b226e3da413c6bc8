// Shows every notice at once on the built application folder, for a look at them under a
// virtual display. Usage: NoticeGallery [language row]
#include "ContainReset.h"
#include "DeleteConfirm.h"
#include "ExeIsRun.h"
#include "InportFail.h"
#include "LanguageLoader.h"
#include "LanguageTable.h"
#include "LeftButtonOnly.h"
#include "LessThree.h"
#include "MouseOffLine.h"
#include "QuestionDialog.h"
#include "QuestiondialogB.h"
#include "RePair.h"

#include <QApplication>
#include <QLineEdit>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    LanguageLoader().LoadLanguageFiles();
    // The language row comes from the first argument; a non-number gives 0, as does no argument at
    // all.
    CurrentLanguage = argc > 1 ? QString(argv[1]).toInt() : 0;
    ImportResult = 1;

    // Declared after app, so the notices are destroyed before the application object.
    std::vector<std::unique_ptr<QDialog>> notices;
    notices.emplace_back(new QuestiondialogB);
    notices.emplace_back(new MouseOffLine);
    notices.emplace_back(new LeftButtonOnly);
    notices.emplace_back(new ContainReset);
    notices.emplace_back(new RePair);
    notices.emplace_back(new DeleteConfirm);
    notices.emplace_back(new InportFail);
    notices.emplace_back(new LessThree);
    notices.emplace_back(new ExeIsRun);
    auto* name = new QuestionDialog;
    // The name dialog is shown in its non-rename mode, with a sample name already typed into its
    // field.
    name->SetRenameMode(false);
    name->findChild<QLineEdit*>("lineEdit")->setText(QStringLiteral("Macro 1"));
    notices.emplace_back(name);

    for (size_t i = 0; i < notices.size(); ++i) {
        // Four notices go in each row, 310 pixels apart, with rows 150 pixels apart; notice 5
        // lands in column 1, row 1, at (320, 160).
        notices[i]->move(10 + int(i % 4) * 310, 10 + int(i / 4) * 150);
        notices[i]->show();
    }
    return app.exec();
}
