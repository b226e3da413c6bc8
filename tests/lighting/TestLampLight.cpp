/*
 * Exercises the lighting page through its widgets, its fill slots and the signals it listens to,
 * checking what the page shows and which images reach the device library, read back through
 * control::sentImages once control::waitIdle returns. Every test starts from init: a reset page
 * kit, a held device image in mode 2 with the light on, a ChosenScreen as the screen picker, a
 * freshly shown LampLight, a cleared call log and a spy on the offline notice. setScene runs a
 * test's preparation and then clears the call log, so only sends caused by the action under test
 * are counted. Colours travel as three-int lists so that data rows can compare them directly.
 */
#include "BrennicControl.h"
#include "FlashData.h"
#include "LampLight.h"
#include "LanguageTable.h"
#include "LightPageState.h"
#include "PageTestKit.h"
#include "PostMsg.h"
#include "ScreenPicker.h"
#include "Shell.h"
#include "TestSupport.h"
#include "Worker.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace control = brennic::control;

using Colour = QList<int>;
// Lets Colour and Qt::MouseButton serve as QTest data columns and QFETCH types; initTestCase also
// registers Colour at run time.
Q_DECLARE_METATYPE(Colour)
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// The screen as a test wants it: one chosen pixel (or none) wherever the grab is taken.
class ChosenScreen : public platform::ScreenPicker
{
public:
    // Returned as the cursor position; the strip tests expect the page to grab at this point,
    // scaled by factor.
    QPoint cursor;
    // Returned as horizontalFactor; stripGrabsAtTheScaledPosition expects a cursor at (100,201)
    // with factor 1.5 to be grabbed at (150,301), both coordinates scaled and the half dropped.
    double factor = 1.0;
    // What every grab returns; left empty, the grab finds no pixel and the page is expected to
    // leave its colour untouched.
    std::optional<QColor> pixel;
    // Mutable because pixelAt is const; records each requested position so tests can check whether
    // a grab happened, where, and how often.
    mutable QList<QPoint> grabs;

    QPoint cursorPosition() const override { return cursor; }
    std::optional<QColor> pixelAt(int x, int y) const override
    {
        grabs << QPoint(x, y);
        return pixel;
    }
    double horizontalFactor() const override { return factor; }
};

Colour colourOf(const FlashDataMap& image)
{
    return {image.ledBar.red, image.ledBar.green, image.ledBar.blue};
}

// The images the library was given since the last clear, once it has done its work.
QList<FlashDataMap> sentImages()
{
    // Waiting first lets sends the page queued reach the library before they are read; on a
    // timeout only a warning is logged and the test goes on with whatever arrived.
    if (!control::waitIdle())
        qWarning("the library did not settle");
    QList<FlashDataMap> images;
    // Each raw byte block handed to the library is decoded back into an image, in send order.
    for (const QByteArray& bytes : control::sentImages())
        images << pagetest::imageOf(bytes);
    return images;
}

// Reduces each sent image to its light-bar colour, so tests can check that one image goes out per
// changed component.
QList<Colour> sentColours()
{
    QList<Colour> colours;
    for (const FlashDataMap& image : sentImages())
        colours << colourOf(image);
    return colours;
}

// Starts from the factory image and changes only mode, on flag and colour; colour needs three
// entries because at() is used on each.
FlashDataMap lightImage(int mode, int on, Colour colour = {0, 0, 0})
{
    FlashDataMap image = pagetest::factoryImage();
    image.ledBar.mode = uint8_t(mode);
    image.ledBar.on = uint8_t(on);
    image.ledBar.red = uint8_t(colour.at(0));
    image.ledBar.green = uint8_t(colour.at(1));
    image.ledBar.blue = uint8_t(colour.at(2));
    return image;
}

// Widgets of the colour group; modeChoiceSendsAndShowsItsRows expects all of them shown exactly
// for mode indexes 2 and 3.
const char* const ColourGroup[] = {
    "label_6", "label_7", "label_8",  "labelPreView",     "label_10",        "label_11", "label_12",
    "ReduceR", "ReduceG", "ReduceB",  "RSpinBox",         "GSpinBox",        "BSpinBox", "AddR",
    "AddG",    "AddB",    "label_13", "toolButtonColorA", "toolButtonColorN"};

} // namespace

