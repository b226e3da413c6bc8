/*
 * A message notice with only a close button. NoticeFrame dresses the frame, the label and the
 * close button, and the label follows SigAllLanguage.
 */
#include "LeftButtonOnly.h"
#include "ui_LeftButtonOnly.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

LeftButtonOnly::LeftButtonOnly(QWidget* parent) : QDialog(parent), ui(new Ui::LeftButtonOnly)
{
    ui->setupUi(this);
    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->ButtonOnly;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    // No text buttons are passed to decorate, and on_CloseButton_clicked is the notice's only slot
    // that closes it.
    NoticeFrame::decorate(this, parts);
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &LeftButtonOnly::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

LeftButtonOnly::~LeftButtonOnly()
{
    delete ui;
}

void LeftButtonOnly::on_CloseButton_clicked()
{
    close();
}

void LeftButtonOnly::SlotAllLanguage(int index)
{
    // The message is entry 0 of its table.
    NoticeFrame::setText(ui->label, ButtonOnlyLanguageTable, index, 0);
}
