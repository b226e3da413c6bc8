/*
 * A notice-styled dialog that asks for a delay in milliseconds. It uses the shared NoticeFrame
 * look, takes its texts from the language tables and keeps keyboard focus on the spin box. OK
 * reads the value into DelayValue and sets Confirmed. The close button and the second button both
 * clear Confirmed, so callers act only when Confirmed is true.
 */
#include "AddDelayTime.h"
#include "ui_AddDelayTime.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

AddDelayTime::AddDelayTime(QWidget* parent) : QDialog(parent), ui(new Ui::AddDelayTime)
{
    ui->setupUi(this);
    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->AddDelayTimeA;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->NewHong, ui->NewHong_2};
    NoticeFrame::decorate(this, parts);
    NoticeFrame::confirmOnEnter(ui->NewHong);
    // Light digits on the dark notice picture, in a frame of their own colour.
    ui->spinBox->setStyleSheet(QStringLiteral("QSpinBox{color: rgb(%1);background:transparent;"
                                              "border:1px solid rgb(%1);border-radius:3px;}")
                                   .arg(NoticeFrame::colour(QStringLiteral("LinEditColor"))));
    ui->spinBox->setFocus(Qt::ActiveWindowFocusReason);
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &AddDelayTime::SlotAllLanguage);
    // The texts are applied once here; later language switches arrive through SigAllLanguage.
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

AddDelayTime::~AddDelayTime()
{
    delete ui;
}

void AddDelayTime::SlotAllLanguage(int index)
{
    NoticeFrame::setText(ui->label, AddDelayTimeLanguageTable, index, 0);
    NoticeFrame::setText(ui->NewHong, QuestionLanguageTable, index, 2);
    NoticeFrame::setText(ui->NewHong_2, QuestionLanguageTable, index, 3);
}

void AddDelayTime::SetDelay(int ms)
{
    ui->spinBox->setValue(ms);
}

void AddDelayTime::on_CloseButton_clicked()
{
    Confirmed = false;
    close();
}

void AddDelayTime::on_NewHong_clicked()
{
    // Commits digits still being typed, so a number entered without Enter or leaving the field is
    // the one that gets read.
    ui->spinBox->interpretText();
    Confirmed = true;
    DelayValue = ui->spinBox->value();
    close();
}

void AddDelayTime::on_NewHong_2_clicked()
{
    Confirmed = false;
    close();
}

void AddDelayTime::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once the dialog is shown, the callback puts focus back on the spin box, so typing goes into
    // the delay field.
    NoticeFrame::takeKeyboard(this, [this]() { ui->spinBox->setFocus(Qt::ActiveWindowFocusReason); });
}
