/*
 * Checks SensorDefinitions, which reads header-style text into two results. The first is the
 * parallel DefineNames and DefineValues lists of numeric defines, kept in file order. The second
 * is one list string per Feature, filled from lines whose name contains that feature's key word.
 * Table rows pass byte text through parse and compare the results as name/value pairs and as a
 * string list indexed by Feature. Further tests check that CR LF input reads like LF, and the
 * substring rule of SensorListed. They also check the driver_sensor.h in the application folder,
 * and that a missing file reads as empty.
 */
#include "SensorDefinitions.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QtTest>

namespace {

using Defines = QList<QPair<QString, int>>;

// The text is copied because QBuffer must point at a non-const QByteArray; opening in Text mode
// has Qt turn CR LF into LF as the bytes are read.
SensorDefinitions parse(const QByteArray& text)
{
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Text);
    return SensorDefinitions::read(buffer);
}

// Zips the parallel name and value lists into pairs, so one QTEST compares names, values and their
// order together. It walks DefineNames' length, so both lists must be the same size.
Defines definesOf(const SensorDefinitions& definitions)
{
    Defines defines;
    for (int i = 0; i < definitions.DefineNames.size(); ++i)
        defines << qMakePair(definitions.DefineNames.at(i), definitions.DefineValues.at(i));
    return defines;
}

// Copies FeatureLists element by element, position i holding the list of feature i, so it compares
// directly with rows built by noFeatures and onlyFeature.
QStringList featuresOf(const SensorDefinitions& definitions)
{
    return QStringList(definitions.FeatureLists.cbegin(), definitions.FeatureLists.cend());
}

// The feature lists expected from text with no key lines: FeatureCount entries, each an empty
// QString.
QStringList noFeatures()
{
    QStringList features;
    for (int feature = 0; feature < SensorDefinitions::FeatureCount; ++feature)
        features << QString();
    return features;
}

// The enum value is the index, so onlyFeature(F::Ripple, "3395") gives FeatureCount entries, all
// empty but the Ripple one.
QStringList onlyFeature(SensorDefinitions::Feature feature, const QString& list)
{
    QStringList features = noFeatures();
    features[feature] = list;
    return features;
}

} // namespace

// Registers the pair list so QTest::addColumn<Defines> can hold it in a data row.
Q_DECLARE_METATYPE(Defines)

class TestSensorDefinitions : public QObject
{
    Q_OBJECT

private slots:
    // Each row is input text, the defines expected in order, and the feature lists expected. A key
    // line's list goes to its feature and never to the defines, and the last key line for a
    // feature replaces earlier ones.
    void readsLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Defines>("defines");
        QTest::addColumn<QStringList>("features");
        const QStringList none = noFeatures();
        using F = SensorDefinitions;

