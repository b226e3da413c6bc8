/*
 * Drives the SensorDPI level editor through its child widgets, which it finds by object name, and
 * checks what reaches the mouse through the test kit's recorded mouse image and its
 * ProtocolDataUpdate call count. Each test first calls start, which resets the kit to a model,
 * holds a device image, builds and shows a fresh Editor, fills it from a copy of FlashData and
 * only then spies on the offline notice. cleanup drops the editor and the spy, so the next test
 * gets a new widget. initTestCase writes the catalogue entries for the extra models once, before
 * any test runs. Each data-driven test pairs a _data slot that lists rows with a slot that fetches
 * one row per run.
 */
#include "BrennicControl.h"
#include "ConfigStore.h"
#include "DpiCoding.h"
#include "EditorFill.h"
#include "FlashData.h"
#include "MySlider.h"
#include "PageTestKit.h"
#include "PostMsg.h"
#include "QtTexts.h"
#include "SensorDPI.h"
#include "SensorPageState.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Values handed to pagetest::reset. Going by the catalogue entries in initTestCase, model n reads
// section Drive(n+1); for example, TwoRanges reads Drive3.
enum Model
{
    OneRange = 0,  // the shipped Drive1: 3395, 50..26000 step 50
    TwoRanges = 2, // 100..10000 step 50, 10100..26000 step 100
    StepZero = 3,  // the same with a first step of 0
    ShortLists = 4 // DPIColor of seven numbers, DPIGrade of two values
};

// Object names of the eight level buttons, indexed by level. A level's colour swatch has the same
// name with 'A' appended.
const char* const LevelNames[] = {"BlueButton",  "BrightRedButton", "RedButton",       "YellowButton",
                                  "GreenButton", "PurpleButton",    "LightBlueButton", "LightYellowButton"};
// Expected marker position for each level, about 91 px apart. The tests compare these points
// exactly.
const QPoint MarkerPoints[] = {{27, 154},  {118, 154}, {209, 154}, {300, 154},
                               {391, 154}, {483, 154}, {573, 154}, {664, 154}};

// The editor under test, shown, with its parts found by name.
struct Editor
{
    // The Editor owns the widget, so resetting the Editor in cleanup deletes the widget between
    // tests.
    std::unique_ptr<SensorDPI> widget{new SensorDPI};

    QToolButton* level(int i) const { return widget->findChild<QToolButton*>(LevelNames[i]); }
    QToolButton* swatch(int i) const
    {
        // For example, level 4 gives "GreenButtonA".
        return widget->findChild<QToolButton*>(QLatin1String(LevelNames[i]) + QLatin1Char('A'));
    }
    QLabel* marker() const { return widget->findChild<QLabel*>("label_8"); }
    MySlider* slider() const { return widget->findChild<MySlider*>("horizontalSliderC"); }
    QSpinBox* display() const { return widget->findChild<QSpinBox*>("spinBoxA"); }
    QComboBox* count() const { return widget->findChild<QComboBox*>("ChooseEvent"); }
    QToolButton* button(const char* name) const { return widget->findChild<QToolButton*>(name); }
    QColorDialog* colours() const { return widget->findChild<QColorDialog*>(); }
    QStringList texts() const
    {
        QStringList all;
        // Reads all LevelCountMax buttons, hidden ones included, so a comparison also covers
        // levels beyond the shown count.
        for (int i = 0; i < SensorDPI::LevelCountMax; ++i)
            all << level(i)->text();
        return all;
    }
    int shownLevels() const
    {
        int shown = 0;
        // Counts visible buttons from level 0 and stops at the first hidden one, so the result is
        // only right if the shown levels form a prefix.
        while (shown < SensorDPI::LevelCountMax && level(shown)->isVisible())
            ++shown;
        return shown;
    }
};

// Starts from the factory image and overrides the level count and the current level, both narrowed
// to uint8_t.
FlashDataMap imageWith(int count, int current)
{
    FlashDataMap image = pagetest::factoryImage();
    image.dpiLevelCount = uint8_t(count);
    image.currentDpiLevel = uint8_t(current);
    return image;
}

