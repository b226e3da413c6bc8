/*
 * Checks the new-firmware notice FindNewVer. Its label and checkbox texts come from
 * NewVerLanguageTable and its OK text from QuestionLanguageTable, taking the row picked by
 * CurrentLanguage. They change when PostMsg emits SigAllLanguage, and both the OK and close
 * buttons must end a modal exec.
 */
#include "FindNewVer.h"
#include "LanguageTable.h"
#include "PostMsg.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

class TestFindNewVer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textsFollowTheLanguage();
    void buttonsClose_data();
    void buttonsClose();
};

void TestFindNewVer::initTestCase()
{
    testsupport::freshUserFolders();
    QuestionLanguageTable.clear();
    // Row 0 is English and row 1 Russian; the OK button takes column 2 of this table.
    QuestionLanguageTable.appendRow({"label", "label_2", "OK", "Cancel"});
    QuestionLanguageTable.appendRow({"метка", "метка 2", "Да", "Отмена"});
    NewVerLanguageTable.clear();
    NewVerLanguageTable.appendRow({"New firmware found", "Do not show again"});
    NewVerLanguageTable.appendRow({"Найдена новая прошивка", "Больше не показывать"});
    CurrentLanguage = 0;
}

void TestFindNewVer::textsFollowTheLanguage()
{
    FindNewVer notice;
    QCOMPARE(notice.size(), QSize(300, 140));
    QCOMPARE(int(notice.windowFlags()) & 0x6C12, 0x6C12);
    auto* label = notice.findChild<QLabel*>(QStringLiteral("label"));
    auto* ok = notice.findChild<QToolButton*>(QStringLiteral("NewHong"));
    auto* noApear = notice.findChild<QCheckBox*>(QStringLiteral("NoApear"));
    QCOMPARE(label->text(), QStringLiteral("New firmware found"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(noApear->text(), QStringLiteral("Do not show again"));
    // Switching to 1 must rewrite every text at once, with no new dialog.
    emit PostMsg::instance()->SigAllLanguage(1);
    QCOMPARE(label->text(), QStringLiteral("Найдена новая прошивка"));
    QCOMPARE(ok->text(), QStringLiteral("Да"));
    QCOMPARE(noApear->text(), QStringLiteral("Больше не показывать"));
    // Language 0 is restored so later tests start from the shared default.
    emit PostMsg::instance()->SigAllLanguage(0);
}

void TestFindNewVer::buttonsClose_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("OK") << "NewHong";
    QTest::newRow("close") << "CloseButton";
}

void TestFindNewVer::buttonsClose()
{
    QFETCH(QString, buttonName);
    FindNewVer notice;
    // A notice that does not close fails instead of hanging.
    QTimer::singleShot(5000, &notice, [&notice] { notice.done(-1); });
    // The click is arranged before exec because exec blocks until the dialog closes.
    testsupport::clickInNextModal(buttonName);
    // Only the timeout returns -1, so any other result means the button closed the notice.
    QVERIFY(notice.exec() != -1);
    QVERIFY(!notice.isVisible());
}

QTEST_MAIN(TestFindNewVer)
#include "TestFindNewVer.moc"
