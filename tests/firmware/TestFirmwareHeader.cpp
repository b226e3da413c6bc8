/*
 * Checks how the firmware image header and its version text are parsed, then the images and
 * catalogue shipped beside the programs, the decoding of three-byte upgrade messages, and the
 * registry values the firmware flows keep. Each data-driven slot reads its rows from its _data
 * twin through QFETCH. The registry slots share one user folder prepared once in initTestCase, and
 * each removes the update-fail record it wrote before it ends. The last slot injects flush faults
 * through the platform layer and watches PostMsg signals to see how a failed save is reported.
 */
#include "DeviceRecords.h"
#include "FirmwareHeader.h"
#include "FirmwareRegistry.h"
#include "FirmwareSearch.h"
#include "PostMsg.h"
#include "RegistryStore.h"
#include "SessionState.h"
#include "TestSupport.h"
#include "UpgradeMessage.h"
#include "Variant.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

// The image header, the version text rule, the shipped images and the values the firmware flows
// keep in the registry.
class TestFirmwareHeader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void versionText_data();
    void versionText();
    void headerFields();
    void shortDataHasNoHeader();
    void shippedImages_data();
    void shippedImages();
    void shippedCatalogueFindsTheImages_data();
    void shippedCatalogueFindsTheImages();
    void upgradeMessage_data();
    void upgradeMessage();
    void registryValues();
    void unsavedRecordIsKeptForTheRun();
};

void TestFirmwareHeader::initTestCase()
{
    // registryValues expects its first read of the fail record to be empty after this.
    testsupport::freshUserFolders();
}

void TestFirmwareHeader::versionText_data()
{
    // The minor is kept as an int for the table and narrowed to quint8 when used. The text is 'v',
    // the major in decimal, a dot, then the minor as two upper-case hex digits, so 26 gives 1A.
    QTest::addColumn<uint>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.05") << 1u << 5 << "v1.05";
    QTest::newRow("hex minor upper-case") << 2u << 26 << "v2.1A";
    QTest::newRow("zero") << 0u << 0 << "v0.00";
    // 0xFFFFFF is 16777215, the largest major three header bytes can hold; 255 gives FF.
    QTest::newRow("largest") << 0xFFFFFFu << 255 << "v16777215.FF";
}

void TestFirmwareHeader::versionText()
{
    QFETCH(uint, major);
    QFETCH(int, minor);
    QFETCH(QString, text);
    QCOMPARE(VersionText(major, quint8(minor)), text);
}

void TestFirmwareHeader::headerFields()
{
    // 800 filler bytes, more than the 728 a header needs; only offsets 16 to 22 and the 64-byte
    // name at 87 are set.
    QByteArray bytes(800, '\x5A');
    // Read back below as minor 0x1A at offset 16, then the major from three bytes low first (03 02
    // 01 gives 0x010203 = 66051), then kind 0xD3 = 211, then 0x2A = 42 and 0x11 = 17, the last two
    // being the values matches() is given.
    const char fields[] = {'\x1A', '\x03', '\x02', '\x01', '\xD3', '\x2A', '\x11'};
    bytes.replace(16, 7, fields, 7);
    // The name is zero-padded to its field, and modelName() stops at the first zero byte.
    bytes.replace(87, 64, QByteArray("VK-D4").leftJustified(64, '\0'));
    FirmwareHeader header;
    QVERIFY(FirmwareHeader::fromBytes(bytes, &header));
    QCOMPARE(header.majorVersion(), 0x010203u);
    QCOMPARE(header.versionText(), QStringLiteral("v66051.1A"));
    QCOMPARE(int(header.Kind), 211);
    QCOMPARE(header.modelName(), QStringLiteral("VK-D4"));
    QVERIFY(header.matches(211, QStringLiteral("VK-D4"), 42, 17));
    // 298 and 529 still match because only 298 & 0xFF = 42 and 529 & 0xFF = 17 are compared.
    QVERIFY(header.matches(211, QStringLiteral("VK-D4"), 42 + 256, 17 + 512)); // low 8 bits
    QVERIFY(!header.matches(210, QStringLiteral("VK-D4"), 42, 17));
    // A prefix of the stored name does not match; the whole name must be equal.
    QVERIFY(!header.matches(211, QStringLiteral("VK-D"), 42, 17));

    // A name that fills its field ends with the field, not in the bytes after it.
    bytes.replace(87, 64, QByteArray(64, 'N'));
    QVERIFY(FirmwareHeader::fromBytes(bytes, &header));
    // With no zero byte in the field, all 64 bytes are the name and nothing from offset 151 onward
    // joins it.
    QCOMPARE(header.modelName(), QString(64, QLatin1Char('N')));
}