int decoded(const FlashDataMap& image, int level)
{
    // Turns a level's stored xCode and flags back into a DPI number, so tests can compare sent
    // values in DPI.
    return DecodeDpiEntry(image.dpi[level].xCode, image.dpi[level].flags);
}

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& position, Qt::MouseButtons held)
{
    // The global position is mapped from the widget position. The changing button is always Left;
    // held gives the buttons still down, so a release passes NoButton.
    QMouseEvent event(type, position, widget->mapToGlobal(position), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The user takes the marker by its middle, drags it along path (editor coordinates) with the button
// held and lets go at the last point.
void dragMarker(Editor& editor, const QList<QPoint>& path)
{
    // Presses at (15, 15) inside the marker label. The moves and the release then go to the editor
    // widget in editor coordinates, not to the label.
    QTest::mousePress(editor.marker(), Qt::LeftButton, {}, QPoint(15, 15));
    for (const QPoint& point : path)
        sendMouse(editor.widget.get(), QEvent::MouseMove, point, Qt::LeftButton);
    sendMouse(editor.widget.get(), QEvent::MouseButtonRelease, path.last(), Qt::NoButton);
}

using Action = std::function<void(Editor&)>;

} // namespace

// Lets a QTest data column hold an Action lambda.
Q_DECLARE_METATYPE(Action)

class TestSensorDPI : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Editor> editor;
    // Counts SigMouseOffLineo emissions from the moment start creates it, so notices raised during
    // the fill are not counted.
    std::unique_ptr<QSignalSpy> offline;

    // The editor shows image, held as the open device's image, model's ranges loaded.
    void start(const FlashDataMap& image, int model = OneRange)
    {
        // The reset and the held image must come before the Editor is built, because the fill
        // reads FlashData, which the kit is expected to set from the held image.
        pagetest::reset(model);
        pagetest::holdDeviceImage(image);
        editor.reset(new Editor);
        editor->widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor->widget.get()));
        sensortest::fillEditor(*editor->widget, FlashData.copy());
        offline.reset(new QSignalSpy(PostMsg::instance(), &PostMsg::SigMouseOffLineo));
    }

