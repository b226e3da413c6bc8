/*
 * Checks how exported settings files are read and how the UpDataParam dialog handles a session
 * start, an offline start and an import. The builders below compose files byte by byte
 * (length-prefixed blocks, NUL-padded fields, snapshot files), and ReadConfigFile is expected to
 * return 0 when it accepts a file, 1 when the file is unreadable or malformed, and 2 when the
 * sensor or DPI levels do not suit the model. Dialog tests open a receiver and call
 * onTimeupDestroy directly, with HubRecorder capturing what the pages are told. The waits are
 * swapped for the stepped clock so that counted milliseconds stand in for sleeping. init ends any
 * library session and deletes Device_Info, so each test starts with no snapshot.
 */
#include "BrennicControl.h"
#include "ButtonPageState.h"
#include "DevicePageKit.h"
#include "DeviceReports.h"
#include "DeviceSnapshot.h"
#include "FlashData.h"
#include "InportFail.h"
#include "Paths.h"
#include "SensorPageState.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"
#include "UpDataParam.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <memory>
#include <sys/stat.h>

using namespace devicepagetest;
using namespace testsupport;
namespace control = brennic::control;

namespace {

// One data-stream byte block: 32-bit big-endian length, then the bytes.
QByteArray block(const QByteArray& bytes, int declaredLength = -1)
{
    // A non-negative declaredLength replaces the real size, so a block can claim more bytes than
    // follow it, as block(field("Tavok"), 0x7FFFFFF0) does.
    const quint32 length = quint32(declaredLength < 0 ? bytes.size() : declaredLength);
    QByteArray out(4, '\0');
    // The length overwrites the four zero bytes most significant byte first, so 12 becomes 00 00
    // 00 0C.
    qToBigEndian(length, out.data());
    return out + bytes;
}

QByteArray field(const QByteArray& text)
{
    // Text of exactly FieldSize gets no NUL at all; the 12-character "PAW3395DM-SX" row depends on
    // that.
    return text + QByteArray(ExportedConfig::FieldSize - text.size(), '\0');
}

QByteArray exportFile(const QByteArray& magic, const QByteArray& sensor, const QByteArray& image)
{
    // Three blocks in order: the magic field, the sensor field, then the image with its own
    // length; exportLayoutIsTheWrittenFormat checks that this equals the bytes of an
    // ExportedConfig.
    return block(field(magic)) + block(field(sensor)) + block(image);
}

QByteArray snapshotFile(const FlashDataMap& image)
{
    // A snapshot is the image's four-byte length word followed by the image. It is the same word
    // that ends the export head.
    return QByteArray("\x00\x00\x28\xBC", 4) + bytesOf(image);
}

QString snapshotPath()
{
    // The name comes from the current device's CidMid, so each device keeps its own snapshot file.
    return platform::userDataDir() + "/Device_Info/" + SnapshotFileNameFor(CurrentDevice.copy().CidMid);
}

// Discards every report, so the session opened by openMouseReceiver feeds nothing to the pages.
void ignoreReports(const unsigned char*, int, const unsigned char*, int) {}

// A stepped clock for the dialog's waits: time is counted, not spent.
int steppedMs = 0;
int heldMs = 0;

void steppedWait(int ms)
{
    // Posted work still runs at each step even though no real time passes.
    steppedMs += ms;
    QCoreApplication::processEvents();
}

// Holds are counted apart from waits, so pageWait can check the two totals separately.
void steppedHold(int ms)
{
    heldMs += ms;
}

// The first wait's timer: its length is recorded and it ends at once.
int armedMs = 0;

void steppedArm(QTimer* timer, int ms)
{
    armedMs = ms;
    // A zero interval makes the timer fire on the next turn of the event loop, whatever length was
    // asked for.
    timer->start(0);
}

// What shows an image or a notice on the pages, and how a shown image arrives there.
const QStringList ShownSignals{"SigUpDataLightUIA", "SigUpDataSensorUIB", "SigUpDataButtonUIC",
                               "SigFormB",          "SigMouseOffLineo",   "SigDeviceRefused"};
// The expected order when an image is shown: the three page updates, each carrying the image, then
// SigFormB.
const QStringList ShownSnapshot{"SigUpDataLightUIA(image)", "SigUpDataSensorUIB(image)",
                                "SigUpDataButtonUIC(image)", "SigFormB()"};

} // namespace

