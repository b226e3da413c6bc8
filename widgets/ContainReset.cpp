/*
 * A yes-or-no dialog dressed by NoticeFrame with a frame, a label, a close button and two text
 * buttons. Its texts follow the SigAllLanguage broadcast. OK sets IsOk true before closing, while
 * Close and Cancel set it false, so the caller reads IsOk once exec() returns.
 */
#include "ContainReset.h"
#include "ui_ContainReset.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

ContainReset::ContainReset(QWidget* parent) : QDialog(parent), ui(new Ui::ContainReset)
{
    ui->setupUi(this);
    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->ContainResetA;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->OK, ui->Cancel};
    NoticeFrame::decorate(this, parts);
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &ContainReset::SlotAllLanguage);
    // Fills the texts for the present language now; later changes arrive through the connection
    // above.
    SlotAllLanguage(CurrentLanguage);
    // Only the main Return key answers OK; the keypad's Enter is deliberately not bound.
    ui->OK->setShortcut(QKeySequence(Qt::Key_Return));
    NoticeFrame::scaleFonts(this);
}

ContainReset::~ContainReset()
{
    delete ui;
}

// A later language broadcast puts the table's text back over any text given here.
void ContainReset::SetText(QString text)
{
    ui->label->setText(text);
}

void ContainReset::on_CloseButton_clicked()
{
    IsOk = false;
    close();
}

void ContainReset::on_OK_clicked()
{
    IsOk = true;
    close();
}

void ContainReset::on_Cancel_clicked()
{
    IsOk = false;
    close();
}

void ContainReset::SlotAllLanguage(int index)
{
    NoticeFrame::setText(ui->label, ContainResetLanguageTable, index, 0);
    // Each button borrows a fixed entry from a shared table: OK takes entry 4 of the
    // language-dialog table and Cancel takes entry 3 of the question table.
    NoticeFrame::setText(ui->OK, DialogChangeLanguageTable, index, 4);
    NoticeFrame::setText(ui->Cancel, QuestionLanguageTable, index, 3);
}
