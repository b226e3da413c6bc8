/*
 * Checks how QuestionDialog cleans a macro name entered into its lineEdit, caps it by byte length
 * in the locale encoding, decides which inputs close it, and shows prompts in the current
 * language. Three helpers reach the field by different paths: typeText sends one key event per
 * character, paste goes through the clipboard and Ctrl+V, and commit sends an input method event.
 * Typed and pasted text are filtered differently, which the rows of each data function set out.
 * init fills QuestionLanguageTable with an English and a Russian row and sets the locale codec to
 * UTF-8 before each test; cleanup restores the codec saved in initTestCase.
 */
#include "LanguageTable.h"
#include "PostMsg.h"
#include "QuestionDialog.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextCodec>
#include <QTimer>

namespace {

QLineEdit* field(QuestionDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"));
}

void commit(QLineEdit* edit, const QString& text)
{
    // An empty preedit with no attributes, so only the commit string reaches the field.
    QInputMethodEvent event(QString(), {});
    event.setCommitString(text);
    QCoreApplication::sendEvent(edit, &event);
}

void paste(QLineEdit* edit, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void typeText(QLineEdit* edit, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TestQuestionDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void typed_data();
    void typed();
    void pasted_data();
    void pasted();
    void inputMethodCommits_data();
    void inputMethodCommits();
    void byteCapFollowsLocalEncoding_data();
    void byteCapFollowsLocalEncoding();
    void cursorEndsAtEndAfterMiddleEdit();
    void shiftLocksTyping();
    void onlyButtonsEndTheDialog_data();
    void onlyButtonsEndTheDialog();
    void prompts();
    void takesFocusWhenShown();

private:
    // Saved once so that cleanup can undo the codec changes made by init and
    // byteCapFollowsLocalEncoding, which affect the whole process.
    QTextCodec* originalCodec = nullptr;
};

void TestQuestionDialog::initTestCase()
{
    testsupport::freshUserFolders();
    originalCodec = QTextCodec::codecForLocale();
}

void TestQuestionDialog::init()
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QuestionLanguageTable.clear();
    // Columns, as the prompts test uses them: new-name prompt, rename prompt, confirm text, cancel
    // text; row 0 is English, row 1 Russian.
    QuestionLanguageTable.appendRow({"Name of the new macro", "New name of the macro", "Confirm", "Cancel"});
    QuestionLanguageTable.appendRow({"Имя нового макроса", "Новое имя макроса", "Готово", "Отмена"});
    CurrentLanguage = 0;
}

void TestQuestionDialog::cleanup()
{
    QTextCodec::setCodecForLocale(originalCodec);
}

void TestQuestionDialog::typed_data()
{
    // clang-format off
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");

    QTest::newRow("letters and digits") << "Macro7x" << "Macro7x";
    // Typing drops these ASCII and wide punctuation marks, while underscore, brackets and the
    // exclamation mark pass, as the next rows show.
    QTest::newRow("filtered ASCII punctuation") << "a-=[];',./`\\*+b" << "ab";
    QTest::newRow("filtered wide punctuation") << QString::fromUtf8("a【；’，。b") << "ab";
    QTest::newRow("allowed punctuation") << "a_b(1)!" << "a_b(1)!";
    // Every blank typed at the end is a trailing blank, so typing never leaves one behind.
    QTest::newRow("a blank typed at the end goes") << "a b " << "ab";
    QTest::newRow("blanks alone give nothing") << "   " << "";
    // The cap acts as 30 bytes in the locale encoding, one byte per ASCII character in UTF-8.
    QTest::newRow("31 ASCII characters keep 30") << QString(31, 'x') << QString(30, 'x');
    QTest::newRow("path attempt") << "../etc" << "etc";
    // clang-format on
}

void TestQuestionDialog::typed()
{
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QuestionDialog dialog;
    typeText(field(dialog), keys);
    QCOMPARE(field(dialog)->text(), expected);
}

void TestQuestionDialog::pasted_data()
{
    // clang-format off
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    // Pasting skips the punctuation filter but still strips separators, control characters, every
    // blank, leading dots and repeated dots.
    QTest::newRow("punctuation is not filtered when pasted") << "a-b=c[d]" << "a-b=c[d]";
    QTest::newRow("parent folder") << "../x" << "x";
    QTest::newRow("only dots") << ".." << "";
    QTest::newRow("slash") << "a/b" << "ab";
    QTest::newRow("backslash") << "a\\b" << "ab";
    QTest::newRow("dot runs collapse") << "a..b...c" << "a.b.c";
    QTest::newRow("single inner dot stays") << "v1.2" << "v1.2";
    QTest::newRow("leading dot would hide the file") << ".macro" << "macro";
    QTest::newRow("control characters") << QString("a\tb\nc") + QChar(0x01) + QChar(0x7f) << "abc";
    QTest::newRow("trailing blank") << "my macro " << "mymacro";
    QTest::newRow("blanks only") << "    " << "";
    QTest::newRow("31 ASCII keep 30") << QString(31, 'q') << QString(30, 'q');
    // U+4E2D takes 3 bytes in UTF-8, so 10 fill 30 bytes; with the leading a, 1 + 9 * 3 = 28 and a
    // tenth would make 31, so the cut falls before it.
    QTest::newRow("16 CJK in UTF-8 keep 10") << QString(16, QChar(0x4E2D)) << QString(10, QChar(0x4E2D));
    QTest::newRow("mixed widths stop before the character that overflows") << QString("a") + QString(10, QChar(0x4E2D)) << QString("a") + QString(9, QChar(0x4E2D));
    // Each emoji is a surrogate pair of 4 UTF-8 bytes: seven make 28 and an eighth would make 32,
    // so whole pairs are kept.
    QTest::newRow("surrogate pairs are not split") << QString::fromUtf8("😀😀😀😀😀😀😀😀") << QString::fromUtf8("😀😀😀😀😀😀😀");
    // clang-format on
}

void TestQuestionDialog::pasted()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    QuestionDialog dialog;
    paste(field(dialog), clipboard);
    QCOMPARE(field(dialog)->text(), expected);
    // Cleaning an already cleaned name must give it back unchanged.
    QVERIFY(dialog.cleanName(expected) == expected);
}

