/*
 * Tests SensorRate, seven rate buttons found by the object names in RateButtons. A click writes
 * the button's rate code into the mouse image and emits SigHideModel with one flag, 1 for the
 * three upper buttons and 0 below. SetIndex only checks a button, and SetRateRange shows or hides
 * the three upper buttons. The PostMsg spies are made in init after the widget is shown, so they
 * count only signals from the test body.
 */
#include "BrennicControl.h"
#include "PageTestKit.h"
#include "PostMsg.h"
#include "SensorRate.h"
#include "Shell.h"

#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// Object names in index order 0 to 6; button, checkedIndex and SetIndex all use the position in
// this array.
const char* const RateButtons[] = {"Button125HZ",  "Button250HZ",  "Button500HZ", "Button1000HZ",
                                   "Button2000HZ", "Button4000HZ", "Button8000HZ"};

} // namespace

class TestSensorRate : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SensorRate> rate;
    // Made anew in init for every test; reset drops the previous test's spy.
    std::unique_ptr<QSignalSpy> hideModel, offline;

    QToolButton* button(int index) const { return rate->findChild<QToolButton*>(RateButtons[index]); }

    // Returns the first checked button's index, or -1 when none is checked; the bound 7 matches
    // the length of RateButtons.
    int checkedIndex() const
    {
        for (int index = 0; index < 7; ++index) {
            if (button(index)->isChecked())
                return index;
        }
        return -1;
    }

private slots:
    void initTestCase() { pagetest::setUp(); }

    void init()
    {
        pagetest::reset();
        pagetest::holdDeviceImage(pagetest::factoryImage());
        rate.reset(new SensorRate);
        rate->show();
        QVERIFY(QTest::qWaitForWindowExposed(rate.get()));
        hideModel.reset(new QSignalSpy(PostMsg::instance(), &PostMsg::SigHideModel));
        offline.reset(new QSignalSpy(PostMsg::instance(), &PostMsg::SigMouseOffLineo));
    }

    void cleanup() { rate.reset(); }

    void startsWithNothingChecked()
    {
        QCOMPARE(checkedIndex(), -1);
        QVERIFY(pagetest::missingPictures(rate.get()).isEmpty());
    }

    void clickWritesTheRate_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("high");
        // code is the stored byte, not the rate in hertz: 1000 Hz stores 1 and 125 Hz stores 8.
        // high is the one argument SigHideModel must carry, 1 from 2000 Hz up.
        QTest::newRow("125 Hz") << 0 << 8 << 0;
        QTest::newRow("500 Hz") << 2 << 2 << 0;
        QTest::newRow("1000 Hz") << 3 << 1 << 0;
        QTest::newRow("2000 Hz") << 4 << 16 << 1;
        QTest::newRow("8000 Hz") << 6 << 64 << 1;
    }

    void clickWritesTheRate()
    {
        QFETCH(int, index);
        QFETCH(int, high);
        QTest::mouseClick(button(index), Qt::LeftButton);
        QTEST(int(pagetest::mouseImage().reportRate), "code");
        // The spy must hold exactly one emission with exactly that one argument.
        QCOMPARE(*hideModel, QList<QList<QVariant>>{{high}});
        QCOMPARE(checkedIndex(), index);
    }

    // Clicking the already checked button still writes: two clicks give two updates and two
    // SigHideModel signals.
    void clickOnTheCheckedRateWritesAgain()
    {
        QTest::mouseClick(button(4), Qt::LeftButton);
        QTest::mouseClick(button(4), Qt::LeftButton);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 2);
        QCOMPARE(hideModel->size(), 2);
    }

    void refusedClickKeepsTheCheck_data()
    {
        QTest::addColumn<bool>("offlineMouse");
        QTest::addColumn<int>("notices");
        QTest::newRow("offline") << true << 1;
        QTest::newRow("not ready") << false << 0;
    }

    // Offline or not ready, the clicked button still shows checked, but nothing is written and no
    // SigHideModel is sent; only the offline case sends one notice.
    void refusedClickKeepsTheCheck()
    {
        QFETCH(bool, offlineMouse);
        QFETCH(int, notices);
        if (offlineMouse)
            QVERIFY(brennic::control::setPower(QStringLiteral("m1"), false));
        else
            UiReady = false;
        QTest::mouseClick(button(5), Qt::LeftButton);
        QCOMPARE(checkedIndex(), 5);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QVERIFY(hideModel->isEmpty());
        QCOMPARE(offline->size(), notices);
    }

    void setIndexChecksWithoutWriting_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("checked");
        QTest::newRow("250 Hz") << 1 << 1;
        // Indices outside 0 to 6 leave the previously checked button, 3, as it was.
        QTest::newRow("7") << 7 << 3;
        QTest::newRow("-1") << -1 << 3;
    }

    void setIndexChecksWithoutWriting()
    {
        QFETCH(int, index);
        rate->SetIndex(3);
        rate->SetIndex(index);
        QTEST(checkedIndex(), "checked");
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QVERIFY(hideModel->isEmpty());
    }

    void rateRangeShowsUpperRates_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<QList<bool>>("shown"); // 2000, 4000, 8000 Hz
        QTest::newRow("up to 1000 Hz") << 0 << QList<bool>{false, false, false};
        QTest::newRow("up to 4000 Hz") << 1 << QList<bool>{true, true, false};
        QTest::newRow("up to 2000 Hz") << 2 << QList<bool>{true, false, false};
        QTest::newRow("up to 8000 Hz") << 3 << QList<bool>{true, true, true};
        // Range 0 hides the three upper buttons, 1 shows 2000 and 4000, 2 shows only 2000 and 3
        // shows all three. An unknown range changes none of them, so button 5 stays hidden from
        // the test's own hide.
        QTest::newRow("unknown range") << 4 << QList<bool>{true, false, true};
    }

    void rateRangeShowsUpperRates()
    {
        QFETCH(int, range);
        button(5)->hide(); // a state of its own, to see that an unknown range keeps it
        rate->SetIndex(5);
        rate->SetRateRange(range);
        const QList<bool> shown{button(4)->isVisible(), button(5)->isVisible(), button(6)->isVisible()};
        QTEST(shown, "shown");
        // The four lower buttons stay visible for every range, and the earlier check on button 5
        // survives the change.
        for (int index = 0; index < 4; ++index)
            QVERIFY(button(index)->isVisible());
        QCOMPARE(checkedIndex(), 5);
    }
};

QTEST_MAIN(TestSensorRate)
#include "TestSensorRate.moc"
