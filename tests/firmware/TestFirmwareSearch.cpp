/*
 * Runs the firmware image search against a bin folder that the test fills with generated images.
 * FindFirmwareFile, FindRepairFirmwareFile, ProbeFirmwareFile and IsNewFirmwareAvailable all read
 * those files under a catalogue written once in initTestCase. Before each row, init empties the
 * folder and sets both image holders to "stale", so a holder that a call must leave alone shows as
 * untouched. Rows describe files as short text lines that writeFiles turns into images.
 * checkSearches then runs the three searches in order, each against what the one before it left.
 */
#include "FirmwareSearch.h"
#include "SessionState.h"
#include "TestSupport.h"

#include <QFile>
#include <QTest>
#include <memory>
#include <sys/stat.h>

using namespace testsupport;

namespace {

// Option/CID 42; Drive1 (MID 17) names the VK-* images, Drive2 (MID 18) the TN-* ones.
Catalogue firmwareCatalogue()
{
    // Built once for the run, so every row shares the same CID and models.
    Catalogue catalogue;
    // DeviceTotal 2 matches the two Drive sections added below.
    catalogue.encoded("Option", "CID", {"42"}).set("Option", "DeviceTotal", "2");
    const struct
    {
        const char* section;
        const char* mid;
        QString prefix;
        QString mouse;
    } models[] = {{"Drive1", "17", "VK", "M1"}, {"Drive2", "18", "TN", "M2"}};
    for (const auto& m : models) {
        catalogue.set(m.section, "MID", m.mid).encoded(m.section, "MM", {m.prefix + "-" + m.mouse});
        // The receiver keys map by class: DM names D1, D2M names D2, D4M names D4 and D8M names
        // D8, as the isNewFirmwareAvailable rows for classes 1, 2, 4 and 8 check.
        const QPair<const char*, const char*> receivers[] = {
            {"DM", "D1"}, {"D2M", "D2"}, {"D4M", "D4"}, {"D8M", "D8"}};
        for (const auto& receiver : receivers)
            catalogue.encoded(m.section, receiver.first, {m.prefix + "-" + receiver.second});
    }
    return catalogue;
}

} // namespace

class TestFirmwareSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void search_data();
    void search();
    void unreadableFileIsSkipped_data();
    void unreadableFileIsSkipped();
    void missingFolderFindsNothing();
    void probeNeedsKnownVersion();
    void isNewFirmwareAvailable_data();
    void isNewFirmwareAvailable();

private:
    // "name kind cid mid model major.minor" (minor in hex), or "name short" for an image cut one
    // byte short of its header.
    void writeFiles(const QStringList& files);
    void checkSearches(const QString& deviceVersion, const QString& chosen);

    // Lives for the whole run so that each row's init can reset its bin folder.
    std::unique_ptr<AppFolder> fixture;
};

void TestFirmwareSearch::initTestCase()
{
    freshUserFolders();
    fixture.reset(new AppFolder);
    fixture->writeCatalogue(firmwareCatalogue());
}

void TestFirmwareSearch::init()
{
    // Each row starts from an empty bin folder, with both holders marked so that a search which
    // skips a holder is visible.
    fixture->resetBin();
    ChosenFirmwareImage.replace("stale");
    RepairFirmwareImage.replace("stale");
}

void TestFirmwareSearch::writeFiles(const QStringList& files)
{
    for (const QString& line : files) {
        const QStringList f = line.split(QLatin1Char(' '));
        // Built with default fields and cut to 727 bytes, one short of the 728 a header needs, so
        // no search can parse it.
        if (f.at(1) == QLatin1String("short")) {
            FirmwareImage image;
            image.minor = 4;
            fixture->writeBinFile(f.at(0), image.bytes(AppFolder::bodyFor(f.at(0))).left(727));
            continue;
        }
        FirmwareImage image;
        // Fields are split on single spaces, so a line must give name, kind, cid, mid, model and
        // version in that order.
        image.kind = f.at(1).toInt();
        image.cid = f.at(2).toInt();
        image.mid = f.at(3).toInt();
        image.model = f.at(4);
        const QStringList version = f.at(5).split(QLatin1Char('.'));
        image.major = version.at(0).toUInt();
        // The minor is parsed as hex, so 1.0A gives major 1 and minor 10, later shown as v1.0A.
        image.minor = quint8(version.at(1).toUInt(nullptr, 16));
        fixture->writeImage(f.at(0), image);
    }
}

