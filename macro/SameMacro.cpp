#include "SameMacro.h"
#include "ui_SameMacro.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

SameMacro::SameMacro(QWidget* parent) : QDialog(parent), ui(new Ui::SameMacro)
{
    ui->setupUi(this);
    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->SameMacroA;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->NewHong};
    NoticeFrame::decorate(this, parts);
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &SameMacro::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

SameMacro::~SameMacro()
{
    delete ui;
}

void SameMacro::SlotAllLanguage(int index)
{
    NoticeFrame::setText(ui->label, SameMacroLanguageTable, index, 0);
    NoticeFrame::setText(ui->NewHong, QuestionLanguageTable, index, 2);
}

void SameMacro::on_NewHong_clicked()
{
    close();
}

void SameMacro::on_CloseButton_clicked()
{
    close();
}
