// The delay and key entry dialogs and the two macro notices.
#include "AddDelayTime.h"
#include "KeyNumberLimit.h"
#include "LanguageTable.h"
#include "MacroTestKit.h"
#include "SameMacro.h"
#include "TestSupport.h"
#include "addKey.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

// Runs exec() on dialog while action drives it; the exec() result.
int execWith(QDialog& dialog, std::function<void(QDialog*)> action)
{
    // exec() runs its own event loop and returns only once the dialog has ended, so the action is
    // handed to the kit first. It then drives the shown dialog while exec() waits, and exec()'s
    // result comes back once the action has ended the dialog.
    macrotest::onNextDialog(action);
    return dialog.exec();
}

// Finds the tool button by its object name. NewHong, NewHong_2 and CloseButton are the names the
// rows use.
void click(QDialog* dialog, const char* button)
{
    QTest::mouseClick(dialog->findChild<QToolButton*>(button), Qt::LeftButton);
}

// Ends the dialog the way the row names.
void endBy(QDialog* dialog, const QString& how)
{
    // Escape, window close and done are recognised by name. Any other value of how is taken as a
    // tool button's object name and clicked.
    if (how == QLatin1String("Escape"))
        QTest::keyClick(dialog, Qt::Key_Escape);
    else if (how == QLatin1String("window close"))
        dialog->close();
    else if (how == QLatin1String("done"))
        dialog->done(QDialog::Rejected);
    else
        click(dialog, qPrintable(how));
}

} // namespace

class TestMacroDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testsupport::freshUserFolders();
        macrotest::loadLanguages();
    }

    // Each test starts in language row 0. notices and entryDialogTexts switch to row 1 before they
    // build their dialogs.
    void init() { CurrentLanguage = 0; }

    void delay_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("typed");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("value");
        // The columns are: how the dialog ends, the number typed (0 for none), and the Confirmed
        // flag and DelayValue expected afterwards.
        QTest::newRow("OK") << "NewHong" << 500 << true << 500;
        QTest::newRow("OK, largest") << "NewHong" << 65535 << true << 65535;
        // Nothing is typed here, so the spin box keeps its starting 10 and OK reports 10.
        QTest::newRow("OK, untouched") << "NewHong" << 0 << true << 10;
        // Cancel, the close button and Escape each leave Confirmed false and DelayValue at 0,
        // whatever was typed.
        QTest::newRow("Cancel") << "NewHong_2" << 500 << false << 0;
        QTest::newRow("close button") << "CloseButton" << 500 << false << 0;
        QTest::newRow("Escape") << "Escape" << 500 << false << 0;
    }

    void delay()
    {
        QFETCH(QString, how);
        QFETCH(int, typed);
        QFETCH(bool, confirmed);
        QFETCH(int, value);
        AddDelayTime dialog;
        auto* spin = dialog.findChild<QSpinBox*>("spinBox");
        QCOMPARE(spin->value(), 10);
        QCOMPARE(spin->minimum(), 10);
        QCOMPARE(spin->maximum(), 65535);
        const int result = execWith(dialog, [&](QDialog* shown) {
            QVERIFY(QTest::qWaitForWindowActive(shown));
            QCOMPARE(QApplication::focusWidget(), spin);
            if (typed) {
                // The digits replace the selected text; without selectAll, typing 500 would be
                // added to the 10 already shown.
                spin->selectAll();
                QTest::keyClicks(spin, QString::number(typed));
            }
            endBy(shown, how);
        });
        // Every ending, OK included, makes exec() return Rejected. Whether the value was taken is
        // read only from Confirmed and DelayValue.
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(dialog.Confirmed, confirmed);
        QCOMPARE(dialog.DelayValue, value);
    }

    void keyCapture_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("left Win") << int(Qt::Key_Super_L) << "LWin";
        QTest::newRow("Print Screen") << int(Qt::Key_Print) << "Screen";
        // These two keys show no name, so the field is emptied and OK reports an empty KeyName.
        QTest::newRow("keypad 5 without Num Lock") << int(Qt::Key_Clear) << "";
        QTest::newRow("media key") << int(Qt::Key_VolumeUp) << "";
        QTest::newRow("Tab") << int(Qt::Key_Tab) << "Tab";
    }

    void keyCapture()
    {
        QFETCH(int, key);
        QFETCH(QString, name);
        addKey dialog;
        const int result = execWith(dialog, [&](QDialog* shown) {
            QVERIFY(QTest::qWaitForWindowActive(shown));
            auto* field = shown->findChild<QLineEdit*>("lineEdit");
            QCOMPARE(QApplication::focusWidget(), field);
            // Typing A first shows that a later key replaces the field's text rather than adding
            // to it.
            macrotest::typeKey(shown, Qt::Key_A);
            QCOMPARE(field->text(), QString("A"));
            macrotest::typeKey(shown, key);
            QCOMPARE(field->text(), name);
            click(shown, "NewHong");
        });
        // Unlike AddDelayTime, addKey ends with Accepted when OK is clicked.
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(dialog.Confirmed);
        QCOMPARE(dialog.KeyName, name);
    }

    // Escape and F12 are keys to capture; the keyboard cannot end the dialog.
    void escapeAndF12AreCaptured()
    {
        addKey dialog;
        QStringList shownNames;
        bool stayedOpen = false;
        execWith(dialog, [&](QDialog* shown) {
            QVERIFY(QTest::qWaitForWindowActive(shown));
            for (const int key : {Qt::Key_Escape, Qt::Key_F12}) {
                macrotest::typeKey(shown, key);
                shownNames << shown->findChild<QLineEdit*>("lineEdit")->text();
            }
            // This is read before Cancel is clicked. It would be false had Escape ended the dialog
            // rather than been captured.
            stayedOpen = shown->isVisible();
            click(shown, "NewHong_2");
        });
        QCOMPARE(shownNames, QStringList({"Esc", "F12"}));
        QVERIFY(stayedOpen);
        QVERIFY(!dialog.Confirmed);
    }

    void closingDropsTheHook_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << "NewHong" << int(QDialog::Accepted);
        QTest::newRow("Cancel") << "NewHong_2" << int(QDialog::Rejected);
        QTest::newRow("close button") << "CloseButton" << int(QDialog::Rejected);
        QTest::newRow("window close") << "window close" << int(QDialog::Rejected);
        QTest::newRow("done") << "done" << int(QDialog::Rejected);
    }

    void closingDropsTheHook()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        addKey dialog;
        const int ended = execWith(dialog, [&](QDialog* shown) {
            // The key is typed without waiting for the window to become active.
            macrotest::typeKey(shown, Qt::Key_B);
            endBy(shown, how);
        });
        QCOMPARE(ended, result);
        QCOMPARE(dialog.Confirmed, result == QDialog::Accepted);

        // Once the dialog has ended, a C typed into another window must leave KeyName at the B
        // typed while it was open. A capture still in place would turn it into C.
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        macrotest::typeKey(&other, Qt::Key_C);
        QCOMPARE(dialog.KeyName, QString("B"));
    }

    void notices_data()
    {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("how");
        // Six rows: each notice paired with each of three endings.
        for (const char* notice : {"SameMacro", "KeyNumberLimit"}) {
            for (const char* how : {"NewHong", "CloseButton", "Escape"})
                QTest::addRow("%s, %s", notice, how) << notice << how;
        }
    }

    // Built with the texts of the current language row, ended by either button or Escape.
    void notices()
    {
        QFETCH(QString, notice);
        QFETCH(QString, how);
        // Set before construction, because the label and button texts are compared right after the
        // dialog is built.
        CurrentLanguage = 1;
        std::unique_ptr<QDialog> dialog;
        const LanguageTable* table = nullptr;
        if (notice == QLatin1String("SameMacro")) {
            dialog.reset(new SameMacro);
            table = &SameMacroLanguageTable;
        } else {
            dialog.reset(new KeyNumberLimit);
            table = &LimitLanguageTable;
        }
        // The label takes text(1, 0) from the notice's own table, while the OK button takes
        // text(1, 2) from the shared question table.
        QCOMPARE(dialog->findChild<QLabel*>("label")->text(), table->text(1, 0));
        QCOMPARE(dialog->findChild<QToolButton*>("NewHong")->text(), QuestionLanguageTable.text(1, 2));
        QCOMPARE(dialog->size(), QSize(300, 140));
        bool shownOpen = false;
        const int result = execWith(*dialog, [&](QDialog* shown) {
            shownOpen = shown->isVisible();
            endBy(shown, how);
        });
        QVERIFY(shownOpen);
        // Neither notice reports Accepted, whichever way it is ended.
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());
    }

    void entryDialogTexts()
    {
        CurrentLanguage = 1;
        AddDelayTime delay;
        addKey key;
        // Each entry dialog's label comes from its own table in row 1. Both share the question
        // table's OK and Cancel texts, at columns 2 and 3.
        QCOMPARE(delay.findChild<QLabel*>("label")->text(), AddDelayTimeLanguageTable.text(1, 0));
        QCOMPARE(key.findChild<QLabel*>("label")->text(), AddKeyLanguageTable.text(1, 0));
        for (QDialog* dialog : {static_cast<QDialog*>(&delay), static_cast<QDialog*>(&key)}) {
            QCOMPARE(dialog->findChild<QToolButton*>("NewHong")->text(), QuestionLanguageTable.text(1, 2));
            QCOMPARE(dialog->findChild<QToolButton*>("NewHong_2")->text(), QuestionLanguageTable.text(1, 3));
        }
    }
};

QTEST_MAIN(TestMacroDialogs)
#include "TestMacroDialogs.moc"
