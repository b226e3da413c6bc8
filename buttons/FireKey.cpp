/*
 * Builds the rapid-fire dialog's look from NoticeFrame helpers and keeps its texts in the current
 * language. It turns the two spin boxes into the public result: both cancel paths clear Confirmed,
 * and only OK commits the spin box values after taking in any text still being typed.
 */
#include "FireKey.h"
#include "ui_FireKey.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

FireKey::FireKey(QWidget* parent) : QDialog(parent), ui(new Ui::FireKey)
{
    ui->setupUi(this);
    PicturePath = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->NewHong, ui->NewHong_2};
    NoticeFrame::decorate(this, parts);
    NoticeFrame::confirmOnEnter(ui->NewHong);
    // The notice picture is drawn for 300 x 140: stretched over this larger frame.
    ui->FireKeyA->setStyleSheet(
        QStringLiteral("#FireKeyA{border:none;border-image:url(%1BackGround.png);}").arg(PicturePath));
    // The three labels share NoticeFrame's label style.
    for (QWidget* label : {ui->label, ui->label_2, ui->label_3})
        label->setStyleSheet(NoticeFrame::labelStyle());
    // Light digits on the dark picture, in a frame of their own colour.
    const QString spinStyle = QStringLiteral("QSpinBox{color: rgb(%1);background:transparent;"
                                             "border:1px solid rgb(%1);border-radius:3px;}")
                                  .arg(NoticeFrame::colour(QStringLiteral("LinEditColor")));
    ui->Count->setStyleSheet(spinStyle);
    ui->Time->setStyleSheet(spinStyle);
    // Connected before the first call, so later language switches relabel the dialog while this
    // call fills the texts now.
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &FireKey::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

FireKey::~FireKey()
{
    delete ui;
}

void FireKey::SetInterval(int value)
{
    ui->Time->setValue(value);
}

void FireKey::SetCount(int value)
{
    ui->Count->setValue(value);
}

void FireKey::on_CloseButton_clicked()
{
    // Clearing Confirmed means a dialog reused after an earlier OK does not report its old values.
    Confirmed = false;
    close();
}

void FireKey::on_NewHong_2_clicked()
{
    Confirmed = false;
    close();
}

void FireKey::on_NewHong_clicked()
{
    // A number typed but not yet taken by the spin box counts.
    ui->Time->interpretText();
    ui->Count->interpretText();
    Confirmed = true;
    // The values are read only after interpretText, so a half-typed number is not lost.
    FireInterval = ui->Time->value();
    FireCount = ui->Count->value();
    close();
}

void FireKey::SlotAllLanguage(int index)
{
    // The labels take rows 0 to 2 of FireKeyLanguageTable, and the buttons take rows 2 and 3 of
    // QuestionLanguageTable, the same rows GroupKey uses.
    NoticeFrame::setText(ui->label, FireKeyLanguageTable, index, 0);
    NoticeFrame::setText(ui->label_2, FireKeyLanguageTable, index, 1);
    NoticeFrame::setText(ui->label_3, FireKeyLanguageTable, index, 2);
    NoticeFrame::setText(ui->NewHong, QuestionLanguageTable, index, 2);
    NoticeFrame::setText(ui->NewHong_2, QuestionLanguageTable, index, 3);
}
