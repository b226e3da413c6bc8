/*
 * Tests DPI coding against a catalogue holding the shipped model plus seven added models that
 * differ in range count, mode and sensor, with a sensor definitions file of the test's own.
 * initTestCase builds the app folder once and parses the definitions. Each test then opens a model
 * through openModel, which sets SensorName and loads the ranges as the sensor page does. The
 * checks cover the loaded range globals, the three entry bytes SendDpiValue writes and
 * DecodeDpiEntry reads back, the snapping and stepping helpers, and LoadLevelIni's reading of the
 * per-user Level.ini.
 */
#include "ConfigStore.h"
#include "DpiCoding.h"
#include "FlashData.h"
#include "PageTestKit.h"
#include "Paths.h"
#include "SensorDefinitions.h"
#include "TestSupport.h"

#include <QDir>
#include <QtTest>
#include <optional>

namespace {

// Catalogue models of this test (model index = section number - 1).
enum Model
{
    Shipped = 0,      // Drive1: 3395, one range 50..26000, mode 11
    TwoRanges11 = 2,  // 3395: 100..10000 step 50, 10100..26000 step 100, mode 11
    TwoRanges22 = 3,  // 3950, the same ranges, mode 22
    FourRanges33 = 4, // 3395: ranges from 100, 2000, 5000 and 10000, mode 33
    TableSensor = 5,  // PMI1, coded by the table of driver_sensor.h
    FiveRanges = 6,   // five ranges: more than an image knows
    NoRanges = 7,     // no DPIRange
    OtherSensor = 8,  // 3389, two ranges, mode 11: no high code bits
};

// tableDecodesDoubledUnits reads the 0x07 code as 800 under flags 0x22 and as 1600 under 0x33, and
// the 0x30 entry of 2000000000 as the int maximum, so the scaled value is capped rather than
// overflowing.
const QByteArray SensorFile = "#define SUPPORT_LOD_CAL\t3395,3950\n"
                              "#define SENSOR_PMI1_DPI_400\t0x07\n"
                              "#define SENSOR_PMI1_DPI_800\t0x0F\n"
                              "#define SENSOR_PMI1_DPI_1600\t0x1F\n"
                              "#define SENSOR_PMI1_DPI_2000000000\t0x30\n";

void addModel(pagetest::AppFolder& folder, int model, const QString& sensor, const QString& ranges)
{
    // The section is "Drive" plus model + 1 and MID is 40 + model; for example, model 2 gives
    // Drive3/ with MID 42.
    const QString section = QStringLiteral("Drive%1/").arg(model + 1);
    folder.catalogue[section + "MID"] = QString::number(40 + model);
    folder.catalogue[section + "Sensor"] = testsupport::encodedList({sensor});
    // An empty ranges string leaves the DPIRange key out entirely; this is how NoRanges ends up
    // with no ranges.
    if (!ranges.isEmpty())
        folder.catalogue[section + "DPIRange"] = ranges;
}

DpiRangeTexts textsOf(const QString& ranges)
{
    DpiRangeTexts texts;
    const QStringList items = ranges.split(QLatin1Char(','));
    // Items go into the fixed-size array in order; items past its size are dropped, and slots with
    // no item keep their default text.
    for (int i = 0; i < items.size() && i < int(texts.size()); ++i)
        texts[size_t(i)] = items.at(i);
    return texts;
}

// The open model becomes model, as a sensor page fill makes it.
std::optional<DpiBounds> openModel(int model)
{
    // SensorName is set before LoadDpiRanges runs, in the same order as a sensor page fill.
    pagetest::openModel(model);
    SensorName = ConfigStore::instance()->value(CurrentModelSection(), QStringLiteral("Sensor"));
    return LoadDpiRanges();
}

QByteArray entryBytes(const DpiEntry& entry)
{
    // Only the first three bytes of the entry are taken; these are what the codesAndDecodes rows
    // spell out.
    return QByteArray(reinterpret_cast<const char*>(&entry), 3);
}

} // namespace

// This lets std::optional<QByteArray> be a data column in readsLevelIni_data.
Q_DECLARE_METATYPE(std::optional<QByteArray>)

