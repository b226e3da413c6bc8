// The DPI light widget: the bytes each choice writes, the rows each mode shows, dragging.
#include "BrennicControl.h"
#include "MyConmboBox.h"
#include "PageTestKit.h"
#include "SensorEffect.h"
#include "SensorPageState.h"

#include <QSlider>
#include <QSpinBox>
#include <QtTest>
#include <memory>

namespace control = brennic::control;

// Each test builds a new SensorEffect over the factory image, shows it and waits for exposure.
// Several checks read isVisible, which stays false for children of an unshown window. Children are
// found by their object names.
class TestSensorEffect : public QObject
{
    Q_OBJECT

private:
    // Owned here and dropped in cleanup, so every test starts from a fresh widget.
    std::unique_ptr<SensorEffect> effect;

    template <typename T> T* child(const char* name) const { return effect->findChild<T*>(name); }
    QSlider* speed() const { return child<QSlider>("SpeedH"); }
    QSlider* light() const { return child<QSlider>("LightH"); }

    // Shown as the page shows an image: nothing is written.
    void showUnsent(int mode)
    {
        UiLoading = true;
        effect->SetIndex(mode);
        UiLoading = false;
        // Clearing the call log here makes later callsTo counts start at zero.
        control::clearCallLog();
    }

private slots:
    // setUp runs once for the class. The reset and the held factory image in init give each test
    // the same starting device state.
    void initTestCase() { pagetest::setUp(); }

    void init()
    {
        pagetest::reset();
        pagetest::holdDeviceImage(pagetest::factoryImage());
        effect.reset(new SensorEffect);
        effect->show();
        QVERIFY(QTest::qWaitForWindowExposed(effect.get()));
    }

    void cleanup() { effect.reset(); }

    void startsOffWithEverythingAtOne()
    {
        QCOMPARE(child<MyConmboBox>("Model")->currentIndex(), 0);
        QCOMPARE(speed()->value(), 1);
        QCOMPARE(child<QSpinBox>("LightSpinBox")->value(), 1);
        QVERIFY(pagetest::missingPictures(effect.get()).isEmpty());
    }

    // BrightnessPosition maps the stored bytes 16, 128 and 255 to slider positions 1, 5 and 10;
    // any other byte is returned unchanged, so 100 gives 100.
    void brightnessPositions_data()
    {
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("position");
        QTest::newRow("16") << 16 << 1;
        QTest::newRow("128") << 128 << 5;
        QTest::newRow("255") << 255 << 10;
        QTest::newRow("other bytes pass unchanged") << 100 << 100;
    }

    void brightnessPositions()
    {
        QFETCH(int, brightness);
        QFETCH(int, position);
        QCOMPARE(SensorEffect::BrightnessPosition(brightness), position);
    }

    // From another mode; the factory light is breathing and on.
    void modeChoiceWritesTheLightBlock_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("modeByte");
        QTest::addColumn<int>("onByte");
        QTest::addColumn<bool>("speedShown");
        QTest::addColumn<bool>("lightShown");
        // Mode indices 0, 1 and 2 are off, steady and breathing. Steady and breathing write their
        // own mode byte and on = 1. Off writes on = 0 and leaves the mode byte at the previous
        // mode, 2 here. Steady shows the brightness row and breathing the speed row; a hidden
        // row's place shows its divider line, line or line_2.
        QTest::newRow("steady") << 0 << 1 << 1 << 1 << false << true;
        QTest::newRow("breathing") << 0 << 2 << 2 << 1 << true << false;
        QTest::newRow("off keeps the mode") << 2 << 0 << 2 << 0 << false << false;
    }

    void modeChoiceWritesTheLightBlock()
    {
        QFETCH(int, from);
        QFETCH(int, mode);
        QFETCH(int, modeByte);
        QFETCH(int, onByte);
        QFETCH(bool, speedShown);
        QFETCH(bool, lightShown);
        // Starting from a different mode makes the choice below change the index, so its handler
        // runs and writes once.
        showUnsent(from);
        child<MyConmboBox>("Model")->setCurrentIndex(mode);

        const FlashDataMap mouse = pagetest::mouseImage();
        QCOMPARE(int(mouse.dpiLed.mode), modeByte);
        QCOMPARE(int(mouse.dpiLed.on), onByte);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 1);
        QCOMPARE(speed()->isVisible(), speedShown);
        QCOMPARE(child<QSpinBox>("SpeedSpinBox")->isVisible(), speedShown);
        QCOMPARE(child<QFrame>("line")->isVisible(), !speedShown);
        QCOMPARE(light()->isVisible(), lightShown);
        QCOMPARE(child<QFrame>("line_2")->isVisible(), !lightShown);
    }

    // The same mode again only shows its rows.
    void setIndexWithTheShownMode()
    {
        showUnsent(1);
        effect->SetIndex(1);
        QVERIFY(light()->isVisible());
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    void brightnessWritesItsByte_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("brightness");
        // Positions 5 and 10 write back the bytes 128 and 255, the inverse of BrightnessPosition,
        // and the spin box follows the slider.
        QTest::newRow("5") << 5 << 128;
        QTest::newRow("10") << 10 << 255;
    }

    void brightnessWritesItsByte()
    {
        QFETCH(int, position);
        QFETCH(int, brightness);
        // Steady mode is used so that the brightness slider is the one shown.
        showUnsent(1);
        light()->setValue(position);
        QCOMPARE(int(pagetest::mouseImage().dpiLed.brightness), brightness);
        QCOMPARE(child<QSpinBox>("LightSpinBox")->value(), position);
    }

    // Tracking is off: the number follows the handle, the speed is written once, at release.
    void draggingSendsOnceAtRelease()
    {
        showUnsent(2);
        // setSliderDown(true) plays a held handle, so position changes reach the spin box but not
        // the device until the handle is released.
        speed()->setSliderDown(true);
        for (int position : {2, 3, 4}) {
            speed()->setSliderPosition(position);
            QCOMPARE(child<QSpinBox>("SpeedSpinBox")->value(), position);
        }
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        speed()->setSliderDown(false);
        QCOMPARE(int(pagetest::mouseImage().dpiLed.speed), 4);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 1);
    }

    void setSpeedValueSendsOnlyAChange()
    {
        // The widget already shows speed 1, so setting 1 sends nothing; 5 is a change and sends
        // exactly one update carrying the new byte.
        effect->SetSpeedValue(1);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        effect->SetSpeedValue(5);
        QCOMPARE(int(pagetest::mouseImage().dpiLed.speed), 5);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 1);
    }
};

QTEST_MAIN(TestSensorEffect)
#include "TestSensorEffect.moc"
