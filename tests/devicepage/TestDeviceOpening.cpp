/*
 * Clicks device buttons on the device page (DialogChange) in emulated worlds and checks what
 * follows. The checks cover the hub signals the click emits, which dialogs open and how they are
 * answered, the pairing and session globals, and the worker's library calls. init resets
 * everything. Most tests build a world, start a Worker registered in WorkerThread, create the page
 * and a recorder, then click. cleanup waits for the worker and closes any modal left open.
 */
#include "BrennicControl.h"
#include "DevicePageKit.h"
#include "DeviceRecords.h"
#include "DialogChange.h"
#include "FirmwareRegistry.h"
#include "FirmwareUpdateState.h"
#include "Match.h"
#include "SessionState.h"
#include "Shell.h"
#include "Worker.h"
#include "mytoolButtonEnter.h"

#include "TestSupport.h"

#include <QAbstractButton>
#include <QTest>
#include <memory>

using namespace devicepagetest;
using namespace testsupport;
namespace control = brennic::control;

namespace {

// The mouse version the session recorded for model 1 (CID 42, MID 17).
void recordModel1MouseVersion(const QString& version)
{
    // The record is keyed by CID and MID strings. The twin cases compare it against the firmware
    // images to decide which question, if any, the click raises.
    FirmwareRegistry::writeMouseVersion(QStringLiteral("42"), QStringLiteral("17"), version);
}

mytoolButtonEnter* buttonOf(const QString& id)
{
    // Relies on DeviceButtons lying in the same order as ListedDevices. Returns nullptr when the
    // id is not listed or has no button.
    const QString path = control::pathOf(id);
    for (int i = 0; i < ListedDevices.size(); ++i) {
        if (ListedDevices.at(i).DevicePath == path)
            return i < DeviceButtons.size() ? DeviceButtons.at(i) : nullptr;
    }
    return nullptr;
}

QStringList opened(const QString& id, const QString& version, const QString& newer)
{
    // The five signals, in order, of a successful opening. The label carries the version and the
    // newer mark.
    return {"SigSetver(6)", "SigMouseIndex(0)", "SigSelectMouseInfo(" + control::pathOf(id) + ")",
            "SigLabelTextB(" + version + "," + newer + ")", "SigChangeMainDialog(1)"};
}

// A click that does not open a device emits only the first two of the five.
const QStringList NotOpened{"SigSetver(6)", "SigMouseIndex(0)"};

// A 1 kHz receiver "silent" whose model-1 mouse is off and a 4 kHz receiver "answering" whose
// model-1 mouse is on: the twin case when the silent one is clicked.
QByteArray twins(const QString& silentExtra = QString(), bool bothAnswer = false)
{
    QString receiverExtra = silentExtra;
    // Both mice are model 1, which makes the two receivers twins. The silent receiver's mouse is
    // unpowered unless bothAnswer is set, and silentExtra goes only to the silent receiver.
    return world({receiver("silent", 1, "m-silent", receiverExtra), receiver("answering", 4, "m-answering")},
                 {mouse("m-silent", 1, bothAnswer ? QString() : QStringLiteral("\"powered\": false")),
                  mouse("m-answering", 1)});
}

} // namespace