class TestLampLight : public QObject
{
    Q_OBJECT

private:
    // Created anew by init for each test and destroyed in cleanup before the screen picker is
    // uninstalled.
    std::unique_ptr<LampLight> page;
    // Not owned: platform::setScreenPicker owns the ChosenScreen, and this pointer stays usable
    // until cleanup passes nullptr.
    ChosenScreen* screen = nullptr;
    // Spies on SigMouseOffLineo, the offline notice; online tests expect no emission, offline ones
    // exactly one with argument 0.
    std::unique_ptr<QSignalSpy> notices;

    // Finds a child of the page by object name through testsupport::namedChild, as a QWidget
    // unless another type is asked for.
    template <typename T = QWidget> T* widget(const char* name) const
    {
        return testsupport::namedChild<T>(page.get(), name);
    }
    QComboBox* modes() const { return widget<QComboBox>("LightMod"); }
    QComboBox* idleTimes() const { return widget<QComboBox>("StopClose"); }
    // The colour as the three spin boxes show it, in red, green, blue order.
    Colour shownColour() const
    {
        return {widget<QSpinBox>("RSpinBox")->value(), widget<QSpinBox>("GSpinBox")->value(),
                widget<QSpinBox>("BSpinBox")->value()};
    }
    // Fills the page with a mode 2, light-on image of the given colour, so the colour group is
    // visible, and drops whatever that fill sent.
    void showColour(const Colour& colour)
    {
        setScene([&] { page->SlotUpDataLightUIA(lightImage(2, 1, colour)); });
    }
    // Sets the scene of a test; what that sends is not the test's business.
    template <typename F> void setScene(F fill)
    {
        fill();
        // Clearing after the preparation means sentImages and callsTo count only what the test's
        // own action causes.
        control::clearCallLog();
    }
    // isVisibleTo the page, so the answer reflects the page's own show and hide decisions on its
    // children.
    bool shown(const char* name) const { return widget(name)->isVisibleTo(page.get()); }
    // The strip label_7 is hidden in modes without the colour group; the press then goes to
    // LightPage at the point the strip's geometry gives, so the page still receives a press there.
    void pressStrip(Qt::MouseButton button)
    {
        QWidget* strip = widget("label_7");
        if (strip->isVisible())
            QTest::mousePress(strip, button, {}, strip->rect().center());
        else
            QTest::mousePress(widget("LightPage"), button, {}, strip->geometry().center());
    }

private slots:
    void initTestCase()
    {
        // Run-time registration lets Colour values be stored in QVariant for the data-driven rows.
        qRegisterMetaType<Colour>();
        pagetest::setUp();
    }

    void init()
    {
        pagetest::reset();
        // The mouse starts in mode 2 with the light on and black;
        // offlineModeChoiceFollowsTheListAndTells relies on FlashData still holding mode 2
        // afterwards.
        pagetest::holdDeviceImage(lightImage(2, 1));
        auto chosen = std::make_unique<ChosenScreen>();
        screen = chosen.get();
        platform::setScreenPicker(std::move(chosen));
        page.reset(new LampLight);
        page->show();
        // Mouse events and visibility checks below need the window actually exposed.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // Cleared after construction so building and showing the page never count as a send.
        control::clearCallLog();
        notices.reset(new QSignalSpy(PostMsg::instance(), &PostMsg::SigMouseOffLineo));
    }

    void cleanup()
    {
        page.reset();
        platform::setScreenPicker(nullptr);
        // Every test must end with LightUiLoading cleared, refusals included.
        QVERIFY(!LightUiLoading);
    }

    // As built, before any fill: the page's size, mode index 0, brightness hidden with line in its
    // place, colour group hidden, no missing pictures, the default language's texts and nothing
    // sent.
    void startsAsBuilt()
    {
        QCOMPARE(page->size(), QSize(883, 605));
        QCOMPARE(modes()->currentIndex(), 0);
        QVERIFY(!shown("horizontalLight") && shown("line") && !shown("RSpinBox"));
        QVERIFY(pagetest::missingPictures(page.get()).isEmpty());
        QCOMPARE(modes()->itemText(1), QStringLiteral("Colour flow"));
        QCOMPARE(idleTimes()->itemText(3), QStringLiteral("5 min"));
        QVERIFY(sentImages().isEmpty());
    }