void TestQuestionDialog::inputMethodCommits_data()
{
    // clang-format off
    QTest::addColumn<QString>("commits"); // one commit per character, '|' separates multi-character commits
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain CJK") << QString::fromUtf8("中|文") << QString::fromUtf8("中文");
    // Single-character commits go through the typing filter, including the wide marks an input
    // method produces.
    QTest::newRow("filtered single characters") << QString::fromUtf8("a|【|】|-|=|、|；|’|，|。|/|*|·|‘|b") << "ab";
    // A commit of several characters keeps its punctuation; only separators are still removed, as
    // the next row shows.
    QTest::newRow("multi-character commit passes whole") << QString::fromUtf8("x|【-】") << QString::fromUtf8("x【-】");
    QTest::newRow("but never a separator") << "x|a/b" << "xab";
    // clang-format on
}

void TestQuestionDialog::inputMethodCommits()
{
    QFETCH(QString, commits);
    QFETCH(QString, expected);
    QuestionDialog dialog;
    for (const QString& part : commits.split(QLatin1Char('|')))
        commit(field(dialog), part);
    QCOMPARE(field(dialog)->text(), expected);
}

void TestQuestionDialog::byteCapFollowsLocalEncoding_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<int>("kept");
    QTest::newRow("UTF-8: three bytes a character") << QByteArray("UTF-8") << 10;
    // GBK encodes these characters in 2 bytes each, so 15 fit in the 30 bytes where UTF-8 fits 10.
    QTest::newRow("double-byte code page") << QByteArray("GBK") << 15;
    // clang-format on
}

void TestQuestionDialog::byteCapFollowsLocalEncoding()
{
    QFETCH(QByteArray, codec);
    QFETCH(int, kept);
    QTextCodec* local = QTextCodec::codecForName(codec);
    // Skips the row when this Qt build lacks the codec, rather than failing it.
    if (!local)
        QSKIP("codec not available");
    QTextCodec::setCodecForLocale(local);
    QuestionDialog dialog;
    paste(field(dialog), QString(16, QChar(0x4E2D)));
    QCOMPARE(field(dialog)->text(), QString(kept, QChar(0x4E2D)));
    // Checked against the dialog's constant; the counts in the rows hold only while it is 30.
    QVERIFY(local->fromUnicode(field(dialog)->text()).size() <= QuestionDialog::MaxNameBytes);
}

void TestQuestionDialog::cursorEndsAtEndAfterMiddleEdit()
{
    QuestionDialog dialog;
    QLineEdit* edit = field(dialog);
    typeText(edit, "abc");
    edit->setCursorPosition(1);
    typeText(edit, "x");
    QCOMPARE(edit->text(), QStringLiteral("axbc"));
    // After an insert in the middle the cursor goes to the end, not just past the inserted x.
    QCOMPARE(edit->cursorPosition(), 4);

    // A blank typed before the end stays, until a blank is typed at the end.
    edit->setCursorPosition(2);
    typeText(edit, " ");
    QCOMPARE(edit->text(), QStringLiteral("ax bc"));
    QCOMPARE(edit->cursorPosition(), 5);
    // With the cursor at the end this blank trails, and both blanks go, not only the new one.
    typeText(edit, " ");
    QCOMPARE(edit->text(), QStringLiteral("axbc"));
}

