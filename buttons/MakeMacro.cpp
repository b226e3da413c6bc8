/*
 * Sets up the form, then hands four of its widgets and MakeMacroLanguageTable to setUpNotice.
 */
#include "MakeMacro.h"
#include "ui_MakeMacro.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"

MakeMacro::MakeMacro(QWidget* parent) : MessageNotice(parent), ui(new Ui::MakeMacro)
{
    ui->setupUi(this);
    PicturePath = NoticeFrame::pictureFolder();
    setUpNotice(ui->MakeMacroA, ui->label, ui->CloseButton, ui->NewHong, MakeMacroLanguageTable);
}

MakeMacro::~MakeMacro()
{
    delete ui;
}
