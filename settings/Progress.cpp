/*
 * Drives the firmware-update progress dialog. The caption, finished and failure texts come from
 * the progress language table, fall back to tr() English when an entry is empty, and are refreshed
 * on SigAllLanguage. SlotProgress maps each percent and state pair onto the label, the bar and the
 * OK button. finish is reached from OK or from the close button. It recognises a failure by the
 * label text: after a failure it sends the main dialog back, otherwise it resets the dialog and
 * emits SigContinue. UpdateBusy keeps the close paths from closing while an update runs.
 */
#include "Progress.h"
#include "ui_Progress.h"

#include "FirmwareUpdateState.h"
#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

#include <QKeySequence>

namespace {

// The enumerators 0, 1 and 2 are the progress table's entries for the caption, the finished text
// and the failure text.
enum ProgressEntry
{
    CaptionEntry,
    FinishedEntry,
    FailureEntry,
};
// The OK caption of the device page's element.
constexpr int OkEntry = 4;

// Returns fallback when the table has no text for this language row and entry.
QString textOr(const LanguageTable& table, int row, int entry, const QString& fallback)
{
    const QString text = table.text(row, entry);
    return text.isEmpty() ? fallback : text;
}

} // namespace

Progress::Progress(QWidget* parent) : QDialog(parent), ui(new Ui::Progress)
{
    ui->setupUi(this);
    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigCloseProgress, this, &Progress::SlotCloseProgress);
    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::applyWindowFlags(this);
    ui->label->setStyleSheet(NoticeFrame::labelStyle());
    ui->NewHong->setStyleSheet(NoticeFrame::textButtonStyle());
    ui->CloseButton->setStyleSheet(NoticeFrame::closeButtonStyle());
    ui->AddDelayTimeA->setStyleSheet(NoticeFrame::frameStyle(QStringLiteral("AddDelayTimeA")));
    ui->progressBar_2->setStyleSheet(
        QStringLiteral("QProgressBar{border:2px solid grey;border-radius:5px;background:transparent;"
                       "color:white;text-align:center;}"
                       "QProgressBar::chunk{background-color: rgb(80,240,0);width:20px;}"));
    connect(hub, &PostMsg::SigAllLanguage, this, &Progress::SlotAllLanguage);
    // Filled before progressText runs below. Otherwise CaptionText would still be empty and the
    // label would read ": 1%".
    SlotAllLanguage(CurrentLanguage);
    // OK stays hidden until SlotProgress reports an end state.
    ui->NewHong->hide();
    ui->label->setText(progressText(1));
    NoticeFrame::scaleFonts(this);
}

Progress::~Progress()
{
    delete ui;
}

QString Progress::progressText(int percent) const
{
    // With the caption "Updating" and a percent of 40, this gives "Updating: 40%".
    return CaptionText + QStringLiteral(": ") + QString::number(percent) + QLatin1Char('%');
}

void Progress::SlotAllLanguage(int index)
{
    NoticeFrame::setText(ui->NewHong, DialogChangeLanguageTable, index, OkEntry);
    CaptionText = textOr(ProgressLanguageTable, index, CaptionEntry, tr("Updating"));
    FinishedText = textOr(ProgressLanguageTable, index, FinishedEntry, tr("Update finished."));
    FailureText = textOr(ProgressLanguageTable, index, FailureEntry, tr("Update failed. Please try again."));
}

void Progress::SlotProgress(int schedue, int Discrib)
{
    // The bar takes the value for every state, including the ones that then replace the label.
    ui->progressBar_2->setValue(schedue);
    switch (Discrib) {
    case 0:
        ui->label->setText(progressText(schedue));
        break;
    // A failure shows OK and binds Return to it, so Enter leads to finish.
    case 1:
        ui->label->setText(FailureText);
        ui->NewHong->setShortcut(QKeySequence(Qt::Key_Return));
        ui->NewHong->show();
        break;
    case 2:
        // Success forces the bar to 100 whatever value came in.
        ui->label->setText(FinishedText);
        ui->progressBar_2->setValue(100);
        ui->NewHong->setShortcut(QKeySequence(Qt::Key_Return));
        ui->NewHong->show();
        break;
    case 3:
        ui->NewHong->hide();
        break;
    // State 4 resets the dialog to 0% with OK hidden. Other values, such as UpdateEngine's state
    // 5, only set the bar.
    case 4:
        ui->NewHong->hide();
        ui->label->setText(progressText(0));
        ui->progressBar_2->setValue(0);
        break;
    default:
        break;
    }
}

void Progress::finish()
{
    // A failure is recognised only by the label still showing FailureText. In that case the main
    // dialog is switched to 0 and nothing is reset.
    if (ui->label->text() == FailureText) {
        emit PostMsg::instance()->SigChangeMainDialog(0);
        close();
        return;
    }
    // After closing, the label and bar go back to 0% so the next show starts clean, and then
    // SigContinue(0) is emitted.
    close();
    ui->label->setText(progressText(0));
    ui->progressBar_2->setValue(0);
    emit PostMsg::instance()->SigContinue(0);
}

void Progress::on_CloseButton_clicked()
{
    // While UpdateBusy is nonzero the close button does nothing. The OK button has no such check.
    if (UpdateBusy != 0)
        return;
    finish();
}

void Progress::on_NewHong_clicked()
{
    finish();
}

void Progress::SlotCloseProgress()
{
    // Closes and resets only when no update is busy. Unlike finish, it emits nothing.
    if (UpdateBusy != 0)
        return;
    close();
    ui->label->setText(progressText(0));
    ui->progressBar_2->setValue(0);
}
