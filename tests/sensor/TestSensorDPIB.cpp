/*
 * Drives SensorDPIB, an editor with one row per level, each with a checkbox, slider, spin box and
 * colour button whose object names end in the level's letter A to H. start resets the test kit,
 * holds the device image, reads SensorName from the config and loads the DPI ranges, which must
 * succeed before the editor is built. It then fills the level chooser with 1 to 8 while its
 * signals are blocked, so listing the items changes no count. cleanup also clears UiLoading and
 * ApplyingParams, since several tests set them and a leftover flag would silence the next test.
 * What was sent is read back through the kit's mouse image and its ProtocolDataUpdate call count.
 */
#include "BrennicControl.h"
#include "ColourDialog.h"
#include "ConfigStore.h"
#include "DpiCoding.h"
#include "FlashData.h"
#include "MySlider.h"
#include "PageTestKit.h"
#include "PostMsg.h"
#include "SensorDPIB.h"
#include "SensorPageState.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// Model numbers for pagetest::reset. TwoRanges and LowGap match the Drive3 and Drive4 ranges that
// initTestCase writes.
enum Model
{
    OneRange = 0,  // the shipped Drive1: 50..26000 step 50
    TwoRanges = 2, // 100..10000 step 50, 10100..26000 step 100
    LowGap = 3,    // 100..5000 step 50, 5200..26000 step 100
};

// Maps a level to its name letter; level 3 gives "MD", "horizontalSliderD" and "spinBoxD". Only
// indices 0 to 7 are used.
const char Letters[] = "ABCDEFGH";
const char* const ColourButtons[] = {"BlueButtonA",      "BrightRedButtonA",  "RedButtonA",
                                     "YellowButtonA",    "GreenButtonA",      "PurpleButtonA",
                                     "LightBlueButtonA", "LightYellowButtonA"};

int decoded(const FlashDataMap& image, int level)
{
    return DecodeDpiEntry(image.dpi[level].xCode, image.dpi[level].flags);
}

} // namespace

class TestSensorDPIB : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SensorDPIB> editor;

    QCheckBox* levelBox(int level) const
    {
        return editor->findChild<QCheckBox*>(QStringLiteral("M%1").arg(Letters[level]));
    }
    MySlider* slider(int level) const
    {
        return editor->findChild<MySlider*>(QStringLiteral("horizontalSlider%1").arg(Letters[level]));
    }
    QSpinBox* display(int level) const
    {
        return editor->findChild<QSpinBox*>(QStringLiteral("spinBox%1").arg(Letters[level]));
    }
    QToolButton* colourButton(int level) const
    {
        return editor->findChild<QToolButton*>(ColourButtons[level]);
    }
    QComboBox* chooser() const { return editor->findChild<QComboBox*>("ChooseEvent"); }

    // The open device holds image; the model's ranges are loaded as the sensor page loads them; the
    // editor is shown with its chooser listing 1..8 levels (what a hosting page would supply).
    void start(const FlashDataMap& image, int model = OneRange)
    {
        pagetest::reset(model);
        pagetest::holdDeviceImage(image);
        SensorName = ConfigStore::instance()->value(CurrentModelSection(), QStringLiteral("Sensor"));
        QVERIFY(LoadDpiRanges());
        editor.reset(new SensorDPIB);
        {
            // Blocks the chooser while it is filled, so adding items does not act as a count
            // change.
            const QSignalBlocker blocker(chooser());
            for (int level = 1; level <= SensorDPIB::LevelCountMax; ++level)
                chooser()->addItem(QString::number(level));
        }
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    }

    // Values shown per level, as the rows' displays read.
    QList<int> shownValues() const
    {
        QList<int> values;
        for (int level = 0; level < SensorDPIB::LevelCountMax; ++level)
            values << display(level)->value();
        return values;
    }

