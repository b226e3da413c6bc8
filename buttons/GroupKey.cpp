/*
 * Captures a key combination through a KeyboardHook installed in the constructor. The hook's
 * callback feeds UpdateCapslockTip, which appends key names to the line edit within a time window
 * and an item cap. OK joins the checked modifiers and the field into KeyText, or shows
 * GroupMaxThree when there are too many items. Both done and the destructor call dropHook, so the
 * callback into this dialog is cleared on every way out. The focus settings keep the keyboard on
 * the field.
 */
#include "GroupKey.h"
#include "ui_GroupKey.h"

#include "GroupMaxThree.h"
#include "KeyboardHook.h"
#include "LanguageTable.h"
#include "MacroKeyTable.h"
#include "NoticeFrame.h"
#include "PostMsg.h"
#include "Shell.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QKeyEvent>

namespace {

constexpr int MaxItems = 3;

int plusCount(const QString& text)
{
    return text.count(QLatin1Char('+'));
}

} // namespace

GroupKey::GroupKey(QWidget* parent) : QDialog(parent), ui(new Ui::GroupKey)
{
    // The default clock is QDeadlineTimer's monotonic milliseconds, and tests assign their own
    // after construction.
    Clock = [] { return QDeadlineTimer::current().deadline(); };
    ui->setupUi(this);
    PicturePath = NoticeFrame::pictureFolder();

    Hook = new KeyboardHook(KeyboardHook::Variant::KeyDialog, this);
    Hook->Install();
    // The callback captures this, which is why dropHook clears it as well as uninstalling the
    // hook.
    Hook->KeyCallback = [this](int keyCode, bool down, bool repeat) {
        UpdateCapslockTip(keyCode, down, repeat);
    };

    NoticeFrame::Parts parts;
    parts.frame = ui->groupKeyA;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->NewHong, ui->NewHong_2};
    NoticeFrame::decorate(this, parts);

    // With the input method off, no composed text reaches the field.
    ui->lineEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    ui->lineEdit->setStyleSheet(NoticeFrame::lineEditStyle());
    const QString checkStyle = QStringLiteral("QCheckBox{color: rgb(%1);}"
                                              "QCheckBox::indicator:unchecked{image:url(%2CheckBox.png);}"
                                              "QCheckBox::indicator:checked{image:url(%2CheckBoxCheck.png);}")
                                   .arg(NoticeFrame::colour(QStringLiteral("LabelColor")), PicturePath);
    // Keys are captured, not typed: nothing but the field takes the keyboard, so Tab and Space
    // never move the focus or toggle a box.
    for (QCheckBox* box : {ui->Shift, ui->Ctrl, ui->Alt, ui->Win}) {
        box->setStyleSheet(checkStyle);
        box->setFocusPolicy(Qt::NoFocus);
    }
    for (QWidget* button : {ui->CloseButton, ui->NewHong, ui->NewHong_2})
        button->setFocusPolicy(Qt::NoFocus);
    ui->lineEdit->setFocus(Qt::OtherFocusReason);

    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &GroupKey::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);

    // The field keeps its designed size.
    const QFont fieldFont = ui->lineEdit->font();
    // The field's font is saved before scaling and put back afterwards.
    NoticeFrame::scaleFonts(this);
    ui->lineEdit->setFont(fieldFont);
}

GroupKey::~GroupKey()
{
    dropHook();
    delete ui;
}

QString GroupKey::KeyNameOf(int virtualKey)
{
    const MacroKeyTable::Key* key = MacroKeyTable::keyOfVirtualKey(virtualKey);
    if (!key || key->kind != MacroKeyTable::KeyboardKind)
        return QString();
    return QString::fromUtf8(key->name);
}

void GroupKey::done(int result)
{
    // The hook goes before QDialog::done, so no key reaches UpdateCapslockTip once the dialog
    // closes.
    dropHook();
    QDialog::done(result);
}

void GroupKey::dropHook()
{
    // This runs from done and again from the destructor, so it is called more than once per
    // dialog.
    Hook->Uninstall();
    Hook->KeyCallback = nullptr;
}

void GroupKey::on_CloseButton_clicked()
{
    Confirmed = false;
    close();
}

