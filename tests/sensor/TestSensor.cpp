// The sensor page against the emulated mouse: fills from images, the reset of the session's offline
// pass, the mouse's DPI and rate reports, and the user's changes.
#include "BrennicControl.h"
#include "ExeIsRun.h"
#include "FlashData.h"
#include "LanguageTable.h"
#include "LinkedFolder.h"
#include "MyConmboBox.h"
#include "PageTestKit.h"
#include "Paths.h"
#include "PostMsg.h"
#include "Sensor.h"
#include "SensorPageState.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"
#include "Worker.h"

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace control = brennic::control;

namespace {

// Model values are the model index given to start, pagetest::reset and pagetest::openModel;
// NoGrades and ManyGrades match the Drive3 and Drive4 catalogue entries that initTestCase writes,
// both with sensor 3395.
enum Model
{
    Vesko = 0,      // the shipped Drive1: sensor 3395, eight grades
    Tarnel = 1,     // the shipped Drive2: sensor 3950 (lift-off 0.7 mm)
    NoGrades = 2,   // DPIMaxGrade 0
    ManyGrades = 3, // DPIMaxGrade 12, XIn1 2 (no performance switch), no DPIRange
};

// Receiver types of the emulated world and the cable types.
constexpr int Receiver1kHz = 0;
constexpr int Receiver4kHz = 1;
constexpr int Cable = 2;
constexpr int Cable8kHz = 3;
// The numbering is not in rate order: the 2 kHz receiver comes after both cable types.
constexpr int Receiver2kHz = 4;

// A button's index is what checkedRate returns and what the tables call "rate", so 3 is 1000 Hz, 4
// is 2000 Hz and 6 is 8000 Hz.
const char* const RateButtons[] = {"Button125HZ",  "Button250HZ",  "Button500HZ", "Button1000HZ",
                                   "Button2000HZ", "Button4000HZ", "Button8000HZ"};
// A button's index is the DPI level that checkedLevel returns, and it indexes MarkerPoints in the
// same order.
const char* const LevelButtons[] = {"BlueButton",  "BrightRedButton", "RedButton",       "YellowButton",
                                    "GreenButton", "PurpleButton",    "LightBlueButton", "LightYellowButton"};
// Where the level marker sits under each level.
const QPoint MarkerPoints[] = {{27, 154},  {118, 154}, {209, 154}, {300, 154},
                               {391, 154}, {483, 154}, {573, 154}, {664, 154}};

using ImageChange = std::function<void(FlashDataMap&)>;

// Changes the shared CurrentDevice in place. Tests call it after the page is filled, so the next
// fill sees the new receiver or cable type.
void setDevice(int deviceType, bool wired)
{
    CurrentDevice.update([&](DeviceAllInfo& device) {
        device.DeviceType = uint8_t(deviceType);
        device.Wired = wired;
    });
}

// Starts from a fresh factory image each time. A default-constructed (empty) change leaves the
// factory image as it is.
FlashDataMap factoryWith(const ImageChange& change)
{
    FlashDataMap image = pagetest::factoryImage();
    if (change)
        change(image);
    return image;
}

} // namespace

// Declared ahead so UserChange can take a TestSensor pointer. Both std::function types are
// registered below so QTest data columns can hold them.
class TestSensor;
using UserChange = std::function<void(TestSensor*)>;

Q_DECLARE_METATYPE(ImageChange)
Q_DECLARE_METATYPE(UserChange)

class TestSensor : public QObject
{
    Q_OBJECT

private:
    // The page under test. It is destroyed before each start so an old Sensor never overlaps the
    // reset of the emulated world.
    std::unique_ptr<Sensor> page;
    // Spies on the offline notice. It is recreated in start, after the page is built, so each test
    // counts from zero and notices raised during construction are not counted.
    std::unique_ptr<QSignalSpy> offline;

    // Looks up a named descendant of the page through testsupport::namedChild. The type defaults
    // to QWidget for calls that only need position or visibility.
    template <typename T = QWidget> T* child(const char* name) const
    {
        return testsupport::namedChild<T>(page.get(), name);
    }
    QToolButton* button(const char* name) const { return child<QToolButton>(name); }
    MyConmboBox* combo(const char* name) const { return child<MyConmboBox>(name); }
    // The popup view of the mode box. Row 2 there is "Corded", and whether that row is hidden is
    // what "cordedListed" reports. qobject_cast yields null if the view is not a QListView.
    QListView* modeList() const { return qobject_cast<QListView*>(combo("ModelChoose")->view()); }

    // Returns the index of the first checked button among the seven, or -1 if none is checked. A
    // checked button may also be hidden; see the 1 kHz row.
    int checkedRate() const
    {
        for (int index = 0; index < 7; ++index) {
            if (button(RateButtons[index])->isChecked())
                return index;
        }
        return -1;
    }
    // isVisibleTo(page) counts buttons that are shown within the page, whatever the state of the
    // page's own window.
    int shownRates() const
    {
        int shown = 0;
        for (const char* name : RateButtons)
            shown += button(name)->isVisibleTo(page.get()) ? 1 : 0;
        return shown;
    }
    // Returns the first checked level among the eight, or -1 when no level button is checked.
    int checkedLevel() const
    {
        for (int level = 0; level < 8; ++level) {
            if (button(LevelButtons[level])->isChecked())
                return level;
        }
        return -1;
    }
    int shownLevels() const
    {
        int shown = 0;
        for (const char* name : LevelButtons)
            shown += button(name)->isVisibleTo(page.get()) ? 1 : 0;
        return shown;
    }

