/*
 * A delete confirmation dressed by NoticeFrame. The one text button sets IsOk true and the close
 * button sets it false before closing. The label and the button follow SigAllLanguage.
 */
#include "DeleteConfirm.h"
#include "ui_DeleteConfirm.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

DeleteConfirm::DeleteConfirm(QWidget* parent) : QDialog(parent), ui(new Ui::DeleteConfirm)
{
    ui->setupUi(this);
    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->DeleteConfirmA;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->NewHong};
    NoticeFrame::decorate(this, parts);
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &DeleteConfirm::SlotAllLanguage);
    // Applies the present language now; the connection above handles later switches.
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

DeleteConfirm::~DeleteConfirm()
{
    delete ui;
}

void DeleteConfirm::on_NewHong_clicked()
{
    IsOk = true;
    close();
}

void DeleteConfirm::on_CloseButton_clicked()
{
    IsOk = false;
    close();
}

void DeleteConfirm::SlotAllLanguage(int index)
{
    NoticeFrame::setText(ui->label, DeleteConfirmLanguageTable, index, 0);
    // The confirm button uses entry 2 of the shared question table.
    NoticeFrame::setText(ui->NewHong, QuestionLanguageTable, index, 2);
}
