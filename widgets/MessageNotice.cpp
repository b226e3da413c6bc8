/*
 * Builds a message-only notice from widgets that a subclass's form supplies. setUpNotice keeps the
 * label, the confirm button and the language table, then styles them. It fills their texts now and
 * again on each language change. Both buttons only close the dialog.
 */
#include "MessageNotice.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>

MessageNotice::MessageNotice(QWidget* parent) : QDialog(parent) {}

void MessageNotice::setUpNotice(QFrame* frame, QLabel* message, QAbstractButton* closeButton,
                                QAbstractButton* confirm, const LanguageTable& table)
{
    Message = message;
    Confirm = confirm;
    Table = &table;
    NoticeFrame::Parts parts;
    parts.frame = frame;
    parts.label = message;
    parts.closeButton = closeButton;
    parts.textButtons = {confirm};
    NoticeFrame::decorate(this, parts);
    NoticeFrame::confirmOnEnter(confirm);
    NoticeFrame::keepUsable(this);
    // The connection is made before the first fill, so a language change from here on also reaches
    // these widgets.
    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &MessageNotice::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

void MessageNotice::on_NewHong_clicked()
{
    close();
}

void MessageNotice::on_CloseButton_clicked()
{
    close();
}

void MessageNotice::SlotAllLanguage(int index)
{
    // Table stays null until setUpNotice has run, so a call before then leaves both texts
    // untouched.
    if (!Table)
        return;
    NoticeFrame::setText(Message, *Table, index, 0);
    NoticeFrame::setText(Confirm, QuestionLanguageTable, index, 2);
}