void TestFirmwareHeader::shortDataHasNoHeader()
{
    FirmwareHeader header;
    // 727 bytes is one short of the header size, so parsing fails; 728 zero bytes parse, so only
    // the length decides here, not the content.
    QVERIFY(!FirmwareHeader::fromBytes(QByteArray(727, '\0'), &header));
    QVERIFY(FirmwareHeader::fromBytes(QByteArray(728, '\0'), &header));
}

void TestFirmwareHeader::shippedImages_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mid");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("version");
    const struct
    {
        const char* prefix;
        int mid;
        const char* mouse;
    } models[] = {{"VK", 17, "M1"}, {"TN", 18, "M2"}};
    for (const auto& m : models) {
        const QString mouse = QStringLiteral("%1-%2").arg(m.prefix, m.mouse);
        QTest::newRow(qPrintable(mouse)) << mouse + "_v1.05.bin" << 210 << m.mid << mouse << "v1.05";
        for (const char* receiver : {"D1", "D2", "D4", "D8"}) {
            const QString model = QStringLiteral("%1-%2").arg(m.prefix, receiver);
            QTest::newRow(qPrintable(model)) << model + "_v1.03.bin" << 211 << m.mid << model << "v1.03";
        }
    }
}

// The images laid out beside the programs carry the versions of the default devices.
void TestFirmwareHeader::shippedImages()
{
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(int, mid);
    QFETCH(QString, model);
    QFETCH(QString, version);
    // The images are read from the bin folder beside the application, not from a generated
    // fixture.
    QFile image(testsupport::appDir() + QStringLiteral("/bin/") + file);
    QVERIFY2(image.open(QIODevice::ReadOnly), qPrintable(image.fileName()));
    const QByteArray bytes = image.readAll();
    // The image must carry more than 1024 bytes beyond FirmwareHeader::Size, so a file holding
    // only a header fails.
    QVERIFY(bytes.size() > FirmwareHeader::Size + 1024);
    FirmwareHeader header;
    QVERIFY(FirmwareHeader::fromBytes(bytes, &header));
    // CID 42 is the one the shipped catalogue configures, as shippedCatalogueFindsTheImages
    // checks.
    QVERIFY(header.matches(kind, model, 42, mid));
    QCOMPARE(header.versionText(), version);
}

void TestFirmwareHeader::shippedCatalogueFindsTheImages_data()
{
    QTest::addColumn<int>("modelIndex");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("receiverClass");
    QTest::addColumn<QString>("shippedVersion");
    // Index 0 and 1 select Drive1 and Drive2; class 0 is passed for the mouse rows and 1, 2, 4 or
    // 8 for the receiver rows.
    for (int modelIndex : {0, 1}) {
        const QString model = QStringLiteral("Drive%1 ").arg(modelIndex + 1);
        QTest::newRow(qPrintable(model + "mouse")) << modelIndex << 210 << 0 << "v1.05";
        for (int receiverClass : {1, 2, 4, 8})
            QTest::newRow(qPrintable(model + QStringLiteral("receiver class %1").arg(receiverClass)))
                << modelIndex << 211 << receiverClass << "v1.03";
    }
}

