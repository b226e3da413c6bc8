// The lift-off list: its two or three entries, the image codes they show and write.
#include "BrennicControl.h"
#include "FlashData.h"
#include "MyConmboBox.h"
#include "PageTestKit.h"
#include "PostMsg.h"
#include "SensorLOD.h"
#include "SensorPageState.h"

#include <QtTest>
#include <memory>

// Each test builds a SensorLOD over the factory image without showing it, since no check here
// reads visibility. Its list is the child named LOD.
class TestSensorLOD : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SensorLOD> lod;

    MyConmboBox* list() const { return lod->findChild<MyConmboBox*>("LOD"); }
    QStringList entries() const
    {
        QStringList all;
        for (int i = 0; i < list()->count(); ++i)
            all << list()->itemText(i);
        return all;
    }

private slots:
    void initTestCase() { pagetest::setUp(); }

    void init()
    {
        pagetest::reset();
        pagetest::holdDeviceImage(pagetest::factoryImage());
        lod.reset(new SensorLOD);
    }

    void cleanup() { lod.reset(); }

    void startsDisabledWithTwoEntries()
    {
        QCOMPARE(entries(), QStringList({"1mm", "2mm"}));
        QVERIFY(!list()->isEnabled());
        QVERIFY(pagetest::missingPictures(lod.get()).isEmpty());
    }

    // AddItem puts 0.7mm at the front, so the chosen 2mm moves from index 1 to 2 and stays chosen.
    // The second AddItem adds nothing, and two RemoveItem calls leave the two original entries.
    // Each call acts at most once and keeps the current text.
    void addAndRemoveKeepTheChoice()
    {
        list()->setCurrentIndex(1);
        lod->AddItem();
        lod->AddItem();
        QCOMPARE(entries(), QStringList({"0.7mm", "1mm", "2mm"}));
        QCOMPARE(list()->currentText(), QString("2mm"));
        lod->RemoveItem();
        lod->RemoveItem();
        QCOMPARE(entries(), QStringList({"1mm", "2mm"}));
        QCOMPARE(list()->currentText(), QString("2mm"));
    }

    // Shown inside UiLoading, as the page shows an image: nothing is written.
    void setIndexShowsTheCode_data()
    {
        QTest::addColumn<bool>("longList");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        // code is the stored lift-off value SetIndex takes: 0 is 1 mm, 1 is 2 mm and 2 is 0.7 mm.
        // With two entries, code 2 has no entry and the list shows no text; with three, the
        // unknown code 5 leaves the previous entry.
        QTest::newRow("two: 1 mm") << false << 0 << "1mm";
        QTest::newRow("two: 2 mm") << false << 1 << "2mm";
        QTest::newRow("two: 0.7 mm has no entry") << false << 2 << "";
        QTest::newRow("three: 1 mm") << true << 0 << "1mm";
        QTest::newRow("three: 2 mm") << true << 1 << "2mm";
        QTest::newRow("three: 0.7 mm") << true << 2 << "0.7mm";
        QTest::newRow("three: unknown keeps 2 mm") << true << 5 << "2mm";
    }

    void setIndexShowsTheCode()
    {
        QFETCH(bool, longList);
        QFETCH(int, code);
        QFETCH(QString, shown);
        UiLoading = true;
        if (longList)
            lod->AddItem();
        // A known entry is set first, so each row shows whether the later code moves the list.
        lod->SetIndex(1);
        lod->SetIndex(code);
        UiLoading = false;
        QCOMPARE(list()->currentText(), shown);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    void choiceWritesByte5_data()
    {
        QTest::addColumn<bool>("longList");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("code");
        // The written byte differs from the code SetIndex takes: choosing 2mm stores 2 and 0.7mm
        // stores 3, whichever list is shown.
        QTest::newRow("two: 2mm") << false << 1 << 2;
        QTest::newRow("three: 0.7mm") << true << 0 << 3;
        QTest::newRow("three: 2mm") << true << 2 << 2;
    }

    void choiceWritesByte5()
    {
        QFETCH(bool, longList);
        QFETCH(int, index);
        QFETCH(int, code);
        if (longList)
            lod->AddItem();
        // Clearing the log after AddItem leaves only the update made by the choice to be counted.
        brennic::control::clearCallLog();
        list()->setCurrentIndex(index);
        QCOMPARE(int(pagetest::mouseImage().liftOffDistance), code);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 1);
    }

    // With mouse m1 powered off, the choice sends one offline notice and FlashData keeps lift-off
    // byte 1, while the list still shows the new entry.
    void offlineChoiceTellsTheUser()
    {
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);
        QVERIFY(brennic::control::setPower("m1", false));
        list()->setCurrentIndex(1);
        QCOMPARE(offline.count(), 1);
        QCOMPARE(int(FlashData.copy().liftOffDistance), 1);
        QCOMPARE(list()->currentText(), QString("2mm"));
    }
};

QTEST_MAIN(TestSensorLOD)
#include "TestSensorLOD.moc"
