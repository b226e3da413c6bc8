// The three sensor switches: each writes its own byte on a click, never when set by code.
#include "BrennicControl.h"
#include "FlashData.h"
#include "MotionSync.h"
#include "PageTestKit.h"
#include "PostMsg.h"
#include "RippeControl.h"
#include "Shell.h"
#include "StraightLine.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using Make = std::function<SensorSwitch*()>;

} // namespace

// Registers the factory function type so each row can carry how to build its widget.
Q_DECLARE_METATYPE(Make)

class TestSensorSwitch : public QObject
{
    Q_OBJECT

private:
    // Built from the row by build and dropped in cleanup.
    std::unique_ptr<SensorSwitch> widget;
    // Offset, in the mouse image bytes, of the byte this switch writes; build sets it from the row
    // before any check reads it.
    int byteOffset = 0;

    // The first QToolButton child, found without a name, so it works for all three switches.
    QToolButton* button() const { return widget->findChild<QToolButton*>(); }
    // Reads the switch's byte as an unsigned value, 0 to 255.
    int stored() const { return quint8(pagetest::bytesOf(pagetest::mouseImage()).at(byteOffset)); }

    // Shared rows: ripple control writes byte 10, straight line byte 9 and motion sync byte 7;
    // caption is the text the switch's label must show.
    void addRows()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("caption");
        QTest::newRow("ripple control") << Make([] { return new RippeControl; }) << 10 << "波纹控制";
        QTest::newRow("straight line") << Make([] { return new StraightLine; }) << 9 << "直线修正";
        QTest::newRow("motion sync") << Make([] { return new MotionSync; }) << 7 << "motion sync";
    }

    // Fetches the row's columns, so it may only run inside a data-driven test.
    void build()
    {
        QFETCH(Make, make);
        QFETCH(int, offset);
        widget.reset(make());
        byteOffset = offset;
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    }

private slots:
    void initTestCase() { pagetest::setUp(); }

    void init()
    {
        pagetest::reset();
        pagetest::holdDeviceImage(pagetest::factoryImage());
    }

    void cleanup() { widget.reset(); }

    void clicksWriteOneThenZero_data() { addRows(); }

    void clicksWriteOneThenZero()
    {
        build();
        QFETCH(QString, caption);
        QCOMPARE(widget->findChild<QLabel*>("label")->text(), caption);
        QVERIFY(pagetest::missingPictures(widget.get()).isEmpty());

        // The first click checks the switch and stores 1 with one update; the second unchecks it
        // and stores 0.
        QTest::mouseClick(button(), Qt::LeftButton);
        QCOMPARE(stored(), 1);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 1);
        QTest::mouseClick(button(), Qt::LeftButton);
        QCOMPARE(stored(), 0);
    }

    void setByCodeWritesNothing_data() { addRows(); }

    void setByCodeWritesNothing()
    {
        build();
        // SetChecked changes what the button shows but never writes, whichever way it is set.
        widget->SetChecked(true);
        QVERIFY(button()->isChecked());
        widget->SetChecked(false);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    // Offline: one notice, the byte unchanged, the switch showing the new state.
    void offlineClickTellsTheUser_data() { addRows(); }

    void offlineClickTellsTheUser()
    {
        build();
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);
        QVERIFY(brennic::control::setPower("m1", false));
        const QByteArray before = pagetest::bytesOf(FlashData.copy());
        QTest::mouseClick(button(), Qt::LeftButton);
        QCOMPARE(offline.count(), 1);
        QCOMPARE(pagetest::bytesOf(FlashData.copy()), before);
        QVERIFY(button()->isChecked());
    }

    void clickBeforeTheWindowIsReady_data() { addRows(); }

    void clickBeforeTheWindowIsReady()
    {
        build();
        UiReady = false;
        QTest::mouseClick(button(), Qt::LeftButton);
        // UiReady is set back before the checks, which return early on failure. The click still
        // toggles the button but sends no update.
        UiReady = true;
        QVERIFY(button()->isChecked());
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }
};

QTEST_MAIN(TestSensorSwitch)
#include "TestSensorSwitch.moc"
