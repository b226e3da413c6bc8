// The rapid-fire dialog: presets kept within range, the values only after OK.
#include "FireKey.h"
#include "PageTestKit.h"
#include "TestSupport.h"

#include <QSpinBox>
#include <QTest>
#include <QToolButton>

class TestFireKey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pagetest::setUp(); }

    void presets_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shownInterval");
        QTest::addColumn<int>("shownCount");
        // -1 leaves a value unset, and the boxes then show 10 and 3.
        QTest::newRow("not preset") << -1 << -1 << 10 << 3;
        QTest::newRow("recorded values") << 200 << 0 << 200 << 0;
        QTest::newRow("bounds") << 255 << 3 << 255 << 3;
        // An interval of 5 shows as 10 and one of 300 as 255; a count of 7 shows as 3, while 255
        // and 3 themselves are kept.
        QTest::newRow("below the ranges") << 5 << -1 << 10 << 3;
        QTest::newRow("above the ranges") << 300 << 7 << 255 << 3;
    }

    // OK without changes confirms what the dialog showed.
    void presets()
    {
        QFETCH(int, interval);
        QFETCH(int, count);
        QFETCH(int, shownInterval);
        QFETCH(int, shownCount);
        FireKey dialog;
        if (interval >= 0)
            dialog.SetInterval(interval);
        if (count >= 0)
            dialog.SetCount(count);
        QCOMPARE(dialog.findChild<QSpinBox*>("Time")->value(), shownInterval);
        QCOMPARE(dialog.findChild<QSpinBox*>("Count")->value(), shownCount);
        // Clicks NewHong, the OK button, once exec shows the dialog.
        testsupport::clickInNextModal("NewHong");
        // exec returns Rejected even after OK, so the answer is read from Confirmed and the Fire
        // members.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(dialog.Confirmed);
        QCOMPARE(dialog.FireInterval, shownInterval);
        QCOMPARE(dialog.FireCount, shownCount);
    }

    void results_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("count");
        QTest::newRow("OK") << "NewHong" << true << 120 << 0;
        // Cancel, the close button and Escape leave 10 and 3 rather than the preset 50 and 2,
        // since the results change only on OK.
        QTest::newRow("Cancel") << "NewHong_2" << false << 10 << 3;
        QTest::newRow("close button") << "CloseButton" << false << 10 << 3;
        QTest::newRow("Escape") << "Escape" << false << 10 << 3;
    }

    // Values typed into the boxes count for OK even before the boxes lose the focus; any other way
    // out leaves the results at 10 and 3.
    void results()
    {
        QFETCH(QString, how);
        QFETCH(bool, confirmed);
        QFETCH(int, interval);
        QFETCH(int, count);
        FireKey dialog;
        dialog.SetInterval(50);
        dialog.SetCount(2);
        testsupport::onNextModal([&](QWidget* modal) {
            auto* time = modal->findChild<QSpinBox*>("Time");
            auto* countBox = modal->findChild<QSpinBox*>("Count");
            // Count is typed first, then Time takes the focus and keeps it, so OK is clicked while
            // the 120 in Time has not been committed by a focus loss.
            countBox->setFocus();
            countBox->selectAll();
            QTest::keyClicks(countBox, "0");
            time->setFocus();
            time->selectAll();
            QTest::keyClicks(time, "120");
            if (how == "Escape")
                QTest::keyClick(modal, Qt::Key_Escape);
            else
                QTest::mouseClick(modal->findChild<QToolButton*>(how), Qt::LeftButton);
        });
        dialog.exec();
        QCOMPARE(dialog.Confirmed, confirmed);
        QCOMPARE(dialog.FireInterval, interval);
        QCOMPARE(dialog.FireCount, count);
    }
};

QTEST_MAIN(TestFireKey)
#include "TestFireKey.moc"
