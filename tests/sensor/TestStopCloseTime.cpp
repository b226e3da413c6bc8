/*
 * Tests StopCloseTime, an 11-entry sleep-time list whose choice writes a unit count into the mouse
 * image's sleepTime. It also tests SleepTimeIndexOfUnits, which maps stored units back to an
 * entry. Choices are made as a user makes them, by opening the popup and clicking a row, so the
 * widget's own change handling runs. Other tests check when a choice is refused, that SetIndex
 * never writes, and that unchosen popup rows contrast enough with the list's text colour.
 */
#include "BrennicControl.h"
#include "ButtonPageState.h"
#include "FlashData.h"
#include "PageTestKit.h"
#include "PostMsg.h"
#include "Shell.h"
#include "StopCloseTime.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// Linearises each sRGB channel, scaling values up to 0.03928 linearly and putting those above on a
// 2.4 power curve. The channels are weighted 0.2126, 0.7152 and 0.0722, so white gives 1.0 and
// black 0.0.
double luminance(const QColor& colour)
{
    const auto channel = [](double value) {
        value /= 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

// The lighter luminance plus 0.05 over the darker plus 0.05 runs from 1 for equal colours to 21
// for white on black, 1.05 / 0.05.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour of most pixels inside area of image: a row's background.
QColor mostCommonColour(const QImage& image, const QRect& area)
{
    // Counts each exact pixel value in the part of area that lies inside the image, so the few
    // text pixels in a row are outnumbered by its background.
    QHash<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    // An area wholly outside the image counts nothing and returns black; on a tie, the first
    // colour met in hash order is kept, since only a larger count replaces it.
    QRgb best = 0;
    int bestCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    return QColor::fromRgb(best);
}

} // namespace

// Each test shows a new StopCloseTime over the factory image and waits for exposure, since choose
// and the popup test need the list on screen.
class TestStopCloseTime : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StopCloseTime> sleep;

    QComboBox* list() const { return sleep->findChild<QComboBox*>("StopClose"); }

    // The user opens the list and clicks entry index.
    void choose(int index)
    {
        // Waits for the popup to appear, then clicks the centre of the row in viewport
        // coordinates. It waits for the popup to close, so the choice has been handled before the
        // caller's checks.
        QComboBox* combo = list();
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        QTRY_VERIFY(view->isVisible());
        const QRect item = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_VERIFY(!view->isVisible());
    }

private slots:
    void initTestCase() { pagetest::setUp(); }

    void init()
    {
        pagetest::reset();
        pagetest::holdDeviceImage(pagetest::factoryImage());
        sleep.reset(new StopCloseTime);
        sleep->show();
        QVERIFY(QTest::qWaitForWindowExposed(sleep.get()));
    }

    void cleanup() { sleep.reset(); }

    void startsOnTheFirstItem()
    {
        QCOMPARE(list()->count(), 11);
        QCOMPARE(list()->currentIndex(), 0);
        QVERIFY(pagetest::missingPictures(sleep.get()).isEmpty());
    }

    void choiceWritesItsUnits_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("units");
        // One unit is 10 seconds in each row: 10 s is 1 unit, 5 min is 300 s or 30 units, 40 min
        // is 2400 s or 240 units.
        QTest::newRow("10 s") << 0 << 1;
        QTest::newRow("5 min") << 3 << 30;
        QTest::newRow("40 min") << 10 << 240;
    }

    void choiceWritesItsUnits()
    {
        QFETCH(int, index);
        // Starting on entry 5 makes every row's choice a change, including entry 0, which is also
        // the starting entry.
        sleep->SetIndex(5);
        choose(index);
        QTEST(int(pagetest::mouseImage().sleepTime), "units");
        QCOMPARE(list()->currentIndex(), index);
    }

    void choiceIsRefused_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("notices");
        QTest::newRow("not ready") << "not ready" << 0;
        QTest::newRow("button page filling") << "filling" << 0;
        QTest::newRow("offline") << "offline" << 1;
    }

    void choiceIsRefused()
    {
        QFETCH(QString, state);
        // Each row sets one refusing state: UiReady false, ButtonUiLoading true, or mouse m1
        // powered off. In all three the list shows the new entry but nothing is written.
        UiReady = state != "not ready";
        ButtonUiLoading = state == "filling";
        if (state == "offline")
            QVERIFY(brennic::control::setPower(QStringLiteral("m1"), false));
        // The spy is made after the power change, so it counts only the notice the choice sends.
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);
        choose(3);
        // Cleared before the checks, which return early on failure.
        ButtonUiLoading = false;
        QCOMPARE(list()->currentIndex(), 3);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QTEST(int(offline.size()), "notices");
    }

    void setIndexNeverWrites_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("shown");
        QTest::newRow("another entry") << 4 << 4;
        // 18 units is no entry's, so the index is -1; SetIndex with -1, like 11 past the last
        // entry, leaves the earlier entry 2 shown.
        QTest::newRow("not in the table") << SleepTimeIndexOfUnits(18) << 2;
        QTest::newRow("past the table") << 11 << 2;
    }

    void setIndexNeverWrites()
    {
        QFETCH(int, index);
        sleep->SetIndex(2);
        sleep->SetIndex(index);
        QTEST(list()->currentIndex(), "shown");
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    void storedUnitsFindTheirEntry_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("index");
        QTest::newRow("10 s") << 1 << 0;
        QTest::newRow("5 min") << 30 << 3;
        QTest::newRow("40 min") << 240 << 10;
        // Units that match no entry, 18 and 0 here, give -1 rather than the nearest entry.
        QTest::newRow("3 min is no entry") << 18 << -1;
        QTest::newRow("0") << 0 << -1;
    }

    void storedUnitsFindTheirEntry()
    {
        QFETCH(int, units);
        QTEST(SleepTimeIndexOfUnits(units), "index");
    }

    // The popup's rows other than the chosen one are drawn on a background the list's text reads
    // against, as the other lists of the program draw theirs.
    void popupRowsReadAgainstTheirBackground()
    {
        QComboBox* combo = list();
        // With entry 0 chosen, row 5 is an unchosen row, not one drawn as the current choice.
        sleep->SetIndex(0);
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        QTRY_VERIFY(view->isVisible());
        // The popup as drawn: its frame draws the background the rows show through.
        QWidget* popup = view->window();
        const QImage shot = popup->grab().toImage();
        // visualRect is in viewport coordinates; shifting it by the viewport's offset in the popup
        // window puts it in the grabbed image's coordinates.
        const QRect row = view->visualRect(view->model()->index(5, 0))
                              .translated(view->viewport()->mapTo(popup, QPoint(0, 0)));
        QVERIFY(!row.isEmpty());
        const QColor text = QColor(230, 232, 238); // Config.ini Option/ComboxTextColor
        const QColor background = mostCommonColour(shot, row);
        // The popup is closed before the check, so a failure does not leave it open.
        combo->hidePopup();
        // A ratio of 3.0 is the least accepted; the failure message gives both colours in #rrggbb
        // form.
        QVERIFY2(
            contrast(text, background) >= 3.0,
            qPrintable(
                QStringLiteral("row background %1 against text %2").arg(background.name(), text.name())));
    }

    void itemTexts()
    {
        // Renaming entry 10, the last, changes its text; index 11 is past the end and adds no
        // entry, so the count stays 11.
        sleep->SetItemText(10, QStringLiteral("40 min"));
        sleep->SetItemText(11, QStringLiteral("45 min"));
        QCOMPARE(list()->itemText(10), QStringLiteral("40 min"));
        QCOMPARE(list()->count(), 11);
    }
};

QTEST_MAIN(TestStopCloseTime)
#include "TestStopCloseTime.moc"