class TestUpDataParam : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void exportLayoutIsTheWrittenFormat();
    void readConfigFile_data();
    void readConfigFile();
    void importRefusesWhatIsNotOneFile_data();
    void importRefusesWhatIsNotOneFile();

    void onlineStartWritesFirstSnapshotOnce();
    void onlineStartWithLatePages();
    void onlineStartKeepsForeignImageOutOfSnapshot();
    void offlineStartShowsSnapshot_data();
    void offlineStartShowsSnapshot();
    void importIsApplied();
    void importRefused_data();
    void importRefused();
    void importNotTaken_data();
    void importNotTaken();
    void pageWait_data();
    void pageWait();

private:
    void openMouseReceiver();
    QString writeImport(const QByteArray& bytes);
    QTemporaryDir files;
};

void TestUpDataParam::initTestCase()
{
    preparePairingFolders();
}

// The last session ends before the process does: a report arriving during exit would write the
// registry while Qt's statics go.
void TestUpDataParam::cleanupTestCase()
{
    UsbServer_Exit();
    // Waits until the library is idle after the exit, so no report can still be in flight while
    // the process ends.
    QVERIFY(control::waitIdle(5000, true));
}

void TestUpDataParam::init()
{
    // Ends any session left over from the previous test before the pairing state is reset.
    UsbServer_Exit();
    resetPairing();
    QDir(platform::userDataDir() + "/Device_Info").removeRecursively();
}

void TestUpDataParam::openMouseReceiver()
{
    const DeviceAllInfo receiver = listedDevice("r1");
    QVERIFY(receiver.Online);
    openDevice(receiver);
    const QByteArray path = receiver.DevicePath.toLatin1();
    // The path is recorded for the session before the library session is started on it; pageWait
    // later reads it back to restart the session.
    SessionDevicePath.set(path);
    // Images reach the device through the library session.
    UsbServerC_Start(path.constData(), path.constData(), ignoreReports);
    DeviceOnline = true;
}

QString TestUpDataParam::writeImport(const QByteArray& bytes)
{
    // The counter is shared by every test, so each import gets a new name (import1.bin,
    // import2.bin and so on) in the same temporary folder.
    static int counter = 0;
    const QString path = files.filePath(QStringLiteral("import%1.bin").arg(++counter));
    // QTest::qVerify is called directly because QVERIFY returns without a value, and this helper
    // must return the path.
    QTest::qVerify(writeFile(path, bytes), "writeFile(path, bytes)", "", __FILE__, __LINE__);
    return path;
}

void TestUpDataParam::exportLayoutIsTheWrittenFormat()
{
    const FlashDataMap image = patternImage(1);
    // Zero-initialised, so the memcpy calls leave NULs after "Tavok" and "3395", as the expected
    // head has.
    ExportedConfig config{};
    config.magicLength = ExportedConfig::FieldSize;
    std::memcpy(config.magic, "Tavok", 5);
    config.sensorLength = ExportedConfig::FieldSize;
    std::memcpy(config.sensor, "3395", 4);
    config.imageLength = sizeof(FlashDataMap);
    config.image = image;
    const QByteArray bytes(reinterpret_cast<const char*>(&config), sizeof config);

    const QByteArray head("\x00\x00\x00\x0C"
                          "Tavok\0\0\0\0\0\0\0"
                          "\x00\x00\x00\x0C"
                          "3395\0\0\0\0\0\0\0\0"
                          "\x00\x00\x28\xBC",
                          36);
    // A 36-byte head (two blocks of 4 + 12 bytes, plus the image length word) followed by the
    // image.
    QCOMPARE(bytes.size(), 10464);
    QCOMPARE(bytes.left(36), head);
    QCOMPARE(bytes.mid(36), bytesOf(image));
    QCOMPARE(exportFile("Tavok", "3395", bytesOf(image)), bytes);
}