class TestDpiCoding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        pagetest::AppFolder folder;
        // A range string is start, end, step triples followed by a final mode, read as hex: "…,22"
        // loads as mode 0x22 in loadsRanges.
        addModel(folder, TwoRanges11, "3395", "100,10000,50,10100,26000,100,11");
        addModel(folder, TwoRanges22, "3950", "100,10000,50,10100,26000,100,22");
        addModel(folder, FourRanges33, "3395", "100,1950,50,2000,4900,100,5000,9900,100,10000,26000,200,33");
        addModel(folder, TableSensor, "PMI1", "100,3200,100,11");
        addModel(folder, FiveRanges, "3395", "100,200,50,300,400,50,500,600,50,700,800,50,900,1000,50,33");
        addModel(folder, NoRanges, "3395", QString());
        addModel(folder, OtherSensor, "3389", "100,10000,50,10100,26000,100,11");
        // The folder gets the test's own sensor file text instead of its default one.
        folder.sensorFile = pagetest::AppFolder::SensorFile::Own;
        folder.sensorFileText = SensorFile;
        pagetest::setUp(folder);
        ParseSensorDefinitions();
    }

    void init() { pagetest::reset(); }

    void loadsRanges_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("starts");
        QTest::addColumn<QList<int>>("ends");
        QTest::addColumn<QStringList>("bounds");
        QTest::newRow("shipped, one range")
            << int(Shipped) << 1 << 0x11 << QList<int>{50} << QList<int>{26000} << QStringList{"50", "26000"};
        QTest::newRow("two ranges") << int(TwoRanges22) << 2 << 0x22 << QList<int>{100, 10100}
                                    << QList<int>{10000, 26000} << QStringList{"100", "26000"};
        QTest::newRow("four ranges") << int(FourRanges33) << 4 << 0x33 << QList<int>{100, 2000, 5000, 10000}
                                     << QList<int>{1950, 4900, 9900, 26000} << QStringList{"100", "26000"};
        QTest::newRow("five ranges") << int(FiveRanges) << 5 << 0x33 << QList<int>{} << QList<int>{}
                                     << QStringList{};
        QTest::newRow("none") << int(NoRanges) << 0 << 0 << QList<int>{} << QList<int>{} << QStringList{};
    }

    void loadsRanges()
    {
        QFETCH(int, model);
        QFETCH(QStringList, bounds);
        // FourRanges33 is opened first so that a row that loads no bounds can be checked against
        // texts left by a successful load, which must stay unchanged.
        openModel(FourRanges33);
        const DpiRangeTexts before = DPIRangeTexts;

        const std::optional<DpiBounds> loaded = openModel(model);
        QTEST(DPIRangeCount, "count");
        QTEST(DPIRangeMode, "mode");
        QTEST(DPIRangeStarts, "starts");
        QTEST(DPIRangeEnds, "ends");
        // Five ranges and no ranges both give no bounds, though five ranges still sets the count
        // to 5 and the mode to 0x33.
        QCOMPARE(loaded.has_value(), !bounds.isEmpty());
        if (loaded) {
            QCOMPARE(QStringList({loaded->MinDpiText, loaded->MaxDpiText}), bounds);
            QCOMPARE(DPIRangeTexts[0], bounds.first());
        } else {
            QVERIFY(DPIRangeTexts == before);
        }
    }

    // What SendDpiValue writes into the level's entry (and the mouse receives), and what the
    // sensor page shows for those bytes.
    void codesAndDecodes_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("storedFlags");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<int>("decoded");
        // QByteArray needs the explicit length 3 where an entry contains a zero byte; rows without
        // a zero rely on the terminator.
        QTest::newRow("first range") << int(TwoRanges11) << 800 << 0 << QByteArray("\x0F\x0F\x00", 3) << 800;
        QTest::newRow("doubled, high code bits")
            << int(TwoRanges11) << 26000 << 0 << QByteArray("\x03\x03\x55") << 26000;
        QTest::newRow("mode 22") << int(TwoRanges22) << 26000 << 0 << QByteArray("\x03\x03\x66") << 26000;
        QTest::newRow("mode 33, second range")
            << int(FourRanges33) << 3000 << 0 << QByteArray("\x1D\x1D\x22") << 3000;
        QTest::newRow("mode 33, third range")
            << int(FourRanges33) << 6000 << 0 << QByteArray("\x3B\x3B\x11") << 6000;
        QTest::newRow("mode 33, fourth range")
            << int(FourRanges33) << 12000 << 0 << QByteArray("\x3B\x3B\x33") << 12000;
        QTest::newRow("no high code bits: bits 8-9 lost")
            << int(OtherSensor) << 26000 << 0 << QByteArray("\x03\x03\x11") << 400;
        QTest::newRow("one range: no multiplier")
            << int(Shipped) << 26000 << 0 << QByteArray("\x07\x07\x88") << 26000;
        // 60000 needs a code above 1023, so the code is capped and the page decodes 51200 instead
        // of 60000.
        QTest::newRow("code above 1023 sent as 1023")
            << int(FiveRanges) << 60000 << 0 << QByteArray("\xFF\xFF\xCC") << 51200;
        // 20 lies below the first code, so the entry is all zero and decodes as the range start,
        // 50.
        QTest::newRow("below the first code")
            << int(Shipped) << 20 << 0 << QByteArray("\x00\x00\x00", 3) << 50;
        QTest::newRow("five ranges: no multiplier")
            << int(FiveRanges) << 900 << 0 << QByteArray("\x11\x11\x00", 3) << 900;
        QTest::newRow("no ranges") << int(NoRanges) << 800 << 0 << QByteArray("\x0F\x0F\x00", 3) << 800;
        QTest::newRow("table, name with an I")
            << int(TableSensor) << 800 << 0 << QByteArray("\x0F\x0F\x00", 3) << 800;
        // The table sensor has no entry for 900, so a code is still sent but decodes as 0; with
        // stored flags 0x22 a different code is sent.
        QTest::newRow("table, value not listed")
            << int(TableSensor) << 900 << 0 << QByteArray("\x12\x12\x00", 3) << 0;
        QTest::newRow("table, not listed, stored unit 100")
            << int(TableSensor) << 900 << 0x22 << QByteArray("\x09\x09\x00", 3) << 0;
    }

    void codesAndDecodes()
    {
        QFETCH(int, model);
        QFETCH(int, dpi);
        QFETCH(int, storedFlags);
        QFETCH(QByteArray, entry);
        constexpr int level = 3;
        openModel(model);
        FlashDataMap image = pagetest::factoryImage();
        // Only this level's flags are preset, so the last row can show that the stored flags feed
        // the coding of a value the table does not list.
        image.dpi[level].flags = uint8_t(storedFlags);
        pagetest::holdDeviceImage(image);

        SendDpiValue(level, dpi);

        const FlashDataMap sent = pagetest::mouseImage();
        QCOMPARE(entryBytes(sent.dpi[level]), entry);
        // The held FlashData must match the bytes the mouse received, one for one.
        QCOMPARE(pagetest::bytesOf(FlashData.copy()), pagetest::bytesOf(sent));
        // The decode reads the sent entry's xCode and flags back, giving the value the page would
        // show.
        QTEST(DecodeDpiEntry(sent.dpi[level].xCode, sent.dpi[level].flags), "decoded");
    }

    void tableDecodesDoubledUnits()
    {
        openModel(TableSensor);
        QCOMPARE(DecodeDpiEntry(0x07, 0x22), 800);
        QCOMPARE(DecodeDpiEntry(0x07, 0x33), 1600);
        QCOMPARE(DecodeDpiEntry(0x30, 0x33), std::numeric_limits<int>::max());
    }

    void levelOutsideTheImageSendsNothing_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("no level selected") << -1;
        // Both -1 and 8 fall outside the eight entries: nothing is sent and FlashData keeps its
        // bytes.
        QTest::newRow("past the eight entries") << 8;
    }

    void levelOutsideTheImageSendsNothing()
    {
        QFETCH(int, level);
        openModel(TwoRanges11);
        pagetest::holdDeviceImage(pagetest::factoryImage());
        const QByteArray before = pagetest::bytesOf(FlashData.copy());
        SendDpiValue(level, 1600);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QCOMPARE(pagetest::bytesOf(FlashData.copy()), before);
    }

    void snapsValues_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("ranges");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("snapped");
        QTest::addColumn<int>("pageStep");
        const QString two = "100,10000,50,10100,26000,100";
        // For example, 1234 in 100..10000 with step 50 snaps down to 1200 with page step 50, and
        // 10050 in the gap rises to 10100 with the second range's step 100.
        QTest::newRow("in the first range") << 2 << two << 1234 << 1200 << 50;
        QTest::newRow("range end") << 2 << two << 10000 << 10000 << 50;
        QTest::newRow("gap rises to the next start") << 2 << two << 10050 << 10100 << 100;
        QTest::newRow("in the second range") << 2 << two << 12345 << 12300 << 100;
        // Values outside every range pass through unchanged, with page step 0.
        QTest::newRow("below the first range") << 2 << two << 60 << 60 << 0;
        QTest::newRow("above the last range") << 2 << two << 27000 << 27000 << 0;
        // 777 snaps to 750, a multiple of 50, not to 755, which would be 105 plus a multiple of
        // 50.
        QTest::newRow("multiple of the step, not of the start") << 1 << "105,1000,50" << 777 << 750 << 50;
        QTest::newRow("no ranges") << 0 << two << 1234 << 1234 << 0;
        // With a count of 0 or 5 the texts are not used at all: the value passes through and the
        // page step is 0.
        QTest::newRow("five ranges") << 5 << two << 1234 << 1234 << 0;
        QTest::newRow("step 0 leaves its range out")
            << 2 << "100,10000,0,10100,26000,100" << 1234 << 1234 << 0;
        QTest::newRow("step 0, no gap below the next range")
            << 2 << "100,10000,0,10100,26000,100" << 10050 << 10050 << 0;
        QTest::newRow("negative step") << 2 << "100,10000,50,10100,26000,-100" << 12345 << 12345 << 0;
        // Ranges with a zero or negative step, or texts that are not numbers, match no value.
        QTest::newRow("range texts not numbers") << 1 << "a,b,c" << 500 << 500 << 0;
    }

    void snapsValues()
    {
        QFETCH(int, count);
        QFETCH(QString, ranges);
        QFETCH(int, value);
        const DpiSnap snap = SnapDpiValue(value, count, textsOf(ranges));
        QTEST(snap.value, "snapped");
        QTEST(snap.pageStep, "pageStep");
    }

    void stepsValues_data()
    {
        QTest::addColumn<QString>("ranges");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("down");
        const QString two = "100,10000,50,10100,26000,100";
        QTest::newRow("inside the first range") << two << 1200 << 1250 << 1150;
        // At 10000, the end of the first range, up goes to the next start, 10100, and down by the
        // first step to 9950; in the gap both go to 10100.
        QTest::newRow("end of a range below the last") << two << 10000 << 10100 << 9950;
        QTest::newRow("between two ranges") << two << 10050 << 10100 << 10100;
        // At the top of the last range, up still adds its step, giving 26100.
        QTest::newRow("top of the last range") << two << 26000 << 26100 << 25900;
        QTest::newRow("below every range") << two << 50 << 50 << 50;
        QTest::newRow("step 0 leaves its range out") << "100,10000,0,10100,26000,100" << 1200 << 1200 << 1200;
    }

    void stepsValues()
    {
        QFETCH(QString, ranges);
        QFETCH(int, value);
        const DpiRangeTexts texts = textsOf(ranges);
        // The count is the number of comma items divided by 3, so the six items of two give 2.
        const int count = int(ranges.split(QLatin1Char(',')).size()) / 3;
        QTEST(StepDpiUp(value, count, texts), "up");
        QTEST(StepDpiDown(value, count, texts), "down");
    }

    void readsLevelIni_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("file");
        QTest::addColumn<int>("count");
        // With no file the count is 1; otherwise it is the first line's number, except that an
        // empty first line gives 1 even though a 5 follows, and text that is not a number gives 0.
        QTest::newRow("no file") << std::optional<QByteArray>() << 1;
        QTest::newRow("a count") << std::optional<QByteArray>("3\n7\n") << 3;
        QTest::newRow("empty first line") << std::optional<QByteArray>("\n5\n") << 1;
        QTest::newRow("not a number") << std::optional<QByteArray>("many\n") << 0;
    }

    void readsLevelIni()
    {
        QFETCH(std::optional<QByteArray>, file);
        const QString folder = platform::userDataDir() + QStringLiteral("/usersetting/SensorPage");
        // Removing the folder first keeps a file from an earlier row from leaking into this one.
        QDir(folder).removeRecursively();
        if (file) {
            QVERIFY(QDir().mkpath(folder));
            QFile level(folder + QStringLiteral("/Level.ini"));
            QVERIFY(level.open(QIODevice::WriteOnly));
            level.write(*file);
        }
        QTEST(LoadLevelIni(), "count");
    }

    // The page reads Level.ini on the GUI thread: a pipe in its place must not hold it.
    void levelIniThatIsAPipe()
    {
        int count = 0;
        // readReturnsOnFifo puts a pipe at the Level.ini path and checks that the read returns;
        // the count then comes out as 1, the same as with no file.
        QVERIFY(testsupport::readReturnsOnFifo(platform::userDataDir() +
                                                   QStringLiteral("/usersetting/SensorPage/Level.ini"),
                                               [&] { count = LoadLevelIni(); }));
        QCOMPARE(count, 1);
    }
};

QTEST_MAIN(TestDpiCoding)
#include "TestDpiCoding.moc"
