/*
 * Checks the data the build lays out in the application folder. Each language XML file must carry,
 * for every element LanguageLoader knows except English, exactly that element's tags in order.
 * Loading the languages must fill every table with non-blank rows, and the catalogue read through
 * ConfigStore must hold the option values and per-model rows fixed here. The last test loads each
 * scenario JSON through the control interface and checks each receiver's long-range state against
 * its mouse model's catalogue row.
 */
#include "BrennicControl.h"
#include "ConfigStore.h"
#include "LanguageLoader.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Accepts text only when it parses as an int inside the inclusive range: with 0 and 255, "255"
// passes, while "256" and "x" fail, since a failed parse leaves ok false.
bool isNumberIn(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

// The child tags of each element of a language file, in document order.
QMap<QString, QStringList> childTags(const QString& path)
{
    // A file that cannot be opened yields the empty map, which the test then reports as every
    // element missing.
    QMap<QString, QStringList> tags;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tags;
    QXmlStreamReader reader(&file);
    QString element;
    // depth counts the open elements: 1 is the root, 2 an element whose name becomes the key, 3
    // one of its child tags; deeper elements are ignored. Example:
    // <root><Main><Title/><Exit/></Main></root> gives {"Main": ["Title", "Exit"]}.
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (depth == 2)
                element = reader.name().toString();
            // Two elements of one name at depth 2 append to the same list, so a repeated element
            // shows up as repeated tags and fails the comparison.
            if (depth == 3)
                tags[element].append(reader.name().toString());
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    // The key holds a space, which no XML element name can, so it always adds an extra entry that
    // fails the size comparison and shows the parser's message.
    if (reader.hasError())
        tags.insert(QStringLiteral("parse error"), {reader.errorString()});
    return tags;
}

} // namespace