private slots:
    void initTestCase()
    {
        pagetest::AppFolder folder;
        // Drive3 and Drive4 both name sensor 3395 and differ only in their DPIRange entries.
        const QString sensor = testsupport::encodedList({"3395"});
        folder.catalogue["Drive3/Sensor"] = sensor;
        folder.catalogue["Drive3/DPIRange"] = "100,10000,50,10100,26000,100,11";
        folder.catalogue["Drive4/Sensor"] = sensor;
        folder.catalogue["Drive4/DPIRange"] = "100,10000,0,10100,26000,100,11";
        // Drive5 gets a seven-number colour list and a two-value grade list, which the ShortLists
        // rows of loadsFactoryLevels read.
        folder.catalogue["Drive5/DPIColor"] = "1,2,3,4,5,6,7";
        folder.catalogue["Drive5/DPIGrade"] = "100,200";
        pagetest::setUp(folder);
    }

    void cleanup()
    {
        editor.reset();
        offline.reset();
    }

    // In the factory image, level 1 is current and six levels are shown. The fill must show this
    // without any ProtocolDataUpdate call and with every picture resolved.
    void fillSendsNothing()
    {
        start(pagetest::factoryImage());
        QCOMPARE(editor->texts(),
                 QStringList({"400", "800", "1600", "3200", "6400", "8000", "10000", "12000"}));
        QVERIFY(editor->level(1)->isChecked());
        QCOMPARE(editor->display()->value(), 800);
        QCOMPARE(editor->marker()->pos(), MarkerPoints[1]);
        QCOMPARE(editor->shownLevels(), 6);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QVERIFY(pagetest::missingPictures(editor->widget.get()).isEmpty());
    }

    // The value is a read-only display and looks like one: no input frame drawn around it, no
    // keyboard focus, no text cursor; typing changes nothing.
    void valueDisplayLooksReadOnly()
    {
        start(pagetest::factoryImage());
        QSpinBox* value = editor->display();
        QVERIFY(value->isReadOnly());
        QCOMPARE(value->focusPolicy(), Qt::NoFocus);
        QCOMPARE(value->findChild<QLineEdit*>()->cursor().shape(), Qt::ArrowCursor);
        const QImage drawn = value->grab().toImage();
        // Samples the left-edge pixel at half height; a gray pixel there would mean an input frame
        // is drawn.
        const QColor frame = drawn.pixelColor(0, drawn.height() / 2);
        QVERIFY2(frame != QColor(Qt::gray), qPrintable(frame.name()));
        // The typed digits must leave the value at 800.
        QTest::keyClicks(value, "1234");
        QCOMPARE(value->value(), 800);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    // A level's own value, shown on the slider when the level is selected, is never sent back.
    void selectingALevelSendsOnlyTheLevel()
    {
        start(pagetest::factoryImage());
        const FlashDataMap before = FlashData.copy();
        QTest::mouseClick(editor->level(3), Qt::LeftButton);
        QCOMPARE(editor->slider()->value(), 3200);
        QCOMPARE(editor->display()->value(), 3200);
        QCOMPARE(editor->marker()->pos(), MarkerPoints[3]);
        // The expected image differs from the one before only in currentDpiLevel, so selecting
        // level 3 must not rewrite its 3200 entry.
        FlashDataMap expected = before;
        expected.currentDpiLevel = 3;
        QCOMPARE(pagetest::bytesOf(pagetest::mouseImage()), pagetest::bytesOf(expected));
        QVERIFY(offline->isEmpty());
    }

    // The user's first change after a fill goes to the mouse although the fill's selection moved the
    // slider with its signals blocked: a press on the handle jumps to the pressed point.
    void firstChangeAfterAFillIsSent()
    {
        start(pagetest::factoryImage());
        MySlider* slider = editor->slider();
        // Puts x at the centre of the handle for the current value: the handle travels over the
        // width minus its 6 px, plus half a handle.
        const int handleWidth = 6;
        const int x =
            handleWidth / 2 + QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(),
                                                              slider->value(), slider->width() - handleWidth);
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(x, slider->height() / 2));
        QVERIFY(slider->isSliderDown());
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(x, slider->height() / 2));
        const int shown = editor->level(1)->text().toInt();
        // The shown value must have moved off 800, which proves the press changed the value and
        // that the change was sent even though the fill had blocked the slider's signals.
        QVERIFY(shown != 800);
        QCOMPARE(decoded(pagetest::mouseImage(), 1), shown);
    }

    void changeWithNoLevelCheckedIsOnlyShown()
    {
        // There is no start here, so the editor is never filled and no level is checked.
        pagetest::reset();
        pagetest::holdDeviceImage(pagetest::factoryImage());
        Editor fresh;
        fresh.widget->SetSliderValue(1600);
        fresh.widget->SetSliderValue(3200);
        QCOMPARE(fresh.display()->value(), 3200);
        // No level button may take the value; it only appears in the display.
        QCOMPARE(fresh.texts().filter("3200").size(), 0);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    void userValueIsSnappedAndSent_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        // In TwoRanges, 1234 lies in 100..10000 with step 50 and snaps down to 1200.
        QTest::newRow("inside a range") << int(TwoRanges) << 1234 << 1200;
        // 10050 falls between 10000 and 10100 and is raised to the next range's start, 10100.
        QTest::newRow("gap rises to the next range") << int(TwoRanges) << 10050 << 10100;
        // 12345 lies in the step-100 range and snaps down to 12300.
        QTest::newRow("second range, doubled") << int(TwoRanges) << 12345 << 12300;
        // With a first step of 0, no snapping happens and 1234 is shown as it is.
        QTest::newRow("step 0 leaves the value") << int(StepZero) << 1234 << 1234;
    }

    void userValueIsSnappedAndSent()
    {
        QFETCH(int, model);
        QFETCH(int, value);
        QFETCH(int, shown);
        start(pagetest::factoryImage(), model);
        editor->slider()->setValue(value);
        QCOMPARE(editor->level(1)->text(), QString::number(shown));
        QCOMPARE(editor->display()->value(), shown);
        const int sent = decoded(pagetest::mouseImage(), 1);
        // The sent value is the shown value rounded down to a multiple of 50. Shown 1234 is sent
        // as 1200; shown 1200 stays 1200.
        QCOMPARE(sent, shown - shown % 50);
    }

    void stepButtons_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("sent");
        // 800 + 50 = 850 and 800 - 50 = 750, both inside the first range.
        QTest::newRow("+ inside a range") << 800 << "AddLevelA" << 850 << true;
        QTest::newRow("- inside a range") << 800 << "ReduceLevelA" << 750 << true;
        // At 10000, the end of the first range, + jumps over the gap to 10100.
        QTest::newRow("+ at the end of the first range") << 10000 << "AddLevelA" << 10100 << true;
        // 26000 is the slider maximum, so + leaves the value unchanged and nothing is sent.
        QTest::newRow("+ at the top: slider keeps its maximum") << 26000 << "AddLevelA" << 26000 << false;
    }

    void stepButtons()
    {
        QFETCH(int, start);
        QFETCH(QString, button);
        QFETCH(int, shown);
        QFETCH(bool, sent);
        FlashDataMap image = pagetest::factoryImage();
        this->start(image, TwoRanges);
        // While UiLoading is set and slider signals are blocked, these four calls put 1600's
        // replacement value on level 1 without sending anything; both are cleared before the
        // click.
        UiLoading = true; // shows the start value as a fill would
        editor->widget->BlockSliderSignals(true);
        editor->widget->SetLevelValueText(1, QString::number(start));
        editor->widget->SelectLevel(1);
        editor->widget->SetValueDisplay(start);
        editor->widget->BlockSliderSignals(false);
        UiLoading = false;

        QTest::mouseClick(editor->button(qPrintable(button)), Qt::LeftButton);
        QCOMPARE(editor->level(1)->text(), QString::number(shown));
        // A step that changes the value must send exactly one update.
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), sent ? 1 : 0);
        if (sent)
            QCOMPARE(decoded(pagetest::mouseImage(), 1), shown);
    }

    void countChange_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("newCurrent");
        // choice is the combo index, so the level count becomes choice + 1. Here 6 levels grow to
        // 8, and the current level 1 stays.
        QTest::newRow("more levels") << 6 << 1 << 7 << 1;
        // Index 2 gives 3 levels; level 1 is still inside, so there is no exchange.
        QTest::newRow("fewer, the current one stays") << 6 << 1 << 2 << 1;
        // Eight levels with level 6 current shrink to 3. Level 6 would be hidden, so its entry
        // trades places with level 2, which becomes current.
        QTest::newRow("the current level goes: exchange") << 8 << 6 << 2 << 2;
    }

    void countChange()
    {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(int, choice);
        QFETCH(int, newCurrent);
        start(imageWith(count, current));
        const FlashDataMap before = FlashData.copy();
        const QStringList texts = editor->texts();

        editor->count()->setCurrentIndex(choice);

        FlashDataMap expected = before;
        expected.dpiLevelCount = uint8_t(choice + 1);
        expected.currentDpiLevel = uint8_t(newCurrent);
        QStringList expectedTexts = texts;
        // On an exchange, both the image entries and the button texts swap between the old and the
        // new current level.
        if (newCurrent != current) {
            std::swap(expected.dpi[current], expected.dpi[newCurrent]);
            expectedTexts.swapItemsAt(current, newCurrent);
        }
        QCOMPARE(pagetest::bytesOf(pagetest::mouseImage()), pagetest::bytesOf(expected));
        QCOMPARE(editor->texts(), expectedTexts);
        QCOMPARE(editor->shownLevels(), choice + 1);
        QVERIFY(editor->level(newCurrent)->isChecked());
        QCOMPARE(editor->marker()->pos(), MarkerPoints[newCurrent]);
        // The new current level's swatch must show the colour of the entry that was current before
        // the change.
        QVERIFY(editor->swatch(newCurrent)->styleSheet().contains("rgb(" + hexToRgb(before.dpi[current])));
        QVERIFY(offline->isEmpty());
    }

    void nothingWhileLoading()
    {
        start(imageWith(8, 6));
        // A count change made while UiLoading is set is ignored, so all 8 levels stay shown and
        // level 6 stays checked.
        UiLoading = true;
        editor->count()->setCurrentIndex(2);
        UiLoading = false;
        QCOMPARE(editor->shownLevels(), 8);
        QVERIFY(editor->level(6)->isChecked());
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    void markerDrops_data()
    {
        // path is the pointer route; levels is the shown count; landed is the level the marker
        // must settle on and the expected currentDpiLevel; sends is the expected number of
        // ProtocolDataUpdate calls.
        QTest::addColumn<QList<QPoint>>("path");
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("landed");
        QTest::addColumn<int>("sends");
        // The marker of level 1 sits at (118, 154); the pointer holds it by its middle.
        QTest::newRow("100 px right: next level") << QList<QPoint>{{180, 169}, {233, 169}} << 6 << 2 << 2;
        // The pointer held at the marker's middle ends near level 0's marker at x 27.
        QTest::newRow("100 px left: previous level") << QList<QPoint>{{33, 169}} << 6 << 0 << 2;
        // The drop lands near level 3's marker at x 300.
        QTest::newRow("two levels right") << QList<QPoint>{{323, 169}} << 6 << 3 << 2;
        // The drop lands between two markers, so the marker returns to level 1 and nothing is
        // sent.
        QTest::newRow("140 px right: between levels") << QList<QPoint>{{258, 169}} << 6 << 1 << 0;
        QTest::newRow("within the current level") << QList<QPoint>{{150, 169}} << 6 << 1 << 0;
        // With five levels shown, this drop sends one update and leaves level 1 current.
        QTest::newRow("past the shown levels: the level again") << QList<QPoint>{{434, 169}} << 5 << 1 << 1;
        QTest::newRow("left of every level") << QList<QPoint>{{10, 169}} << 6 << 1 << 0;
        // Dipping to y 200 leaves the editor and ends the drag, so coming back to x 233 moves
        // nothing.
        QTest::newRow("out of the editor: the drag ends there")
            << QList<QPoint>{{233, 169}, {233, 200}, {233, 169}} << 6 << 1 << 0;
    }

    void markerDrops()
    {
        QFETCH(QList<QPoint>, path);
        QFETCH(int, levels);
        QFETCH(int, landed);
        QFETCH(int, sends);
        start(imageWith(levels, 1));
        dragMarker(*editor, path);
        QCOMPARE(editor->marker()->pos(), MarkerPoints[landed]);
        QVERIFY(editor->level(landed)->isChecked());
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), sends);
        QCOMPARE(int(pagetest::mouseImage().currentDpiLevel), landed);
    }

    void pressBesideTheMarkerStartsNoDrag()
    {
        start(pagetest::factoryImage());
        // The press at (80, 180) misses the marker, so the later move and release must not move
        // it.
        sendMouse(editor->widget.get(), QEvent::MouseButtonPress, {80, 180}, Qt::LeftButton);
        sendMouse(editor->widget.get(), QEvent::MouseMove, {233, 169}, Qt::LeftButton);
        QCOMPARE(editor->marker()->pos(), MarkerPoints[1]);
        sendMouse(editor->widget.get(), QEvent::MouseButtonRelease, {233, 169}, Qt::NoButton);
        QCOMPARE(editor->marker()->pos(), MarkerPoints[1]);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    // The page may hand on a level byte outside the image; the editor keeps its own.
    void levelsOutsideTheImageAreIgnored()
    {
        start(pagetest::factoryImage());
        // Level 9 is beyond the eight levels. No swatch may take the selected look, and the
        // editor's own level 1 must still drive the drag that follows.
        editor->widget->SetCurrentLevel(9);
        editor->widget->ShowSelectedSwatch(9);
        for (int i = 0; i < SensorDPI::LevelCountMax; ++i)
            QVERIFY(editor->swatch(i)->styleSheet().contains("MinB.png"));
        dragMarker(*editor, {{233, 169}});
        QCOMPARE(editor->marker()->pos(), MarkerPoints[2]);
        QCOMPARE(int(pagetest::mouseImage().currentDpiLevel), 2);
    }

    void offlineOneNoticeNothingSent_data()
    {
        QTest::addColumn<Action>("action");
        // Each row makes one change that would normally reach the mouse.
        QTest::newRow("slider") << Action([](Editor& e) { e.slider()->setValue(5000); });
        QTest::newRow("+") << Action(
            [](Editor& e) { QTest::mouseClick(e.button("AddLevelA"), Qt::LeftButton); });
        QTest::newRow("-") << Action(
            [](Editor& e) { QTest::mouseClick(e.button("ReduceLevelA"), Qt::LeftButton); });
        QTest::newRow("level") << Action([](Editor& e) { QTest::mouseClick(e.level(3), Qt::LeftButton); });
        // Index 0 leaves one level, so the current level 1 would be exchanged.
        QTest::newRow("count with exchange") << Action([](Editor& e) { e.count()->setCurrentIndex(0); });
        QTest::newRow("count") << Action([](Editor& e) { e.count()->setCurrentIndex(7); });
        QTest::newRow("marker drop") << Action([](Editor& e) { dragMarker(e, {{233, 169}}); });
        QTest::newRow("colour") << Action(
            [](Editor& e) { emit e.colours()->colorSelected(QColor(1, 2, 3)); });
    }

    void offlineOneNoticeNothingSent()
    {
        QFETCH(Action, action);
        start(pagetest::factoryImage());
        const QByteArray before = pagetest::bytesOf(FlashData.copy());
        // Turns off power for "m1", presumably the open mouse, so the editor treats it as offline.
        QVERIFY(brennic::control::setPower(QStringLiteral("m1"), false));
        action(*editor);
        QCOMPARE(offline->size(), 1);
        // The single notice carries 0 as its first argument.
        QCOMPARE(offline->first().first().toInt(), 0);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        // FlashData must stay byte-for-byte as it was, so an offline change is not even stored
        // locally.
        QCOMPARE(pagetest::bytesOf(FlashData.copy()), before);
    }

    void swatchClickSelectsAndChoosesColour()
    {
        start(pagetest::factoryImage());
        // Clicking a swatch both checks its level and opens the colour dialog.
        QTest::mouseClick(editor->swatch(4), Qt::LeftButton);
        QVERIFY(editor->level(4)->isChecked());
        QVERIFY(editor->colours()->isVisible());
        emit editor->colours()->colorSelected(QColor(1, 2, 3));
        editor->colours()->hide();

        const FlashDataMap sent = pagetest::mouseImage();
        QCOMPARE(int(sent.currentDpiLevel), 4);
        QCOMPARE(QList<int>({sent.dpi[4].red, sent.dpi[4].green, sent.dpi[4].blue}), QList<int>({1, 2, 3}));
        QVERIFY(editor->swatch(4)->styleSheet().contains("rgb(1,2,3)"));
        // MaxB.png marks the selected swatch; the unselected swatches in
        // levelsOutsideTheImageAreIgnored carry MinB.png.
        QVERIFY(editor->swatch(4)->styleSheet().contains("MaxB.png"));
    }

    // The open colour dialog follows a language switch, its title too.
    void colourDialogFollowsTheLanguage()
    {
        start(pagetest::factoryImage());
        QTest::mouseClick(editor->swatch(2), Qt::LeftButton);
        QColorDialog* dialog = editor->colours();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QString("Select Color"));
        // Restores language 0 and hides the dialog even if a check below fails and returns early.
        const auto english = qScopeGuard([dialog] {
            UseQtTexts(0);
            dialog->hide();
        });
        UseQtTexts(1);
        // Delivers the posted language-change events, so the dialog retitles itself before its
        // title is read.
        QCoreApplication::sendPostedEvents();
        const QString russian = QCoreApplication::translate("QColorDialog", "Select Color");
        // Makes sure the translation really differs; otherwise the next comparison would pass
        // without proving anything.
        QVERIFY(russian != QLatin1String("Select Color"));
        QCOMPARE(dialog->windowTitle(), russian);
        UseQtTexts(0);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(dialog->windowTitle(), QString("Select Color"));
    }

    void colourWithoutASelectedLevelIsIgnored()
    {
        pagetest::reset();
        pagetest::holdDeviceImage(pagetest::factoryImage());
        Editor fresh;
        // There is no fill and no checked level, so a colour has no level to go to and nothing is
        // sent.
        fresh.widget->SetColor(QColor(1, 2, 3));
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    void loadsFactoryLevels_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("colours");
        QTest::newRow("eight levels")
            << int(OneRange) << QStringList{"400", "800", "1600", "3200", "6400", "8000", "10000", "12000"}
            << QStringList{"255,0,0",   "0,255,0",   "0,0,255",   "255,255,0",
                           "0,255,255", "255,0,255", "255,128,0", "255,255,255"};
        // ShortLists supplies two grade values and seven colour numbers. The first two colours
        // come from the list, and the rest are the ones this row expects.
        QTest::newRow("short lists") << int(ShortLists)
                                     << QStringList{"100", "200", "200", "100", "100", "200", "100", "200"}
                                     << QStringList{"1,2,3",     "4,5,6",     "0,0,255",     "255,255,0",
                                                    "255,128,0", "0,255,255", "255,255,255", "0,212,252"};
    }

    void loadsFactoryLevels()
    {
        QFETCH(int, model);
        QFETCH(QStringList, colours);
        pagetest::reset(model);
        Editor fresh;
        fresh.widget->LoadDefaultLevels();
        QTEST(fresh.texts(), "texts");
        for (int i = 0; i < SensorDPI::LevelCountMax; ++i) {
            // Selects each level before reading its swatch, because the style is checked with the
            // level selected.
            fresh.widget->SelectLevel(i);
            QVERIFY2(fresh.swatch(i)->styleSheet().contains("rgb(" + colours.at(i) + ")"),
                     qPrintable(colours.at(i)));
        }
    }

private:
    // Formats the channels as "r,g,b" without spaces, the form that is matched after "rgb(" in
    // swatch styles.
    static QString hexToRgb(const DpiEntry& entry)
    {
        return QStringLiteral("%1,%2,%3").arg(entry.red).arg(entry.green).arg(entry.blue);
    }
};

QTEST_MAIN(TestSensorDPI)
#include "TestSensorDPI.moc"