void TestQuestionDialog::shiftLocksTyping()
{
    QuestionDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* edit = field(dialog);
    typeText(edit, "a");

    // While Shift is down the field is disabled, so a shifted letter sent meanwhile is not
    // entered.
    QTest::keyPress(edit, Qt::Key_Shift);
    QVERIFY(!edit->isEnabled());
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_B, QStringLiteral("B"), Qt::ShiftModifier);
    QCOMPARE(edit->text(), QStringLiteral("a"));

    // The release goes to whatever widget holds focus, or to the dialog, because the disabled
    // field may have lost focus; afterwards the field must be enabled and focused again.
    QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
    QTest::keyRelease(receiver, Qt::Key_Shift);
    QVERIFY(edit->isEnabled());
    QVERIFY(edit->hasFocus());
    typeText(edit, "b");
    QCOMPARE(edit->text(), QStringLiteral("ab"));
}

void TestQuestionDialog::onlyButtonsEndTheDialog_data()
{
    // clang-format off
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expected");
    // Button names are object names in the dialog; only the confirm button stores the typed name
    // in EnteredName.
    QTest::newRow("confirm") << "NewHong" << "macro1";
    QTest::newRow("cancel") << "NewHong_2" << "";
    QTest::newRow("close") << "CloseButton" << "";
    // clang-format on
}

void TestQuestionDialog::onlyButtonsEndTheDialog()
{
    QFETCH(QString, button);
    QFETCH(QString, expected);

    QuestionDialog dialog;
    dialog.SetRenameMode(false);
    bool openAfterKeys = false;
    bool timedOut = false;
    // Ends exec after five seconds if nothing else did, so a failure shows as timedOut rather than
    // a hang.
    QTimer::singleShot(5000, &dialog, [&] {
        timedOut = true;
        dialog.done(QDialog::Rejected);
    });
    // The lambda receives the modal dialog once exec has opened it; Return, keypad Enter and
    // Escape must all leave it open before the button is clicked.
    testsupport::onNextModal([&](QWidget* modal) {
        QLineEdit* edit = modal->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        typeText(edit, "macro1");
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(edit, Qt::Key_Escape);
        openAfterKeys = modal->isVisible();
        QTest::mouseClick(modal->findChild<QAbstractButton*>(button), Qt::LeftButton);
    });
    dialog.exec();
    QVERIFY(!timedOut);
    QVERIFY(openAfterKeys);
    QCOMPARE(dialog.EnteredName, expected);
}

void TestQuestionDialog::prompts()
{
    // Index 1 picks the Russian row for the button texts, while the label starts with a fixed
    // English text until SetRenameMode is called.
    CurrentLanguage = 1;
    QuestionDialog dialog;
    QLabel* label = dialog.findChild<QLabel*>(QStringLiteral("label"));
    QCOMPARE(label->text(), QStringLiteral("Please create a macro first"));
    QCOMPARE(dialog.findChild<QAbstractButton*>("NewHong")->text(), QStringLiteral("Готово"));
    QCOMPARE(dialog.findChild<QAbstractButton*>("NewHong_2")->text(), QStringLiteral("Отмена"));

    dialog.SetRenameMode(true);
    QCOMPARE(label->text(), QStringLiteral("Новое имя макроса"));
    dialog.SetRenameMode(false);
    QCOMPARE(label->text(), QStringLiteral("Имя нового макроса"));

    // A language change takes effect on the prompt at the next SetRenameMode.
    emit PostMsg::instance()->SigAllLanguage(0);
    QCOMPARE(label->text(), QStringLiteral("Имя нового макроса"));
    // The button texts switch to English at once, unlike the label.
    QCOMPARE(dialog.findChild<QAbstractButton*>("NewHong")->text(), QStringLiteral("Confirm"));
    dialog.SetRenameMode(true);
    QCOMPARE(label->text(), QStringLiteral("New name of the macro"));
}

void TestQuestionDialog::takesFocusWhenShown()
{
    // Another window is made active first, so the dialog must take activation and move focus to
    // its field by itself; QTRY_VERIFY retries because focus may arrive after activation.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    QuestionDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTRY_VERIFY(field(dialog)->hasFocus());
}

QTEST_MAIN(TestQuestionDialog)
#include "TestQuestionDialog.moc"