// FindFirmwareFile and its repair twin choose alike, each into its own holder; the probe agrees
// whenever the device version is known.
void TestFirmwareSearch::checkSearches(const QString& deviceVersion, const QString& chosen)
{
    // An empty name means no image should be chosen and each holder should end empty.
    const QByteArray expected = chosen.isEmpty() ? QByteArray() : fixture->binFile(chosen);
    const QString model = QStringLiteral("VK-M1");

    // Kind 210 with CID 42, MID 17 and VK-M1 is what each row's matching images carry.
    QCOMPARE(FindFirmwareFile(210, deviceVersion, model, 42, 17), !chosen.isEmpty());
    QCOMPARE(ChosenFirmwareImage.isEmpty(), chosen.isEmpty());
    QCOMPARE(ChosenFirmwareImage.first(), expected);
    // The plain search fills only ChosenFirmwareImage; the repair holder keeps init's "stale".
    QCOMPARE(RepairFirmwareImage.first(), QByteArray("stale"));

    // Marks the plain holder so that the repair search and the probe can be seen not to touch it.
    ChosenFirmwareImage.replace("kept");
    QCOMPARE(FindRepairFirmwareFile(210, deviceVersion, model, 42, 17), !chosen.isEmpty());
    QCOMPARE(RepairFirmwareImage.isEmpty(), chosen.isEmpty());
    QCOMPARE(RepairFirmwareImage.first(), expected);

    // The probe agrees with the searches but reports false for an empty device version, and it
    // stores nothing.
    QCOMPARE(ProbeFirmwareFile(210, deviceVersion, model, 42, 17),
             !chosen.isEmpty() && !deviceVersion.isEmpty());
    QCOMPARE(ChosenFirmwareImage.first(), QByteArray("kept"));
}

void TestFirmwareSearch::search_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("deviceVersion");
    QTest::addColumn<QString>("chosen");

    // Fields that match the mouse exactly; the rows vary only the file name and the version.
    const QString m = QStringLiteral(" 210 42 17 VK-M1 ");
    // Any image whose version text differs from the device's is a candidate, and the last in
    // case-insensitive name order wins: B.bin comes after a.bin, though a.bin differs too.
    QTest::newRow("name order ignores case, last wins")
        << QStringList{"a.bin" + m + "1.04", "B.bin" + m + "1.06"} << "v1.05"
        << "B.bin";
    QTest::newRow("same version not offered") << QStringList{"x.bin" + m + "1.05"} << "v1.05"
                                              << "";
    QTest::newRow("older version offered") << QStringList{"x.bin" + m + "1.04"} << "v1.05"
                                           << "x.bin";
    // Both v1.0B and v1.07 differ from v1.0A; b.bin is chosen for coming last by name, not for any
    // version order.
    QTest::newRow("versions compare as text")
        << QStringList{"a.bin" + m + "1.0B", "b.bin" + m + "1.07"} << "v1.0A"
        << "b.bin";
    QTest::newRow("hex minor equal") << QStringList{"a.bin" + m + "2.1A"} << "v2.1A"
                                     << "";
    QTest::newRow("empty version takes every match, last wins")
        << QStringList{"a.bin" + m + "1.05", "b.bin" + m + "1.0A", "c.bin" + m + "1.07"} << ""
        << "c.bin";
    // With no device version every matching image is taken, even v0.00, so the last name, b.bin,
    // wins.
    QTest::newRow("empty version with a 0.00 image")
        << QStringList{"a.bin" + m + "1.05", "b.bin" + m + "0.00"} << ""
        << "b.bin";
    QTest::newRow("receiver image never chosen for the mouse")
        << QStringList{"a.bin 211 42 17 VK-M1 1.04"} << "v1.05"
        << "";
    QTest::newRow("other CID") << QStringList{"a.bin 210 43 17 VK-M1 1.04"} << "v1.05"
                               << "";
    QTest::newRow("other MID") << QStringList{"a.bin 210 42 18 VK-M1 1.04"} << "v1.05"
                               << "";
    QTest::newRow("model is case-sensitive") << QStringList{"a.bin 210 42 17 vk-m1 1.04"} << "v1.05"
                                             << "";
    // VK-M1X fails although it begins with the model.
    QTest::newRow("model must match whole") << QStringList{"a.bin 210 42 17 VK-M1X 1.04"} << "v1.05"
                                            << "";
    QTest::newRow("upper-case extension") << QStringList{"A.BIN" + m + "1.04"} << "v1.05"
                                          << "A.BIN";
    // Only names ending in .bin, in any case, are read; otherwise z.img or z.bin.txt would win as
    // the last name.
    QTest::newRow("other files ignored")
        << QStringList{"a.bin" + m + "1.04", "z.img" + m + "1.06", "z.bin.txt" + m + "1.06"} << "v1.05"
        << "a.bin";
    // A file too short for a header is skipped without ending the search or clearing an earlier
    // choice.
    QTest::newRow("short file after a candidate")
        << QStringList{"a.bin" + m + "1.04", "b.bin short"} << "v1.05"
        << "a.bin";
    QTest::newRow("short file before a candidate") << QStringList{"a.bin short", "b.bin" + m + "1.06"} << ""
                                                   << "b.bin";
    QTest::newRow("empty folder") << QStringList{} << "v1.05"
                                  << "";
}

