// The button page's macro synchronisation without the page: the buttons that hold a macro, what a
// deleted macro's buttons fall back to, and the repeat line of a macro file.
#include "ButtonMacroSync.h"
#include "PageTestKit.h"
#include "TestSupport.h"

#include <QDir>
#include <QtTest>

using Fallback = ButtonMacroSync::Fallback;
using pagetest::macroFolder;

// Registers Fallback::Kind with Qt's meta-type system, so it can be a column type in
// fallbacks_data and be read back with QFETCH in fallbacks.
Q_DECLARE_METATYPE(Fallback::Kind)

class TestButtonMacroSync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every test in this class looks up key lists under the "Drive1" group. The fallbacks rows
        // expect button n to read KeyParam(n+1). For example, button 2 reads KeyParam3
        // "0x05,0x00,0xE9", and button 0 finds no KeyParam1 at all.
        pagetest::AppFolder folder;
        folder.catalogue["Drive1/KeyParam2"] = "0x01,0x02";
        folder.catalogue["Drive1/KeyParam3"] = "0x05,0x00,0xE9";
        folder.catalogue["Drive1/KeyParam4"] = "0x05,0x00,0x00,Ctrl+Z";
        folder.catalogue["Drive1/KeyParam5"] = "0x05,0x00,0x77";
        folder.catalogue["Drive1/KeyParam6"] = "0x05,0x00";
        pagetest::setUp(folder);
    }

    void init()
    {
        // Each test starts from a reset kit and an empty but existing macro folder, so no test
        // sees another test's .ini files. If mkpath fails, the writes in later tests have no
        // folder to land in.
        pagetest::reset();
        QDir(macroFolder()).removeRecursively();
        QVERIFY(QDir().mkpath(macroFolder()));
    }

    void holders_data()
    {
        // A holder must have both type 6 and the macro's label. The last column gives the indexes
        // that holdersOf must return, in the order it must return them.
        QTest::addColumn<QList<int>>("macroButtons");
        QTest::addColumn<QList<int>>("labelled");
        QTest::addColumn<QList<int>>("holders");
        QTest::newRow("macro and label") << QList<int>{2, 9} << QList<int>{2, 9} << QList<int>{2, 9};
        QTest::newRow("label without the macro code") << QList<int>{2} << QList<int>{2, 5} << QList<int>{2};
        QTest::newRow("macro code under another label") << QList<int>{2, 5} << QList<int>{5} << QList<int>{5};
        // The order of the holders is part of the result. With 3 and 4 both qualifying, holdersOf
        // is expected to give 4 before 3.
        QTest::newRow("selection order") << QList<int>{3, 4} << QList<int>{3, 4} << QList<int>{4, 3};
        // Both 12 and 13 are set up as holders, yet only 13 comes back, because index 12 maps to
        // no button.
        QTest::newRow("index 12 has no button") << QList<int>{12, 13} << QList<int>{12, 13} << QList<int>{13};
    }

    void holders()
    {
        QFETCH(QList<int>, macroButtons);
        QFETCH(QList<int>, labelled);
        QFETCH(QList<int>, holders);
        // All 16 buttons start as type 1 with an unrelated label, so only the listed indexes can
        // match.
        QVector<int> types(16, 1);
        QStringList labels;
        for (int button = 0; button < 16; ++button)
            labels << "Macro:Other";
        // The buttons in macroButtons get type 6, the type the rows treat as holding a macro.
        for (const int button : macroButtons)
            types[button] = 6;
        // A label may carry the NULs of a record's name.
        for (const int button : labelled)
            labels[button] = button % 2 ? QString("Macro:Jump") + QChar(0) : QString("Macro:Jump");
        // Worked example for "macro code under another label": types 2 and 5 are 6, but only 5
        // carries "Macro:Jump". Button 5 is odd, so its label also has a trailing NUL, and the
        // expected result is {5}.
        QCOMPARE(ButtonMacroSync::holdersOf(types, labels, "Macro:Jump"), holders);
    }

    void fallbacks_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<Fallback::Kind>("kind");
        QTest::addColumn<int>("keyByte");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("clearsRecord");
        // The missing KeyParam1 and the two-entry "0x01,0x02" list both give DefaultEntry with no
        // key, and that clears the record.
        QTest::newRow("shipped mouse-button default")
            << 0 << Fallback::DefaultEntry << 0 << QString() << true;
        QTest::newRow("mouse-button default") << 1 << Fallback::DefaultEntry << 0 << QString() << true;
        // A three-entry list whose last value is a consumer code gives MultimediaKey with that
        // byte. A four-entry list ending in key text gives Combination with those keys. Neither of
        // these clears the record.
        QTest::newRow("consumer key") << 2 << Fallback::MultimediaKey << 0xE9 << QString() << false;
        QTest::newRow("combination") << 3 << Fallback::Combination << 0 << QString("Ctrl+Z") << false;
        // The three-entry list ending in 0x77, and the two-entry "0x05,0x00" list, both give
        // Nothing and clear the record.
        QTest::newRow("consumer key no choice plays") << 4 << Fallback::Nothing << 0 << QString() << true;
        QTest::newRow("key list of another length") << 5 << Fallback::Nothing << 0 << QString() << true;
        // Button 8 would read KeyParam9, which the catalogue lacks, so it falls back like button 0
        // does.
        QTest::newRow("beyond the key lists") << 8 << Fallback::DefaultEntry << 0 << QString() << true;
    }

    void fallbacks()
    {
        QFETCH(int, button);
        QFETCH(Fallback::Kind, kind);
        QFETCH(int, keyByte);
        QFETCH(QString, keys);
        QFETCH(bool, clearsRecord);
        const Fallback fallback = ButtonMacroSync::fallbackOf(button, "Drive1");
        QCOMPARE(fallback.kind, kind);
        QCOMPARE(fallback.keyByte, keyByte);
        QCOMPARE(fallback.keys, keys);
        // clearsRecord is derived from the fallback rather than stored in the row. It must be true
        // exactly for DefaultEntry and Nothing here.
        QCOMPARE(fallback.clearsRecord(), clearsRecord);
    }

    void macroFileFirstLine()
    {
        // The repeat text is written as the file's whole content plus a newline, in <name>.ini
        // inside the macro folder.
        ButtonMacroSync::writeRepeatLine("Jump", "254");
        QFile file(macroFolder() + "/Jump.ini");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("254\n"));

        // A name that is no macro name has no file.
        ButtonMacroSync::writeRepeatLine("../Escape", "1");
        // Neither a name with a parent-directory part nor an empty name may produce a file. That
        // means nothing lands beside the macro folder, and no bare ".ini" is created.
        ButtonMacroSync::writeRepeatLine("", "1");
        QVERIFY(!QFile::exists(macroFolder() + "/../Escape.ini"));
        QVERIFY(!QFile::exists(macroFolder() + "/.ini"));
    }

    // The device's repeat goes into a missing or event-less file only; the user's file, whether it
    // holds events or cannot be read at all, stays as it is.
    void deviceMacroKeepsTheUsersFile_data()
    {
        // A null array in this column means no file exists before the call. "written" says whether
        // keepFileOf leaves exactly "7\n", the repeat it is given.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("written");
        QTest::newRow("none") << QByteArray() << true;
        // A file holding only its repeat line has no events, so the device's repeat replaces it.
        QTest::newRow("repeat line only") << QByteArray("3\n") << true;
        QTest::newRow("events") << QByteArray("3\n0x04 1 0\n") << false;
        // Content that is binary or not valid UTF-8 counts as the user's file and is left
        // untouched.
        QTest::newRow("binary") << QByteArray("\0\x01\x02", 3) << false;
        QTest::newRow("no UTF-8") << QByteArray("3\xff\xfe\n") << false;
        // The file has a repeat line, then 501 event lines, each followed by a delay line.
        QByteArray cut("1\n");
        for (int k = 0; k < 501; ++k)
            cut += "0x04 1 0\n5ms\n";
        QTest::newRow("over 1000 events") << cut << false;
        // This file is 1,048,577 newline bytes, one more than 1 << 20.
        QTest::newRow("over its bound") << QByteArray((1 << 20) + 1, '\n') << false;
    }

    void deviceMacroKeepsTheUsersFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, written);
        const QString path = macroFolder() + "/Jump.ini";
        // isNull only holds for the "none" row's default-constructed array, so every other row
        // creates the file first. It checks the full size was written.
        if (!file.isNull()) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(file), qint64(file.size()));
        }
        // keepFileOf must report success even when it keeps the user's file. In the "none" row it
        // must also create the file, or the open below fails.
        QVERIFY(ButtonMacroSync::keepFileOf("Jump", 7));
        QFile in(path);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), written ? QByteArray("7\n") : file);
    }
};

QTEST_MAIN(TestButtonMacroSync)
#include "TestButtonMacroSync.moc"
