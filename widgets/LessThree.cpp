#include "LessThree.h"
#include "ui_LessThree.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

LessThree::LessThree(QWidget* parent) : QDialog(parent), ui(new Ui::LessThree)
{
    ui->setupUi(this);
    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->LessThreeframe;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->NewHong};
    NoticeFrame::decorate(this, parts);
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &LessThree::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

LessThree::~LessThree()
{
    delete ui;
}

void LessThree::on_NewHong_clicked()
{
    close();
}

void LessThree::on_CloseButton_clicked()
{
    close();
}

void LessThree::SlotAllLanguage(int index)
{
    NoticeFrame::setText(ui->label, LessThreeLanguageTable, index, 0);
    NoticeFrame::setText(ui->NewHong, QuestionLanguageTable, index, 2);
}