class TestDeviceOpening : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The previous worker is dropped before resetAll rebuilds the world.
        worker.reset();
        resetAll();
    }

    void cleanup()
    {
        // The worker thread gets up to 5 s to end before the Worker is destroyed, and WorkerThread
        // is cleared so it never points at a freed object.
        if (worker)
            QVERIFY(worker->wait(5000));
        worker.reset();
        WorkerThread = nullptr;
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }

    void knownDeviceOpensInOrder_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("newer");
        // The default world shows v1.03 with no mark. A receiver at 1.02 is older than its image,
        // so it gets the "true" mark and sets DongleFirmwareNewer.
        QTest::newRow("receiver as shipped") << QByteArray() << "r1"
                                             << "v1.03"
                                             << "";
        QTest::newRow("receiver older than its image")
            << world({receiver("r1", 4, "m1", "\"version\": \"1.02\"")}, {mouse("m1", 1)}) << "r1"
            << "v1.02"
            << "true";
        // A cable device has no receiver class: its own release number, never a newer mark.
        QTest::newRow("cable") << world({}, {mouse("m1", 1, "\"cable\": 2, \"version\": \"1.04\"")}) << "m1"
                               << "v1.04"
                               << "";
    }

    void knownDeviceOpensInOrder()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(QString, device);
        QFETCH(QString, version);
        QFETCH(QString, newer);
        // init already loaded the default world, so only the rows with a scenario reload.
        if (!scenario.isEmpty())
            resetAll(scenario);
        startWorker();
        DialogChange page;
        HubRecorder recorder(PageSignals);
        // Cleared after the page is built, so the log holds only what follows the click.
        control::clearCallLog();

        QStringList emitted;
        QVERIFY(noModalDuring([&] {
            QTest::mouseClick(buttonOf(device), Qt::LeftButton);
            emitted = recorder.emitted(); // before the session pass reports anything
        }));

        QCOMPARE(emitted, opened(device, version, newer));
        QCOMPARE(bool(DongleFirmwareNewer), newer == "true");
        QCOMPARE(DeviceSessionActive.load(), 1);
        QCOMPARE(CurrentDevice.copy().DevicePath, control::pathOf(device));
        // The session pass must finish before the log is read. For "r1" the expected call carries
        // its quoted path twice, followed by callback.
        QVERIFY(worker->wait(5000));
        const QString path = '"' + control::pathOf(device) + '"';
        QCOMPARE(control::callLog().filter("UsbServerC_Start(").value(0),
                 QStringLiteral("UsbServerC_Start(%1, %1, callback)").arg(path));
    }

    void unidentifiedReceiverGoesToPairing()
    {
        // A receiver with no paired mouse id cannot be identified, so the click goes to the
        // pairing dialog, which is closed here. No session starts and the worker never runs.
        resetAll(world({receiver("lonely", 4, "")}, {}));
        startWorker();
        DialogChange page;
        HubRecorder recorder(PageSignals);
        QStringList seen;
        answerModals({"Match:CloseButton"}, &seen);
        QTest::mouseClick(buttonOf("lonely"), Qt::LeftButton);

        QCOMPARE(seen, QStringList{"Match"});
        QCOMPARE(recorder.emitted(), NotOpened);
        QVERIFY(PairFromDevicePage);
        QCOMPARE(SelectedDevice.DevicePath, control::pathOf("lonely"));
        QCOMPARE(DeviceSessionActive.load(), 0);
        QVERIFY(!worker->isRunning());
    }

    void unidentifiedCableDoesNothing()
    {
        // A mouse that never tells its CID and MID stays unidentified.
        resetAll(world({}, {mouse("m1", 1, "\"cable\": 2, \"identifyAfter\": 1000")}));
        DialogChange page;
        HubRecorder recorder(PageSignals);
        // The mouse identifies only after 1000, so the list entry keeps ModelIndex == ModelTotal,
        // and the click emits nothing past the first two signals.
        QCOMPARE(ListedDevices.first().ModelIndex, ModelTotal);
        QVERIFY(noModalDuring([] { QTest::mouseClick(buttonOf("m1"), Qt::LeftButton); }));
        QCOMPARE(recorder.emitted(), NotOpened);
        QCOMPARE(DeviceSessionActive.load(), 0);
    }

    void twinChecks_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("mouseVersion");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("paired");

        // Each answer is "Dialog:Button", and dialogs lists the modal classes in the order they
        // appear. Example: the recorded version v1.05 matches both images, so RePair asks first,
        // and OK leads on to Match.
        QTest::newRow("no recorded mouse version")
            << twins() << "silent"
            << "" << QStringList{"Match:CloseButton"} << QStringList{"Match"} << false << true;
        QTest::newRow("nothing differs, pair again")
            << twins() << "silent"
            << "v1.05" << QStringList{"RePair:OK", "Match:CloseButton"} << QStringList{"RePair", "Match"}
            << false << true;
        QTest::newRow("nothing differs, no")
            << twins() << "silent"
            << "v1.05" << QStringList{"RePair:Cancel"} << QStringList{"RePair"} << false << false;
        QTest::newRow("both differ") << twins("\"version\": \"1.02\"") << "silent"
                                     << "v1.04" << QStringList{"RePair:Cancel"} << QStringList{"RePair"}
                                     << false << false;
        QTest::newRow("mouse image differs") << twins() << "silent"
                                             << "v1.04" << QStringList{"UpDateWarning:NewHong"}
                                             << QStringList{"UpDateWarning"} << false << false;
        // Only the silent receiver, at 1.02, is behind its image: the device opens without any
        // question and nothing is paired.
        QTest::newRow("receiver image differs") << twins("\"version\": \"1.02\"") << "silent"
                                                << "v1.05" << QStringList{} << QStringList{} << true << false;
        QTest::newRow("clicked one answers") << twins() << "answering"
                                             << "" << QStringList{} << QStringList{} << true << false;
        QTest::newRow("both answer") << twins(QString(), true) << "silent"
                                     << "" << QStringList{} << QStringList{} << true << false;
    }

    void twinChecks()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(QString, clicked);
        QFETCH(QString, mouseVersion);
        QFETCH(QStringList, answers);
        resetAll(scenario);
        if (!mouseVersion.isEmpty())
            recordModel1MouseVersion(mouseVersion);
        startWorker();
        DialogChange page;
        QCOMPARE(ListedDevices.size(), 2);
        HubRecorder recorder(PageSignals);

        QStringList seen, emitted;
        const auto click = [&] {
            QTest::mouseClick(buttonOf(clicked), Qt::LeftButton);
            emitted = recorder.emitted(); // before the session pass reports anything
        };
        if (answers.isEmpty()) {
            // With no answers expected, any modal at all fails the row.
            QVERIFY(noModalDuring(click));
        } else {
            answerModals(answers, &seen);
            click();
        }

        QTEST(seen, "dialogs");
        QFETCH(bool, opens);
        // Exactly five signals mean the device opened.
        QCOMPARE(emitted.size() == 5, opens);
        QCOMPARE(emitted.mid(0, 2), NotOpened);
        if (opens)
            QCOMPARE(emitted.at(2), "SigSelectMouseInfo(" + control::pathOf(clicked) + ")");
        QFETCH(bool, paired);
        // PairFromDevicePage is set only on the rows where the pairing dialog came up, and then
        // the clicked receiver is the selected one.
        QCOMPARE(PairFromDevicePage, paired);
        if (paired)
            QCOMPARE(SelectedDevice.DevicePath, control::pathOf(clicked));
    }

    // A USB change while the pair-again question is open rebuilds the device list: the check
    // must go on with the device that was clicked, not with a freed list entry.
    void listRebuiltDuringThePairAgainQuestion()
    {
        resetAll(twins());
        recordModel1MouseVersion("v1.05");
        startWorker();
        DialogChange page;
        const QString clickedPath = control::pathOf("silent");
        QStringList seen;
        // While the question is open, the list is replaced by a single empty entry. The pairing
        // answer is armed before OK is clicked, because Match opens as a modal from inside that
        // click.
        onNextModal([&](QWidget* question) {
            seen << QString::fromLatin1(question->metaObject()->className());
            ListedDevices.clear();
            ListedDevices.append(DeviceAllInfo());
            answerModals({"Match:CloseButton"}, &seen);
            QTest::mouseClick(question->findChild<QAbstractButton*>("OK"), Qt::LeftButton);
        });
        QTest::mouseClick(buttonOf("silent"), Qt::LeftButton);
        QCOMPARE(seen, QStringList({"RePair", "Match"}));
        // The path was taken before the list changed, so this shows the check kept the clicked
        // device.
        QCOMPARE(SelectedDevice.DevicePath, clickedPath);
    }

private:
    void startWorker()
    {
        worker.reset(new Worker(nullptr));
        // The global points at the owned worker; cleanup clears both.
        WorkerThread = worker.get();
    }

    std::unique_ptr<Worker> worker;
};

QTEST_MAIN(TestDeviceOpening)
#include "TestDeviceOpening.moc"