    // Per mode index, whether the brightness row, the speed row and the colour group are shown.
    void modeChoiceSendsAndShowsItsRows_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("brightness");
        QTest::addColumn<bool>("speed");
        QTest::addColumn<bool>("colour");
        QTest::newRow("0 off") << 0 << false << false << false;
        QTest::newRow("1 colour flow") << 1 << true << true << false;
        QTest::newRow("2 breathing") << 2 << true << true << true;
        QTest::newRow("3 steady") << 3 << true << false << true;
        QTest::newRow("4 neon") << 4 << true << true << false;
        QTest::newRow("5 colour breathing") << 5 << true << true << false;
        QTest::newRow("6 static") << 6 << true << false << false;
    }

    void modeChoiceSendsAndShowsItsRows()
    {
        QFETCH(int, index);
        // The start index always differs from the target so the choice is a real change: index 0
        // starts from 5 and must then send the light off while keeping mode 5; other indexes start
        // from 0 and send their own index with the light on.
        const int before = index == 0 ? 5 : 0;
        setScene([&] { modes()->setCurrentIndex(before); });

        modes()->setCurrentIndex(index);
        modes()->setCurrentIndex(index); // the current item again: no change, no send

        const QList<FlashDataMap> sent = sentImages();
        // A single send proves that choosing the current item again sends nothing.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(int(sent.first().ledBar.on), index == 0 ? 0 : 1);
        QCOMPARE(int(sent.first().ledBar.mode), index == 0 ? before : index);
        QTEST(shown("horizontalLight"), "brightness");
        QTEST(shown("LightSpinBox_2"), "brightness");
        // line and line_2 take the place of the brightness and speed rows, shown exactly when
        // those rows are hidden.
        QCOMPARE(shown("line"), !shown("horizontalLight"));
        QTEST(shown("horizontalSpeed"), "speed");
        QTEST(shown("SpeedSpinBox_2"), "speed");
        QCOMPARE(shown("line_2"), !shown("horizontalSpeed"));
        for (const char* name : ColourGroup)
            QTEST(shown(name), "colour");
        // Rows shown in every mode, including off.
        for (const char* name : {"label", "label_2", "label_3", "LightMod", "RippeControl", "frameClose"})
            QVERIFY2(shown(name), name);
        // The device is online here, so no offline notice may appear.
        QCOMPARE(notices->size(), 0);
    }

    // An edit is either "slider value" or a button name; offset is the byte position in the raw
    // image and value the byte expected there, so brightness 10 is stored as 9 at byte 72 and
    // speed 1 as 0 at byte 71.
    void editsWriteTheirBytes_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::newRow("brightness 10") << "horizontalLight 10" << 72 << 9;
        QTest::newRow("speed 1") << "horizontalSpeed 1" << 71 << 0;
        QTest::newRow("switch on") << "RippeControl" << 11 << 1;
    }

    void editsWriteTheirBytes()
    {
        QFETCH(QString, edit);
        QFETCH(int, offset);
        QFETCH(int, value);
        const QStringList parts = edit.split(QLatin1Char(' '));
        // Two parts mean a slider: it is first set to 5 in the scene so the tested value is a real
        // change.
        if (parts.size() == 2) {
            auto* slider = widget<QSlider>(qPrintable(parts.first()));
            setScene([&] { slider->setValue(5); });
            slider->setValue(parts.last().toInt());
        } else {
            QTest::mouseClick(widget(qPrintable(parts.first())), Qt::LeftButton);
        }
        const QList<FlashDataMap> sent = sentImages();
        QCOMPARE(sent.size(), 1);
        // The byte must be the same in the image sent and in the image the mouse now holds.
        QCOMPARE(int(pagetest::bytesOf(sent.first()).at(offset)), value);
        QCOMPARE(int(pagetest::bytesOf(pagetest::mouseImage()).at(offset)), value);
    }

    // The mouse does not take the image: nothing of the edit is kept, the page shows the device's
    // value again, and then the user hears of the refusal.
    void refusedEditShowsTheDeviceValueAgain()
    {
        auto* slider = widget<QSlider>("horizontalLight");
        // The page is filled from the application's own image, so the page, FlashData and the
        // mouse all agree before the edit.
        setScene([&] { page->SlotUpDataLightUIA(FlashData.copy()); });
        const int held = slider->value();
        const QByteArray device = pagetest::bytesOf(pagetest::mouseImage());
        control::setCallFails(control::FailingCall::ImageUpdate, true);
        QList<int> shownWhenTold;
        // Records the slider value at the moment of the refusal signal, which proves the device
        // value is back on screen before the user is told.
        QMetaObject::Connection told = connect(PostMsg::instance(), &PostMsg::SigDeviceRefused, this,
                                               [&] { shownWhenTold << slider->value(); });
        // Any value other than the held one works: 10 unless 10 is held, else 3.
        slider->setValue(held == 10 ? 3 : 10);
        // QTRY because the refusal may arrive later through the event loop; exactly one refusal is
        // expected, seeing the held value.
        QTRY_COMPARE(shownWhenTold, QList<int>{held});
        disconnect(told);
        QCOMPARE(notices->size(), 0);
        QCOMPARE(slider->value(), held);
        QCOMPARE(widget<QSpinBox>("LightSpinBox_2")->value(), held);
        // Neither the application's image nor the mouse's image may carry the refused brightness.
        QCOMPARE(pagetest::bytesOf(FlashData.copy()), device);
        QCOMPARE(pagetest::bytesOf(pagetest::mouseImage()), device);
        QVERIFY(!LightUiLoading);
    }

    // In "Steady" the mouse refuses the colour of a preset or of the strip: one image is offered,
    // the refusal is told once, and the page shows the mouse's colour again.
    void refusedColourIsToldOnce_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("preset") << "toolButtonColorN";
        QTest::newRow("strip") << "strip";
    }

    void refusedColourIsToldOnce()
    {
        QFETCH(QString, action);
        // Steady mode shows the colour group, so both the strip and the preset act on the colour;
        // the mouse holds black.
        pagetest::holdDeviceImage(lightImage(3, 1, {0, 0, 0}));
        setScene([&] { page->SlotUpDataLightUIA(FlashData.copy()); });
        QVERIFY(shown("RSpinBox"));
        // A pixel is available so the strip has a colour to pick.
        screen->pixel = QColor(1, 2, 3);
        const QByteArray device = pagetest::bytesOf(pagetest::mouseImage());
        control::setCallFails(control::FailingCall::ImageUpdate, true);
        QSignalSpy refusals(PostMsg::instance(), &PostMsg::SigDeviceRefused);

        if (action == QLatin1String("strip"))
            pressStrip(Qt::LeftButton);
        else
            QTest::mouseClick(widget(qPrintable(action)), Qt::LeftButton);
        // Delivered after everything the click queued.
        bool delivered = false;
        QMetaObject::invokeMethod(
            this, [&delivered] { delivered = true; }, Qt::QueuedConnection);
        // Waiting for this queued call lets everything the click queued, further sends and
        // refusals included, run before anything is counted.
        QTRY_VERIFY(delivered);
        control::setCallFails(control::FailingCall::ImageUpdate, false);

        // A preset or a strip pick normally sends one image per changed component; after the first
        // refusal nothing more may be offered, so there is one refusal and one ProtocolDataUpdate
        // call.
        QCOMPARE(refusals.size(), 1);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 1);
        QCOMPARE(notices->size(), 0);
        // The page is back at the mouse's black.
        QCOMPARE(shownColour(), (Colour{0, 0, 0}));
        QCOMPARE(pagetest::bytesOf(pagetest::mouseImage()), device);
    }

    void draggingSendsOnceOnRelease()
    {
        auto* slider = widget<QSlider>("horizontalLight");
        setScene([&] { page->SlotUpDataLightUILight(lightImage(1, 1)); }); // brightness 10
        // Holding the slider down imitates a drag: the spin box follows each position, but nothing
        // may be sent until release.
        slider->setSliderDown(true);
        for (int position : {3, 6, 7}) {
            slider->setSliderPosition(position);
            QCOMPARE(widget<QSpinBox>("LightSpinBox_2")->value(), position);
        }
        QVERIFY(sentImages().isEmpty());
        slider->setSliderDown(false);
        const QList<FlashDataMap> sent = sentImages();
        QCOMPARE(sent.size(), 1);
        // Release sends only the last position; 7 is stored as brightness 6, the same one-lower
        // coding as in editsWriteTheirBytes.
        QCOMPARE(int(sent.first().ledBar.brightness), 6);
    }

    void offlineModeChoiceFollowsTheListAndTells()
    {
        // With m1 unpowered, the choice still changes the shown rows but produces one notice with
        // argument 0, no send and no change to the application's image.
        QVERIFY(control::setPower(QStringLiteral("m1"), false));
        modes()->setCurrentIndex(3);
        QVERIFY(shown("RSpinBox") && !shown("horizontalSpeed"));
        QCOMPARE(notices->size(), 1);
        QCOMPARE(notices->first().first().toInt(), 0);
        QVERIFY(sentImages().isEmpty());
        QCOMPARE(int(FlashData.copy().ledBar.mode), 2);
    }

    void fillsShowTheImage_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<QByteArray>("bytes"); // brightness, speed, mode, on, byte 11, byte 8
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("colourGroup");
        QTest::addColumn<bool>("moving");
        QTest::addColumn<int>("idle");
        const auto row = [](const char* name, bool import, QList<int> bytes, int brightness, int speed,
                            int mode, bool colourGroup, bool moving, int idle) {
            QByteArray b;
            for (int value : bytes)
                b.append(char(value));
            QTest::newRow(name) << import << b << brightness << speed << mode << colourGroup << moving
                                << idle;
        };
        // Before each fill the page shows mode 2 (colour group shown) and idle index 5.
        row("read", false, {3, 1, 3, 1, 1, 30}, 4, 2, 3, true, true, 3);
        // Unlike a read, the import leaves the moving switch off for byte 11 = 0, and sleep 240
        // picks idle index 10.
        row("import", true, {3, 1, 3, 1, 0, 240}, 4, 2, 3, true, false, 10);
        // Stored brightness and speed show one higher, capped at 10: 9 and 200 both show 10; sleep
        // 1 picks idle index 0.
        row("10 or more shows 10", false, {9, 200, 1, 1, 0, 1}, 10, 10, 1, false, false, 0);
        // With on = 0 the list shows index 0 and hides the colour group although mode 2 is stored;
        // sleep 6 picks index 2.
        row("light off whatever the mode", false, {0, 0, 2, 0, 0, 6}, 1, 1, 0, false, false, 2);
        // Mode 9 selects no item (-1) and the colour group that was shown before the fill stays
        // shown; sleep 60 picks index 4.
        row("mode above 6 with the light on", false, {0, 0, 9, 1, 0, 60}, 1, 1, -1, true, false, 4);
        // A sleep value with no matching entry, 18 here and 0 in the next row, leaves the idle
        // index at 5.
        row("idle 3 min is no entry", true, {0, 0, 1, 1, 0, 18}, 1, 1, 1, false, false, 5);
        row("idle 0 is no entry", false, {0, 0, 1, 1, 0, 0}, 1, 1, 1, false, false, 5);
    }

    void fillsShowTheImage()
    {
        QFETCH(bool, import);
        QFETCH(QByteArray, bytes);
        // Mode 2 and idle index 5 before each fill let the rows show what a fill leaves as it
        // found it.
        setScene([&] {
            page->SlotUpDataLightUIA(lightImage(2, 1));
            idleTimes()->setCurrentIndex(5);
        });
        // The colour is always 12,34,56, so every row also checks that the colour fields are
        // filled even when the group is hidden.
        FlashDataMap image = lightImage(uint8_t(bytes[2]), uint8_t(bytes[3]), {12, 34, 56});
        image.ledBar.brightness = uint8_t(bytes[0]);
        image.ledBar.speed = uint8_t(bytes[1]);
        image.lightOffWhileMoving = uint8_t(bytes[4]);
        image.sleepTime = uint8_t(bytes[5]);
        UiReady = true;

        if (import) {
            // The import path: the page receives the image straight from the signal.
            emit PostMsg::instance()->SigUpDataLightUIA(image);
        } else {
            pagetest::holdDeviceImage(image);
            // The read path: the device holds the image and a light-bar read fetches it; QTRY
            // waits because the result arrives through the event loop.
            UsbServer_ReadLedBar();
            QTRY_COMPARE(shownColour(), (Colour{12, 34, 56}));
        }

        QTEST(widget<QSlider>("horizontalLight")->value(), "brightness");
        QTEST(widget<QSpinBox>("LightSpinBox_2")->value(), "brightness");
        QTEST(widget<QSlider>("horizontalSpeed")->value(), "speed");
        QTEST(widget<QSpinBox>("SpeedSpinBox_2")->value(), "speed");
        QCOMPARE(shownColour(), (Colour{12, 34, 56}));
        QVERIFY(widget("labelPreView")->styleSheet().contains(QLatin1String("rgb(12,34,56)")));
        QTEST(modes()->currentIndex(), "mode");
        QTEST(shown("RSpinBox"), "colourGroup");
        QTEST(widget<QToolButton>("RippeControl")->isChecked(), "moving");
        QTEST(idleTimes()->currentIndex(), "idle");
        // The sliders are enabled after a read and disabled after an import.
        QCOMPARE(widget("horizontalLight")->isEnabled(), !import);
        QCOMPARE(widget("horizontalSpeed")->isEnabled(), !import);
        // Filling the page must never send anything back or raise a notice.
        QVERIFY(sentImages().isEmpty());
        QCOMPARE(notices->size(), 0);
    }

    void deviceReadEnablesTheSlidersAnImportDisabled()
    {
        emit PostMsg::instance()->SigUpDataLightUIA(lightImage(3, 1, {1, 2, 3}));
        // An import disables only the brightness and speed sliders; the colour fields and the mode
        // list stay enabled.
        QVERIFY(!widget("horizontalLight")->isEnabled() && !widget("horizontalSpeed")->isEnabled());
        QVERIFY(widget("RSpinBox")->isEnabled() && widget("LightMod")->isEnabled());

        FlashDataMap image = lightImage(4, 1, {7, 8, 9});
        image.ledBar.brightness = 6;
        pagetest::holdDeviceImage(image);
        // A full device read enables both sliders again; brightness 6 shows as 7.
        UsbServer_ReadAllFlashData();
        QTRY_VERIFY(widget("horizontalLight")->isEnabled());
        QVERIFY(widget("horizontalSpeed")->isEnabled());
        QCOMPARE(widget<QSlider>("horizontalLight")->value(), 7);
        QCOMPARE(modes()->currentIndex(), 4);
        // The session may echo the image it read; the page adds nothing of its own.
        for (const FlashDataMap& sent : sentImages())
            QCOMPARE(pagetest::bytesOf(sent), pagetest::bytesOf(image));
    }

    void factoryDefaultsSendNothing()
    {
        // Mode 3, a colour and the switch on, so that each of the values expected below differs
        // from this scene.
        setScene([&] {
            page->SlotUpDataLightUIA(lightImage(3, 1, {5, 6, 7}));
            widget<QToolButton>("RippeControl")->setChecked(true);
        });
        QVERIFY(control::setPower(QStringLiteral("m1"), false));
        UiReady = true;
        Worker worker(nullptr);
        // Opening r1 while m1 is unpowered makes the page show mode 1, brightness and speed 10 and
        // 8, the switch off and idle index 3, keeping the shown colour, without a
        // ProtocolDataUpdate call or a notice.
        testsupport::openDevice(worker, testsupport::listedDevice(QStringLiteral("r1")));
        QTRY_COMPARE(modes()->currentIndex(), 1);
        // The worker runs on its own thread and must finish within 5 s before the widgets are
        // checked.
        QVERIFY(worker.wait(5000));

        QCOMPARE(widget<QSlider>("horizontalLight")->value(), 10);
        QCOMPARE(widget<QSpinBox>("LightSpinBox_2")->value(), 10);
        QCOMPARE(widget<QSlider>("horizontalSpeed")->value(), 8);
        QCOMPARE(widget<QSpinBox>("SpeedSpinBox_2")->value(), 8);
        QVERIFY(!widget<QToolButton>("RippeControl")->isChecked());
        QCOMPARE(idleTimes()->currentIndex(), 3);
        QCOMPARE(shownColour(), (Colour{5, 6, 7}));
        QVERIFY(!widget("horizontalLight")->isEnabled()); // as the import left it
        QCOMPARE(testsupport::callsTo(QStringLiteral("ProtocolDataUpdate")), 0);
        QCOMPARE(notices->size(), 0);
    }

    void typedDigitsSendEachValue()
    {
        showColour({0, 20, 30});
        auto* red = widget<QSpinBox>("RSpinBox");
        red->setFocus();
        QTest::keyClick(red, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(red, Qt::Key_Backspace);
        QTest::keyClicks(red, QStringLiteral("128"));
        // Each typed digit sends its value, 1, 12 and 128; the expected list has no entry for the
        // emptied field.
        QCOMPARE(sentColours(), (QList<Colour>{{1, 20, 30}, {12, 20, 30}, {128, 20, 30}}));
        QCOMPARE(colourOf(pagetest::mouseImage()), (Colour{128, 20, 30}));
    }

    // Plus and minus at a bound send nothing; otherwise they send one image with the component
    // moved by one.
    void plusAndMinusKeepToTheRange_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Colour>("before");
        QTest::addColumn<QList<Colour>>("sent");
        QTest::newRow("R + at 255") << "AddR" << Colour{255, 0, 0} << QList<Colour>{};
        QTest::newRow("R - at 0") << "ReduceR" << Colour{0, 9, 9} << QList<Colour>{};
        QTest::newRow("G +") << "AddG" << Colour{1, 254, 3} << QList<Colour>{{1, 255, 3}};
        QTest::newRow("B -") << "ReduceB" << Colour{1, 2, 3} << QList<Colour>{{1, 2, 2}};
    }

    void plusAndMinusKeepToTheRange()
    {
        QFETCH(QString, button);
        QFETCH(Colour, before);
        showColour(before);
        QTest::mouseClick(widget(qPrintable(button)), Qt::LeftButton);
        QTEST(sentColours(), "sent");
        QFETCH(QList<Colour>, sent);
        // With nothing sent, the shown colour must be the one before the click.
        QCOMPARE(shownColour(), sent.isEmpty() ? before : sent.last());
    }

    // A preset sends one image for each component it changes, in red, green, blue order: from red,
    // B sends red 0, then green 255, then blue 255; unchanged components send nothing.
    void presetsSendEachChangedComponent_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<Colour>("before");
        QTest::addColumn<QList<Colour>>("sent");
        QTest::newRow("A from black") << "A" << Colour{0, 0, 0} << QList<Colour>{{255, 0, 0}};
        QTest::newRow("B from red") << "B" << Colour{255, 0, 0}
                                    << QList<Colour>{{0, 0, 0}, {0, 255, 0}, {0, 255, 255}};
        QTest::newRow("K on white") << "K" << Colour{255, 255, 255} << QList<Colour>{};
        QTest::newRow("F from black") << "F" << Colour{0, 0, 0} << QList<Colour>{{255, 0, 0}, {255, 80, 0}};
        QTest::newRow("N from black")
            << "N" << Colour{0, 0, 0} << QList<Colour>{{208, 0, 0}, {208, 113, 0}, {208, 113, 173}};
    }

    void presetsSendEachChangedComponent()
    {
        QFETCH(QString, preset);
        QFETCH(Colour, before);
        QFETCH(QList<Colour>, sent);
        showColour(before);
        QTest::mouseClick(widget(qPrintable("toolButtonColor" + preset)), Qt::LeftButton);
        QCOMPARE(sentColours(), sent);
        const Colour after = sent.isEmpty() ? before : sent.last();
        QCOMPARE(shownColour(), after);
        // showColour only fills the page, so when nothing is sent the mouse still holds init's
        // black.
        QCOMPARE(colourOf(pagetest::mouseImage()), sent.isEmpty() ? Colour({0, 0, 0}) : after);
        QVERIFY(widget("labelPreView")
                    ->styleSheet()
                    .contains(QStringLiteral("rgb(%1,%2,%3)").arg(after[0]).arg(after[1]).arg(after[2])));
    }

    // The preset buttons are checkable each on their own: checking C leaves A checked, and
    // clicking A again unchecks it.
    void presetButtonsToggleOnTheirOwn()
    {
        showColour({0, 0, 0});
        QTest::mouseClick(widget("toolButtonColorA"), Qt::LeftButton);
        QTest::mouseClick(widget("toolButtonColorC"), Qt::LeftButton);
        QVERIFY(widget<QToolButton>("toolButtonColorA")->isChecked());
        QVERIFY(widget<QToolButton>("toolButtonColorC")->isChecked());
        QTest::mouseClick(widget("toolButtonColorA"), Qt::LeftButton);
        QVERIFY(!widget<QToolButton>("toolButtonColorA")->isChecked());
    }

    void colourActionsOfflineOrNotReady_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<Colour>("after");
        QTest::addColumn<int>("notices");
        // Offline: one notice, nothing changes. Not ready: the page changes, nothing is sent or told.
        for (const bool ready : {true, false}) {
            // Every row runs with m1 unpowered; ready only sets UiReady, so the "not ready" rows
            // are offline as well.
            const QByteArray state = ready ? "offline, " : "not ready, ";
            QTest::newRow(state + "preset")
                << "toolButtonColorE" << ready << (ready ? Colour{10, 20, 30} : Colour{255, 255, 0})
                << int(ready);
            QTest::newRow(state + "plus")
                << "AddR" << ready << (ready ? Colour{10, 20, 30} : Colour{11, 20, 30}) << int(ready);
            QTest::newRow(state + "minus")
                << "ReduceB" << ready << (ready ? Colour{10, 20, 30} : Colour{10, 20, 29}) << int(ready);
            QTest::newRow(state + "strip")
                << "strip" << ready << (ready ? Colour{10, 20, 30} : Colour{1, 2, 3}) << int(ready);
        }
    }

    void colourActionsOfflineOrNotReady()
    {
        QFETCH(QString, action);
        QFETCH(bool, ready);
        showColour({10, 20, 30});
        screen->pixel = QColor(1, 2, 3);
        QVERIFY(control::setPower(QStringLiteral("m1"), false));
        UiReady = ready;
        const QString preview = widget("labelPreView")->styleSheet();

        if (action == QLatin1String("strip"))
            pressStrip(Qt::LeftButton);
        else
            QTest::mouseClick(widget(qPrintable(action)), Qt::LeftButton);

        QTEST(shownColour(), "after");
        QTEST(int(notices->size()), "notices");
        QVERIFY(sentImages().isEmpty());
        // The preview must stay unchanged exactly when UiReady is set.
        QCOMPARE(widget("labelPreView")->styleSheet() == preview, ready);
        // Whatever the page shows, the application's image stays black in every row.
        QCOMPARE(colourOf(FlashData.copy()), (Colour{0, 0, 0}));
        // Offline and ready, the strip must not even grab the screen.
        if (ready && action == QLatin1String("strip"))
            QVERIFY(screen->grabs.isEmpty());
    }

    void stripPicksTheColourUnderTheCursor_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("pixel");
        QTest::newRow("left button") << Qt::LeftButton << 2 << true;
        QTest::newRow("right button") << Qt::RightButton << 2 << true;
        // Mode 1 hides the strip, yet a press at its place still picks the colour.
        QTest::newRow("colour group hidden") << Qt::LeftButton << 1 << true;
        // Without a pixel the press grabs once but changes nothing and sends nothing.
        QTest::newRow("no pixel") << Qt::LeftButton << 2 << false;
    }

    void stripPicksTheColourUnderTheCursor()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, mode);
        QFETCH(bool, pixel);
        setScene([&] { page->SlotUpDataLightUIA(lightImage(mode, 1, {4, 5, 6})); });
        QCOMPARE(shown("label_7"), mode == 2);
        screen->cursor = QPoint(100, 201);
        if (pixel)
            screen->pixel = QColor(90, 180, 45);
        const QString preview = widget("labelPreView")->styleSheet();

        pressStrip(button);

        // One grab at the cursor position, for either button and whether or not the strip is
        // visible.
        QCOMPARE(screen->grabs, QList<QPoint>{QPoint(100, 201)});
        if (!pixel) {
            QCOMPARE(shownColour(), (Colour{4, 5, 6}));
            QCOMPARE(widget("labelPreView")->styleSheet(), preview);
            QVERIFY(sentImages().isEmpty());
            return;
        }
        QCOMPARE(shownColour(), (Colour{90, 180, 45}));
        QCOMPARE(
            widget("labelPreView")->styleSheet(),
            QStringLiteral("QLabel{background-color: rgb(90,180,45);border: 2px solid  rgb(220,220,220);}"));
        // The picked colour goes out one changed component at a time, red first.
        QCOMPARE(sentColours(), (QList<Colour>{{90, 5, 6}, {90, 180, 6}, {90, 180, 45}}));
        QCOMPARE(notices->size(), 0);
    }

    void stripGrabsAtTheScaledPosition_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QPoint>("grab");
        QTest::newRow("no scaling") << 1.0 << QPoint(100, 201);
        QTest::newRow("150 %") << 1.5 << QPoint(150, 301);
    }

    // Runs on init's page; only the grab position matters here.
    void stripGrabsAtTheScaledPosition()
    {
        QFETCH(double, factor);
        screen->cursor = QPoint(100, 201);
        screen->factor = factor;
        pressStrip(Qt::LeftButton);
        QCOMPARE(screen->grabs.size(), 1);
        QTEST(screen->grabs.first(), "grab");
    }

    void pressesElsewhereTakeTheFocusFromTheFields()
    {
        showColour({1, 2, 3});
        // The window must be active before the spin box can hold focus and lose it to the press.
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        auto* red = widget<QSpinBox>("RSpinBox");
        red->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(red->hasFocus());
        // A press on an empty spot of the page takes focus from the field and, away from the
        // strip, grabs nothing.
        QTest::mousePress(widget("LightPage"), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!red->hasFocus());
        QVERIFY(screen->grabs.isEmpty());
    }

    void languageTexts()
    {
        // Switches the page to language row 1: label_11 takes entry 26, mode item 6 entry 7, idle
        // item 10 entry 22, and the mode list keeps its seven items.
        page->SlotAllLanguage(1);
        QCOMPARE(widget<QLabel>("label_11")->text(), LightLanguageTable.text(1, 26));
        QCOMPARE(modes()->itemText(6), LightLanguageTable.text(1, 7));
        QCOMPARE(idleTimes()->itemText(10), LightLanguageTable.text(1, 22));
        QVERIFY(!LightLanguageTable.text(1, 22).isEmpty());
        QCOMPARE(modes()->count(), 7);
    }
};

QTEST_MAIN(TestLampLight)
#include "TestLampLight.moc"
