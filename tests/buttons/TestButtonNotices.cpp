// The button page's notices and the look all four key dialogs share.
#include "FireKey.h"
#include "GroupKey.h"
#include "GroupMaxThree.h"
#include "LanguageTable.h"
#include "MakeMacro.h"
#include "PageTestKit.h"
#include "PostMsg.h"
#include "TestSupport.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Builds one of the four key dialogs by class name. Any name other than the first three yields a
// FireKey, and the caller owns the dialog.
std::unique_ptr<QDialog> make(const QString& name)
{
    if (name == "MakeMacro")
        return std::make_unique<MakeMacro>();
    if (name == "GroupMaxThree")
        return std::make_unique<GroupMaxThree>();
    if (name == "GroupKey")
        return std::make_unique<GroupKey>();
    return std::make_unique<FireKey>();
}

} // namespace

class TestButtonNotices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pagetest::setUp(); }
    // look switches the shared language to 1 and back. Resetting CurrentLanguage here makes each
    // test start in language 0, even if an earlier test stopped midway.
    void init() { CurrentLanguage = 0; }

    void closing_data()
    {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("how");
        // Every pairing of the two notices with the three ways to close them. "how" is either a
        // tool button's object name or Escape.
        for (const char* notice : {"MakeMacro", "GroupMaxThree"}) {
            for (const char* how : {"NewHong", "CloseButton", "Escape"})
                QTest::addRow("%s, %s", notice, how) << notice << how;
        }
    }

    void closing()
    {
        QFETCH(QString, notice);
        QFETCH(QString, how);
        const std::unique_ptr<QDialog> dialog = make(notice);
        // exec() blocks in its own event loop, so the close is arranged beforehand. The callback
        // runs once the modal dialog appears.
        testsupport::onNextModal([&](QWidget* modal) {
            if (how == "Escape")
                QTest::keyClick(modal, Qt::Key_Escape);
            else
                QTest::mouseClick(modal->findChild<QToolButton*>(how), Qt::LeftButton);
        });
        // Each of the three routes must end in Rejected and leave the dialog hidden.
        QCOMPARE(dialog->exec(), int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());
    }

    void look_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("labels"); // label entries of row 1, in table order
        // Collects the first entries of a table's row 1. These are the texts the dialog's labels
        // should show once language 1 is active.
        const auto row1 = [](const LanguageTable& table, int entries) {
            QStringList texts;
            for (int entry = 0; entry < entries; ++entry)
                texts << table.text(1, entry);
            return texts;
        };
        QTest::newRow("MakeMacro") << "MakeMacro" << QSize(300, 140) << row1(MakeMacroLanguageTable, 1);
        QTest::newRow("GroupMaxThree")
            << "GroupMaxThree" << QSize(300, 140) << row1(MaxThreeLanguageTable, 1);
        QTest::newRow("GroupKey") << "GroupKey" << QSize(300, 140) << row1(GroupKeyLanguageTable, 1);
        // FireKey is the only larger dialog, and the only one with three labels, so it takes three
        // entries from row 1.
        QTest::newRow("FireKey") << "FireKey" << QSize(406, 170) << row1(FireKeyLanguageTable, 3);
    }

    // Every picture the style sheets name exists; the texts follow the language switch.
    void look()
    {
        QFETCH(QString, dialog);
        QFETCH(QSize, size);
        QFETCH(QStringList, labels);
        const std::unique_ptr<QDialog> shown = make(dialog);
        QCOMPARE(shown->size(), size);
        QCOMPARE(pagetest::missingPictures(shown.get()), QStringList());

        // All dialogs follow the shared PostMsg signal. Switching back at the end keeps language 1
        // from reaching later tests.
        emit PostMsg::instance()->SigAllLanguage(1);
        // The label object names are listed in the same order as the table entries collected in
        // look_data.
        const QStringList names =
            dialog == "FireKey" ? QStringList{"label", "label_2", "label_3"} : QStringList{"label"};
        for (int i = 0; i < names.size(); ++i) {
            // An empty expected text could match a blank label, so each one is required to have
            // content.
            QVERIFY(!labels.at(i).isEmpty());
            QCOMPARE(shown->findChild<QLabel*>(names.at(i))->text(), labels.at(i));
        }
        // The NewHong button of every dialog takes its text from the shared question table, row 1,
        // entry 2.
        QCOMPARE(shown->findChild<QToolButton*>("NewHong")->text(), QuestionLanguageTable.text(1, 2));
        emit PostMsg::instance()->SigAllLanguage(0);
    }
};

QTEST_MAIN(TestButtonNotices)
#include "TestButtonNotices.moc"