void TestUpDataParam::readConfigFile_data()
{
    QTest::addColumn<QByteArray>("file"); // "missing" for no file at all
    QTest::addColumn<int>("modelIndex");
    QTest::addColumn<int>("expected");

    const QByteArray five = bytesOf(patternImage(2, 5));
    const QByteArray six = bytesOf(patternImage(2, 6));
    QTest::newRow("good") << exportFile("Tavok", "3395", five) << 0 << 0;
    QTest::newRow("wrong magic") << exportFile("Tavoc", "3395", five) << 0 << 1;
    // The magic is compared only up to its first NUL, so the bytes after it do not matter and the
    // result is 0.
    QTest::newRow("junk after the magic's NUL")
        << exportFile(QByteArray("Tavok\0\x7F\x01junk", 12), "3395", five) << 0 << 0;
    // The same "3950" file gives 2 for model 0 but 0 for model 1, so the accepted sensor and level
    // count depend on ModelIndex.
    QTest::newRow("other sensor") << exportFile("Tavok", "3950", five) << 0 << 2;
    QTest::newRow("levels at the model's maximum") << exportFile("Tavok", "3950", five) << 1 << 0;
    QTest::newRow("too many DPI levels") << exportFile("Tavok", "3950", six) << 1 << 2;
    QTest::newRow("no DPI level") << exportFile("Tavok", "3395", bytesOf(patternImage(2, 0))) << 0 << 2;
    QTest::newRow("long sensor name cut to the field") << exportFile("Tavok", "PAW3395DM-SX", five) << 2 << 0;
    // An 11-character name is not taken as the 12-character one that was cut to the field, so the
    // result is 2.
    QTest::newRow("long sensor name, shorter field") << exportFile("Tavok", "PAW3395DM-S", five) << 2 << 2;
    // Every block whose size does not match the image gives 1, whether too short, too long or cut
    // off.
    QTest::newRow("truncated image block") << exportFile("Tavok", "3395", five).left(10000) << 0 << 1;
    QTest::newRow("longer image block") << exportFile("Tavok", "3395", five + QByteArray(2, '\0')) << 0 << 1;
    QTest::newRow("shorter image block") << exportFile("Tavok", "3395", five.left(10000)) << 0 << 1;
    QTest::newRow("magic block only") << block(field("Tavok")) << 0 << 1;
    QTest::newRow("length past the end") << block(field("Tavok"), 0x7FFFFFF0) << 0 << 1;
    QTest::newRow("empty file") << QByteArray() << 0 << 1;
    // Even one trailing byte gives 1: the file must end exactly where the image block ends.
    QTest::newRow("good export and one byte more") << exportFile("Tavok", "3395", five) + '\0' << 0 << 1;
    QTest::newRow("missing file") << QByteArray("missing") << 0 << 1;
}

void TestUpDataParam::readConfigFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, modelIndex);
    QFETCH(int, expected);
    DeviceAllInfo device = listedDevice("r1");
    device.ModelIndex = modelIndex;
    openDevice(device);
    // "missing" is a marker, not content: no file is written, and a path that does not exist is
    // read.
    const QString path = file == "missing" ? files.filePath("nothing-here.bin") : writeImport(file);

    const FlashDataMap before = patternImage(9);
    FlashDataMap out = before;
    QCOMPARE(ReadConfigFile(path, out), expected);
    // On success the output is the image block after the 36-byte head; on any failure the
    // prefilled image must be unchanged.
    if (expected == 0)
        QCOMPARE(bytesOf(out), file.mid(36));
    else
        QCOMPARE(bytesOf(out), bytesOf(before));
}

void TestUpDataParam::importRefusesWhatIsNotOneFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("folder") << "folder";
    QTest::newRow("sparse file of 3 GiB") << "huge";
}

// None of these may block, allocate the file's size or touch the image.
void TestUpDataParam::importRefusesWhatIsNotOneFile()
{
    QFETCH(QString, kind);
    openDevice(listedDevice("r1"));
    const QString path = files.filePath("odd-" + kind);
    if (kind == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(exportFile("Tavok", "3395", bytesOf(patternImage(2, 5)))) > 0);
        // Grows the file to 3 << 30 = 3221225472 bytes. The valid export stays at the front, so
        // only the size can make the read return 1.
        QVERIFY(file.resize(qint64(3) << 30));
    }
    const FlashDataMap before = patternImage(9);
    FlashDataMap out = before;
    QCOMPARE(ReadConfigFile(path, out), 1);
    QCOMPARE(bytesOf(out), bytesOf(before));
}

