// The device session: every read and its answering report, the image round trip, the mouse's own
// changes and the receiver's reports.
#include "BrennicTestKit.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cstring>

using namespace brennic;
using kit::Received;
using kit::Recorder;

namespace {

using Read = void (*)();

// One request function together with the event number, subcommand and payload length its answer
// must have.
struct ReadCase
{
    const char* name;
    Read read;
    int event;
    int subCommand;
    int payloadLength;
};

// Several reads share event 8 and are told apart by subcommand and payload length. For example,
// the current DPI level is subcommand 4 with one byte, and the light bar is 0xA0 with nine bytes.
const ReadCase ReadCases[] = {
    {"full read", &UsbServer_ReadAllFlashData, 8, 0, BRENNIC_DUMP_SIZE},
    {"DPI light", &UsbServer_ReadDPILed, 8, 0x4C, 8},
    {"battery", &UsbServer_ReadBatteryLevel, 4, 0, 4},
    {"version", &UsbServer_ReadVersion, 18, 0, 2},
    {"profile", &UsbServer_ReadConfig, 14, 0, 1},
    {"current DPI level", &UsbServer_ReadCurrentDPI, 8, 4, 1},
    {"report rate", &UsbServer_ReadReportRate, 8, 0, 1},
    {"light bar", &UsbServer_ReadLedBar, 8, 0xA0, 9},
};

// Zeroes the image first, so bytes the parser does not write are predictable. The parser's result
// is returned only when the caller asks for it.
FlashDataMap parse(const Received& dump, int* result = nullptr)
{
    FlashDataMap image;
    std::memset(&image, 0, sizeof image);
    const int r =
        ProtocolDataParser(reinterpret_cast<const unsigned char*>(dump.payload.constData()), &image);
    if (result)
        *result = r;
    return image;
}

// A realistic dense image: the mouse's own with sixteen macros of seventy events each.
const FlashDataMap& macroImage()
{
    // Built once per process, on the first call, from m1's image at that moment. Each test starts
    // from a fresh world, so that image is the same wherever the first call happens.
    static const FlashDataMap image = [] {
        FlashDataMap built = testsupport::imageOf(control::deviceImage("m1"));
        for (int m = 0; m < 16; ++m) {
            MacroRecord& record = built.macros[m];
            const QByteArray name = "Macro " + QByteArray::number(m + 1);
            std::memset(record.name, 0, sizeof record.name);
            std::memcpy(record.name, name.constData(), size_t(name.size()));
            record.nameLength = uint8_t(name.size());
            record.count = 70;
            // Example: for macro m = 0 and event e = 3, the fields are 1, 1, 4 + (1 + 0) % 26 = 5
            // and 10 + 21 = 31.
            for (int e = 0; e < 70; ++e)
                record.events[e] =
                    MacroEvent{uint8_t(e % 2), 1, uint16_t(4 + (e / 2 + m) % 26), uint32_t(10 + e * 7)};
        }
        return built;
    }();
    return image;
}

Received fullRead()
{
    Recorder::instance().clear();
    UsbServer_ReadAllFlashData();
    // Filters on the dump size because other reads also answer with event 8.
    return Recorder::instance().waitFor(
        [](const Received& r) { return r.event == 8 && r.payload.size() == BRENNIC_DUMP_SIZE; });
}

Received singleRead(Read read, int event, int subCommand)
{
    Recorder::instance().clear();
    read();
    return Recorder::instance().waitForEvent(event, subCommand);
}

StatusChangedFlags statusFlags(const Received& report)
{
    StatusChangedFlags flags;
    // Filled with 0xEE first, so any byte that GetDeviceStatusChanged does not write shows up in
    // the comparisons.
    std::memset(&flags, 0xEE, sizeof flags);
    GetDeviceStatusChanged(reinterpret_cast<const unsigned char*>(report.payload.constData()), &flags);
    return flags;
}

QByteArray flagBytes(const StatusChangedFlags& flags)
{
    // The tests compare these bytes against seven-byte arrays, one byte per changed-status flag.
    return QByteArray(reinterpret_cast<const char*>(&flags), int(sizeof flags));
}

const FlashDataMap& asImage(const QByteArray& bytes)
{
    // No size check: the callers pass only deviceImage or factoryImage bytes.
    return *reinterpret_cast<const FlashDataMap*>(bytes.constData());
}

} // namespace

