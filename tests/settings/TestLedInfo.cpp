/*
 * Tests the hidden receiver-light dialog LedInfo. It marks the mode carried by light reports
 * delivered from another thread. It shows its marks only for a wireless device of type 1 whose
 * catalogue row gives a receiver light. It keeps its built-in texts across a language change, and
 * its close button hides it and emits SigButtonCheck once.
 */
#include "BlockingEmit.h"
#include "LanguageTable.h"
#include "LedInfo.h"
#include "PostMsg.h"
#include "SessionState.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <memory>

using namespace testsupport;

namespace {

// Kept at file scope so the pointer emitted from the other thread stays valid; reportLight writes
// its mode before each emit.
DongleRGB ReportedLight{};

// A receiver-light report as the session hands it over: from another thread, blocking.
void reportLight(int mode)
{
    ReportedLight.mode = uint8_t(mode);
    // EmitBlocking on a separate thread mirrors the session: the emitter waits until the dialog's
    // slot has run. QTRY_VERIFY keeps the event loop turning so that the slot can run at all.
    std::unique_ptr<QThread> emitter(
        QThread::create([] { EmitBlocking(&PostMsg::SigRGBValue, &ReportedLight); }));
    emitter->start();
    QTRY_VERIFY(emitter->isFinished());
}

} // namespace

// The hidden receiver-light dialog follows the reports of the open receiver.
class TestLedInfo : public QObject
{
    Q_OBJECT

private:
    AppFolder* folder = nullptr;

private slots:
    void initTestCase()
    {
        freshUserFolders();
        folder = new AppFolder;
        Catalogue catalogue = Catalogue::withTestIds();
        // Drive1 (model 0) gets "0,1" and Drive2 (model 1) "0,-1"; model 2 has no section at all.
        catalogue.set("Option", "DeviceTotal", "2")
            .set("Drive1", "Adveanced", "0,1")
            .set("Drive2", "Adveanced", "0,-1");
        folder->writeCatalogue(catalogue);
    }

    void cleanupTestCase() { delete folder; }

    void marksTheReportedMode_data()
    {
        QTest::addColumn<int>("model"); // Drive<model + 1>; 2: no such section, no Adveanced
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<bool>("wired");
        QTest::addColumn<QList<int>>("modes");
        QTest::addColumn<int>("checked"); // 1 to 3; 0 none
        QTest::addColumn<bool>("shown");

        QTest::newRow("mode 1 then 2") << 0 << 1 << false << QList<int>{1, 2} << 2 << true;
        // Modes 0 and 4 fall outside 1 to 3 and must leave the last valid mark, mode 3, in place.
        QTest::newRow("0 and 4 keep mode 3") << 0 << 1 << false << QList<int>{3, 0, 4} << 3 << true;
        QTest::newRow("wired") << 0 << 1 << true << QList<int>{2} << 0 << false;
        QTest::newRow("another receiver class") << 0 << 4 << false << QList<int>{2} << 0 << false;
        QTest::newRow("model without receiver light") << 1 << 1 << false << QList<int>{2} << 0 << false;
        QTest::newRow("model without the key") << 2 << 1 << false << QList<int>{2} << 0 << false;
    }

    void marksTheReportedMode()
    {
        QFETCH(int, model);
        QFETCH(int, deviceType);
        QFETCH(bool, wired);
        QFETCH(QList<int>, modes);
        QFETCH(int, checked);
        QFETCH(bool, shown);

        DeviceAllInfo device;
        device.ModelIndex = model;
        device.DeviceType = uint8_t(deviceType);
        device.Wired = wired;
        CurrentDevice.set(device);
        LedInfo dialog;
        dialog.show();
        QCheckBox* marks[] = {dialog.findChild<QCheckBox*>("ReUntil"),
                              dialog.findChild<QCheckBox*>("ReUntil_2"),
                              dialog.findChild<QCheckBox*>("ReUntil_3")};
        marks[0]->hide(); // only a report the dialog takes shows the marks again

        for (int mode : modes)
            reportLight(mode);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(marks[i]->isChecked(), checked == i + 1);
        // The first mark is visible again only if at least one report was taken.
        QCOMPARE(marks[0]->isVisible(), shown);
        // The shared device is reset so that the next row and test start from defaults.
        CurrentDevice.set(DeviceAllInfo{});
    }

    void keepsItsBuiltInTexts()
    {
        CurrentLanguage = 1;
        // Language 1 is broadcast before the dialog is built, yet the label must keep its built-in
        // English text.
        emit PostMsg::instance()->SigAllLanguage(1);
        LedInfo dialog;
        QCOMPARE(dialog.findChild<QLabel*>("label_14")->text(),
                 QStringLiteral("Choose what the LED indicator on the receiver conveys"));
        CurrentLanguage = 0;
    }

    void closeButtonClosesAndAnnounces()
    {
        LedInfo dialog;
        dialog.show();
        QSignalSpy checks(PostMsg::instance(), &PostMsg::SigButtonCheck);
        QTest::mouseClick(dialog.findChild<QToolButton*>("CloseButton"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(checks.size(), 1);
    }
};

QTEST_MAIN(TestLedInfo)
#include "TestLedInfo.moc"
