/*
 * Qt Test checks of the UpDateWarning notice: its size, window flags, button text and images taken
 * from the question language table, that its OK and close buttons and the Return and Escape keys
 * end a modal run, and that a language signal retranslates the button but keeps the text set by
 * the caller. initTestCase fills a two-row language table once, and init resets CurrentLanguage to
 * 0 before every test so that a switch to row 1 does not leak into the next test.
 */
#include "LanguageTable.h"
#include "PostMsg.h"
#include "TestSupport.h"
#include "UpDateWarning.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

class TestUpDateWarning : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void formAndLook();
    void buttonsCloseTheModalRun_data();
    void buttonsCloseTheModalRun();
    void keysCloseTheModalRun_data();
    void keysCloseTheModalRun();
    void languageChangeKeepsTheText();
};

namespace {

// Returns null when no child has that name, and callers dereference it directly, so a renamed
// button crashes the test instead of failing it.
QToolButton* button(QWidget* dialog, const char* name)
{
    return dialog->findChild<QToolButton*>(QLatin1String(name));
}

// Runs dialog modally; a notice that does not close within a few seconds fails instead of hanging.
bool execCloses(QDialog& dialog)
{
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(-1); });
    // A result of -1 means the timer ended the run; any other result also requires the dialog to
    // be hidden afterwards.
    return dialog.exec() != -1 && !dialog.isVisible();
}

} // namespace

void TestUpDateWarning::initTestCase()
{
    testsupport::freshUserFolders();
    // Cleared first so that row 0 holds the English texts and row 1 the other language, matching
    // the CurrentLanguage values the tests use.
    QuestionLanguageTable.clear();
    QuestionLanguageTable.appendRow({"label", "label_2", "OK", "Cancel"});
    QuestionLanguageTable.appendRow({"метка", "метка 2", "Да", "Отмена"});
}

void TestUpDateWarning::init()
{
    CurrentLanguage = 0;
}

void TestUpDateWarning::formAndLook()
{
    // Set before construction, so the constructor must already read row 1 and show "Да".
    CurrentLanguage = 1;
    UpDateWarning notice;
    QCOMPARE(notice.size(), QSize(300, 140));
    // Every bit of the mask must be set; other window flags may also be present.
    QCOMPARE(int(notice.windowFlags()) & 0x6C12, 0x6C12);
    QCOMPARE(button(&notice, "NewHong")->text(), QStringLiteral("Да"));
    QVERIFY(button(&notice, "NewHong")
                ->styleSheet()
                .contains(QStringLiteral("/Picture/WarningDialog/Confirm.png")));
    QVERIFY(button(&notice, "CloseButton")->styleSheet().contains(QStringLiteral("Close.png")));
    notice.SetText(QStringLiteral("Update the receiver first."));
    QCOMPARE(notice.findChild<QLabel*>(QStringLiteral("label"))->text(),
             QStringLiteral("Update the receiver first."));
}

void TestUpDateWarning::buttonsCloseTheModalRun_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("OK") << "NewHong";
    QTest::newRow("close") << "CloseButton";
}

void TestUpDateWarning::buttonsCloseTheModalRun()
{
    QFETCH(QString, buttonName);
    UpDateWarning notice;
    notice.SetText(QStringLiteral("warning"));
    // Registered before exec, because exec blocks until the dialog closes.
    testsupport::clickInNextModal(buttonName);
    QVERIFY(execCloses(notice));
}

void TestUpDateWarning::keysCloseTheModalRun_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return presses OK") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestUpDateWarning::keysCloseTheModalRun()
{
    QFETCH(int, key);
    UpDateWarning notice;
    bool okClicked = false;
    // Tells the two keys apart: Return must go through the OK button, while Escape must close the
    // dialog without clicking it.
    connect(button(&notice, "NewHong"), &QToolButton::clicked, this, [&] { okClicked = true; });
    testsupport::onNextModal([key](QWidget* modal) {
        // Waiting for activation makes sure the key click reaches the modal window.
        QVERIFY(QTest::qWaitForWindowActive(modal));
        QTest::keyClick(modal, Qt::Key(key));
    });
    QVERIFY(execCloses(notice));
    QCOMPARE(okClicked, key == Qt::Key_Return);
}

void TestUpDateWarning::languageChangeKeepsTheText()
{
    UpDateWarning notice;
    notice.SetText(QStringLiteral("Update the receiver first."));
    notice.show();
    QCOMPARE(button(&notice, "NewHong")->text(), QStringLiteral("OK"));
    // Sent while the notice is shown, so the already-built button must switch to row 1, while the
    // label keeps its text.
    emit PostMsg::instance()->SigAllLanguage(1);
    QCOMPARE(button(&notice, "NewHong")->text(), QStringLiteral("Да"));
    QCOMPARE(notice.findChild<QLabel*>(QStringLiteral("label"))->text(),
             QStringLiteral("Update the receiver first."));
}

QTEST_MAIN(TestUpDateWarning)
#include "TestUpDateWarning.moc"
