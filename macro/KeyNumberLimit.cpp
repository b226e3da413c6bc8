/*
 * Builds the notice from its form and passes its frame, label, close and confirm buttons and its
 * language table to MessageNotice's shared setup.
 */
#include "KeyNumberLimit.h"
#include "ui_KeyNumberLimit.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"

KeyNumberLimit::KeyNumberLimit(QWidget* parent) : MessageNotice(parent), ui(new Ui::KeyNumberLimit)
{
    ui->setupUi(this);
    PictureFolder = NoticeFrame::pictureFolder();
    setUpNotice(ui->LimitA, ui->label, ui->CloseButton, ui->NewHong, LimitLanguageTable);
}

KeyNumberLimit::~KeyNumberLimit()
{
    delete ui;
}