    // What the page shows, by the names the tables below use.
    QVariantMap shown() const
    {
        // ChooseEvent is the grade box: its item count is "choices" and its current index is
        // "choice".
        const auto* levels = combo("ChooseEvent");
        // The keys here are the ones the expected maps use. Because verifyShown reads only the
        // expected keys, a row can check any subset.
        return {
            {"rate", checkedRate()},
            {"rates", shownRates()},
            {"mode", combo("ModelChoose")->currentIndex()},
            {"modeEnabled", combo("ModelChoose")->isEnabled()},
            {"cordedListed", !modeList()->isRowHidden(2)},
            {"performance", child<QCheckBox>("Performance")->isChecked()},
            {"performanceShown", child<QCheckBox>("Performance")->isVisibleTo(page.get())},
            {"time", combo("PerformanceOpen")->currentIndex()},
            {"timeEnabled", combo("PerformanceOpen")->isEnabled()},
            {"light", combo("Model")->currentIndex()},
            {"speed", child<QSlider>("SpeedH")->value()},
            {"brightness", child<QSlider>("LightH")->value()},
            {"effectAt", child("frameEffect")->pos()},
            {"lod", combo("LOD")->currentText()},
            {"lodEnabled", combo("LOD")->isEnabled()},
            {"choices", levels->count()},
            {"choice", levels->currentIndex()},
            {"levels", shownLevels()},
            {"level", checkedLevel()},
            {"marker", child<QLabel>("label_8")->pos()},
            {"dpi", child<QSlider>("horizontalSliderC")->value()},
            {"dpiShown", child<QSpinBox>("spinBoxA")->value()},
            {"dpiMax", child<QSlider>("horizontalSliderC")->maximum()},
            {"dpiMin", child<QSlider>("horizontalSliderC")->minimum()},
            {"ripple", button("RippeControl_2")->isChecked()},
            {"straight", button("StraightLine_2")->isChecked()},
            {"motionSync", button("MotionSync_2")->isChecked()},
        };
    }

    // Compares only the keys that expected names. A key that shown() lacks yields an invalid
    // QVariant, which fails the check. The message gives the key with its actual and expected
    // values.
    void verifyShown(const QVariantMap& expected) const
    {
        const QVariantMap actual = shown();
        for (auto each = expected.cbegin(); each != expected.cend(); ++each)
            QVERIFY2(actual.value(each.key()) == each.value(),
                     qPrintable(
                         QStringLiteral("%1: %2, expected %3")
                             .arg(each.key(), actual.value(each.key()).toString(), each.value().toString())));
    }

    // A fresh page for model, the mouse holding image as the open device's image.
    void start(int model, const FlashDataMap& image)
    {
        // The old page goes first so its destructor runs before pagetest::reset prepares the
        // model.
        page.reset();
        pagetest::reset(model);
        // The image is held before the Sensor is built, so construction and any later read find
        // this image on the emulated mouse.
        pagetest::holdDeviceImage(image);
        page.reset(new Sensor);
        page->show();
        // Waits until the window is exposed, so visibility and geometry checks see a laid-out
        // page.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        offline.reset(new QSignalSpy(PostMsg::instance(), &PostMsg::SigMouseOffLineo));
    }

    // Starts with the factory image shown as a fill from the device shows it.
    void startFilled(int model = Vesko)
    {
        start(model, pagetest::factoryImage());
        // Feeds the global FlashData copy through the device fill slot, the same path a fill from
        // the device takes.
        page->SlotUpDataSenSorUISensor(FlashData.copy());
        // Clears the call log so that writes made during the fill do not count toward a test's
        // later callsTo checks.
        control::clearCallLog();
    }

    // Holds if nothing was written to the mouse since the last clear and no offline notice was
    // raised since start.
    void verifyNothingSent()
    {
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QCOMPARE(offline->count(), 0);
    }

private slots:
    // Builds the application folder once for all tests. Drive3 gets a DPIRange and zero grades.
    // Drive4 gets twelve grades and XIn1 2 but no DPIRange, which is what the "no DPIRange" row
    // relies on.
    void initTestCase()
    {
        pagetest::AppFolder folder;
        const QString sensor = testsupport::encodedList({"3395"});
        folder.catalogue["Drive3/Sensor"] = sensor;
        folder.catalogue["Drive3/DPIRange"] = "50,26000,50,11";
        folder.catalogue["Drive3/DPIMaxGrade"] = "0";
        folder.catalogue["Drive4/Sensor"] = sensor;
        folder.catalogue["Drive4/DPIMaxGrade"] = "12";
        folder.catalogue["Drive4/XIn1"] = "2";
        pagetest::setUp(folder);
    }

    // Destroys the page and restores UiReady, which dpiReportBeyondTheLevels and
    // clicksWhileNotReady clear.
    void cleanup()
    {
        page.reset();
        UiReady = true;
    }

