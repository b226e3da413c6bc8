/*
 * Runs the macro-name prompt. The field is cleaned after each edit, and single filtered characters
 * from keys or an input method are dropped before they reach it. The field is disabled while Shift
 * is held. The caller sets the mode, runs exec and reads EnteredName, which confirm fills with the
 * cleaned text and both cancel paths clear. Each language change refetches the prompts for both
 * modes, but the label changes only when SetRenameMode is called.
 */
#include "QuestionDialog.h"
#include "ui_QuestionDialog.h"

#include "LanguageTable.h"
#include "MacroName.h"
#include "NoticeFrame.h"
#include "PostMsg.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>
#include <iterator>

namespace {

// Single characters an input method may not commit into a name.
constexpr char16_t FilteredCommits[] = {u'\u3010', u'\u3011', u'-', u'=', u'\u3001', u'\uFF1B', u'\u2019',
                                        u'\uFF0C', u'\u3002', u'/', u'*', u'\u00B7', u'\u2018'};
// Single characters that may not be typed into a name.
constexpr char16_t FilteredKeys[] = {u'-', u'=',      u'[',      u']',      u';',      u'\'',
                                     u',', u'.',      u'/',      u'`',      u'\\',     u'*',
                                     u'+', u'\u3010', u'\uFF1B', u'\u2019', u'\uFF0C', u'\u3002'};

// True only for a one-character text found in set. "ab" gives false, so longer commits or pasted
// text are left to cleanName.
template <size_t N> bool isFilteredSingle(const QString& text, const char16_t (&set)[N])
{
    if (text.size() != 1)
        return false;
    const char16_t c = text.at(0).unicode();
    return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

} // namespace

QuestionDialog::QuestionDialog(QWidget* parent) : QDialog(parent), ui(new Ui::QuestionDialog)
{
    ui->setupUi(this);
    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::applyWindowFlags(this);
    // The dialog is fixed at the size the form gave it.
    setFixedSize(size());
    // The second text button cancels, the same way the close button does.
    connect(ui->NewHong_2, &QAbstractButton::clicked, this, &QuestionDialog::WindowClosedLan);

    NoticeFrame::Parts parts;
    parts.frame = ui->Question;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->NewHong, ui->NewHong_2};
    NoticeFrame::decorate(this, parts);
    ui->lineEdit->setStyleSheet(NoticeFrame::lineEditStyle());

    ui->lineEdit->setFocus();
    // Routes the field's events through eventFilter below, before the field sees them.
    ui->lineEdit->installEventFilter(this);

    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &QuestionDialog::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
    NoticeFrame::scaleFonts(this);
}

QuestionDialog::~QuestionDialog()
{
    delete ui;
}

void QuestionDialog::SetRenameMode(bool rename)
{
    ui->label->setText(rename ? RenamePrompt : NewPrompt);
}

QString QuestionDialog::cleanName(const QString& text)
{
    return MacroName::clean(text);
}

void QuestionDialog::WindowClosedLan()
{
    EnteredName.clear();
    close();
}

void QuestionDialog::on_CloseButton_clicked()
{
    EnteredName.clear();
    close();
}

void QuestionDialog::on_NewHong_clicked()
{
    // The field already holds a clean name; cleaning again guards text set by other means.
    EnteredName = cleanName(ui->lineEdit->text());
    close();
}

void QuestionDialog::SlotAllLanguage(int index)
{
    // Incomplete language files still leave a usable prompt.
    NewPrompt = QuestionLanguageTable.text(index, 0);
    if (NewPrompt.isEmpty())
        NewPrompt = tr("Name of the new macro:");
    RenamePrompt = QuestionLanguageTable.text(index, 1);
    if (RenamePrompt.isEmpty())
        RenamePrompt = tr("New name of the macro:");
    NoticeFrame::setText(ui->NewHong, QuestionLanguageTable, index, 2);
    NoticeFrame::setText(ui->NewHong_2, QuestionLanguageTable, index, 3);
}

void QuestionDialog::on_lineEdit_textEdited(const QString& text)
{
    // Always put the text back, so the cursor ends up at the end even after an edit in the middle.
    ui->lineEdit->setText(cleanName(text));
}

bool QuestionDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ui->lineEdit)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::InputMethod) {
        const auto* input = static_cast<QInputMethodEvent*>(event);
        // Returning true drops the whole event, so the character never reaches the field.
        if (isFilteredSingle(input->commitString(), FilteredCommits))
            return true;
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isFilteredSingle(key->text(), FilteredKeys))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void QuestionDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift) {
        // While Shift is held the field takes no input. keyReleaseEvent enables it again and gives
        // it back the focus.
        ui->lineEdit->setEnabled(false);
        return;
    }
    // The plain widget handling: Escape and Return must not end the dialog.
    QWidget::keyPressEvent(event);
}

void QuestionDialog::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Shift) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    ui->lineEdit->setEnabled(true);
    ui->lineEdit->setFocus();
}

void QuestionDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The focus is given to the field again after showing, because the window manager is bypassed.
    NoticeFrame::takeKeyboard(this, [this]() { ui->lineEdit->setFocus(); });
}
