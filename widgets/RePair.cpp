/*
 * Asks whether to pair again. OK sets IsOk to true, while Cancel and the close button set it to
 * false, and each then closes, so the caller reads IsOk after exec. The label comes from this
 * dialog's own table. The button captions use entries 2 and 3 of the question table, as
 * QuestionDialog's buttons do.
 */
#include "RePair.h"
#include "ui_RePair.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

RePair::RePair(QWidget* parent) : QDialog(parent), ui(new Ui::RePair)
{
    ui->setupUi(this);
    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->RePairA;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->OK, ui->Cancel};
    NoticeFrame::decorate(this, parts);
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &RePair::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

RePair::~RePair()
{
    delete ui;
}

void RePair::on_CloseButton_clicked()
{
    IsOk = false;
    close();
}

void RePair::on_OK_clicked()
{
    IsOk = true;
    close();
}

void RePair::on_Cancel_clicked()
{
    IsOk = false;
    close();
}

void RePair::SlotAllLanguage(int index)
{
    NoticeFrame::setText(ui->label, RePairLanguageTable, index, 0);
    NoticeFrame::setText(ui->OK, QuestionLanguageTable, index, 2);
    NoticeFrame::setText(ui->Cancel, QuestionLanguageTable, index, 3);
}