    // Construction alone sets the fixed 883x605 form, hides the frames and the mode box, and loads
    // every picture, but leaves SensorPageFilled unset.
    void startsWithItsFormAndPictures()
    {
        start(Vesko, pagetest::factoryImage());
        QCOMPARE(page->size(), QSize(883, 605));
        QCOMPARE(child("SenSorPage")->geometry(), QRect(0, 0, 883, 605));
        for (const char* hidden : {"frame", "frame_3", "frame_4", "frameLOD", "label_11", "ModelChoose"})
            QVERIFY2(!child(hidden)->isVisibleTo(page.get()), hidden);
        QCOMPARE(child<QLabel>("label_5")->text(), QString("Sensor settings"));
        QCOMPARE(combo("PerformanceOpen")->itemText(5), QString("15 min"));
        QCOMPARE(combo("ModelChoose")->itemText(2), QString("Corded"));
        QVERIFY(pagetest::missingPictures(page.get()).isEmpty());
        QVERIFY(!SensorPageFilled);
    }

    // A linked usersetting folder gets no SensorPage folder made inside its target, and the page says so.
    void makesNoFolderInALinkedUsersetting()
    {
        // Makes usersetting a symbolic link. changes() being empty afterwards shows that nothing
        // was created inside its target.
        const testsupport::LinkedFolder link(platform::userDataDir() + "/usersetting");
        QVERIFY(link.isValid());
        QString told;
        // Captures the text of the next modal ExeIsRun notice and closes it, so the notice cannot
        // block the test.
        testsupport::onNextModal([&told](QWidget* notice) {
            told = qobject_cast<ExeIsRun*>(notice)->labelText();
            notice->close();
        });
        start(Vesko, pagetest::factoryImage());
        QCOMPARE(link.changes(), QString());
        // QTRY is used because the notice may come only after start has returned.
        QTRY_VERIFY2(told.contains("is a symbolic link"), qPrintable(told));
    }

    void fillShowsTheImage_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<bool>("wired");
        QTest::addColumn<ImageChange>("change");
        QTest::addColumn<QVariantMap>("expected");

        // Builds an image change that sets only the report rate code. As the row names show, codes
        // 16, 32 and 64 are 2000, 4000 and 8000 Hz.
        const auto rate = [](int code) {
            return ImageChange([code](FlashDataMap& b) { b.reportRate = uint8_t(code); });
        };