private slots:
    void initTestCase()
    {
        pagetest::AppFolder folder;
        folder.catalogue["Drive3/Sensor"] = testsupport::encodedList({"3395"});
        folder.catalogue["Drive3/DPIRange"] = "100,10000,50,10100,26000,100,11";
        folder.catalogue["Drive4/Sensor"] = testsupport::encodedList({"3395"});
        folder.catalogue["Drive4/DPIRange"] = "100,5000,50,5200,26000,100,11";
        pagetest::setUp(folder);
    }

    void cleanup()
    {
        editor.reset();
        UiLoading = false;
        ApplyingParams = false;
    }

    // Construction alone must show eight unchecked rows at 50 with a red button each, and must
    // send nothing.
    void constructionShowsEightRedRowsAtFifty()
    {
        start(pagetest::factoryImage());
        for (int level = 0; level < SensorDPIB::LevelCountMax; ++level) {
            QVERIFY(levelBox(level)->isVisible());
            QVERIFY(!levelBox(level)->isChecked());
            QCOMPARE(slider(level)->value(), 50);
            QVERIFY(colourButton(level)->styleSheet().contains("rgb(255, 0, 0)"));
        }
        QVERIFY(pagetest::missingPictures(editor.get()).isEmpty());
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    // One flag for all eight sliders: only the very first change is held back.
    void firstValueChangeIsShownNotSent()
    {
        start(pagetest::factoryImage());
        const FlashDataMap before = FlashData.copy();
        // The first change after construction is only shown, whichever slider makes it.
        slider(3)->setValue(1600);
        QCOMPARE(display(3)->value(), 1600);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        slider(5)->setValue(2400);
        // The second change, on another slider, is sent, while level 3 keeps its value from
        // before.
        QCOMPARE(decoded(pagetest::mouseImage(), 5), 2400);
        QCOMPARE(decoded(pagetest::mouseImage(), 3), decoded(before, 3));
        // With ApplyingParams set, a change is shown but not sent, so the mouse keeps 2400.
        ApplyingParams = true;
        slider(5)->setValue(3200);
        QCOMPARE(display(5)->value(), 3200);
        QCOMPARE(decoded(pagetest::mouseImage(), 5), 2400);
    }

    void valueIsSnapped_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        // In TwoRanges, 1234 snaps down to 1200 on the step-50 range.
        QTest::newRow("inside a range") << int(TwoRanges) << 1234 << 1200;
        // In LowGap, 5100 falls between 5000 and 5200 and rises to 5200.
        QTest::newRow("gap rises to the next range") << int(LowGap) << 5100 << 5200;
    }

    void valueIsSnapped()
    {
        QFETCH(int, model);
        QFETCH(int, value);
        QFETCH(int, shown);
        start(pagetest::factoryImage(), model);
        // Uses up the held-back first change, so the change on slider 2 is sent.
        slider(0)->setValue(400); // the first change is not sent
        slider(2)->setValue(value);
        QCOMPARE(display(2)->value(), shown);
        QCOMPARE(decoded(pagetest::mouseImage(), 2), shown);
    }

    // Offline: the raw value is shown, the user told once, and the change does not use up the
    // unsent first change.
    void offlineChangeIsOnlyShown()
    {
        start(pagetest::factoryImage(), TwoRanges);
        QVERIFY(brennic::control::setPower(QStringLiteral("m1"), false));
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);
        // Offline, the raw 1234 is shown without snapping and the notice is raised once.
        slider(2)->setValue(1234);
        QCOMPARE(display(2)->value(), 1234);
        QCOMPARE(offline.size(), 1);
        QVERIFY(brennic::control::setPower(QStringLiteral("m1"), true));
        // Back online, this change is the held-back first one, so it still sends nothing.
        slider(2)->setValue(1600);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    // Six levels with level 6 current; five chosen: levels 4 and 6 change places on screen and in
    // the image, level 4 becomes current, and three images go out.
    void countBelowTheCurrentLevelExchanges()
    {
        FlashDataMap image = pagetest::factoryImage();
        // A count of 7 makes levels 0 to 6 usable. Values 6400 and 10000 are set on levels 4 and 6
        // with signals blocked, so setting them sends nothing and does not use up the first
        // change.
        image.dpiLevelCount = 7;
        start(image);
        const FlashDataMap before = FlashData.copy();
        {
            const QSignalBlocker blocker(slider(4));
            slider(4)->setValue(6400);
            display(4)->setValue(6400);
        }
        {
            const QSignalBlocker blocker(slider(6));
            slider(6)->setValue(10000);
            display(6)->setValue(10000);
        }
        QTest::mouseClick(levelBox(6), Qt::LeftButton);
        const int sendsBefore = pagetest::callsTo("ProtocolDataUpdate");
        // Index 4 means five levels. The current level 6 falls outside, so it trades places with
        // level 4, and three updates go out.
        chooser()->setCurrentIndex(4);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate") - sendsBefore, 3);
        QCOMPARE(display(4)->value(), 10000);
        QCOMPARE(display(6)->value(), 6400);
        QVERIFY(levelBox(4)->isChecked());
        QVERIFY(!levelBox(5)->isVisible());
        QVERIFY(levelBox(4)->isVisible());
        const FlashDataMap mouse = pagetest::mouseImage();
        QCOMPARE(int(mouse.dpiLevelCount), 5);
        QCOMPARE(int(mouse.currentDpiLevel), 4);
        // Each level's entry is six bytes at offset 15 + 6 × level, for example 39 for level 4.
        // The two comparisons check that the entries swapped.
        QCOMPARE(pagetest::bytesOf(mouse).mid(15 + 6 * 4, 6), pagetest::bytesOf(before).mid(15 + 6 * 6, 6));
        QCOMPARE(pagetest::bytesOf(mouse).mid(15 + 6 * 6, 6), pagetest::bytesOf(before).mid(15 + 6 * 4, 6));
        // The colours move with their entries.
        QVERIFY(colourButton(4)->styleSheet().contains("#9f0000"));
        QVERIFY(colourButton(6)->styleSheet().contains("#aaffff"));
    }

    void countAtOrAboveTheCurrentLevelOnlyShowsRows()
    {
        start(pagetest::factoryImage());
        // Index 2 gives three levels; the current level 1 stays inside, so only the count changes,
        // in one update.
        chooser()->setCurrentIndex(2); // the current level is 1 at construction
        QVERIFY(levelBox(2)->isVisible());
        QVERIFY(!levelBox(3)->isVisible());
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 1);
        QCOMPARE(int(pagetest::mouseImage().dpiLevelCount), 3);
    }

    void countChangesNothingWhileFillingOrEmptied()
    {
        start(pagetest::factoryImage());
        UiLoading = true;
        chooser()->setCurrentIndex(0);
        UiLoading = false;
        QVERIFY(levelBox(7)->isVisible());
        // Clearing the chooser leaves index -1, which must also change nothing.
        chooser()->clear(); // index -1
        QVERIFY(levelBox(7)->isVisible());
        QCOMPARE(shownValues(), QList<int>({50, 50, 50, 50, 50, 50, 50, 50}));
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    void chosenColourIsStoredAndWritten()
    {
        start(pagetest::factoryImage());
        QTest::mouseClick(colourButton(3), Qt::LeftButton);
        QColorDialog* dialog = editor->findChild<QColorDialog*>();
        // The dialog must be a ColourDialog and not modal, so the editor stays usable while it is
        // open.
        QVERIFY(qobject_cast<ColourDialog*>(dialog)); // the chooser whose title follows the language
        QTRY_VERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        emit dialog->colorSelected(QColor(10, 200, 5));
        // The button style shows the colour as lowercase hex, here #0ac805 for (10, 200, 5).
        QVERIFY(colourButton(3)->styleSheet().contains("background-color:#0ac805;"));
        const DpiEntry entry = pagetest::mouseImage().dpi[3];
        QCOMPARE(QList<int>({entry.red, entry.green, entry.blue}), QList<int>({10, 200, 5}));
        dialog->hide();
    }

    void checkingALevelSendsIt()
    {
        start(pagetest::factoryImage());
        QTest::mouseClick(levelBox(5), Qt::LeftButton);
        QCOMPARE(int(pagetest::mouseImage().currentDpiLevel), 5);
        // While UiLoading is set, checking another level sends nothing; cleanup clears the flag
        // afterwards.
        UiLoading = true;
        QTest::mouseClick(levelBox(2), Qt::LeftButton);
        QCOMPARE(int(pagetest::mouseImage().currentDpiLevel), 5);
    }
};

QTEST_MAIN(TestSensorDPIB)
#include "TestSensorDPIB.moc"
