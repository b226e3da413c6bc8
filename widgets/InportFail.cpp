/*
 * An import-failure notice dressed by NoticeFrame. Its label wording is chosen from the global
 * ImportResult, which is defined here, each time the language is applied.
 */
#include "InportFail.h"
#include "ui_InportFail.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

// Starts at 0, so the notice keeps the form's own label text until an import sets 1 or 2.
int ImportResult = 0;

InportFail::InportFail(QWidget* parent) : QDialog(parent), ui(new Ui::InportFail)
{
    ui->setupUi(this);
    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->InportFailA;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->NewHong};
    NoticeFrame::decorate(this, parts);
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &InportFail::SlotAllLanguage);
    // The label is set only here and on language broadcasts, so ImportResult must be set before
    // the notice is built.
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

InportFail::~InportFail()
{
    delete ui;
}

void InportFail::on_NewHong_clicked()
{
    close();
}

void InportFail::SlotAllLanguage(int index)
{
    // Entry 0 (`label`) for result 1, entry 1 (`label_1`) for result 2; other results keep the form's text.
    if (ImportResult == 1 || ImportResult == 2)
        NoticeFrame::setText(ui->label, InportFailLanguageTable, index, ImportResult - 1);
    // The button uses the same question-table entry as DeleteConfirm's confirm button.
    NoticeFrame::setText(ui->NewHong, QuestionLanguageTable, index, 2);
}

void InportFail::on_CloseButton_clicked()
{
    close();
}