void TestUpDataParam::onlineStartWritesFirstSnapshotOnce()
{
    openMouseReceiver();
    const FlashDataMap first = patternImage(3);
    ReplaceFlashData(first);
    SessionOnline = true;
    SensorPageFilled = true;
    // With both page flags set, the dialog has no pages to wait for; the check that follows shows
    // the start clears them.
    ButtonPageFilled = true;
    HubRecorder hub;

    UpDataParam dialog;
    dialog.waits.arm = &steppedArm;
    armedMs = 0;
    dialog.StartApplyTimer();
    QTimer::singleShot(8000, &dialog, &QDialog::accept); // never hang
    dialog.exec();
    // StartApplyTimer arms the first wait through waits.arm. steppedArm records 2500 and fires at
    // once, so exec returns well before the 8-second guard.
    QCOMPARE(armedMs, 2500);

    QCOMPARE(hub.ints("SigSetver"), QList<int>{4});
    QVERIFY(hub.ints("SigMouseOffLineo").isEmpty());
    QVERIFY(!SensorPageFilled && !ButtonPageFilled);
    QCOMPARE(readFile(snapshotPath()), snapshotFile(first));

    // Later session starts leave the first snapshot alone.
    ReplaceFlashData(patternImage(4));
    SensorPageFilled = true;
    ButtonPageFilled = true;
    // A repeated online start, with a different image in FlashData, must leave the snapshot
    // written by the first start.
    dialog.onTimeupDestroy();
    QCOMPARE(readFile(snapshotPath()), snapshotFile(first));
}

void TestUpDataParam::onlineStartWithLatePages()
{
    openMouseReceiver();
    const FlashDataMap image = patternImage(5);
    ReplaceFlashData(image);
    SessionOnline = true;
    HubRecorder hub;

    UpDataParam dialog;
    // The waits are given as wait, hold and arm; the arm stays real because onTimeupDestroy is
    // called directly.
    dialog.waits = {&steppedWait, &steppedHold, UpDataParam::RealWaits().arm};
    steppedMs = heldMs = 0;
    dialog.onTimeupDestroy();
    // The page flags were never set, so the dialog waits for pages that never report and gives up
    // after 12 × 500 ms, reporting SigMouseOffLineo(1).
    QCOMPARE(steppedMs, 6000); // twelve rounds of 500 ms
    QCOMPARE(hub.ints("SigMouseOffLineo"), QList<int>{1});
    // The first snapshot is written all the same.
    QCOMPARE(readFile(snapshotPath()), snapshotFile(image));
}

void TestUpDataParam::onlineStartKeepsForeignImageOutOfSnapshot()
{
    openMouseReceiver();
    // FlashData still holds an image of another device: it must not become this device's snapshot.
    FlashData.set(patternImage(6));
    // FlashData is marked as another device's image, so it must not become this device's snapshot.
    FlashDataDevice.set("another device");
    SessionOnline = true;
    SensorPageFilled = true;
    ButtonPageFilled = true;

    UpDataParam dialog;
    dialog.onTimeupDestroy();
    QVERIFY(!QFile::exists(snapshotPath()));
}

void TestUpDataParam::offlineStartShowsSnapshot_data()
{
    QTest::addColumn<QByteArray>("snapshot"); // empty: no snapshot file
    QTest::addColumn<bool>("shown");
    const FlashDataMap image = patternImage(7);
    QTest::newRow("no snapshot") << QByteArray() << false;
    QTest::newRow("snapshot") << snapshotFile(image) << true;
    QTest::newRow("block longer than an image") << block(bytesOf(image) + QByteArray(4, '\x11')) << false;
    QTest::newRow("truncated") << snapshotFile(image).left(5000) << false;
}

