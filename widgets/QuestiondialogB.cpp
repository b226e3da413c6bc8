/*
 * Shows the duplicate-connection notice. decorate styles the frame, the label and the close
 * button; the text-button list is empty, so no button gets the shared button style. The label
 * takes entry 0 of its table now and on each language change. Closing is its only action.
 */
#include "QuestiondialogB.h"
#include "ui_QuestiondialogB.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

QuestiondialogB::QuestiondialogB(QWidget* parent) : QDialog(parent), ui(new Ui::QuestiondialogB)
{
    ui->setupUi(this);
    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->QuestionB;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    NoticeFrame::decorate(this, parts);
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &QuestiondialogB::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

QuestiondialogB::~QuestiondialogB()
{
    delete ui;
}

void QuestiondialogB::on_CloseButton_clicked()
{
    close();
}

void QuestiondialogB::SlotAllLanguage(int index)
{
    NoticeFrame::setText(ui->label, QuestionBLanguageTable, index, 0);
}
