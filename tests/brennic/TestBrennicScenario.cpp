// Scenarios (the built-in world, files, errors) and the state the mice keep between runs.
#include "BrennicTestKit.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace brennic;

namespace {

// Output captured from the helper process. Both strings stay empty when the process does not
// finish in time.
struct ProbeResult
{
    QString out;
    QString err;
};

// Runs BrennicProbe from the test binary's folder as a new process. The scenario file and the
// state folder are passed only through the environment, so each run goes through the real start-up
// path. On a 10-second timeout it returns empty output, and every contains() check on that output
// then fails.
ProbeResult runProbe(const QString& scenarioFile, const QString& stateDir)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("BRENNIC_SCENARIO", scenarioFile);
    env.insert("BRENNIC_STATE_DIR", stateDir);
    probe.setProcessEnvironment(env);
    probe.start(QCoreApplication::applicationDirPath() + "/BrennicProbe", QStringList());
    if (!probe.waitForFinished(10000))
        return {};
    return {QString::fromLocal8Bit(probe.readAllStandardOutput()),
            QString::fromLocal8Bit(probe.readAllStandardError())};
}

// Writes content to name inside dir and returns the full path. QIODevice::WriteOnly truncates, so
// writing the same name again, as the state.json loop below does, replaces the whole file.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

} // namespace

// init resets to the built-in world before every test and every data row.
class TestBrennicScenario : public QObject
{
    Q_OBJECT

private slots:
    void init() { kit::freshWorld(); }

    // Pins the built-in world: a single 4 kHz receiver r1 at emu:receiver/1, paired with m1, which
    // has CID 42, MID 17, version 1.05 and 60% battery, is not charging and answers.
    void builtInWorld()
    {
        QCOMPARE(control::receiverIds(), QStringList("r1"));
        QCOMPARE(control::mouseIds(), QStringList("m1"));
        const control::ReceiverInfo r = control::receiver("r1");
        QCOMPARE(r.classKhz, 4);
        QCOMPARE(r.deviceType, 1);
        QCOMPARE(r.version, 0x0103);
        QCOMPARE(r.mouse, QString("m1"));
        QCOMPARE(control::pathOf("r1"), QString("emu:receiver/1"));
        const control::MouseInfo m = control::mouse("m1");
        QCOMPARE(m.cid, 42);
        QCOMPARE(m.mid, 17);
        QCOMPARE(m.version, 0x0105);
        QCOMPARE(m.battery, 60);
        QVERIFY(!m.charging);
        QVERIFY(m.answers);
    }

    // The factory DPI levels are coded as the sensor coding writes them: code = dpi / 50 - 1.
    void factoryImageCoding_data()
    {
        // Both factory models are checked against the same eight-level table.
        QTest::addColumn<int>("model");
        QTest::newRow("model 1") << 1;
        QTest::newRow("model 2") << 2;
    }

    // The code is split: its low eight bits are in xCode and its top two bits are in flags bits
    // 6-7, moved up to bits 8-9. Example: 12000 dpi gives 12000 / 50 - 1 = 239, and (239 + 1) * 50
    // = 12000. All eight entries are checked, including any past dpiLevelCount.
    void factoryImageCoding()
    {
        QFETCH(int, model);
        const QByteArray bytes = control::factoryImage(model);
        QCOMPARE(bytes.size(), BRENNIC_IMAGE_SIZE);
        // The size is compared first, so the cast cannot read past the returned bytes.
        const auto& image = *reinterpret_cast<const FlashDataMap*>(bytes.constData());
        QVERIFY(image.dpiLevelCount >= 1 && image.dpiLevelCount <= 8);
        QVERIFY(image.currentDpiLevel < image.dpiLevelCount);
        const int expected[] = {400, 800, 1600, 3200, 6400, 8000, 10000, 12000};
        for (int i = 0; i < 8; ++i) {
            const DpiEntry& e = image.dpi[i];
            QCOMPARE(e.xCode, e.yCode);
            const int code = e.xCode | (e.flags & 0xC0) << 2;
            QCOMPARE((code + 1) * 50, expected[i]);
            // The other flag bits (mask 0x33) must be zero in a factory image.
            QCOMPARE(int(e.flags & 0x33), 0);
        }
        QCOMPARE(int(image.reportRate), 1);
    }

    void syntaxErrorsNameTheLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        QTest::newRow("missing comma")
            << QByteArray("{\n  \"receivers\": [\n    {\"id\": \"r1\"}\n    {\"id\": \"r2\"}\n  ]\n}") << 4;
        QTest::newRow("after comments")
            << QByteArray("// one\n// two\n{\n  \"mice\": [\n    {\"id\": \"m1\",}\n  ]\n}") << 5;
        QTest::newRow("unterminated") << QByteArray("{\n\"receivers\": [") << 2;
        QTest::newRow("not an object") << QByteArray("[1, 2]") << 1;
    }

    void syntaxErrorsNameTheLine()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QString error;
        // A failed reset must leave the world empty rather than keep the previous one.
        QVERIFY(!control::resetWorld(text, &error));
        QVERIFY2(error.startsWith(QString("line %1:").arg(line)), qPrintable(error));
        QVERIFY(control::receiverIds().isEmpty());
        QVERIFY(control::mouseIds().isEmpty());
        // count starts at 5 so that the check proves the finder wrote 0, not that it left count
        // alone.
        int count = 5;
        UsbFinderC_FindHidDevicesByDefaultDeviceId("7F3A", "F140", &count);
        QCOMPARE(count, 0);
    }

    // Messages are compared exactly. They use the form list[index].field: rule, while cross-device
    // errors name the device or the pair.
    void contentErrorsNameTheField_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("class") << QByteArray(R"({"receivers": [{"id": "r", "class": 3}]})")
                               << "receivers[0].class: must be 1, 2, 4 or 8";
        QTest::newRow("unknown field")
            << QByteArray(R"({"mice": [{"id": "m", "colour": 1}]})") << "mice[0].colour: unknown field";
        QTest::newRow("missing id") << QByteArray(R"({"mice": [{"model": 2}]})") << "mice[0].id: is missing";
        QTest::newRow("battery") << QByteArray(R"({"mice": [{"id": "m", "battery": 101}]})")
                                 << "mice[0].battery: must be a whole number from 0 to 100";
        QTest::newRow("light") << QByteArray(R"({"receivers": [{"id": "r", "class": 1, "light": 2}]})")
                               << "receivers[0].light: only 4 kHz receivers have a light";
        QTest::newRow("version") << QByteArray(R"({"mice": [{"id": "m", "version": "one"}]})")
                                 << "mice[0].version: must be a version such as \"1.05\" or 261";
        QTest::newRow("no such mouse")
            << QByteArray(R"({"receivers": [{"id": "r", "mouse": "m9"}]})") << "receiver r: no mouse \"m9\"";
        QTest::newRow("same id") << QByteArray(R"({"receivers": [{"id": "x"}], "mice": [{"id": "x"}]})")
                                 << "two devices have the same id";
        QTest::newRow("two receivers") << QByteArray(R"({"receivers": [{"id": "a", "mouse": "m"},
                                                                       {"id": "b", "mouse": "m"}],
                                                        "mice": [{"id": "m"}]})")
                                       << "mouse m is paired with two receivers";
        QTest::newRow("pairing") << QByteArray(R"({"pairing": "maybe"})")
                                 << "scenario.pairing: must be natural, success, failure, noAnswer or unplug";
        QTest::newRow("not a list") << QByteArray(R"({"mice": {"id": "m"}})") << "mice: must be a list";
        QTest::newRow("timing") << QByteArray(R"({"timing": 5})") << "scenario.timing: must be an object";
        QTest::newRow("upgrade") << QByteArray(R"({"upgrade": {"failAt": 120}})")
                                 << "upgrade.failAt: must be a whole number from 0 to 100";
        // Out of every integer's range: refused before any conversion.
        QTest::newRow("class past 32 bits")
            << QByteArray(R"({"receivers": [{"id": "r", "class": 4294967296}]})")
            << "receivers[0].class: must be a whole number from 1 to 8";
        QTest::newRow("battery 1e20") << QByteArray(R"({"mice": [{"id": "m", "battery": 1e20}]})")
                                      << "mice[0].battery: must be a whole number from 0 to 100";
        QTest::newRow("version -1e300") << QByteArray(R"({"mice": [{"id": "m", "version": -1e300}]})")
                                        << "mice[0].version: must be a version such as \"1.05\" or 261";
        QTest::newRow("address byte 1e10")
            << QByteArray(R"({"receivers": [{"id": "r", "address": [1, 2, 1e10]}]})")
            << "receivers[0].address: must be three numbers 0-255";
    }

    void contentErrorsNameTheField()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        QString message;
        // Besides the exact message, the world must be left empty after the refusal.
        QVERIFY(!control::resetWorld(text, &message));
        QCOMPARE(message, error);
        QVERIFY(control::receiverIds().isEmpty());
    }

    void shippedScenariosLoad_data()
    {
        QTest::addColumn<QString>("file");
        // Every *.json file in the scenario folder becomes its own row, sorted by name. Fewer than
        // six files fails the data function itself.
        const QDir dir(QStringLiteral(BRENNIC_SCENARIO_DIR));
        const QStringList files = dir.entryList({"*.json"}, QDir::Files, QDir::Name);
        QVERIFY(files.size() >= 6);
        for (const QString& name : files)
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }

    void shippedScenariosLoad()
    {
        QFETCH(QString, file);
        QFile input(file);
        QVERIFY(input.open(QIODevice::ReadOnly));
        QString error;
        // On failure the parser's message is printed, so a broken shipped file names its line or
        // field.
        QVERIFY2(control::resetWorld(input.readAll(), &error), qPrintable(error));
        QVERIFY(!control::receiverIds().isEmpty());
    }

    void commentMarksInsideTexts()
    {
        // A "//" inside a string is part of the id, while the same mark after the closing brace
        // starts a comment.
        QVERIFY(control::resetWorld("{\"receivers\": [{\"id\": \"http://r1\"}]}  // trailing"));
        QCOMPARE(control::receiverIds(), QStringList("http://r1"));
    }

    void versionTexts()
    {
        // Three version forms. From "v2.1A" the major part 2 becomes the high byte and the text
        // after the dot becomes 0x1A. A plain number such as 262 is taken as it is, and "0x0301"
        // is read as hex.
        QVERIFY(control::resetWorld(R"({"mice": [{"id": "a", "version": "v2.1A"}, {"id": "b", "version": 262},
                                                 {"id": "c", "version": "0x0301"}]})"));
        QCOMPARE(control::mouse("a").version, 0x021A);
        QCOMPARE(control::mouse("b").version, 262);
        QCOMPARE(control::mouse("c").version, 0x0301);
    }

    // A real mouse keeps its configuration: the next run finds image, profile, version and pairing.
    void stateSurvivesARestart()
    {
        // The state file lives under the BrennicEmu folder and must not exist right after a reset.
        const QString file = control::stateFilePath();
        QVERIFY(file.endsWith("/BrennicEmu/state.json"));
        QVERIFY(!QFile::exists(file)); // a reset starts without saved state
        QVERIFY(control::resetWorld(R"({"receivers": [{"id": "r1", "mouse": "m1"}, {"id": "r2"}],
                                        "mice": [{"id": "m1"}, {"id": "m2", "model": 2}]})"));
        kit::openSession("r1");
        // The seed-77 image is written to profile 3, because the update goes to whatever profile
        // is current.
        const FlashDataMap image = testsupport::randomImage(77);
        UsbServer_SetCurrentConfig(3);
        ProtocolDataUpdate(&image);
        DongleIdRecord record{};
        // m2 is reached over a cable of type 2. The record carries r2's three address bytes in
        // reverse order, which pairs m2 with r2 through that cable.
        control::plugCable("m2", 2);
        const QByteArray address = control::receiver("r2").address;
        record = DongleIdRecord{{uchar(address[2]), uchar(address[1]), uchar(address[0])}, 0, 1};
        QCOMPARE(UsbFinderC_SetDongleIDToMouse(kit::path("m2").constData(), &record), 1);
        control::waitIdle();
        // QTRY_VERIFY polls until the file appears: the state is saved on its own after a change,
        // with no saveState call.
        QTRY_VERIFY(QFile::exists(file)); // saved shortly after the change, without being asked

        // After the save and restart, the following checks show what survives a restart: profile 3
        // with its image, the untouched factory profile 0, and the r2–m2 pairing, but not the
        // cable type.
        control::saveState();
        control::restart();
        QCOMPARE(control::mouse("m1").profile, 3);
        QCOMPARE(control::deviceImage("m1", 3), testsupport::bytesOf(image));
        QCOMPARE(control::deviceImage("m1", 0), control::factoryImage(1));
        QCOMPARE(control::receiver("r2").mouse, QString("m2"));
        QCOMPARE(control::mouse("m2").cableType, 0); // the cable is the scenario's, not saved

        // A new run still parses the dumps it produces.
        kit::openSession("r1");
        kit::Recorder::instance().clear();
        UsbServer_ReadAllFlashData();
        // Subcommand 0 picks the full dump. Parsing it back in the restarted run must give the
        // seed-77 image exactly.
        const kit::Received dump = kit::Recorder::instance().waitForEvent(8, 0);
        FlashDataMap back;
        QCOMPARE(ProtocolDataParser(reinterpret_cast<const unsigned char*>(dump.payload.constData()), &back),
                 1);
        QCOMPARE(testsupport::bytesOf(back), testsupport::bytesOf(image));
    }

    // Saved state reaches only the mouse it was saved for: same id, model, CID and MID.
    void stateOfAnotherMouseIsIgnored()
    {
        // The mouse is upgraded to version 1.09 and its state is saved. Two new processes then
        // start from copies of that state: one with the same model, one with another.
        QVERIFY(
            control::resetWorld(R"({"mice": [{"id": "m1", "model": 2, "cable": 2, "version": "1.07"}]})"));
        const QByteArray image = kit::firmwareImage(0xD2, 42, 18, "TN-M2", 1, 9);
        UsbUpgrade_Start(reinterpret_cast<const unsigned char*>(image.constData()), image.size(),
                         &kit::Recorder::upgradeCallback, 10000);
        kit::Recorder::instance().waitForUpgradeEnd();
        QCOMPARE(control::mouse("m1").version, 0x0109);
        control::saveState();
        QTemporaryDir dir;
        QVERIFY(QFile::copy(control::stateFilePath(), dir.filePath("state.json")));

        const QString same =
            writeFile(dir, "same.json", R"({"mice": [{"id": "m1", "model": 2, "cable": 2}]})");
        ProbeResult result = runProbe(same, dir.path());
        // same.json does not set the version, so 0109 can only come from the saved state. 122A is
        // MID 18 over CID 42 for model 2.
        QVERIFY2(result.out.contains("F201 emu:cable/1 cidmid=122A type=2 version=0109"),
                 qPrintable(result.out));
        const QString other =
            writeFile(dir, "other.json", R"({"mice": [{"id": "m1", "model": 1, "cable": 2}]})");
        result = runProbe(other, dir.path());
        // With model 1, the MID differs (112A), so the saved state is not applied and the mouse
        // keeps its own version 0105.
        QVERIFY2(result.out.contains("F101 emu:cable/1 cidmid=112A type=2 version=0105"),
                 qPrintable(result.out));
    }

    // Start-up of a new process: the scenario named by BRENNIC_SCENARIO and the saved state.
    void startUpFromEnvironment()
    {
        // The good scenario must give one device and nothing on stderr.
        QTemporaryDir dir;
        const QString good =
            writeFile(dir, "good.json", R"({"receivers": [{"id": "r", "class": 8, "mouse": "m"}],
                                                             "mice": [{"id": "m", "model": 2}]})");
        ProbeResult result = runProbe(good, dir.path());
        QVERIFY2(result.out.contains("F180 emu:receiver/1 cidmid=122A type=5 version=0105"),
                 qPrintable(result.out));
        QVERIFY(result.out.contains("devices 1"));
        QCOMPARE(result.err, QString());

        const QString bad = writeFile(dir, "bad.json", "{\n  \"mice\": [\n    {\"id\": \"m\"\n  ]\n}\n");
        result = runProbe(bad, dir.path());
        QVERIFY(result.out.contains("devices 0"));
        QVERIFY2(result.err.contains("Brennic: scenario " + bad + ": line 4:"), qPrintable(result.err));

        result = runProbe(dir.filePath("missing.json"), dir.path());
        QVERIFY(result.out.contains("devices 0"));
        QVERIFY(result.err.contains("cannot open"));

        // Neither a device nor a pipe is read: they would never end or never answer.
        result = runProbe("/dev/zero", dir.path());
        QVERIFY(result.out.contains("devices 0"));
        QVERIFY2(result.err.contains("not a regular file"), qPrintable(result.err));
        const QString pipe = dir.filePath("pipe.json");
        // mkfifo is POSIX and returns 0 on success. The FIFO gets no writer.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        result = runProbe(pipe, dir.path());
        QVERIFY(result.out.contains("devices 0"));
        QVERIFY2(result.err.contains("not a regular file"), qPrintable(result.err));

        // A generation out of range in the state file keeps the mouse's own count.
        QTemporaryDir stateDir;
        // -1, 1e20 and 2^32 each fall outside the range of a generation count. The mouse must
        // still appear every time.
        for (const char* generation : {"-1", "1e20", "4294967296"}) {
            writeFile(
                stateDir, "state.json",
                QByteArray(
                    R"({"format": 1, "mice": {"m": {"model": 2, "cid": 42, "mid": 18, "generation": )") +
                    generation + "}}}");
            result = runProbe(good, stateDir.path());
            QVERIFY2(result.out.contains("devices 1"), generation);
        }
        QFile::remove(stateDir.filePath("state.json"));
        // A FIFO in place of the state file must not block start-up. If it did, the probe would
        // miss its 10-second limit and the output would be empty.
        QCOMPARE(::mkfifo(QFile::encodeName(stateDir.filePath("state.json")).constData(), 0600), 0);
        result = runProbe(good, stateDir.path());
        QVERIFY(result.out.contains("devices 1"));

        // Written into dir rather than stateDir, so the run with dir as its state folder finds a
        // broken file.
        writeFile(dir, "state.json", "{ not json");
        result = runProbe(good, dir.path());
        QVERIFY(result.out.contains("devices 1")); // a broken state file is reported and ignored
        QVERIFY2(result.err.contains("Brennic: state " + dir.filePath("state.json")), qPrintable(result.err));
    }
};

QTEST_MAIN(TestBrennicScenario)
#include "TestBrennicScenario.moc"