void TestUpDataParam::offlineStartShowsSnapshot()
{
    QFETCH(QByteArray, snapshot);
    QFETCH(bool, shown);
    openMouseReceiver();
    // Marking the device offline makes onTimeupDestroy take the offline path.
    DeviceOnline = false;
    if (!snapshot.isEmpty())
        QVERIFY(writeFile(snapshotPath(), snapshot));
    // Kept to show that a snapshot is only displayed and never loaded into FlashData.
    const QByteArray flashBefore = bytesOf(FlashData.copy());
    HubRecorder hub;

    UpDataParam dialog;
    dialog.onTimeupDestroy();
    QCOMPARE(hub.ints("SigMouseOffLineo"), QList<int>{0});
    if (shown) {
        // Each page receives the snapshot minus its four-byte length word, and the offline notice
        // comes last.
        QCOMPARE(hub.among(ShownSignals), ShownSnapshot + QStringList{"SigMouseOffLineo(0)"});
        QCOMPARE(bytesOf(hub.images("SigUpDataButtonUIC").first()), snapshot.mid(4));
        QCOMPARE(bytesOf(hub.images("SigUpDataLightUIA").first()), snapshot.mid(4));
        QCOMPARE(bytesOf(hub.images("SigUpDataSensorUIB").first()), snapshot.mid(4));
    } else {
        QCOMPARE(hub.among(ShownSignals), QStringList{"SigMouseOffLineo(0)"});
    }
    QCOMPARE(bytesOf(FlashData.copy()), flashBefore);
    if (!snapshot.isEmpty())
        QCOMPARE(readFile(snapshotPath()), snapshot);
}

void TestUpDataParam::importIsApplied()
{
    openMouseReceiver();
    FlashDataMap imported = patternImage(8, 5);
    // The level is one past the five imported levels, so it should be clamped to 4, the last index
    // counted from 0.
    imported.currentDpiLevel = 6; // past the five levels: clamped when applied
    const QString path = writeImport(exportFile("Tavok", "3395", bytesOf(imported)));
    HubRecorder hub;
    control::clearCallLog();

    // Set before the dialog is built, because the label text is checked straight after
    // construction; cleared afterwards so later tests see no import in progress.
    ImportInProgress = 1;
    UpDataParam dialog;
    QCOMPARE(dialog.findChild<QLabel*>("label")->text(), QString("Applying the imported settings"));
    dialog.ImportPending = true;
    dialog.ImportFileName = path;
    dialog.onTimeupDestroy();
    ImportInProgress = 0;

    FlashDataMap expected = imported;
    expected.currentDpiLevel = 4;
    QCOMPARE(ImportResult, 0);
    QVERIFY(!dialog.ImportPending);
    QCOMPARE(bytesOf(FlashData.copy()), bytesOf(expected));
    QVERIFY(FlashDataBelongsToCurrentDevice());
    // The applied image is sent exactly once; after waitIdle the mouse must hold the clamped
    // image.
    QCOMPARE(callsTo("ProtocolDataUpdate"), 1);
    QVERIFY(control::waitIdle());
    QCOMPARE(control::deviceImage("m1"), bytesOf(expected));
    QCOMPARE(hub.among(ShownSignals), ShownSnapshot);
    QCOMPARE(bytesOf(hub.images("SigUpDataButtonUIC").first()), bytesOf(expected));
    QVERIFY(hub.ints("SigMouseOffLineo").isEmpty());
}

void TestUpDataParam::importRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("result");
    const QByteArray image = bytesOf(patternImage(10));
    QTest::newRow("wrong magic") << exportFile("Other", "3395", image) << 1;
    QTest::newRow("truncated") << exportFile("Tavok", "3395", image).left(9000) << 1;
    QTest::newRow("other sensor") << exportFile("Tavok", "3950", image) << 2;
}

void TestUpDataParam::importRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(int, result);
    openMouseReceiver();
    const FlashDataMap current = patternImage(11);
    ReplaceFlashData(current);
    QVERIFY(control::waitIdle());
    const QByteArray deviceBefore = control::deviceImage("m1");
    HubRecorder hub;
    control::clearCallLog();

    UpDataParam dialog;
    dialog.ImportPending = true;
    dialog.ImportFileName = writeImport(file);
    bool noticeShown = false;
    testsupport::onNextModal([&](QWidget* modal) {
        // The notice is modal, so the handler is registered before onTimeupDestroy runs. It
        // records whether the modal is an InportFail and dismisses it with NewHong.
        noticeShown = qobject_cast<InportFail*>(modal) != nullptr;
        QTest::mouseClick(modal->findChild<QAbstractButton*>("NewHong"), Qt::LeftButton);
    });
    dialog.onTimeupDestroy();

    QVERIFY(noticeShown);
    // ImportResult carries ReadConfigFile's code: 1 for the bad magic or the cut-off file, 2 for
    // the other sensor.
    QCOMPARE(ImportResult, result);
    QCOMPARE(bytesOf(FlashData.copy()), bytesOf(current));
    QCOMPARE(callsTo("ProtocolDataUpdate"), 0);
    QCOMPARE(control::deviceImage("m1"), deviceBefore);
    QVERIFY(hub.among(ShownSignals).isEmpty());
}

