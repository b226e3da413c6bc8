// The button page's DPI-lock codes, from driver_sensor.h and by formula.
#include "Buttoninterface.h"
#include "PageTestKit.h"
#include "TestSupport.h"

#include <QtTest>
#include <memory>

// Builds one page after installing a sensor file with defines for two sensor names, then runs each
// row through DpiToCode and CodeToDpi on that same page, so the only state a row changes is
// ModelSensorName.
class TestButtonCodes : public QObject
{
    Q_OBJECT

    std::unique_ptr<Buttoninterface> page;

private slots:
    void initTestCase()
    {
        pagetest::AppFolder folder;
        folder.sensorFile = pagetest::AppFolder::SensorFile::Own;
        // Both 800 and 1000 share code 0x20 for 3395, so the reverse lookup has two candidates;
        // the "defined 800" row expects 800 back.
        folder.sensorFileText = "#define SENSOR_3395_DPI_400\t0x07\n"
                                "#define SENSOR_3395_DPI_800\t0x20\n"
                                "#define SENSOR_3395_DPI_1000\t0x20\n"
                                "#define SENSOR_PIXI_DPI_800\t0x13\n";
        pagetest::setUp(folder);
        page = std::make_unique<Buttoninterface>();
    }

    void cleanupTestCase() { page.reset(); }

    void dpiCodes_data()
    {
        QTest::addColumn<QString>("sensor");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("dpiOfCode");
        // Sensor 9999 has no defines, so codes come from the formula: 100 gives 1, 1200 gives 23,
        // and each maps back to the same DPI.
        QTest::newRow("no defines 100") << "9999" << 100 << 1 << 100;
        QTest::newRow("no defines 1200") << "9999" << 1200 << 23 << 1200;
        // Below the smallest DPI the code is -1, and CodeToDpi(-1) returns 0.
        QTest::newRow("no defines 49") << "9999" << 49 << -1 << 0;
        // 339 is only a prefix of 3395, yet 800 gives 15 from the formula rather than 0x20, so a
        // partial name match is not used.
        QTest::newRow("sensor name a prefix") << "339" << 800 << 15 << 800;
        QTest::newRow("empty sensor") << "" << 400 << 7 << 400;
        QTest::newRow("defined 800") << "3395" << 800 << 0x20 << 800;
        QTest::newRow("defined 400") << "3395" << 400 << 0x07 << 400;
        // 3395 has defines but none for 1100: the code is still 22, but 22 maps back to 0 because
        // no define holds it.
        QTest::newRow("not defined 1100") << "3395" << 1100 << 22 << 0;
        QTest::newRow("name with I") << "PIXI" << 800 << 0x13 << 800;
    }

    void dpiCodes()
    {
        QFETCH(QString, sensor);
        QFETCH(int, dpi);
        QFETCH(int, code);
        QFETCH(int, dpiOfCode);
        // The page is shared by all rows, so each row sets the sensor name before converting.
        page->ModelSensorName = sensor;
        QCOMPARE(page->DpiToCode(dpi), code);
        // The round trip uses the expected code, not the computed one, so a wrong code cannot pass
        // on a matching reverse error.
        QCOMPARE(page->CodeToDpi(code), dpiOfCode);
    }
};

QTEST_MAIN(TestButtonCodes)
#include "TestButtonCodes.moc"
