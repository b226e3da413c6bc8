#include "FindNewVer.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"
#include "ui_FindNewVer.h"

namespace {
// Positions in the NewVer and Question elements.
constexpr int NoticeEntry = 0;
constexpr int NoApearEntry = 1;
constexpr int OkCaptionEntry = 2;
} // namespace

FindNewVer::FindNewVer(QWidget* parent) : QDialog(parent), ui(new Ui::FindNewVer)
{
    ui->setupUi(this);
    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->SameMacroA;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->NewHong};
    NoticeFrame::decorate(this, parts);
    // The box sits on the frame's left edge; the padding keeps its indicator off the border.
    ui->NoApear->setStyleSheet(QStringLiteral("QCheckBox{color: rgb(%1);padding-left:8px;}")
                                   .arg(NoticeFrame::colour(QStringLiteral("LabelColor"))));
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &FindNewVer::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

FindNewVer::~FindNewVer()
{
    delete ui;
}

void FindNewVer::SlotAllLanguage(int index)
{
    NoticeFrame::setText(ui->label, NewVerLanguageTable, index, NoticeEntry);
    NoticeFrame::setText(ui->NewHong, QuestionLanguageTable, index, OkCaptionEntry);
    NoticeFrame::setText(ui->NoApear, NewVerLanguageTable, index, NoApearEntry);
}

void FindNewVer::on_NewHong_clicked()
{
    close();
}

void FindNewVer::on_CloseButton_clicked()
{
    close();
}

// The notice bypasses the window manager, so it takes the keyboard itself for Escape.
void FindNewVer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activateWindow();
}
