/*
 * Sets up the notice's form and hands its frame, label, close button and text button, with
 * SameMacroLanguageTable, to MessageNotice.
 */
#include "SameMacro.h"
#include "ui_SameMacro.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"

SameMacro::SameMacro(QWidget* parent) : MessageNotice(parent), ui(new Ui::SameMacro)
{
    ui->setupUi(this);
    PictureFolder = NoticeFrame::pictureFolder();
    setUpNotice(ui->SameMacroA, ui->label, ui->CloseButton, ui->NewHong, SameMacroLanguageTable);
}

SameMacro::~SameMacro()
{
    delete ui;
}
