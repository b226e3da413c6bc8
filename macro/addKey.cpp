/*
 * A dialog that captures one key. A keyboard hook, installed at construction, reports each key
 * event, and the field shows that key's name from the key table. KeyName holds the name, and
 * SetKey can also set it. Confirmed is true only when NewHong closed the dialog. done() removes
 * the hook whichever way the dialog ends.
 */
#include "addKey.h"
#include "ui_addKey.h"

#include "KeyboardHook.h"
#include "LanguageTable.h"
#include "MacroKeyTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

#include <QKeyEvent>

addKey::addKey(QWidget* parent) : QDialog(parent), ui(new Ui::addKey)
{
    ui->setupUi(this);
    Hook = new KeyboardHook(KeyboardHook::Variant::KeyDialog, this);
    Hook->Install();
    Hook->KeyCallback = [this](int keyCode, bool down, bool repeat) {
        UpdateCapslockTip(keyCode, down, repeat);
    };

    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->addKeyA;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->NewHong, ui->NewHong_2};
    NoticeFrame::decorate(this, parts);
    ui->lineEdit->setStyleSheet(NoticeFrame::lineEditStyle());
    // The field shows the captured key only; Tab and Space are keys to capture, not focus moves
    // or button presses.
    ui->lineEdit->setReadOnly(true);
    for (QWidget* button : {ui->CloseButton, ui->NewHong, ui->NewHong_2})
        button->setFocusPolicy(Qt::NoFocus);
    ui->lineEdit->setFocus(Qt::ActiveWindowFocusReason);

    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &addKey::SlotAllLanguage);
    // Shows the current language at once; later changes arrive through SigAllLanguage.
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

addKey::~addKey()
{
    delete ui;
}

void addKey::done(int result)
{
    // accept() and reject() both end here, so the hook is removed before the dialog closes.
    Hook->Uninstall();
    QDialog::done(result);
}

void addKey::SetKey(const QString& name)
{
    KeyName = name;
    ui->lineEdit->setText(name);
}

void addKey::SlotAllLanguage(int index)
{
    NoticeFrame::setText(ui->label, AddKeyLanguageTable, index, 0);
    NoticeFrame::setText(ui->NewHong, QuestionLanguageTable, index, 2);
    NoticeFrame::setText(ui->NewHong_2, QuestionLanguageTable, index, 3);
}

void addKey::on_CloseButton_clicked()
{
    Confirmed = false;
    reject();
}

void addKey::on_NewHong_clicked()
{
    Confirmed = true;
    accept();
}

void addKey::on_NewHong_2_clicked()
{
    Confirmed = false;
    reject();
}

void addKey::UpdateCapslockTip(int keyCode, bool downOrUp, bool aotu)
{
    Q_UNUSED(downOrUp);
    Q_UNUSED(aotu);
    // Press, release and repeat all overwrite the name, so the last key touched is shown.
    // Virtual-key 0x0C, keypad 5 without Num Lock, leaves the field empty.
    KeyName = MacroKeyTable::NameOfVirtualKey(keyCode);
    ui->lineEdit->setText(KeyName);
}

void addKey::keyPressEvent(QKeyEvent* event)
{
    // The keyboard cannot end the dialog: Escape is a key to capture.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F12)
        return;
    QDialog::keyPressEvent(event);
}

void addKey::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    NoticeFrame::takeKeyboard(this, [this]() {
        ui->lineEdit->setFocus(Qt::ActiveWindowFocusReason);
        // A shown dialog focuses its field as if tabbed to, which selects the key shown.
        ui->lineEdit->deselect();
    });
}
