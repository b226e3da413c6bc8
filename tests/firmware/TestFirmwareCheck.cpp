/*
 * Tests FirmwareCheck::of, which compares a device's recorded mouse version and its receiver
 * version with the images shipped in bin/. The catalogue names only a VK-M1 mouse and a VK-D4
 * receiver for D4M, and bin/ holds a mouse image, a VK-D4 receiver image and one without a model.
 * Each row records a mouse version in FirmwareRegistry, builds a device of a given type and checks
 * what is known and what differs.
 */
#include "FirmwareCheck.h"
#include "FirmwareRegistry.h"
#include "TestSupport.h"

#include <QTest>
#include <memory>

using namespace testsupport;

namespace {

// Type2kHz is 4 and Type4kHz is 1, so the codes do not follow rate order.
constexpr uint8_t Type1kHz = 0;
constexpr uint8_t Type2kHz = 4;
constexpr uint8_t Type4kHz = 1;
constexpr uint8_t TypeCable = 2;

} // namespace

// The comparison with the shipped images that the device page's checks and the Space key share.
class TestFirmwareCheck : public QObject
{
    Q_OBJECT

private:
    // Held for the whole run so the temporary folder outlives every test.
    std::unique_ptr<AppFolder> folder;

private slots:
    void initTestCase()
    {
        freshUserFolders();
        folder.reset(new AppFolder);
        // No image model for the 1 and 2 kHz receivers.
        Catalogue catalogue;
        catalogue.encoded("Option", "CID", {"42"}).set("Option", "DeviceTotal", "1");
        catalogue.set("Drive1", "MID", "17")
            .encoded("Drive1", "MM", {"VK-M1"})
            .encoded("Drive1", "D4M", {"VK-D4"});
        folder->writeCatalogue(catalogue);
        folder->resetBin();
        FirmwareImage mouse;
        // The default image is the one a recorded v1.05 matches in the rows below.
        folder->writeImage("mouse.bin", mouse);
        FirmwareImage receiver;
        receiver.kind = 211;
        receiver.model = "VK-D4";
        // Minor 3 is the version a receiver at v1.03 matches.
        receiver.minor = 3;
        folder->writeImage("receiver.bin", receiver);
        // The same receiver image with no model, which only SearchedIf1kHz may pick up.
        receiver.model.clear();
        folder->writeImage("unnamed.bin", receiver);
    }

    void comparesWithShippedImages_data()
    {
        QTest::addColumn<QString>("mouseVersion"); // recorded for the model; empty: none
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<QString>("receiverVersion");
        QTest::addColumn<bool>("unnamedSearched"); // FirmwareCheck::UnnamedReceiver::SearchedIf1kHz
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("mouseDiffers");
        QTest::addColumn<bool>("receiverDiffers");

        // With no recorded mouse version nothing is known, so neither side is reported as
        // differing.
        QTest::newRow("no recorded mouse version")
            << "" << int(Type4kHz) << "v1.02" << false << false << false << false;
        QTest::newRow("both as shipped")
            << "v1.05" << int(Type4kHz) << "v1.03" << false << true << false << false;
        QTest::newRow("mouse differs")
            << "v1.04" << int(Type4kHz) << "v1.03" << false << true << true << false;
        // v1.02 against the VK-D4 image that v1.03 matches, so only receiverDiffers is set.
        QTest::newRow("receiver differs")
            << "v1.05" << int(Type4kHz) << "v1.02" << false << true << false << true;
        // A cable has no receiver image even when the unnamed image may be searched.
        QTest::newRow("cable: no receiver image")
            << "v1.05" << int(TypeCable) << "v1.02" << true << true << false << false;
        QTest::newRow("unnamed 1 kHz receiver skipped")
            << "v1.05" << int(Type1kHz) << "v1.02" << false << true << false << false;
        QTest::newRow("unnamed 1 kHz receiver searched")
            << "v1.05" << int(Type1kHz) << "v1.02" << true << true << false << true;
        // The unnamed image is used for type 0 only, so the 4 row reports no difference despite
        // the flag.
        QTest::newRow("unnamed 2 kHz receiver never searched")
            << "v1.05" << int(Type2kHz) << "v1.02" << true << true << false << false;
    }

    void comparesWithShippedImages()
    {
        QFETCH(QString, mouseVersion);
        QFETCH(int, deviceType);
        QFETCH(QString, receiverVersion);
        QFETCH(bool, unnamedSearched);
        // Recorded under CID 42 and MID 17, the catalogue's Drive1, which ModelIndex 0 selects.
        FirmwareRegistry::writeMouseVersion("42", "17", mouseVersion);
        DeviceAllInfo device;
        device.ModelIndex = 0;
        device.DeviceType = uint8_t(deviceType);
        device.DongleVersion = receiverVersion;

        const FirmwareCheck check =
            FirmwareCheck::of(device, unnamedSearched ? FirmwareCheck::UnnamedReceiver::SearchedIf1kHz
                                                      : FirmwareCheck::UnnamedReceiver::NotSearched);
        QTEST(check.mouseVersionKnown, "known");
        QTEST(check.mouseDiffers, "mouseDiffers");
        QTEST(check.receiverDiffers, "receiverDiffers");
    }
};

QTEST_MAIN(TestFirmwareCheck)
#include "TestFirmwareCheck.moc"
