#include "KeyNumberLimit.h"
#include "ui_KeyNumberLimit.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

KeyNumberLimit::KeyNumberLimit(QWidget* parent) : QDialog(parent), ui(new Ui::KeyNumberLimit)
{
    ui->setupUi(this);
    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->LimitA;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->NewHong};
    NoticeFrame::decorate(this, parts);
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &KeyNumberLimit::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

KeyNumberLimit::~KeyNumberLimit()
{
    delete ui;
}

void KeyNumberLimit::SlotAllLanguage(int index)
{
    NoticeFrame::setText(ui->label, LimitLanguageTable, index, 0);
    NoticeFrame::setText(ui->NewHong, QuestionLanguageTable, index, 2);
}

void KeyNumberLimit::on_NewHong_clicked()
{
    close();
}

void KeyNumberLimit::on_CloseButton_clicked()
{
    close();
}