// The shipped Config.ini names a shipped image for every device: the default devices need no
// update, and a device of another version is offered one.
void TestFirmwareHeader::shippedCatalogueFindsTheImages()
{
    QFETCH(int, modelIndex);
    QFETCH(int, kind);
    QFETCH(int, receiverClass);
    QFETCH(QString, shippedVersion);
    // IsNewFirmwareAvailable reads the model from the current device, so the index is set before
    // the calls.
    CurrentDevice.update([modelIndex](DeviceAllInfo& device) { device.ModelIndex = modelIndex; });
    // 0 means the shipped image has the device's version; 1 means v1.00 differs from it and an
    // update is offered.
    QCOMPARE(IsNewFirmwareAvailable(kind, shippedVersion, receiverClass), 0);
    QCOMPARE(IsNewFirmwareAvailable(kind, QStringLiteral("v1.00"), receiverClass), 1);
    // The call also leaves the catalogue's CID in ConfiguredCid.
    QCOMPARE(ConfiguredCid, 42);
}

void TestFirmwareHeader::upgradeMessage_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("success");
    // A first byte of 0x07 marks an upgrade message and the second picks the state: 1 is progress
    // with byte 2 as the percent (0x2A = 42), and 2 is finished, where only a third byte of 1
    // counts as success.
    QTest::newRow("progress") << QByteArray("\x07\x01\x2A", 3) << int(UpgradeMessage::Progress) << 42
                              << false;
    QTest::newRow("finished, success")
        << QByteArray("\x07\x02\x01", 3) << int(UpgradeMessage::Finished) << 0 << true;
    QTest::newRow("finished, failure")
        << QByteArray("\x07\x02\x00", 3) << int(UpgradeMessage::Finished) << 0 << false;
    QTest::newRow("finished, other code")
        << QByteArray("\x07\x02\x02", 3) << int(UpgradeMessage::Finished) << 0 << false;
    // Any other first byte, or a state other than 1 or 2, decodes as Ignored with percent 0 and
    // success false.
    QTest::newRow("not an upgrade message")
        << QByteArray("\x06\x01\x10", 3) << int(UpgradeMessage::Ignored) << 0 << false;
    QTest::newRow("unknown state") << QByteArray("\x07\x03\x01", 3) << int(UpgradeMessage::Ignored) << 0
                                   << false;
}

void TestFirmwareHeader::upgradeMessage()
{
    QFETCH(QByteArray, message);
    QFETCH(int, type);
    QFETCH(int, percent);
    QFETCH(bool, success);
    // decode reads three bytes from the pointer; each row's array holds exactly three.
    const UpgradeMessage decoded =
        UpgradeMessage::decode(reinterpret_cast<const unsigned char*>(message.constData()));
    QCOMPARE(int(decoded.type), type);
    QCOMPARE(decoded.percent, percent);
    QCOMPARE(decoded.success, success);
    // A null pointer decodes as Ignored.
    QCOMPARE(int(UpgradeMessage::decode(nullptr).type), int(UpgradeMessage::Ignored));
}

void TestFirmwareHeader::registryValues()
{
    // ProductName appears twice in the path before the Mouse Drive Test key.
    QCOMPARE(FirmwareRegistry::keyPath(),
             "Software/" + ProductName + "/" + ProductName + "/Mouse Drive Test");
    QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), QString());
    FirmwareRegistry::writeUpdateFailInfo(211, 4, 42, 17);
    // The record is kind, class, CID and MID joined by commas, returned as that text.
    QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), QStringLiteral("211,4,42,17"));
    FirmwareRegistry::removeUpdateFailInfo();
    QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), QString());

    // The value name is MouseVer followed by the CID and MID texts, so 42 and 17 give
    // MouseVer4217.
    QCOMPARE(FirmwareRegistry::mouseVersionName(QStringLiteral("42"), QStringLiteral("17")),
             QStringLiteral("MouseVer4217"));
    FirmwareRegistry::writeMouseVersion(QStringLiteral("42"), QStringLiteral("17"), QStringLiteral("v1.05"));
    QCOMPARE(FirmwareRegistry::readMouseVersion(QStringLiteral("42"), QStringLiteral("17")),
             QStringLiteral("v1.05"));
    // An empty MID names no stored value, so the read gives an empty string.
    QCOMPARE(FirmwareRegistry::readMouseVersion(QStringLiteral("42"), QString()), QString());

    // Stored where the registry stand-in keeps the product's key.
    QFile ini(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/" + ProductName + "/registry.ini");
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().contains("MouseVer4217=v1.05"));
}

