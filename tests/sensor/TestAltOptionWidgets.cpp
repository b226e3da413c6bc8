/*
 * Checks the alternative option widgets: the debounce slider and step-button variants, the sleep
 * slider and the rate check boxes, each built alone and shown. init gives every test a fresh
 * device image with debounce 9, sleep 18 and rate code 1. A test can then tell whether a write
 * reached the mouse by reading pagetest::mouseImage and counting ProtocolDataUpdate calls. Some
 * tests switch the mouse off, clear UiReady or raise LightUiLoading to check that nothing is sent;
 * cleanup lowers LightUiLoading again.
 */
#include "BrennicControl.h"
#include "DebouncetimeB.h"
#include "DebouncetimeC.h"
#include "LightPageState.h"
#include "PageTestKit.h"
#include "PostMsg.h"
#include "SensorRateB.h"
#include "Shell.h"
#include "StopCloseTimeB.h"

#include <QCheckBox>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <memory>

// The slider, check-box and step-button variants of the option widgets.
class TestAltOptionWidgets : public QObject
{
    Q_OBJECT

private:
    // Returns null when the widget never gets exposed, so a test's QVERIFY(widget) fails instead
    // of driving a widget that is not on screen.
    template <class Widget> std::unique_ptr<Widget> shown()
    {
        std::unique_ptr<Widget> widget(new Widget);
        widget->show();
        if (!QTest::qWaitForWindowExposed(widget.get()))
            return nullptr;
        return widget;
    }

private slots:
    void initTestCase() { pagetest::setUp(); }

    void init()
    {
        pagetest::reset();
        FlashDataMap image = pagetest::factoryImage();
        // debounceStepsAtTheirLimits relies on this 9: where a row expects no write, the image
        // must still hold 9 afterwards.
        image.debounceTime = 9;
        image.sleepTime = 18;
        image.reportRate = 1;
        pagetest::holdDeviceImage(image);
    }

    void cleanup() { LightUiLoading = false; }

    void everyPictureIsShipped()
    {
        // Each variant is built, checked and destroyed within its own statement; all four must
        // report no missing pictures.
        QVERIFY(pagetest::missingPictures(shown<DebouncetimeB>().get()).isEmpty());
        QVERIFY(pagetest::missingPictures(shown<DebouncetimeC>().get()).isEmpty());
        QVERIFY(pagetest::missingPictures(shown<StopCloseTimeB>().get()).isEmpty());
        QVERIFY(pagetest::missingPictures(shown<SensorRateB>().get()).isEmpty());
    }

    // The slider writes the value itself, not a list index.
    void debounceSliderWritesTheValue()
    {
        auto widget = shown<DebouncetimeB>();
        QVERIFY(widget);
        // Moving the slider to 17 must put 17 in both the spin box and the stored image, so the
        // slider position itself is the stored value.
        widget->findChild<QSlider*>("Debunce")->setValue(17);
        QCOMPARE(widget->findChild<QSpinBox*>("spinBoxA")->value(), 17);
        QCOMPARE(int(pagetest::mouseImage().debounceTime), 17);
    }