void TestFirmwareSearch::search()
{
    QFETCH(QStringList, files);
    QFETCH(QString, deviceVersion);
    QFETCH(QString, chosen);
    writeFiles(files);
    checkSearches(deviceVersion, chosen);
}

void TestFirmwareSearch::unreadableFileIsSkipped_data()
{
    QTest::addColumn<QString>("how");
    // Each row makes b.bin and d.bin unreadable in a different way.
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("larger than any image") << "large";
    QTest::newRow("read error") << "io";
}

// An unreadable image neither ends the search nor is trusted: b.bin and d.bin cannot be read,
// so c.bin is chosen.
void TestFirmwareSearch::unreadableFileIsSkipped()
{
    QFETCH(QString, how);
    const QString m = QStringLiteral(" 210 42 17 VK-M1 ");
    // a.bin and c.bin are good; with b.bin and d.bin skipped, c.bin is the last readable image
    // that differs from v1.05.
    writeFiles({"a.bin" + m + "1.04", "b.bin" + m + "1.06", "c.bin" + m + "1.06", "d.bin" + m + "1.07"});
    for (const QString& name : {QStringLiteral("b.bin"), QStringLiteral("d.bin")}) {
        const QString path = fixture->binDir() + QLatin1Char('/') + name;
        if (how == QLatin1String("pipe")) {
            // Nobody writes to it: reading would block the search for good.
            QFile::remove(path);
            // 0600 lets only the owner read and write the pipe.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (how == QLatin1String("large")) {
            // A good header at the front of a 17 MiB file.
            QFile file(path);
            // 17 << 20 is 17825792 bytes; the header written earlier stays at the front, so the
            // search must pass the file over for its size alone.
            QVERIFY(file.resize(qint64(17) << 20));
        } else {
            // Opens fine, but reading its first bytes fails.
            QFile::remove(path);
            // The link keeps the .bin name, so the file passes the name check and fails only when
            // it is read.
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
        }
    }
    checkSearches(QStringLiteral("v1.05"), QStringLiteral("c.bin"));
}

void TestFirmwareSearch::missingFolderFindsNothing()
{
    // With no bin folder both searches report false and leave their holders empty.
    fixture->removeBin();
    QVERIFY(!FindFirmwareFile(210, QStringLiteral("v1.05"), QStringLiteral("VK-M1"), 42, 17));
    QVERIFY(ChosenFirmwareImage.isEmpty());
    QVERIFY(!FindRepairFirmwareFile(210, QString(), QStringLiteral("VK-M1"), 42, 17));
    QVERIFY(RepairFirmwareImage.isEmpty());
}