// A failure record that cannot be written is told as such, not as a settings write, and stays the
// record the run reads until it is removed, which then writes nothing.
void TestFirmwareHeader::unsavedRecordIsKeptForTheRun()
{
    int writes = 0;
    // The hook returns true to make every flush fail, and it counts how many writes were tried.
    platform::setWriteFlushFault([&writes](const QString&) {
        ++writes;
        return true;
    });
    QSignalSpy unsaved(PostMsg::instance(), &PostMsg::SigUpdateRecordNotSaved);
    QSignalSpy settings(PostMsg::instance(), &PostMsg::SigSettingsNotWritten);
    FirmwareRegistry::writeUpdateFailInfo(211, 4, 42, 17);
    QCOMPARE(writes, 1);
    QCOMPARE(unsaved.size(), 1);
    // The signal carries the store's file path first, then the reason text.
    QCOMPARE(unsaved.first().at(0).toString(), platform::RegistryStore::filePath());
    QCOMPARE(unsaved.first().at(1).toString(), QStringLiteral("the disk is full"));
    // A failed record write is reported only through SigUpdateRecordNotSaved, never as a failed
    // settings write.
    QCOMPARE(settings.size(), 0);
    // The record never reached the file, yet the reads below still return it for the rest of the
    // run.
    QVERIFY(!platform::RegistryStore(FirmwareRegistry::keyPath())
                 .contains(FirmwareRegistry::updateFailInfoName()));
    QCOMPARE(FirmwareRegistry::readUpdateFailRecord().kind, 211);
    QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), QStringLiteral("211,4,42,17"));

    FirmwareRegistry::removeUpdateFailInfo();
    QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), QString());
    // Removing a record that was never saved tries no further write, so the count stays 1.
    QCOMPARE(writes, 1);
    QCOMPARE(settings.size(), 0);

    // A registry.ini refused as it is (here a folder in its place) is not replaced: the record is kept
    // for the run, and its removal tries no write that would be told.
    platform::setWriteFlushFault({});
    QFile::remove(platform::RegistryStore::filePath());
    // A folder at the file's path makes the store unwritable without any fault hook.
    QVERIFY(QDir().mkpath(platform::RegistryStore::filePath()));
    FirmwareRegistry::writeUpdateFailInfo(211, 4, 42, 17);
    QCOMPARE(unsaved.size(), 2);
    QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), QStringLiteral("211,4,42,17"));
    FirmwareRegistry::removeUpdateFailInfo();
    QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), QString());
    QCOMPARE(settings.size(), 0);
    // Removing the folder lets later writes create a normal file again.
    QVERIFY(QDir().rmdir(platform::RegistryStore::filePath()));

    // A record written later replaces the kept one.
    platform::setWriteFlushFault([](const QString&) { return true; });
    // This write fails and is kept in memory; the next write, made with no fault, must replace it.
    FirmwareRegistry::writeUpdateFailInfo(210, 4, 42, 17);
    platform::setWriteFlushFault({});
    FirmwareRegistry::writeUpdateFailInfo(211, 2, 42, 17);
    QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), QStringLiteral("211,2,42,17"));
    FirmwareRegistry::removeUpdateFailInfo();
    QCOMPARE(FirmwareRegistry::readUpdateFailInfo(), QString());
}

QTEST_GUILESS_MAIN(TestFirmwareHeader)
#include "TestFirmwareHeader.moc"
