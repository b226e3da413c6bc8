/*
 * Builds the three-key limit notice: MessageNotice's setUpNotice styles its parts and takes the
 * text from MaxThreeLanguageTable.
 */
#include "GroupMaxThree.h"
#include "ui_GroupMaxThree.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"

GroupMaxThree::GroupMaxThree(QWidget* parent) : MessageNotice(parent), ui(new Ui::GroupMaxThree)
{
    ui->setupUi(this);
    PicturePath = NoticeFrame::pictureFolder();
    setUpNotice(ui->MaxThree, ui->label, ui->CloseButton, ui->NewHong, MaxThreeLanguageTable);
}

GroupMaxThree::~GroupMaxThree()
{
    delete ui;
}