        QTest::newRow("key line") << QByteArray("#define SUPPORT_LOD_CAL\t3395,3950\n") << Defines{}
                                  << onlyFeature(F::LodCal, "3395,3950");
        QTest::newRow("key line, CR LF")
            << QByteArray("#define SUPPORT_RIPPLE\t3395\r\n") << Defines{} << onlyFeature(F::Ripple, "3395");
        QTest::newRow("later key line wins")
            << QByteArray("#define SUPPORT_FIXLINE\t3395\n#define SUPPORT_FIXLINE\t3950\n") << Defines{}
            << onlyFeature(F::FixLine, "3950");
        // SUPPORT_LOD_CAL_X still fills LodCal, so the key word is matched inside the name, not
        // against the whole name.
        QTest::newRow("key word inside a longer name")
            << QByteArray("#define SUPPORT_LOD_CAL_X\t3950\n") << Defines{} << onlyFeature(F::LodCal, "3950");
        QTest::newRow("key line on the last line") << QByteArray("#define SUPPORT_MOTION_SYNC\t3950")
                                                   << Defines{} << onlyFeature(F::MotionSync, "3950");
        // A key line with nothing after the name leaves every feature empty and adds no define.
        QTest::newRow("key line without a list")
            << QByteArray("#define SUPPORT_SENSOR_MODE_SEL\n") << Defines{} << none;
        QTest::newRow("hexadecimal define") << QByteArray("#define SENSOR_3950_DPI_800\t0x0F\n")
                                            << Defines{{"SENSOR_3950_DPI_800", 15}} << none;
        QTest::newRow("tab define") << QByteArray("#define NAME\t12\n") << Defines{{"NAME", 12}} << none;
        QTest::newRow("space define")
            << QByteArray("#define MAXLEVEL 8\n") << Defines{{"MAXLEVEL", 8}} << none;
        QTest::newRow("space define, hexadecimal")
            << QByteArray("#define NAME 0x1A\n") << Defines{{"NAME", 26}} << none;
        // This row and the comment rows that follow fix outcomes that depend on the shape of the
        // line, not on its first word. A value with a glued comment still reads 8, but the same
        // comment after a space yields no define. "// some comment" becomes a define named some
        // with value 0, while "// comment" yields nothing.
        QTest::newRow("comment glued to the value")
            << QByteArray("#define MAXLEVEL\t8 //levels\n") << Defines{{"MAXLEVEL", 8}} << none;
        QTest::newRow("comment of two words")
            << QByteArray("#define MAXLEVEL\t8 // levels\n") << Defines{} << none;
        QTest::newRow("three-word comment")
            << QByteArray("// some comment\n") << Defines{{"some", 0}} << none;
        QTest::newRow("comments of two and four words")
            << QByteArray("// comment\n// a longer comment\n") << Defines{} << none;
        // Value text that is not a plain number reads as 0, as abc does in the not-a-number row.
        QTest::newRow("value glued to a comment")
            << QByteArray("#define NAME 12//x\n") << Defines{{"NAME", 0}} << none;
        // On a last line with no newline, the tab form yields nothing, while the space form yields
        // MAXLEVEL with 16 for the text 10.
        QTest::newRow("last line, tab define") << QByteArray("#define MAXLEVEL\t0x10") << Defines{} << none;
        QTest::newRow("last line, space define")
            << QByteArray("#define MAXLEVEL 10") << Defines{{"MAXLEVEL", 16}} << none;
        QTest::newRow("not a number") << QByteArray("#define NAME\tabc\n") << Defines{{"NAME", 0}} << none;
        QTest::newRow("bare name") << QByteArray("#define NAME\n") << Defines{} << none;
        QTest::newRow("tabs only") << QByteArray("#define \t\t 5\n") << Defines{} << none;
        // #ifndef DRIVER_H has two fields, like a bare define, and is not read as a define.
        QTest::newRow("other two-field line") << QByteArray("#ifndef DRIVER_H\n") << Defines{} << none;
        // Duplicate names are all kept, in file order; nothing is merged or overwritten.
        QTest::newRow("duplicates kept, in file order")
            << QByteArray("#define B\t2\n#define A\t1\n#define B\t3\n")
            << Defines{{"B", 2}, {"A", 1}, {"B", 3}} << none;
        QTest::newRow("empty") << QByteArray() << Defines{} << none;
    }

    void readsLines()
    {
        QFETCH(QByteArray, text);
        const SensorDefinitions definitions = parse(text);
        QTEST(definesOf(definitions), "defines");
        QTEST(featuresOf(definitions), "features");
    }

    // One text holds a key line, a hex define, a three-word comment and a last line without a
    // newline. Each LF is replaced by CR LF, and the two readings must match. The last line has no
    // LF, so it gains no CR. Comparing against the LF reading, rather than fixed values, keeps the
    // test about line ends only.
    void windowsLineEndsReadAlike()
    {
        const QByteArray text(
            "#define SUPPORT_LOD_CAL\t3395\n#define A\t0x10\n// three word comment\n#define B 7");
        QByteArray windows = text;
        windows.replace("\n", "\r\n");
        QCOMPARE(definesOf(parse(windows)), definesOf(parse(text)));
        QCOMPARE(featuresOf(parse(windows)), featuresOf(parse(text)));
    }

    // SensorListed is a plain, case-sensitive substring test of sensor in list. For example, "395"
    // is found in "3395,3950" though no entry is named that, and an empty sensor is found in an
    // empty list.
    void listedBySubstring_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("sensor");
        QTest::addColumn<bool>("listed");
        QTest::newRow("named") << "3395,3950"
                               << "3950" << true;
        QTest::newRow("part of a name") << "3395,3950"
                                        << "395" << true;
        QTest::newRow("case counts") << "PMW3389"
                                     << "pmw3389" << false;
        QTest::newRow("absent") << "3395"
                                << "3950" << false;
        QTest::newRow("no sensor, empty list") << ""
                                               << "" << true;
    }

    void listedBySubstring()
    {
        QFETCH(QString, list);
        QFETCH(QString, sensor);
        QTEST(SensorListed(list, sensor), "listed");
    }

    // The shipped file must have no numeric defines and a non-empty list for every feature; a
    // failure names the feature by its key word. The 3395 must have LodCal and the 3950 must have
    // SensorModeSel.
    void shippedFileListsBothSensors()
    {
        const SensorDefinitions shipped =
            SensorDefinitions::read(testsupport::appDir() + QStringLiteral("/driver_sensor.h"));
        QVERIFY(shipped.DefineNames.isEmpty());
        for (int feature = 0; feature < SensorDefinitions::FeatureCount; ++feature) {
            QVERIFY2(!shipped.FeatureLists[size_t(feature)].isEmpty(),
                     qPrintable(SensorDefinitions::keyWord(SensorDefinitions::Feature(feature))));
        }
        QVERIFY(shipped.supports(SensorDefinitions::LodCal, QStringLiteral("3395")));
        QVERIFY(shipped.supports(SensorDefinitions::SensorModeSel, QStringLiteral("3950")));
    }

    // A file that cannot be opened reads like empty text: no defines and FeatureCount empty lists.
    void missingFileReadsEmpty()
    {
        const SensorDefinitions none =
            SensorDefinitions::read(QStringLiteral("/nonexistent/driver_sensor.h"));
        QVERIFY(none.DefineNames.isEmpty());
        QCOMPARE(featuresOf(none), noFeatures());
    }
};

QTEST_GUILESS_MAIN(TestSensorDefinitions)
#include "TestSensorDefinitions.moc"