    void debounceStepsAtTheirLimits_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("shown");
        // For rows with -1 the test expects zero ProtocolDataUpdate calls and init's 9 still in
        // the image.
        QTest::addColumn<int>("written"); // -1: nothing sent
        QTest::newRow("+ from 0") << 0 << "AddLevelA" << 1 << 1;
        // The rows pin the step range at 1 to 20: + at 20 and - at 1 send nothing, while from 0,
        // below the range, both buttons still write (+ gives 1, - keeps 0).
        QTest::newRow("+ at 20") << 20 << "AddLevelA" << 20 << -1;
        QTest::newRow("- at 1") << 1 << "ReduceLevelA" << 1 << -1;
        QTest::newRow("- from 20") << 20 << "ReduceLevelA" << 19 << 19;
        QTest::newRow("- at 0 stays at 0 and writes it") << 0 << "ReduceLevelA" << 0 << 0;
    }

    void debounceStepsAtTheirLimits()
    {
        QFETCH(int, start);
        QFETCH(QString, button);
        QFETCH(int, written);
        auto widget = shown<DebouncetimeC>();
        QVERIFY(widget);
        // The start goes straight into the spin box; rows that expect no write also expect zero
        // calls, so this setValue must not count as a write.
        widget->findChild<QSpinBox*>("spinBoxA")->setValue(start);
        QTest::mouseClick(widget->findChild<QToolButton*>(button), Qt::LeftButton);
        QTEST(widget->findChild<QSpinBox*>("spinBoxA")->value(), "shown");
        // A click sends at most one update.
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), written < 0 ? 0 : 1);
        QCOMPARE(int(pagetest::mouseImage().debounceTime), written < 0 ? 9 : written);
    }

    void sleepSliderPositions_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("units");
        // Units are ten-second steps, as the rows show: position 3 shows 1 (minute) and stores 6,
        // and position 11 shows 40 (minutes) and stores 240, which is 2400 s.
        QTest::newRow("10 s") << 1 << 10 << 1;
        QTest::newRow("30 s") << 2 << 30 << 3;
        QTest::newRow("1 min") << 3 << 1 << 6;
        QTest::newRow("40 min") << 11 << 40 << 240;
    }

    void sleepSliderPositions()
    {
        QFETCH(int, position);
        auto widget = shown<StopCloseTimeB>();
        QVERIFY(widget);
        // Moving to 6 first makes the next setValue a real change, because QSlider emits
        // valueChanged only when the value differs, even if a row's position is the slider's
        // starting one.
        widget->findChild<QSlider*>("StopClose")->setValue(6);
        widget->findChild<QSlider*>("StopClose")->setValue(position);
        QTEST(widget->findChild<QSpinBox*>("spinBoxA")->value(), "shown");
        QTEST(int(pagetest::mouseImage().sleepTime), "units");
    }

    void sleepSliderSilentWhileTheLightingPageFills()
    {
        auto widget = shown<StopCloseTimeB>();
        QVERIFY(widget);
        // With LightUiLoading raised, the slider still updates the spin box (position 4 shows 5)
        // but sends nothing.
        LightUiLoading = true;
        widget->findChild<QSlider*>("StopClose")->setValue(4);
        QCOMPARE(widget->findChild<QSpinBox*>("spinBoxA")->value(), 5);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    void rateBoxesWriteCodes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("high");
        // The high column is the one argument SigHideModel must carry: 0 for the 125 Hz row, 1 for
        // the 2000 and 8000 Hz rows.
        QTest::newRow("125 Hz") << "Button125HZ" << 8 << 0;
        QTest::newRow("2000 Hz") << "Button2000HZ" << 16 << 1;
        QTest::newRow("8000 Hz") << "Button8000HZ" << 64 << 1;
    }

    void rateBoxesWriteCodes()
    {
        QFETCH(QString, box);
        auto widget = shown<SensorRateB>();
        QVERIFY(widget);
        // The spy starts after the widget is shown, so only the click's signal is counted.
        QSignalSpy hideModel(PostMsg::instance(), &PostMsg::SigHideModel);
        QTest::mouseClick(widget->findChild<QCheckBox*>(box), Qt::LeftButton);
        QTEST(int(pagetest::mouseImage().reportRate), "code");
        QCOMPARE(hideModel.size(), 1);
        QTEST(hideModel.first().first().toInt(), "high");
    }

    // 8000 Hz stays checked beside another rate; the others exclude each other. Unchecking writes nothing.
    void rateBoxGroups()
    {
        auto widget = shown<SensorRateB>();
        QVERIFY(widget);
        auto box = [&](const char* name) { return widget->findChild<QCheckBox*>(name); };
        // After 8000, 500 and 1000, the 1000 click must uncheck 500 but leave 8000 checked, and
        // each of the three clicks must write once.
        QTest::mouseClick(box("Button8000HZ"), Qt::LeftButton);
        QTest::mouseClick(box("Button500HZ"), Qt::LeftButton);
        QTest::mouseClick(box("Button1000HZ"), Qt::LeftButton);
        QVERIFY(box("Button8000HZ")->isChecked());
        QVERIFY(!box("Button500HZ")->isChecked());
        QVERIFY(box("Button1000HZ")->isChecked());
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 3);
        // Unchecking 8000 must send nothing more, and the rate code must stay at 1.
        QTest::mouseClick(box("Button8000HZ"), Qt::LeftButton);
        QVERIFY(!box("Button8000HZ")->isChecked());
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 3);
        QCOMPARE(int(pagetest::mouseImage().reportRate), 1);
    }

    void offlineWritesNothingAndTellsOnce()
    {
        // With the emulated mouse m1 powered off, the slider still moves the spin box, but nothing
        // is sent and SigMouseOffLineo fires once.
        QVERIFY(brennic::control::setPower(QStringLiteral("m1"), false));
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);
        auto widget = shown<DebouncetimeB>();
        QVERIFY(widget);
        widget->findChild<QSlider*>("Debunce")->setValue(5);
        QCOMPARE(widget->findChild<QSpinBox*>("spinBoxA")->value(), 5);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QCOMPARE(offline.size(), 1);
    }

    void nothingBeforeTheWindowIsReady()
    {
        // With UiReady cleared, the click still steps the shown value (to 1 here) but writes
        // nothing.
        UiReady = false;
        auto widget = shown<DebouncetimeC>();
        QVERIFY(widget);
        QTest::mouseClick(widget->findChild<QToolButton*>("AddLevelA"), Qt::LeftButton);
        QCOMPARE(widget->findChild<QSpinBox*>("spinBoxA")->value(), 1);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }
};

QTEST_MAIN(TestAltOptionWidgets)
#include "TestAltOptionWidgets.moc"