// The application folder the build lays out: the catalogue and the language files.
class TestShippedData : public QObject
{
    Q_OBJECT

private slots:
    void languageFilesListEveryTagInOrder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("English") << "0-English.xml";
        QTest::newRow("Russian") << "4-Russia.xml";
    }

    // English is skipped, so it is neither compared nor counted; every other element must list the
    // same tags in the same order as LanguageLoader::elements().
    void languageFilesListEveryTagInOrder()
    {
        QFETCH(QString, file);
        const QMap<QString, QStringList> tags = childTags(testsupport::appDir() + "/Language/" + file);
        QStringList expectedElements;
        for (const LanguageLoader::Element& element : LanguageLoader::elements()) {
            if (element.name == QLatin1String("English"))
                continue;
            expectedElements.append(element.name);
            QStringList expectedTags;
            for (const QLatin1String& tag : element.tags)
                expectedTags.append(tag);
            QCOMPARE(tags.value(element.name), expectedTags);
        }
        // Fails on any element in the file that LanguageLoader does not know, and on a stored
        // parse error.
        QCOMPARE(tags.size(), expectedElements.size());
    }

    // After loading, CompanyInfoTable must hold one row and every other table two. Each row needs
    // one text per tag of its element, and none may be blank after trimming; a failure names the
    // element.
    void everyTableGetsAFullRowPerLanguage()
    {
        LanguageLoader().LoadLanguageFiles();
        for (const LanguageLoader::Element& element : LanguageLoader::elements()) {
            const bool company = element.table == &CompanyInfoTable;
            QCOMPARE(element.table->rowCount(), company ? 1 : 2);
            for (int r = 0; r < element.table->rowCount(); ++r) {
                const QStringList row = element.table->row(r);
                QCOMPARE(row.size(), int(element.tags.size()));
                for (const QString& text : row)
                    QVERIFY2(!text.trimmed().isEmpty(), element.name.data());
            }
        }
        // The macro page and the button page find a macro's buttons by the same label prefix.
        for (int r = 0; r < 2; ++r)
            QCOMPARE(MacroLanguageTable.text(r, 19), ButtoninterfaceLanguageTable.text(r, 48));
        // Columns 2 and 3 of the single company row must both be https addresses.
        QVERIFY(CompanyInfoTable.text(0, 2).startsWith("https://"));
        QVERIFY(CompanyInfoTable.text(0, 3).startsWith("https://"));
    }

    void catalogueOption()
    {
        ConfigStore* store = ConfigStore::instance();
        for (const char* key :
             {"LabelColor", "ButtonColor", "ComboxTextColor", "ComboxSelectColor", "ComboxBackGroundColor",
              "SliderColor", "LinEditColor", "LinEditColorSecond"}) {
            // valueList splits the entry into its items, so each colour must be exactly three
            // numbers from 0 to 255.
            const QStringList rgb = store->valueList("Option", key);
            QCOMPARE(rgb.size(), 3);
            for (const QString& c : rgb)
                QVERIFY2(isNumberIn(c, 0, 255), key);
        }
        QCOMPARE(store->value("Option", "DeviceTotal"), QStringLiteral("2"));
        QCOMPARE(store->value("Option", "CID"), QStringLiteral("42"));
        QCOMPARE(store->value("Option", "VID"), QStringLiteral("7F3A"));
        QCOMPARE(store->value("Option", "ShowBatteryValue"), QStringLiteral("1"));
        QCOMPARE(store->valueList("Option", "USB_PID"), QStringList({"F101", "F201"}));
        QCOMPARE(store->valueList("Option", "Wireless_PID"), QStringList({"F110"}));
        QCOMPARE(store->valueList("Option", "Wireless2_PID"), QStringList({"F120"}));
        QCOMPARE(store->valueList("Option", "Wireless4_PID"), QStringList({"F140"}));
        QCOMPARE(store->valueList("Option", "Wireless8_PID"), QStringList({"F180"}));
    }

    void catalogueModels_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("mid");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("mouse");
        QTest::addColumn<QString>("sensor");
        QTest::addColumn<QString>("light");
        QTest::addColumn<QString>("longRange");
        QTest::newRow("Vesko") << "Drive1"
                               << "17"
                               << "VK-"
                               << "VK-M1"
                               << "3395"
                               << "1"
                               << "0";
        QTest::newRow("Tarnel") << "Drive2"
                                << "18"
                                << "TN-"
                                << "TN-M2"
                                << "3950"
                                << "-1"
                                << "-1";
    }

    // Reads one model section per data row and checks its ids, model names, sensor, DPI table,
    // colours, grades, key parameters and the Adveanced pair.
    void catalogueModels()
    {
        QFETCH(QString, section);
        QFETCH(QString, mid);
        QFETCH(QString, prefix);
        QFETCH(QString, mouse);
        QFETCH(QString, sensor);
        QFETCH(QString, light);
        QFETCH(QString, longRange);
        ConfigStore* store = ConfigStore::instance();
        QCOMPARE(store->value(section, "MID"), mid);
        QCOMPARE(store->value(section, "MM"), mouse);
        // The receiver model names are the prefix plus D1, D2, D4 or D8; for Drive1 "DM" must be
        // "VK-D1" and "D4M" "VK-D4".
        QCOMPARE(store->value(section, "DM"), prefix + "D1");
        QCOMPARE(store->value(section, "D2M"), prefix + "D2");
        QCOMPARE(store->value(section, "D4M"), prefix + "D4");
        QCOMPARE(store->value(section, "D8M"), prefix + "D8");
        QCOMPARE(store->value(section, "Sensor"), sensor);

        const QStringList range = store->valueList(section, "DPIRange");
        // DPIRange is groups of three items followed by one final item, so its size must be 3n+1
        // with n from 1 to 4. Example: 7 items give 2 ranges, and the last item must be 11, 22 or
        // 33.
        const int ranges = (range.size() - 1) / 3;
        QVERIFY(ranges >= 1 && ranges <= 4 && (range.size() - 1) % 3 == 0);
        QVERIFY(QStringList({"11", "22", "33"}).contains(range.last()));
        const int lowest = range.first().toInt();
        // Group k sits at 3k, 3k+1 and 3k+2, so index 3*ranges-2 is the second item of the last
        // group. The loop below turns each group's second item into a code: 51200 gives 51200/50-1
        // = 1023 and passes, while 51250 gives 1024 and fails.
        const int highest = range.at(3 * ranges - 2).toInt();
        // Codes of 1024 and above cannot be stored: keep every range's code below it.
        for (int k = 0; k < ranges; ++k)
            QVERIFY(range.at(3 * k + 1).toInt() / 50 - 1 < 1024);

        QCOMPARE(store->value(section, "DPIMaxGrade"), QStringLiteral("8"));
        QVERIFY(isNumberIn(store->value(section, "XIn1"), 0, 2));
        // Exactly 24 colour numbers, each from 0 to 255, next to the eight grades checked below.
        const QStringList colours = store->valueList(section, "DPIColor");
        QCOMPARE(colours.size(), 24);
        for (const QString& c : colours)
            QVERIFY(isNumberIn(c, 0, 255));
        const QStringList grades = store->valueList(section, "DPIGrade");
        QCOMPARE(grades.size(), 8);
        // Every grade must lie between the first item of the first range and the second item of
        // the last range.
        for (const QString& g : grades)
            QVERIFY2(isNumberIn(g, lowest, highest), qPrintable(g));

        QCOMPARE(store->value(section, "KeyNumber"), QStringLiteral("14"));
        // A key type is "0x" and two uppercase hex digits, such as "0x05"; "0x5" or "0x0a" fail.
        const QRegularExpression type(QStringLiteral("^0x[0-9A-F]{2}$"));
        for (int i = 1; i <= 14; ++i) {
            const QStringList code = store->valueList(section, QStringLiteral("KeyParam%1").arg(i));
            QVERIFY2(!code.isEmpty() && type.match(code.first()).hasMatch(), qPrintable(QString::number(i)));
            // Entries of type 0x05 may carry three or four items; every other type exactly three.
            if (code.first() == QLatin1String("0x05"))
                QVERIFY(code.size() == 3 || code.size() == 4);
            else
                QCOMPARE(code.size(), 3);
        }
        // Adveanced holds the long-range value first and the light value second, so Tarnel must
        // read "-1, -1".
        QCOMPARE(store->valueList(section, "Adveanced"), QStringList({longRange, light}));
    }

    // Each shipped world shows a model as its catalogue row describes it: a receiver has a
    // long-range mode exactly when the model of its mouse has one, so the settings page never
    // offers a mode the receiver lacks.
    void shippedWorldsAgreeWithTheCatalogue_data()
    {
        QTest::addColumn<QString>("file");
        // One row per JSON file in the scenario folder, sorted by name; a failed check here fails
        // the whole test before any row runs.
        const QDir dir(QStringLiteral(BRENNIC_SCENARIO_DIR));
        const QStringList files = dir.entryList({"*.json"}, QDir::Files, QDir::Name);
        QVERIFY(files.contains("second-model.json"));
        for (const QString& name : files)
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }

    void shippedWorldsAgreeWithTheCatalogue()
    {
        QFETCH(QString, file);
        namespace control = brennic::control;
        // Each row starts from fresh per-user folders before its world is loaded.
        testsupport::freshUserFolders();
        QFile input(file);
        QVERIFY(input.open(QIODevice::ReadOnly));
        QString error;
        QVERIFY2(control::resetWorld(input.readAll(), &error), qPrintable(error));
        for (const QString& id : control::receiverIds()) {
            const control::ReceiverInfo receiver = control::receiver(id);
            // A receiver with no paired mouse has no model to compare and is skipped.
            if (receiver.mouse.isEmpty())
                continue;
            // The mouse's model number picks the section: model 2 reads Drive2.
            const QString section = QStringLiteral("Drive%1").arg(control::mouse(receiver.mouse).model);
            // Item 0 of Adveanced is the long-range value; "-1" marks a model without it.
            const bool modelHasIt =
                ConfigStore::instance()->item(section, "Adveanced", 0) != QLatin1String("-1");
            // A receiver has the mode when its longRange is 0 or more; that must match the
            // catalogue, and a failure names the receiver.
            QVERIFY2((receiver.longRange >= 0) == modelHasIt, qPrintable(id));
        }
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestShippedData)
#include "TestShippedData.moc"