void TestFirmwareSearch::probeNeedsKnownVersion()
{
    writeFiles({"a.bin 210 42 17 VK-M1 1.04"});
    // With an empty version the probe reports false, even though the searches would take every
    // match.
    QVERIFY(!ProbeFirmwareFile(210, QString(), QStringLiteral("VK-M1"), 42, 17));
    QVERIFY(ProbeFirmwareFile(210, QStringLiteral("v1.05"), QStringLiteral("VK-M1"), 42, 17));
    // Neither probe call stored the image.
    QCOMPARE(ChosenFirmwareImage.first(), QByteArray("stale"));
}

void TestFirmwareSearch::isNewFirmwareAvailable_data()
{
    QTest::addColumn<int>("modelIndex");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("receiverClass");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("expected");

    // The mouse at v1.05 and one receiver per class at v1.03, all with CID 42 and MID 17.
    const QStringList vesko = {"VK-M1.bin 210 42 17 VK-M1 1.05", "VK-D1.bin 211 42 17 VK-D1 1.03",
                               "VK-D2.bin 211 42 17 VK-D2 1.03", "VK-D4.bin 211 42 17 VK-D4 1.03",
                               "VK-D8.bin 211 42 17 VK-D8 1.03"};
    QTest::newRow("mouse up to date") << 0 << 210 << "v1.05" << 0 << vesko << 0;
    QTest::newRow("mouse differs") << 0 << 210 << "v1.06" << 0 << vesko << 1;
    // Class 3 passed with the mouse kind still gives 1, so for the mouse the class is not read.
    QTest::newRow("mouse ignores the class") << 0 << 210 << "v1.06" << 3 << vesko << 1;
    // An empty device version gives 0 here, unlike the searches, which take every match.
    QTest::newRow("mouse version unknown") << 0 << 210 << "" << 0 << vesko << 0;
    QTest::newRow("receiver up to date") << 0 << 211 << "v1.03" << 4 << vesko << 0;
    QTest::newRow("receiver class 1 reads DM") << 0 << 211 << "v1.02" << 1 << QStringList{vesko.at(1)} << 1;
    QTest::newRow("receiver class 2 reads D2M") << 0 << 211 << "v1.02" << 2 << QStringList{vesko.at(2)} << 1;
    QTest::newRow("receiver class 4 reads D4M") << 0 << 211 << "v1.02" << 4 << QStringList{vesko.at(3)} << 1;
    QTest::newRow("receiver class 8 reads D8M") << 0 << 211 << "v1.02" << 8 << QStringList{vesko.at(4)} << 1;
    // Class 4 reads D4M, which names VK-D4; only VK-D2 is present, so nothing is offered.
    QTest::newRow("receiver image of another class")
        << 0 << 211 << "v1.02" << 4 << QStringList{vesko.at(2)} << 0;
    // 3 is none of 1, 2, 4 or 8, so even with every image present the result is 0.
    QTest::newRow("receiver class 3") << 0 << 211 << "v1.02" << 3 << vesko << 0;
    // Index 1 reads Drive2 with MID 18 and TN-M2, so the VK images do not count.
    QTest::newRow("second model reads Drive2, not Drive1") << 1 << 210 << "v1.04" << 0 << vesko << 0;
    QTest::newRow("second model") << 1 << 210 << "v1.04" << 0 << QStringList{"TN-M2.bin 210 42 18 TN-M2 1.05"}
                                  << 1;
}

void TestFirmwareSearch::isNewFirmwareAvailable()
{
    QFETCH(int, modelIndex);
    QFETCH(int, kind);
    QFETCH(QString, version);
    QFETCH(int, receiverClass);
    QFETCH(QStringList, files);
    QFETCH(int, expected);
    writeFiles(files);
    CurrentDevice.update([modelIndex](DeviceAllInfo& device) { device.ModelIndex = modelIndex; });
    // Cleared before the call so that the check below shows the call set it from the catalogue.
    ConfiguredCid = 0;
    QCOMPARE(IsNewFirmwareAvailable(kind, version, receiverClass), expected);
    // IsNewFirmwareAvailable leaves the plain holder as init left it.
    QCOMPARE(ChosenFirmwareImage.first(), QByteArray("stale"));
    // The class-3 receiver row is left out of the CID check; every other row must have set it to
    // 42.
    if (receiverClass != 3 || kind == 210)
        QCOMPARE(ConfiguredCid, 42);
}

QTEST_GUILESS_MAIN(TestFirmwareSearch)
#include "TestFirmwareSearch.moc"
