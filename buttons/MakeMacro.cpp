#include "MakeMacro.h"
#include "ui_MakeMacro.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

MakeMacro::MakeMacro(QWidget* parent) : QDialog(parent), ui(new Ui::MakeMacro)
{
    ui->setupUi(this);
    PicturePath = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->MakeMacroA;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->NewHong};
    NoticeFrame::decorate(this, parts);
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &MakeMacro::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

MakeMacro::~MakeMacro()
{
    delete ui;
}

void MakeMacro::on_CloseButton_clicked()
{
    close();
}

void MakeMacro::on_NewHong_clicked()
{
    close();
}

void MakeMacro::SlotAllLanguage(int index)
{
    NoticeFrame::setText(ui->label, MakeMacroLanguageTable, index, 0);
    NoticeFrame::setText(ui->NewHong, QuestionLanguageTable, index, 2);
}