void TestUpDataParam::importNotTaken_data()
{
    QTest::addColumn<bool>("offline");
    QTest::addColumn<int>("sends");
    QTest::addColumn<QString>("told");
    QTest::newRow("device offline") << true << 0 << "SigMouseOffLineo(0)";
    QTest::newRow("library refuses the image") << false << 1 << "SigDeviceRefused()";
}

// An import the device does not take changes nothing, tells the user and shows the pages nothing.
void TestUpDataParam::importNotTaken()
{
    QFETCH(bool, offline);
    QFETCH(int, sends);
    QFETCH(QString, told);
    openMouseReceiver();
    const FlashDataMap current = patternImage(12);
    ReplaceFlashData(current);
    QVERIFY(control::waitIdle());
    const QByteArray deviceBefore = control::deviceImage("m1");
    // An unpowered mouse means no send is tried; a failing ImageUpdate means exactly one send is
    // tried and refused.
    if (offline)
        QVERIFY(control::setPower("m1", false));
    else
        control::setCallFails(control::FailingCall::ImageUpdate, true);
    HubRecorder hub;
    control::clearCallLog();

    UpDataParam dialog;
    dialog.ImportPending = true;
    dialog.ImportFileName = writeImport(exportFile("Tavok", "3395", bytesOf(patternImage(13))));
    dialog.onTimeupDestroy();

    QCOMPARE(hub.among(ShownSignals), QStringList{told});
    QCOMPARE(bytesOf(FlashData.copy()), bytesOf(current));
    QVERIFY(FlashDataBelongsToCurrentDevice());
    QCOMPARE(callsTo("ProtocolDataUpdate"), sends);
    // Power is restored before the device image is compared, since that image is read from the
    // mouse.
    QVERIFY(control::setPower("m1", true));
    QVERIFY(control::waitIdle());
    QCOMPARE(control::deviceImage("m1"), deviceBefore);
}

void TestUpDataParam::pageWait_data()
{
    QTest::addColumn<bool>("pagesReport");
    QTest::newRow("pages report") << true;
    QTest::newRow("pages silent") << false;
}

void TestUpDataParam::pageWait()
{
    QFETCH(bool, pagesReport);
    openMouseReceiver();
    HubRecorder hub;
    std::unique_ptr<PageStandIn> pages(pagesReport ? new PageStandIn : nullptr);
    // A re-read: the session reads the whole image while the dialog waits.
    const QByteArray path = SessionDevicePath.copy();
    // The session is restarted with OnDeviceData, so the full read's reports reach the image while
    // the dialog waits.
    UsbServerC_Start(path.constData(), path.constData(), OnDeviceData);
    UsbServer_ReadAllFlashData();

    UpDataParam dialog;
    dialog.WaitForPages = true;
    // The pages need real time to fill; silent ones are waited for on the stepped clock.
    dialog.waits = {pagesReport ? &WaitWithEvents : &steppedWait, &steppedHold, UpDataParam::RealWaits().arm};
    steppedMs = heldMs = 0;
    dialog.onTimeupDestroy();
    // Ends the session as soon as the dialog returns, so no late report changes the flags being
    // checked.
    UsbServer_Exit();

    QVERIFY(!dialog.WaitForPages);
    if (pagesReport) {
        QVERIFY(pages->buttonImages.size() >= 1);
        QVERIFY(hub.ints("SigMouseOffLineo").isEmpty());
        // The flags are left as the pages set them.
        QVERIFY(SensorPageFilled && ButtonPageFilled);
    } else {
        QCOMPARE(hub.ints("SigMouseOffLineo"), QList<int>{0});
        QCOMPARE(steppedMs, 6000); // twelve rounds of 500 ms
    }
    // The 2000 ms hold after a re-read is counted in both rows, whether or not the pages reported.
    QCOMPARE(heldMs, 2000); // the GUI thread is held after a re-read either way
}

QTEST_MAIN(TestUpDataParam)
#include "TestUpDataParam.moc"
