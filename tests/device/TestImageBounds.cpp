/*
 * Tests the ImageBounds readers, which cap the count and length bytes stored in an image to what
 * its records hold, and ClampDpiLevels, which writes the capped DPI levels back into the image.
 * Key records hold at most 6 events and macro records at most 70. DPI levels run from 1 to 8, with
 * the current level below the count.
 */
#include "FlashData.h"
#include "ImageBounds.h"
#include "TestSupport.h"

#include <QTest>
#include <cstring>

// Whatever count and length bytes an image holds, what is read from it stays inside its records.
class TestImageBounds : public QObject
{
    Q_OBJECT

private slots:
    void counts_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("keyEvents");
        QTest::addColumn<int>("macroEvents");
        QTest::addColumn<int>("dpiLevels");
        QTest::newRow("zero") << 0 << 0 << 0 << 1;
        QTest::newRow("within every record") << 5 << 5 << 5 << 5;
        QTest::newRow("a key record's last") << 6 << 6 << 6 << 6;
        QTest::newRow("past a key record") << 7 << 6 << 7 << 7;
        QTest::newRow("eight DPI levels") << 8 << 6 << 8 << 8;
        QTest::newRow("past the DPI entries") << 9 << 6 << 9 << 8;
        QTest::newRow("a macro record's last") << 70 << 6 << 70 << 8;
        QTest::newRow("past a macro record") << 71 << 6 << 70 << 8;
        QTest::newRow("all bits") << 255 << 6 << 70 << 8;
    }

    void counts()
    {
        QFETCH(int, stored);
        // Only the last key record, the last macro record and the DPI fields are set; the rest of
        // the random image is there to show it stays unchanged.
        FlashDataMap image = testsupport::randomImage(3);
        image.keys[15].count = uint8_t(stored);
        image.macros[15].count = uint8_t(stored);
        image.dpiLevelCount = uint8_t(stored);
        // 255 is past every row's count, so in each row the current level comes out as count - 1.
        image.currentDpiLevel = 255;
        const QByteArray before = testsupport::bytesOf(image);

        QTEST(ImageBounds::keyEventCount(image.keys[15]), "keyEvents");
        QTEST(ImageBounds::macroEventCount(image.macros[15]), "macroEvents");
        QTEST(ImageBounds::dpiLevelCount(image), "dpiLevels");
        QCOMPARE(ImageBounds::currentDpiLevel(image), ImageBounds::dpiLevelCount(image) - 1);
        QCOMPARE(testsupport::bytesOf(image), before); // reading changes nothing

        // Unlike the readers, the clamp writes the capped values back into the image.
        ClampDpiLevels(image);
        QTEST(int(image.dpiLevelCount), "dpiLevels");
        QCOMPARE(int(image.currentDpiLevel), int(image.dpiLevelCount) - 1);
    }

    void macroNameLength_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("lengthByte");
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << QByteArray() << 0 << 0;
        // The zero after "Fire" ends the name at 4 bytes, even though its length byte says 200.
        QTest::newRow("short, length byte too big") << QByteArray("Fire") << 200 << 4;
        // With no zero byte in the name, the length byte of 30 stands.
        QTest::newRow("thirty bytes, no zero") << QByteArray(30, 'x') << 30 << 30;
    }

    void macroNameLength()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, lengthByte);
        MacroRecord record;
        std::memset(&record, 0, sizeof record);
        std::memcpy(record.name, name.constData(), size_t(name.size()));
        record.nameLength = uint8_t(lengthByte);
        QTEST(ImageBounds::macroNameLength(record), "length");
    }
};

QTEST_GUILESS_MAIN(TestImageBounds)
#include "TestImageBounds.moc"
