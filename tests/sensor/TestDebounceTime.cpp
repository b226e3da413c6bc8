/*
 * Tests the combo-box debounce widget against a device image whose debounce is 0. Each init builds
 * and shows a fresh DebounceTime at a fixed place and starts a spy on the offline signal; cleanup
 * destroys the widget. Tests choose items in the combo box named Debunce and check what reaches
 * the mouse, what FlashData keeps, and which modal notices pagetest::ModalWatcher sees.
 */
#include "BrennicControl.h"
#include "ButtonPageState.h"
#include "DebounceTime.h"
#include "FlashData.h"
#include "PageTestKit.h"
#include "PostMsg.h"
#include "Shell.h"

#include <QComboBox>
#include <QtTest>
#include <memory>

class TestDebounceTime : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DebounceTime> debounce;
    std::unique_ptr<QSignalSpy> offline;

    // The list is looked up by object name on each call, so it is null if the widget has no child
    // named Debunce.
    QComboBox* list() const { return debounce->findChild<QComboBox*>("Debunce"); }

private slots:
    void initTestCase() { pagetest::setUp(); }

    void init()
    {
        pagetest::reset();
        FlashDataMap image = pagetest::factoryImage();
        image.debounceTime = 0;
        pagetest::holdDeviceImage(image);
        debounce.reset(new DebounceTime);
        debounce->move(500, 400);
        debounce->show();
        QVERIFY(QTest::qWaitForWindowExposed(debounce.get()));
        offline.reset(new QSignalSpy(PostMsg::instance(), &PostMsg::SigMouseOffLineo));
    }

    // Destroying the widget here lets the next init build a fresh one from the stored 0.
    void cleanup() { debounce.reset(); }

    void startsOnTheFirstItem()
    {
        // 16 items, with index 0 matching the stored debounce of 0.
        QCOMPARE(list()->count(), 16);
        QCOMPARE(list()->currentIndex(), 0);
        QVERIFY(pagetest::missingPictures(debounce.get()).isEmpty());
    }

    // Short values warn after the write; the notice stands 409 px left of and 202 px above the
    // place that would centre it over the widget.
    void choiceWritesAndWarnsWhenShort_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("notice");
        // Rows 3 and 7 expect the LessThree notice and rows 8 and 15 none, so the cut lies between
        // 7 and 8.
        QTest::newRow("3") << 3 << true;
        QTest::newRow("7") << 7 << true;
        QTest::newRow("8") << 8 << false;
        QTest::newRow("15") << 15 << false;
    }

    void choiceWritesAndWarnsWhenShort()
    {
        QFETCH(int, index);
        QFETCH(bool, notice);
        QPoint placed;
        QSize size;
        pagetest::ModalWatcher watcher([&](QDialog* dialog) {
            // This runs while the dialog is open, so the value must already be written before the
            // notice appears; reject closes the dialog so that setCurrentIndex can return.
            QCOMPARE(int(pagetest::mouseImage().debounceTime), index); // written before
            placed = dialog->pos();
            size = dialog->size();
            dialog->reject();
        });
        list()->setCurrentIndex(index);
        QCOMPARE(int(pagetest::mouseImage().debounceTime), index);
        QCOMPARE(watcher.seen, notice ? QStringList{"LessThree"} : QStringList());
        if (notice) {
            const QPoint corner = debounce->mapToGlobal(QPoint(0, 0));
            // The expected place is the widget's on-screen corner plus half of the size difference
            // (integer division), then shifted by the fixed offsets.
            QCOMPARE(placed, QPoint(corner.x() + (debounce->width() - size.width()) / 2 - 409,
                                    corner.y() + (debounce->height() - size.height()) / 2 - 202));
        }
    }

    void pageFillWritesWithoutNotice()
    {
        pagetest::ModalWatcher watcher;
        // With ButtonUiLoading raised, SetIndex writes 3 but shows no notice, although 3 is short.
        ButtonUiLoading = true;
        debounce->SetIndex(3);
        ButtonUiLoading = false;
        QCOMPARE(int(pagetest::mouseImage().debounceTime), 3);
        QVERIFY(watcher.seen.isEmpty());
    }

    void setIndexChangesNothing_data()
    {
        QTest::addColumn<int>("index");
        // SetIndex must ignore the index already shown, 16 (one past the 16 items) and -1: no
        // change, no write, no notice.
        QTest::newRow("the shown index") << 0;
        QTest::newRow("16") << 16;
        QTest::newRow("-1") << -1;
    }

    void setIndexChangesNothing()
    {
        QFETCH(int, index);
        pagetest::ModalWatcher watcher;
        debounce->SetIndex(index);
        QCOMPARE(list()->currentIndex(), 0);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QVERIFY(watcher.seen.isEmpty());
    }

    void offlineStillWarns()
    {
        QVERIFY(brennic::control::setPower(QStringLiteral("m1"), false));
        pagetest::ModalWatcher watcher;
        // While offline the notice is still shown and the offline signal fires once, but nothing
        // is sent and FlashData keeps 0.
        list()->setCurrentIndex(2);
        QCOMPARE(offline->size(), 1);
        QCOMPARE(watcher.seen, QStringList{"LessThree"});
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QCOMPARE(int(FlashData.copy().debounceTime), 0);
    }

    void notReadyOnlyShows()
    {
        // With UiReady cleared, the combo box moves to the new item, but nothing is written and no
        // notice appears.
        UiReady = false;
        pagetest::ModalWatcher watcher;
        list()->setCurrentIndex(2);
        QCOMPARE(list()->currentIndex(), 2);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QVERIFY(watcher.seen.isEmpty());
    }

    void itemUnits()
    {
        debounce->SetItemUnit(12, QStringLiteral("ms"));
        // Index 16 is past the end and is ignored, so the list stays at 16 items; an item's text
        // is its number followed by the unit, so 12 reads "12ms".
        debounce->SetItemUnit(16, QStringLiteral("ms"));
        QCOMPARE(list()->itemText(12), QStringLiteral("12ms"));
        QCOMPARE(list()->count(), 16);
    }
};

QTEST_MAIN(TestDebounceTime)
#include "TestDebounceTime.moc"