        // The only row that checks every key. Its values are the factory look the other rows
        // change from: on the 4 kHz receiver 1000 Hz is checked and six rate buttons are shown.
        QTest::newRow("factory image, 4 kHz receiver") << int(Vesko) << Receiver4kHz << false << ImageChange()
                                                       << QVariantMap{{"rate", 3},
                                                                      {"rates", 6},
                                                                      {"mode", 1},
                                                                      {"modeEnabled", true},
                                                                      {"cordedListed", false},
                                                                      {"performance", false},
                                                                      {"timeEnabled", false},
                                                                      {"time", 3},
                                                                      {"light", 2},
                                                                      {"speed", 3},
                                                                      {"brightness", 5},
                                                                      {"lod", "1mm"},
                                                                      {"lodEnabled", true},
                                                                      {"choices", 8},
                                                                      {"choice", 5},
                                                                      {"levels", 6},
                                                                      {"level", 1},
                                                                      {"marker", MarkerPoints[1]},
                                                                      {"dpi", 800},
                                                                      {"dpiShown", 800},
                                                                      {"dpiMax", 26000},
                                                                      {"dpiMin", 50},
                                                                      {"performanceShown", true},
                                                                      {"effectAt", QPoint(80, 456)}};
        // A plain cable shows only the four rates up to 1000 Hz, so a 2000 Hz code shows as index
        // 3. The mode is forced to Corded (row 2), listed and disabled.
        QTest::newRow("cable at 2000 Hz shows 1000 Hz and Corded")
            << int(Vesko) << Cable << true << rate(16)
            << QVariantMap{
                   {"rate", 3}, {"rates", 4}, {"mode", 2}, {"modeEnabled", false}, {"cordedListed", true}};
        QTest::newRow("cable at 4000 Hz shows 1000 Hz")
            << int(Vesko) << Cable << true << rate(32) << QVariantMap{{"rate", 3}, {"mode", 2}};
        // The 8 kHz cable shows all seven rates, so code 64 keeps index 6.
        QTest::newRow("8 kHz cable keeps 8000 Hz") << int(Vesko) << Cable8kHz << true << rate(64)
                                                   << QVariantMap{{"rate", 6}, {"rates", 7}, {"mode", 2}};
        // The 2 kHz receiver shows five rates. 2000 Hz is above 1000 Hz, so the mode turns Corded.
        QTest::newRow("2 kHz receiver above 1000 Hz: Corded")
            << int(Vesko) << Receiver2kHz << false << rate(16)
            << QVariantMap{
                   {"rate", 4}, {"rates", 5}, {"mode", 2}, {"modeEnabled", false}, {"cordedListed", true}};
        // On a 1 kHz receiver the 2000 Hz button is checked although only the first four buttons
        // are shown, and the mode stays at the stored row 1.
        QTest::newRow("1 kHz receiver: the stored mode")
            << int(Vesko) << Receiver1kHz << false << rate(16)
            << QVariantMap{
                   {"rate", 4}, {"rates", 4}, {"mode", 1}, {"modeEnabled", true}, {"cordedListed", false}};
        // The mode box has three rows, so mode byte 7 leaves no current row (-1) while the box
        // stays enabled.
        QTest::newRow("mode byte without a row")
            << int(Vesko) << Receiver4kHz << false << ImageChange([](FlashDataMap& b) { b.sensorMode = 7; })
            << QVariantMap{{"mode", -1}, {"modeEnabled", true}};
        // Time byte 90 is the last of the values 3, 6, 12, 30, 60 and 90, so it selects row 5 ("15
        // min"). Performance on also enables the time box.
        QTest::newRow("performance on for 15 minutes")
            << int(Vesko) << Receiver4kHz << false << ImageChange([](FlashDataMap& b) {
                   b.performanceMode = 1;
                   b.performanceTime = 90;
               })
            << QVariantMap{{"performance", true}, {"timeEnabled", true}, {"time", 5}};
        // Byte 9 is not among the six time values, so the row stays at 3, the one set by the
        // factory fill before it.
        QTest::newRow("unknown time keeps the row")
            << int(Vesko) << Receiver4kHz << false
            << ImageChange([](FlashDataMap& b) { b.performanceTime = 9; }) << QVariantMap{{"time", 3}};
        // Light mode 3 has no row, so the box keeps row 2 from the factory fill. Brightness 255
        // shows as 10 and speed as 5.
        QTest::newRow("light mode 3 keeps the mode")
            << int(Vesko) << Receiver4kHz << false << ImageChange([](FlashDataMap& b) {
                   b.dpiLed = {3, 255, 5, 1};
               })
            << QVariantMap{{"light", 2}, {"speed", 5}, {"brightness", 10}};
        // With the last field 0 the box shows row 0 (off). Brightness 100 already reaches the
        // slider's maximum of 10.
        QTest::newRow("light off, brightness 100 to the slider's end")
            << int(Vesko) << Receiver4kHz << false << ImageChange([](FlashDataMap& b) {
                   b.dpiLed = {1, 100, 2, 0};
               })
            << QVariantMap{{"light", 0}, {"speed", 2}, {"brightness", 10}};
        // Mode 1 with the last field 1 shows as row 1 (steady), and brightness 16 shows as 1.
        QTest::newRow("steady light, brightness 16")
            << int(Vesko) << Receiver4kHz << false << ImageChange([](FlashDataMap& b) {
                   b.dpiLed = {1, 16, 2, 1};
               })
            << QVariantMap{{"light", 1}, {"brightness", 1}};
        // Lift-off code 2 shows "2mm", where the factory image's code shows "1mm".
        QTest::newRow("switches and lift-off")
            << int(Vesko) << Receiver4kHz << false << ImageChange([](FlashDataMap& b) {
                   b.rippleControl = 1;
                   b.straightLine = 1;
                   b.motionSync = 0;
                   b.liftOffDistance = 2;
               })
            << QVariantMap{{"ripple", true}, {"straight", true}, {"motionSync", false}, {"lod", "2mm"}};
        // Only the 3950 model offers "0.7mm", which code 3 selects. This model's DPI range reaches
        // 30000.
        QTest::newRow("3950 offers 0.7 mm") << int(Tarnel) << Receiver4kHz << false
                                            << ImageChange([](FlashDataMap& b) { b.liftOffDistance = 3; })
                                            << QVariantMap{{"lod", "0.7mm"}, {"dpiMax", 30000}};
        // With zero grades the grade box is empty (choice -1), yet the image's level count still
        // shows six level buttons with level 1 checked.
        QTest::newRow("no grades: no choices, the counted levels shown")
            << int(NoGrades) << Receiver4kHz << false << ImageChange()
            << QVariantMap{{"choices", 0}, {"choice", -1}, {"levels", 6}, {"level", 1}};
        // Twelve grades are capped to eight choices. The choice is the level count minus one, 8 -
        // 1 = 7, as in the factory row where 6 levels give choice 5. Without the performance
        // switch the effect frame moves up from y 456 to 316.
        QTest::newRow("twelve grades are eight; no performance switch")
            << int(ManyGrades) << Receiver4kHz << false
            << ImageChange([](FlashDataMap& b) { b.dpiLevelCount = 8; })
            << QVariantMap{{"choices", 8},
                           {"choice", 7},
                           {"levels", 8},
                           {"performanceShown", false},
                           {"effectAt", QPoint(80, 316)}};
        // ManyGrades has no DPIRange, so the slider keeps the 50 to 26000 set by the Vesko fill
        // that fillShowsTheImage shows first for this model.
        QTest::newRow("no DPIRange keeps the slider's bounds")
            << int(ManyGrades) << Receiver4kHz << false << ImageChange()
            << QVariantMap{{"dpiMax", 26000}, {"dpiMin", 50}};
        // Count 12 and level 9 are clamped to the eight levels: eight buttons are shown and level,
        // choice and marker all go to index 7.
        QTest::newRow("counts beyond the entries are clamped")
            << int(Vesko) << Receiver4kHz << false << ImageChange([](FlashDataMap& b) {
                   b.dpiLevelCount = 12;
                   b.currentDpiLevel = 9;
               })
            << QVariantMap{{"choice", 7}, {"levels", 8}, {"level", 7}, {"marker", MarkerPoints[7]}};
    }

    // Shown after the factory image, so that "keeps" means the factory image's state; with UiReady
    // set and the mouse answering, the fill sends nothing.
    void fillShowsTheImage()
    {
        QFETCH(int, model);
        QFETCH(int, deviceType);
        QFETCH(bool, wired);
        QFETCH(ImageChange, change);
        QFETCH(QVariantMap, expected);

        // Only ManyGrades goes through a Vesko fill first, so its slider bounds are the ones the
        // earlier fill left.
        if (model == ManyGrades) {
            // The bounds a model without ranges keeps are those of the model shown before it.
            startFilled(Vesko);
            pagetest::openModel(model);
        } else {
            startFilled(model);
        }
        // The device type is changed before both fills below, so both the refill and the changed
        // image are shown for that receiver or cable.
        setDevice(deviceType, wired);
        // Refills with the factory image under the new device, so rows whose expected values say
        // "keeps" compare against the factory state for that device.
        page->SlotUpDataSenSorUISensor(FlashData.copy());
        const FlashDataMap image = factoryWith(change);
        page->SlotUpDataSenSorUISensor(image);

        verifyShown(expected);
        // A device fill marks the page filled and must leave UiLoading cleared when it returns.
        QVERIFY(SensorPageFilled);
        QVERIFY(!UiLoading);
        verifyNothingSent();
    }

    // Images of any bytes at all: nothing is sent and the editor stays within its eight levels.
    void fillTakesAnyImage()
    {
        // Uses the import slot with 40 fixed seeds, so any failing image can be produced again
        // from its seed.
        startFilled();
        for (quint32 seed = 1; seed <= 40; ++seed) {
            page->SlotUpDataSenSorUIB(testsupport::randomImage(seed));
            const QVariantMap state = shown();
            // Whatever bytes the image holds, the grade choice stays within 0 to 7 and at least
            // one level button stays shown.
            QVERIFY(state["choice"].toInt() >= 0 && state["choice"].toInt() < 8);
            QVERIFY(state["levels"].toInt() >= 1);
        }
        verifyNothingSent();
    }

    // An import or the wait dialog's snapshot fills the page without telling the wait dialog.
    void importFillLeavesTheFilledFlag()
    {
        // Skips startFilled, so SensorPageFilled starts unset. The import path must leave it that
        // way while still showing the image (rate code 8 is the 125 Hz button, index 0).
        start(Vesko, pagetest::factoryImage());
        page->SlotUpDataSenSorUIB(factoryWith([](FlashDataMap& b) { b.reportRate = 8; }));
        verifyShown({{"rate", 0}});
        QVERIFY(!SensorPageFilled);
    }

    // The session finds the mouse offline without a snapshot: the page shows the model's factory
    // look and, with UiReady set, neither sends nor raises the offline notice.
    void offlinePassResetsThePage()
    {
        // The held image differs from the factory in rate, performance, switches, lift-off and
        // light. After the reset every one of these must show the model's own default instead.
        start(Vesko, factoryWith([](FlashDataMap& b) {
                  b.reportRate = 8;
                  b.performanceMode = 1;
                  b.performanceTime = 90;
                  b.rippleControl = 1;
                  b.straightLine = 1;
                  b.liftOffDistance = 2;
                  b.dpiLed = {1, 255, 5, 1};
              }));
        // Fills the page from that image, so the reset below has non-factory values to replace.
        page->SlotUpDataSenSorUISensor(FlashData.copy());
        // Turns the mouse off and waits until the emulated world is idle, so the open below finds
        // it offline.
        QVERIFY(control::setPower("m1", false));
        QVERIFY(control::waitIdle());
        control::clearCallLog();
        // Counted on this thread: a spy would count on the session's thread, racing with the test.
        int resets = 0;
        QObject counter;
        // The queued connection runs the lambda on this thread's event loop, so resets is only
        // touched by the test thread.
        connect(
            PostMsg::instance(), &PostMsg::SigFormReset, &counter, [&resets] { ++resets; },
            Qt::QueuedConnection);

        // Opens the listed device r1 on a worker with no parent. The QTRY checks wait for exactly
        // one form reset and for the worker to finish.
        Worker worker(nullptr);
        testsupport::openDevice(worker, testsupport::listedDevice("r1"));
        QTRY_COMPARE(resets, 1);
        QTRY_VERIFY(worker.isFinished());

        // These are the model's factory values, not the held image's: a minimum of 100, five
        // levels with choice 4 (5 - 1), the time at row 1 and the mode at row 0.
        verifyShown({{"dpiMax", 26000},
                     {"dpiMin", 100},
                     {"choices", 5},
                     {"choice", 4},
                     {"levels", 5},
                     {"level", 1},
                     {"marker", MarkerPoints[1]},
                     {"dpi", 800},
                     {"dpiShown", 800},
                     {"lod", "1mm"},
                     {"performance", false},
                     {"timeEnabled", false},
                     {"time", 1},
                     {"rate", 3},
                     {"mode", 0},
                     {"light", 2},
                     {"speed", 3},
                     {"brightness", 5},
                     {"motionSync", true},
                     {"straight", false},
                     {"ripple", false}});
        QVERIFY(child<QCheckBox>("Performance")->isEnabled());
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QCOMPARE(offline->count(), 0);
        QVERIFY(SensorPageFilled);
        QVERIFY(!UiLoading);
    }

    void dpiButtonMovesMarkerAndLevel()
    {
        startFilled();
        // Pressing the mouse's DPI button moves level 1 to level 2 on the page and the mouse,
        // which is 800 to 1600 DPI in the factory image.
        QVERIFY(control::pressDpiButton("m1"));
        QTRY_COMPARE(checkedLevel(), 2);
        verifyShown({{"marker", MarkerPoints[2]}, {"dpi", 1600}});
        // UiReady stays set after the report, and the mouse's own image holds the new level.
        QVERIFY(UiReady);
        QCOMPARE(int(pagetest::mouseImage().currentDpiLevel), 2);
        QCOMPARE(offline->count(), 0);
    }

    // Above 1000 Hz the 4 kHz receiver's mouse runs Corded; back at 125 Hz the box shows the stored
    // mode again, whose handler writes it once.
    void rateReportsFollowTheMouse()
    {
        // The default device here is the 4 kHz receiver. Presses step the rate 1000, 2000, 4000
        // and then wrap to 125 Hz, which are buttons 3, 4, 5 and 0.
        startFilled();
        // Each press waits for the page's write-back of the previous one (the sensor mode going to or
        // from Corded writes the whole image, report rate included), as a hand on the button would.
        QVERIFY(control::pressRateButton("m1"));
        QTRY_COMPARE(checkedRate(), 4);
        // At 2000 Hz the receiver's mouse runs Corded: row 2, listed, with the box disabled.
        verifyShown({{"mode", 2}, {"modeEnabled", false}, {"cordedListed", true}});
        QVERIFY(control::waitIdle());
        QVERIFY(control::pressRateButton("m1"));
        QTRY_COMPARE(checkedRate(), 5);
        QVERIFY(control::waitIdle());
        QVERIFY(control::pressRateButton("m1"));
        QTRY_COMPARE(checkedRate(), 0);
        // Back at 125 Hz the stored mode, row 1, is shown and the box is enabled again.
        verifyShown({{"mode", 1}, {"modeEnabled", true}, {"cordedListed", false}});

        // The mouse ends at code 8 (125 Hz) with sensor mode 1, so writing back the stored mode
        // did not undo the rate.
        const FlashDataMap mouse = pagetest::mouseImage();
        QCOMPARE(int(mouse.reportRate), 8);
        QCOMPARE(int(mouse.sensorMode), 1);
        QCOMPARE(offline->count(), 0);
    }

    // The report is shown outside UiLoading: each value that differs from the page's is written back
    // once, as the user's change would be (here the mode and the brightness).
    void dpiLightReportIsShownAndWrittenBack()
    {
        startFilled();
        // Only the light changes, to steady (mode 1) with brightness 255 and speed 3. The mouse
        // holds this image and the read reports it to the page.
        FlashDataMap steady = FlashData.copy();
        steady.dpiLed = {1, 255, 3, 1};
        pagetest::holdDeviceImage(steady);
        UsbServer_ReadDPILed();
        QTRY_COMPARE(combo("Model")->currentIndex(), 1);
        verifyShown({{"brightness", 10}, {"speed", 3}});
        // Two writes: the light mode (factory row 2 to row 1) and the brightness (5 to 10). The
        // speed, 3 on both sides, is not written.
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 2);
        QCOMPARE(int(pagetest::mouseImage().dpiLed.mode), 1);
        QCOMPARE(offline->count(), 0);
    }

    // A level beyond the eight moves nothing; UiReady is set afterwards, as after every report.
    void dpiReportBeyondTheLevels()
    {
        startFilled();
        // Cleared so the check below proves the DPI report sets UiReady again.
        UiReady = false;
        // Level 8 is past the last index (7), so the marker and checked level stay at level 1.
        page->SlotUpDataDPI(8);
        verifyShown({{"marker", MarkerPoints[1]}, {"level", 1}});
        QVERIFY(UiReady);
        verifyNothingSent();
    }

    // The button's feedback after the user's rate change.
    void rateFeedback_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<bool>("wired");
        // high is the value given to SigHideModel. 1 turns a 4 kHz receiver Corded, while a cable
        // or any other value leaves the mode alone.
        QTest::addColumn<int>("high");
        QTest::addColumn<QVariantMap>("expected");
        QTest::newRow("high rate on a 4 kHz receiver")
            << Receiver4kHz << false << 1 << QVariantMap{{"mode", 2}, {"modeEnabled", false}};
        QTest::newRow("high rate on a cable: nothing")
            << Cable << true << 1 << QVariantMap{{"mode", 1}, {"modeEnabled", true}};
        QTest::newRow("other values: nothing") << Receiver4kHz << false << 2 << QVariantMap{{"mode", 1}};
    }

    void rateFeedback()
    {
        QFETCH(int, deviceType);
        QFETCH(bool, wired);
        QFETCH(int, high);
        QFETCH(QVariantMap, expected);
        startFilled();
        setDevice(deviceType, wired);
        // Emitted straight from the test, so only the page's handler reacts and the mouse is never
        // asked.
        emit PostMsg::instance()->SigHideModel(high);
        verifyShown(expected);
        verifyNothingSent();
    }

    // Back from Corded the box shows the stored mode and its handler writes it once; a mode byte the
    // box has no row for leaves it without one and writes nothing.
    void leavingCorded_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("sends");
        QTest::newRow("stored mode written back once") << 1 << 1;
        QTest::newRow("mode byte without a row") << 7 << 0;
    }

    void leavingCorded()
    {
        QFETCH(int, stored);
        QFETCH(int, sends);
        // The image's stored sensor mode is the row data's value, so leaving Corded has a known
        // mode to restore.
        start(Vesko, factoryWith([stored](FlashDataMap& b) { b.sensorMode = uint8_t(stored); }));
        page->SlotUpDataSenSorUISensor(FlashData.copy());
        // Enters Corded, then clears the log, so only what leaving Corded writes is counted.
        emit PostMsg::instance()->SigHideModel(1);
        control::clearCallLog();
        emit PostMsg::instance()->SigHideModel(0);
        // The box has rows 0 to 2 only. Any stored mode of 3 or more shows no row.
        verifyShown({{"mode", stored < 3 ? stored : -1}, {"modeEnabled", true}, {"cordedListed", false}});
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), sends);
        // The mouse's mode byte ends equal to the stored value in both rows, whether or not
        // anything was written.
        QCOMPARE(int(pagetest::mouseImage().sensorMode), stored);
    }

    void performanceTimeRowsWriteByte13_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("value");
        // Rows 0 to 5 write these time values in order; row 5 (90) is "15 min".
        const int values[] = {3, 6, 12, 30, 60, 90};
        for (int row = 0; row < 6; ++row) {
            // QComboBox emits no change when the index is set to its current row, so row 3 would
            // write nothing.
            if (row != 3) // the factory image's row: no change
                QTest::addRow("row %d", row) << row << values[row];
        }
    }

    void performanceTimeRowsWriteByte13()
    {
        QFETCH(int, row);
        QFETCH(int, value);
        startFilled();
        // Setting the index runs the box's change handler, which writes the whole image once to
        // the mouse.
        combo("PerformanceOpen")->setCurrentIndex(row);
        QCOMPARE(int(pagetest::mouseImage().performanceTime), value);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 1);
    }

    // Corded is never written; the other modes are.
    void modeChoices()
    {
        startFilled();
        // Row 2 is Corded. Choosing it writes nothing; choosing row 0 then writes mode 0 once.
        combo("ModelChoose")->setCurrentIndex(2);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        combo("ModelChoose")->setCurrentIndex(0);
        QCOMPARE(int(pagetest::mouseImage().sensorMode), 0);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 1);
    }

    // Before the top window is ready a click changes the box and what it enables, and sends nothing.
    void clicksWhileNotReady()
    {
        startFilled();
        // With UiReady cleared the handlers still update the page's own widgets, but nothing
        // reaches the mouse.
        UiReady = false;
        QTest::mouseClick(child<QCheckBox>("Performance"), Qt::LeftButton, {}, QPoint(8, 15));
        verifyShown({{"performance", true}, {"timeEnabled", true}});
        combo("PerformanceOpen")->setCurrentIndex(5);
        combo("ModelChoose")->setCurrentIndex(0);
        button("RippeControl_2")->click();
        verifyNothingSent();
    }

    void userChangesWriteTheirBytes_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<UserChange>("change");
        // Each pair of bytes is an offset into the mouse's image followed by the value expected
        // there; for example "0c01" means offset 12 holds 1.
        QTest::addColumn<QByteArray>("expected"); // offset and value pairs of the mouse's image

        using Change = UserChange;
        QTest::newRow("performance on") << int(Vesko) << Change([](TestSensor* t) {
            QTest::mouseClick(t->child<QCheckBox>("Performance"), Qt::LeftButton, {}, QPoint(8, 15));
        }) << QByteArray::fromHex("0c01");
        QTest::newRow("ripple") << int(Vesko)
                                << Change([](TestSensor* t) { t->button("RippeControl_2")->click(); })
                                << QByteArray::fromHex("0a01");
        QTest::newRow("straight line")
            << int(Vesko) << Change([](TestSensor* t) { t->button("StraightLine_2")->click(); })
            << QByteArray::fromHex("0901");
        QTest::newRow("motion sync") << int(Vesko)
                                     << Change([](TestSensor* t) { t->button("MotionSync_2")->click(); })
                                     << QByteArray::fromHex("0701");
        QTest::newRow("lift-off 2 mm")
            << int(Vesko) << Change([](TestSensor* t) { t->combo("LOD")->setCurrentIndex(1); })
            << QByteArray::fromHex("0502");
        QTest::newRow("lift-off 0.7 mm")
            << int(Tarnel) << Change([](TestSensor* t) { t->combo("LOD")->setCurrentIndex(0); })
            << QByteArray::fromHex("0503");
        // Steady writes 1 both at offset 0x3f (light mode) and at 0x42, the field that is 0 when
        // the light is off.
        QTest::newRow("light steady")
            << int(Vesko) << Change([](TestSensor* t) { t->combo("Model")->setCurrentIndex(1); })
            << QByteArray::fromHex("3f014201");
        // Off keeps the factory mode 2 at 0x3f and writes 0 at 0x42.
        QTest::newRow("light off keeps the mode")
            << int(Vesko) << Change([](TestSensor* t) { t->combo("Model")->setCurrentIndex(0); })
            << QByteArray::fromHex("3f024200");
        // The slider's top value 10 is written as 255 (0xff).
        QTest::newRow("brightness 10")
            << int(Vesko) << Change([](TestSensor* t) { t->child<QSlider>("LightH")->setValue(10); })
            << QByteArray::fromHex("40ff");
        QTest::newRow("speed 5") << int(Vesko)
                                 << Change([](TestSensor* t) { t->child<QSlider>("SpeedH")->setValue(5); })
                                 << QByteArray::fromHex("4105");
    }

    void userChangesWriteTheirBytes()
    {
        QFETCH(int, model);
        QFETCH(UserChange, change);
        QFETCH(QByteArray, expected);
        startFilled(model);
        change(this);
        const QByteArray mouse = pagetest::bytesOf(pagetest::mouseImage());
        for (int at = 0; at < expected.size(); at += 2)
            QCOMPARE(quint8(mouse.at(quint8(expected.at(at)))), quint8(expected.at(at + 1)));
        // Exactly one write per user change, and the mouse stays online throughout.
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 1);
        QCOMPARE(offline->count(), 0);
    }

    // Offline, a change tells the user once, writes nothing and leaves the user's choice shown.
    void offlineChangeTellsTheUserOnce()
    {
        startFilled();
        // Snapshot of the page's data before the change, to show that the offline change does not
        // alter it.
        const QByteArray before = pagetest::bytesOf(FlashData.copy());
        QVERIFY(control::setPower("m1", false));
        combo("PerformanceOpen")->setCurrentIndex(5);
        // One notice whose first argument is 0. FlashData is unchanged, nothing is written, and
        // the box still shows the chosen row 5.
        QCOMPARE(offline->count(), 1);
        QCOMPARE(offline->first().first().toInt(), 0);
        QCOMPARE(pagetest::bytesOf(FlashData.copy()), before);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        verifyShown({{"time", 5}});
    }

    // The mouse does not take the image: the change is not kept, the page shows the device's value
    // again, and only then the user hears of the refusal (not of a mouse offline).
    void refusedChangeShowsTheDeviceValueAgain()
    {
        startFilled();
        const QByteArray device = pagetest::bytesOf(pagetest::mouseImage());
        QVERIFY(!button("RippeControl_2")->isChecked());
        QList<bool> checkedWhenTold;
        // Records the checkbox state each time a refusal is signalled, so the test can tell the
        // page reverted before the user was told.
        QMetaObject::Connection told = connect(PostMsg::instance(), &PostMsg::SigDeviceRefused, this, [&] {
            checkedWhenTold << button("RippeControl_2")->isChecked();
        });
        // Only the image update fails, and only for this one click. It is switched back right away
        // so no later write fails.
        control::setCallFails(control::FailingCall::ImageUpdate, true);
        button("RippeControl_2")->click();
        control::setCallFails(control::FailingCall::ImageUpdate, false);
        // Exactly one refusal, seen with the button already unchecked. QTRY waits because the
        // signal may come later.
        QTRY_COMPARE(checkedWhenTold, QList<bool>{false});
        disconnect(told);
        QCOMPARE(offline->count(), 0);
        QVERIFY(!button("RippeControl_2")->isChecked());
        // Neither the page's data nor the mouse's image keeps the refused ripple byte.
        QCOMPARE(pagetest::bytesOf(FlashData.copy()), device);
        QCOMPARE(pagetest::bytesOf(pagetest::mouseImage()), device);
    }

    void languageSetsTheTexts()
    {
        startFilled();
        // Language 1 takes the label, tooltip and light-row texts from SensorLanguageTable, while
        // the "Corded" row keeps its fixed text.
        emit PostMsg::instance()->SigAllLanguage(1);
        QCOMPARE(child<QLabel>("label_5")->text(), SensorLanguageTable.text(1, 2));
        QCOMPARE(child<QCheckBox>("Performance")->toolTip(), SensorLanguageTable.text(1, 23));
        QCOMPARE(combo("Model")->itemText(2), SensorLanguageTable.text(1, 18));
        QCOMPARE(combo("ModelChoose")->itemText(2), QString("Corded"));
        emit PostMsg::instance()->SigAllLanguage(0);
    }
};

// QTEST_MAIN supplies main() with the application object and runs the private slots. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSensor)
#include "TestSensor.moc"
