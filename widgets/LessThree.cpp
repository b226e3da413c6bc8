/*
 * Builds the form, then hands its frame, label, close and text buttons and its table to
 * MessageNotice's setUpNotice.
 */
#include "LessThree.h"
#include "ui_LessThree.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"

LessThree::LessThree(QWidget* parent) : MessageNotice(parent), ui(new Ui::LessThree)
{
    ui->setupUi(this);
    PictureFolder = NoticeFrame::pictureFolder();
    setUpNotice(ui->LessThreeframe, ui->label, ui->CloseButton, ui->NewHong, LessThreeLanguageTable);
}

LessThree::~LessThree()
{
    delete ui;
}