class TestBrennicSession : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts in the built-in world with the default session open.
    void init()
    {
        kit::freshWorld();
        kit::openSession();
    }

    void eachReadIsAnswered_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(ReadCases)); ++i)
            QTest::newRow(ReadCases[i].name) << i;
    }

    void eachReadIsAnswered()
    {
        QFETCH(int, index);
        const ReadCase& c = ReadCases[index];
        Recorder::instance().clear();
        c.read();
        // Matching on both event and length picks the right report among those sharing event 8.
        const Received r = Recorder::instance().waitFor([&c](const Received& each) {
            return each.event == c.event && each.payload.size() == c.payloadLength;
        });
        QCOMPARE(r.event, c.event);
        QCOMPARE(r.subCommand, c.subCommand);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.header.size(), 8);
        // Reports arrive on another thread, not on the test thread that made the request.
        QVERIFY(r.thread != QThread::currentThreadId());
    }

    void payloadsMatchTheDevice()
    {
        const QByteArray bytes = control::deviceImage("m1");
        const FlashDataMap& image = asImage(bytes);

        // Writes go one byte into a buffer filled with 0xEE, so a write before the start or past
        // the expected length shows up.
        unsigned char target[16];
        std::memset(target, 0xEE, sizeof target);
        const Received led = singleRead(&UsbServer_ReadDPILed, 8, 0x4C);
        BufferToDPILed(reinterpret_cast<const unsigned char*>(led.payload.constData()), target + 1);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(target + 1), 4),
                 QByteArray(reinterpret_cast<const char*>(&image.dpiLed), 4));
        QCOMPARE(int(target[0]), 0xEE);
        QCOMPARE(int(target[5]), 0xEE); // exactly four bytes

        std::memset(target, 0xEE, sizeof target);
        const Received bar = singleRead(&UsbServer_ReadLedBar, 8, 0xA0);
        BufferToLedBar(reinterpret_cast<const unsigned char*>(bar.payload.constData()), target + 1);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(target + 1), 7),
                 QByteArray(reinterpret_cast<const char*>(&image.ledBar), 7));
        QCOMPARE(int(target[8]), 0xEE); // exactly seven bytes

        const Received level = singleRead(&UsbServer_ReadCurrentDPI, 8, 4);
        QCOMPARE(int(uchar(level.payload.at(0))), int(image.currentDpiLevel));
        const Received rate = singleRead(&UsbServer_ReadReportRate, 8, 0);
        QCOMPARE(int(uchar(rate.payload.at(0))), int(image.reportRate));
        const Received version = singleRead(&UsbServer_ReadVersion, 18, 0);
        // The version comes little-endian: bytes 05 01 give 0x0105, the same value the finder
        // reports for the receiver.
        QCOMPARE(version.payload, QByteArray("\x05\x01", 2));
        QCOMPARE(UsbFinderC_GetVersion("emu:receiver/1"), 0x0105);
    }

    void battery()
    {
        // Prefilled with 9s so that a field the decoder does not write would fail the checks.
        BatteryStatus status{9, 9, {9, 9}};
        Received report = singleRead(&UsbServer_ReadBatteryLevel, 4, 0);
        GetDeviceBatteryStatus(reinterpret_cast<const unsigned char*>(report.payload.constData()), &status);
        QCOMPARE(int(status.level), 60);
        QCOMPARE(int(status.charging), 0);

        Recorder::instance().clear();
        QVERIFY(control::setBattery("m1", 15, true));
        const StatusChangedFlags flags = statusFlags(Recorder::instance().waitForEvent(10));
        // Changing the battery sends an event 10 whose only set flag is the last one.
        QCOMPARE(flagBytes(flags), QByteArray("\0\0\0\0\0\0\1", 7));
        report = singleRead(&UsbServer_ReadBatteryLevel, 4, 0);
        GetDeviceBatteryStatus(reinterpret_cast<const unsigned char*>(report.payload.constData()), &status);
        QCOMPARE(int(status.level), 15);
        QCOMPARE(int(status.charging), 1);
        // A level of 101 is refused.
        QVERIFY(!control::setBattery("m1", 101, false));
    }

    void imageRoundTrip_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 12; ++seed)
            QTest::newRow(qPrintable(QString("random %1").arg(seed))) << seed;
    }

    void imageRoundTrip()
    {
        QFETCH(quint32, seed);
        const FlashDataMap sent = testsupport::randomImage(seed);
        // Each of the twelve seeds is written, read back as a dump, parsed, and compared with the
        // device's own copy.
        QCOMPARE(ProtocolDataUpdate(&sent), 1);
        const Received dump = fullRead();
        int result = 0;
        const FlashDataMap back = parse(dump, &result);
        QCOMPARE(result, 1);
        QCOMPARE(testsupport::bytesOf(back), testsupport::bytesOf(sent));
        QCOMPARE(control::deviceImage("m1"), testsupport::bytesOf(sent));
        // The readable prefix of the dump is the image as it stands.
        QCOMPARE(dump.payload.left(4), QByteArray("BRND"));
        QCOMPARE(dump.payload.mid(32), testsupport::bytesOf(sent).left(6880));
    }

    void dumpStaysParsableAfterLaterChanges()
    {
        // The dump is parsed only after a newer image was written, and it must still give the
        // first image.
        const FlashDataMap first = testsupport::randomImage(100);
        ProtocolDataUpdate(&first);
        const Received dump = fullRead();
        const FlashDataMap second = testsupport::randomImage(101);
        ProtocolDataUpdate(&second);
        control::waitIdle();
        QCOMPARE(testsupport::bytesOf(parse(dump)), testsupport::bytesOf(first));
    }

    void foreignDumps()
    {
        // A dense image's dump of a generation the library never produced: only its prefix.
        const FlashDataMap dense = testsupport::randomImage(5);
        ProtocolDataUpdate(&dense);
        const Received dump = fullRead();
        // For this dense image, byte 22 of the dump is 2. For the macro image below, it is 1.
        QCOMPARE(int(dump.payload.at(22)), 2);
        QByteArray changed = dump.payload;
        // Changing byte 12 gives a dump of a generation never produced. The parser returns 0 and
        // gives only the 6880-byte prefix, and the other 10428 - 6880 bytes stay zero.
        changed[12] = char(changed.at(12) + 1);
        int result = 1;
        FlashDataMap image = parse(Received{8, 0, 0, {}, changed, nullptr}, &result);
        QCOMPARE(result, 0);
        QCOMPARE(testsupport::bytesOf(image).left(6880), changed.mid(32));
        QCOMPARE(testsupport::bytesOf(image).mid(6880), QByteArray(10428 - 6880, '\0'));

        // Garbage, or a compressed image with one byte changed, leaves the image untouched.
        ProtocolDataUpdate(&macroImage());
        QByteArray damaged = fullRead().payload;
        QCOMPARE(int(damaged.at(22)), 1);
        // Flips bit 4 of one byte inside the compressed part of the macro image's dump.
        damaged[40] = char(damaged.at(40) ^ 0x10);
        for (const QByteArray& foreign : {QByteArray(BRENNIC_DUMP_SIZE, 'x'), damaged}) {
            // randomImage is the same for the same seed. Comparing with a second randomImage(7)
            // proves that the failed parse wrote nothing.
            FlashDataMap untouched = testsupport::randomImage(7);
            QCOMPARE(
                ProtocolDataParser(reinterpret_cast<const unsigned char*>(foreign.constData()), &untouched),
                0);
            QCOMPARE(testsupport::bytesOf(untouched), testsupport::bytesOf(testsupport::randomImage(7)));
        }
    }

    void dumpStandsAlone_data()
    {
        QTest::addColumn<bool>("dense");
        QTest::addColumn<int>("expected");
        QTest::newRow("sixteen full macros") << false << 1;
        QTest::newRow("too dense to compress") << true << 0;
    }

    // A dump written in one process is parsed by another: exactly, unless the image was too
    // dense to compress, which the result then says.
    void dumpStandsAlone()
    {
        QFETCH(bool, dense);
        QFETCH(int, expected);
        // The dense case uses a random image. The other uses the macro image, whose 16-bit
        // little-endian value at offset 20 must stay below 4400.
        const FlashDataMap sent = dense ? testsupport::randomImage(11) : macroImage();
        QCOMPARE(ProtocolDataUpdate(&sent), 1);
        const Received dump = fullRead();
        if (!dense)
            QVERIFY(qFromLittleEndian<quint16>(dump.payload.constData() + 20) < 4400);
        // Sixty-five newer dumps do not matter to a compressed one.
        for (quint32 seed = 200; seed < 265; ++seed) {
            const FlashDataMap other = testsupport::randomImage(seed);
            ProtocolDataUpdate(&other);
            fullRead();
        }
        QTemporaryDir folder;
        const QString dumpPath = folder.filePath("dump.bin");
        const QString imagePath = folder.filePath("image.bin");
        QFile file(dumpPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(dump.payload), qint64(BRENNIC_DUMP_SIZE));
        file.close();

        QProcess probe;
        // The probe's parse mode reads the dump file, writes the image file and exits with the
        // parser's result: 1 when exact, 0 when only the prefix could be rebuilt.
        probe.start(QCoreApplication::applicationDirPath() + "/BrennicProbe", {"parse", dumpPath, imagePath});
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitCode(), expected);
        QFile image(imagePath);
        QVERIFY(image.open(QIODevice::ReadOnly));
        const QByteArray back = image.readAll();
        if (dense)
            QCOMPARE(back.left(6880), testsupport::bytesOf(sent).left(6880));
        else
            QCOMPARE(back, testsupport::bytesOf(sent));
        if (!dense)
            QCOMPARE(testsupport::bytesOf(parse(dump)), testsupport::bytesOf(sent));
    }

    void factoryReset()
    {
        // Profiles 0 and 2 are both changed, and battery optimizing is turned off, before the
        // reset.
        const FlashDataMap changed = testsupport::randomImage(3);
        ProtocolDataUpdate(&changed);
        UsbServer_SetCurrentConfig(2);
        ProtocolDataUpdate(&changed);
        Recorder::instance().clear();
        UsbServer_SetBatteryOptimizeEnable(0);
        UsbServer_SetClearSetting();
        // The reset is answered with event 9. Afterwards profile 0 is active, all four profiles
        // hold the model-1 factory image, and battery optimizing stays off.
        const Received reset = Recorder::instance().waitForEvent(9);
        QCOMPARE(reset.event, 9);
        control::waitIdle();
        QVERIFY(!control::mouse("m1").batteryOptimize);
        QCOMPARE(control::mouse("m1").profile, 0);
        for (int p = 0; p < 4; ++p)
            QCOMPARE(control::deviceImage("m1", p), control::factoryImage(1));
        QCOMPARE(testsupport::bytesOf(parse(fullRead())), control::factoryImage(1));
    }

    void profileSwitch()
    {
        const FlashDataMap second = testsupport::randomImage(22);
        Recorder::instance().clear();
        UsbServer_SetCurrentConfig(1);
        // Switching the profile sets only the third flag of event 10.
        QCOMPARE(flagBytes(statusFlags(Recorder::instance().waitForEvent(10))),
                 QByteArray("\0\0\1\0\0\0\0", 7));
        // The update written after the switch lands in profile 1, and profile 0 keeps its factory
        // image.
        ProtocolDataUpdate(&second);
        QCOMPARE(singleRead(&UsbServer_ReadConfig, 14, 0).payload, QByteArray("\1", 1));
        QCOMPARE(testsupport::bytesOf(parse(fullRead())), testsupport::bytesOf(second));
        QCOMPARE(control::deviceImage("m1", 0), control::factoryImage(1));

        Recorder::instance().clear();
        // The mouse's own button also sends event 10. Profile 4 is refused because only 0 to 3
        // exist.
        QVERIFY(control::switchProfile("m1", 0)); // the mouse's own profile button
        Recorder::instance().waitForEvent(10);
        QCOMPARE(testsupport::bytesOf(parse(fullRead())), control::factoryImage(1));
        QVERIFY(!control::switchProfile("m1", 4));
    }

    void mouseWithoutProfiles()
    {
        kit::freshWorld(
            R"({"receivers": [{"id": "r1", "mouse": "m1"}], "mice": [{"id": "m1", "profiles": false}]})");
        kit::openSession();
        // A mouse without profiles answers the profile read with an empty payload and ignores a
        // profile change.
        QCOMPARE(singleRead(&UsbServer_ReadConfig, 14, 0).payload.size(), 0);
        UsbServer_SetCurrentConfig(1);
        control::waitIdle();
        QCOMPARE(control::mouse("m1").profile, 0);
    }

    void dpiButton()
    {
        Recorder::instance().clear();
        QVERIFY(control::pressDpiButton("m1"));
        // The DPI button sets only the first flag. One press moves the factory level to 2, so the
        // factory level is 1.
        QCOMPARE(flagBytes(statusFlags(Recorder::instance().waitForEvent(10))),
                 QByteArray("\1\0\0\0\0\0\0", 7));
        QCOMPARE(singleRead(&UsbServer_ReadCurrentDPI, 8, 4).payload, QByteArray("\2", 1));
        const QByteArray factory = control::factoryImage(1);
        const int count = asImage(factory).dpiLevelCount;
        // After the first press the level is 2. The loop adds count - 2 more presses, so it
        // reaches count and wraps to 0. Example: with 8 levels, six more presses go 2 → 8 → 0.
        for (int i = 2; i < count; ++i)
            control::pressDpiButton("m1");
        const QByteArray now = control::deviceImage("m1");
        QCOMPARE(int(asImage(now).currentDpiLevel), 0); // wraps after the last level
    }

    void rateButton_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<QString>("session");
        QTest::addColumn<QByteArray>("rates");
        // Each row lists the rate byte read after each press. The list depends on the receiver
        // class or cable type. The 1 kHz list has five bytes, so it shows the cycle returning to
        // its start.
        QTest::newRow("1 kHz receiver")
            << QByteArray(R"({"receivers": [{"id": "r1", "class": 1, "mouse": "m1"}],
                                                         "mice": [{"id": "m1"}]})")
            << "r1" << QByteArray("\x08\x04\x02\x01\x08", 5);
        QTest::newRow("4 kHz receiver") << QByteArray() << "r1" << QByteArray("\x10\x20\x08\x04", 4);
        QTest::newRow("8 kHz receiver")
            << QByteArray(R"({"receivers": [{"id": "r1", "class": 8, "mouse": "m1"}],
                                                         "mice": [{"id": "m1"}]})")
            << "r1" << QByteArray("\x10\x20\x40\x08", 4);
        // For cable rows, the session is opened on the mouse's own id.
        QTest::newRow("cable") << QByteArray(R"({"mice": [{"id": "m1", "cable": 2}]})") << "m1"
                               << QByteArray("\x08\x04\x02\x01", 4);
        QTest::newRow("8 kHz cable") << QByteArray(R"({"mice": [{"id": "m1", "cable": 3}]})") << "m1"
                                     << QByteArray("\x10\x20\x40\x08", 4);
    }

    void rateButton()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(QString, session);
        QFETCH(QByteArray, rates);
        kit::freshWorld(scenario);
        kit::openSession(session);
        for (char rate : rates) {
            Recorder::instance().clear();
            QVERIFY(control::pressRateButton("m1"));
            QCOMPARE(statusFlags(Recorder::instance().waitForEvent(10)).reportRate, 1);
            QCOMPARE(singleRead(&UsbServer_ReadReportRate, 8, 0).payload, QByteArray(1, rate));
        }
    }

    void buttonsOfASwitchedOffMouse()
    {
        // A mouse that is switched off refuses the button.
        control::setPower("m1", false);
        QVERIFY(!control::pressDpiButton("m1"));
        control::setPower("m1", true);
        // Out of range, the press still changes the mouse, but no report reaches the session.
        control::setInRange("m1", false);
        Recorder::instance().clear();
        QVERIFY(control::pressDpiButton("m1")); // it changes, but the receiver hears nothing
        control::waitIdle();
        QVERIFY(Recorder::instance().reports().isEmpty());
    }

    void receiverReports()
    {
        Recorder::instance().clear();
        // Mode 3 comes back as event 21 with a ten-byte payload whose first byte is the mode, and
        // the finder reads the same mode.
        QVERIFY(control::setReceiverLight("r1", 3));
        const Received light = Recorder::instance().waitForEvent(21);
        QCOMPARE(light.payload.size(), 10);
        QCOMPARE(int(light.payload.at(0)), 3);
        DongleRGB rgb{};
        UsbFinderC_Get4KDongleRGBValue("emu:receiver/1", &rgb);
        QCOMPARE(int(rgb.mode), 3);

        // Long range is switched on first, so that longRangeOff has something to turn off. It
        // answers with event 23 and the finder then reads 0.
        UsbFinderC_SetLongRangeMode("emu:receiver/1", 1);
        QVERIFY(control::longRangeOff("r1"));
        QCOMPARE(Recorder::instance().waitForEvent(23).payload.size(), 10);
        char state = 's';
        UsbFinderC_GetLongRangeMode("emu:receiver/1", &state);
        QCOMPARE(int(state), 0);
    }

    // A full read asked while the mouse does not answer is answered when it answers again; the
    // other reads and writes of that time are lost.
    void readWaitsForTheMouse_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("switched off") << 0;
        QTest::newRow("out of range") << 1;
        QTest::newRow("receiver unplugged") << 2;
    }

    void readWaitsForTheMouse()
    {
        QFETCH(int, way);
        // Each way of losing the mouse is undone by calling the same lambda with false.
        auto away = [way](bool gone) {
            if (way == 0)
                control::setPower("m1", !gone);
            else if (way == 1)
                control::setInRange("m1", !gone);
            else
                control::plug("r1", !gone);
        };
        away(true);
        Recorder::instance().clear();
        UsbServer_ReadAllFlashData();
        UsbServer_ReadBatteryLevel();
        const FlashDataMap lost = testsupport::randomImage(5);
        // The update is accepted, yet it is lost with the mouse away: the dump delivered later
        // holds the factory image.
        QCOMPARE(ProtocolDataUpdate(&lost), 1);
        control::waitIdle(); // every report would have been delivered by now
        QVERIFY(Recorder::instance().reports().isEmpty());
        away(false);
        const Received dump = Recorder::instance().waitForEvent(8, 0);
        QCOMPARE(dump.payload.size(), BRENNIC_DUMP_SIZE);
        QCOMPARE(testsupport::bytesOf(parse(dump)), control::factoryImage(1));
        control::waitIdle();
        // Exactly one report arrives in the end: the waiting full read. The battery read is not
        // answered.
        QCOMPARE(Recorder::instance().reports().size(), 1);
    }

    void sessionOnAnotherPathForgetsTheWaitingRead()
    {
        control::setPower("m1", false);
        UsbServer_ReadAllFlashData();
        control::waitIdle();
        // Opening a session on another path and then on the default path again drops the full read
        // that was waiting. Power coming back then produces nothing.
        kit::openSession("no device");
        kit::openSession();
        Recorder::instance().clear();
        control::setPower("m1", true);
        control::waitIdle();
        QVERIFY(Recorder::instance().reports().isEmpty());
    }

    void exitIsIdempotent()
    {
        // A second Exit is harmless. After Exit, reads give no report, updates return 0, and the
        // device keeps its factory image.
        UsbServer_Exit();
        UsbServer_Exit();
        Recorder::instance().clear();
        UsbServer_ReadBatteryLevel();
        const FlashDataMap image = testsupport::randomImage(1);
        QCOMPARE(ProtocolDataUpdate(&image), 0);
        control::waitIdle();
        QVERIFY(Recorder::instance().reports().isEmpty());
        QCOMPARE(control::deviceImage("m1"), control::factoryImage(1));
    }

    void registrationReplaces()
    {
        // The counter is static because a lambda without captures is needed to convert to the
        // plain callback pointer.
        static int otherCalls = 0;
        otherCalls = 0;
        auto other = [](const unsigned char*, int, const unsigned char*, int) { ++otherCalls; };
        // Starting again with another callback replaces the recorder's callback instead of adding
        // a second one.
        UsbServerC_Start("emu:receiver/1", "emu:receiver/1", other);
        Recorder::instance().clear();
        UsbServer_ReadBatteryLevel();
        control::waitIdle();
        QCOMPARE(otherCalls, 1);
        QVERIFY(Recorder::instance().reports().isEmpty());
    }

    void injectedReports()
    {
        Recorder::instance().clear();
        // injectReport delivers a raw header and payload. injectEvent builds one from the event,
        // subcommand, payload and status. Both arrive in the order they were injected.
        QVERIFY(control::injectReport(QByteArray("\x00\x08", 2), QByteArray(6912, '\x01')));
        QVERIFY(control::injectEvent(8, 0x4C, QByteArray(8, '\x02'), 1));
        control::waitIdle();
        const QList<Received> reports = Recorder::instance().reports();
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports[0].header, QByteArray("\x00\x08", 2));
        QCOMPARE(reports[0].subCommand, 0);
        QCOMPARE(reports[1].status, 1);
        QCOMPARE(reports[1].subCommand, 0x4C);
        QCOMPARE(reports[1].payload, QByteArray(8, '\x02'));
    }
};

QTEST_MAIN(TestBrennicSession)
#include "TestBrennicSession.moc"
