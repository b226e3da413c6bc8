#include "UpDateWarning.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"
#include "ui_UpDateWarning.h"

namespace {
// Position of the OK caption in the Question element.
constexpr int OkCaptionEntry = 2;
} // namespace

UpDateWarning::UpDateWarning(QWidget* parent) : QDialog(parent), ui(new Ui::UpDateWarning)
{
    ui->setupUi(this);
    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->WarningFrame;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->NewHong};
    NoticeFrame::decorate(this, parts);
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &UpDateWarning::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
    ui->NewHong->setShortcut(QKeySequence(Qt::Key_Return));
    NoticeFrame::scaleFonts(this);
}

UpDateWarning::~UpDateWarning()
{
    delete ui;
}

void UpDateWarning::SetText(QString text)
{
    ui->label->setText(text);
}

void UpDateWarning::SlotAllLanguage(int index)
{
    NoticeFrame::setText(ui->NewHong, QuestionLanguageTable, index, OkCaptionEntry);
}

void UpDateWarning::on_NewHong_clicked()
{
    close();
}

void UpDateWarning::on_CloseButton_clicked()
{
    close();
}

// The notice bypasses the window manager, so it takes the keyboard itself for Return and Escape.
void UpDateWarning::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activateWindow();
}