void GroupKey::on_NewHong_2_clicked()
{
    Confirmed = false;
    close();
}

void GroupKey::on_NewHong_clicked()
{
    // Items are counted as checked modifiers plus the field's names. With Ctrl and Alt checked and
    // "A+B" in the field, 2 + (1 + 1) = 4 gives the notice. Ctrl with "DEL" gives "Ctrl+DEL", and
    // nothing at all confirms "".
    KeyText.clear();
    int items = 0;
    const QList<QPair<QCheckBox*, QString>> modifiers = {
        {ui->Shift, QStringLiteral("Shift")},
        {ui->Ctrl, QStringLiteral("Ctrl")},
        {ui->Alt, QStringLiteral("Alt")},
        {ui->Win, QStringLiteral("Win")},
    };
    QStringList parts;
    for (const auto& modifier : modifiers) {
        if (modifier.first->isChecked()) {
            ++items;
            parts << modifier.second;
        }
    }
    const QString keys = ui->lineEdit->text();
    if (!keys.isEmpty())
        items += plusCount(keys) + 1;
    if (items <= MaxItems) {
        if (!keys.isEmpty())
            parts << keys;
        KeyText = parts.join(QLatin1Char('+'));
        Confirmed = true;
        close();
        return;
    }

    // The dialog stays open: the captured keys are cleared and LastKey is reset, while the checked
    // modifiers stay as they were.
    GroupMaxThree notice;
    notice.move(mapToGlobal(QPoint(0, 0)));
    notice.exec();
    PlusCount = 0;
    LastKey = -1;
    ui->lineEdit->clear();
}

void GroupKey::UpdateCapslockTip(int keyCode, bool downOrUp, bool aotu)
{
    Q_UNUSED(aotu);
    // Only key-downs count. Auto-repeated downs are not filtered here; the LastKey check drops
    // them.
    if (!downOrUp)
        return;
    const qint64 now = Clock();
    // If the first key came at t = 1000 and the next comes at 3500, then 2500 > 2000, so the field
    // is cleared and the window restarts at 3500.
    if (FirstKey) {
        KeyTimerStart = now;
        FirstKey = false;
    } else if (now - KeyTimerStart > CombinationMs) {
        ui->lineEdit->clear();
        LastKey = -1;
        KeyTimerStart = now;
    }
    // A held key's repeats, and the same key pressed again, add nothing.
    if (keyCode == LastKey)
        return;

    LastKey = keyCode;
    const QString name = KeyNameOf(keyCode);
    const QString text = ui->lineEdit->text();
    PlusCount = plusCount(text);
    // With "A+B+C" in the field there are two pluses, so the next key D replaces the whole field
    // with "D".
    if (PlusCount == MaxItems - 1) {
        // The field is full: this key begins a new combination.
        PlusCount = 0;
        ui->lineEdit->setText(name);
        return;
    }
    // A key whose name the field already holds is not added again.
    if (text.contains(name))
        return;
    if (text.isEmpty()) {
        ui->lineEdit->setText(name);
        return;
    }
    ui->lineEdit->setText(text + QLatin1Char('+') + name);
    if (PlusCount == MaxItems - 2) {
        // The third item: the next key-down, even of this key, begins a new combination.
        LastKey = -1;
    }
}

void GroupKey::on_lineEdit_textEdited(const QString& text)
{
    // Typed text is shown in upper case.
    ui->lineEdit->setText(text.toUpper());
}

void GroupKey::SlotAllLanguage(int index)
{
    NoticeFrame::setText(ui->label, GroupKeyLanguageTable, index, 0);
    NoticeFrame::setText(ui->NewHong, QuestionLanguageTable, index, 2);
    NoticeFrame::setText(ui->NewHong_2, QuestionLanguageTable, index, 3);
}

void GroupKey::keyPressEvent(QKeyEvent* event)
{
    // Escape and F12 are keys to capture, not a way out.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F12)
        return;
    QDialog::keyPressEvent(event);
}

void GroupKey::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once takeKeyboard runs this callback, the field has focus with its text unselected.
    NoticeFrame::takeKeyboard(this, [this]() {
        ui->lineEdit->setFocus(Qt::ActiveWindowFocusReason);
        ui->lineEdit->deselect();
    });
}
