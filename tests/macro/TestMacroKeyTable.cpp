// The key names and codes of macro events: virtual keys, file texts, device codes, mouse bits.
#include "MacroKeyTable.h"
#include "MacroTestKit.h"

#include <QTest>
#include <cstring>

namespace {

// Button names the tests expect; init writes them into MouseButtonNames by index, so Back sits at
// index 4 while MouseButtonName maps bit 0x08 to Back and bit 0x10 to Forward.
const QString Left = QStringLiteral("Left button");
const QString Right = QStringLiteral("Right button");
const QString Middle = QStringLiteral("Middle button");
const QString Forward = QStringLiteral("Forward button");
const QString Back = QStringLiteral("Back button");

} // namespace

class TestMacroKeyTable : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before each test function, so every test starts from these names even after
    // mouseButtonNames has overwritten the Back entry.
    void init()
    {
        const QString names[] = {Left, Right, Middle, Forward, Back};
        for (int i = 0; i < 5; ++i)
            MouseButtonNames[i] = names[i];
    }

    // One code text means different things by kind: 0x02 is LShift as kind 0, the right button as
    // kind 4 and nothing as kind 1. The text must be "0x" followed by exactly two upper-case hex
    // digits, so "0x2b", "2B" and "0x02B" all give an empty name.
    void keyNameOfHex_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("left Shift") << "0x02" << 0 << "LShift";
        QTest::newRow("right button") << "0x02" << 4 << Right;
        QTest::newRow("no keyboard key 0x02") << "0x02" << 1 << "";
        QTest::newRow("A") << "0x04" << 1 << "A";
        QTest::newRow("left Alt") << "0x04" << 0 << "LAlt";
        QTest::newRow("middle button") << "0x04" << 4 << Middle;
        QTest::newRow("back button") << "0x08" << 4 << Back;
        QTest::newRow("forward button") << "0x10" << 4 << Forward;
        QTest::newRow("3") << "0x20" << 1 << "3";
        QTest::newRow("right Shift") << "0x20" << 0 << "RShift";
        QTest::newRow("F7") << "0x40" << 1 << "F7";
        QTest::newRow("right Alt") << "0x40" << 0 << "RAlt";
        QTest::newRow("Tab") << "0x2B" << 1 << "Tab";
        QTest::newRow("lower-case digits") << "0x2b" << 1 << "";
        QTest::newRow("empty name") << "0x00" << 1 << "";
        // KeyNameOfHex gives nothing for 0x2B as kind 2, while KeyNameOfCode below gives "Tab" for
        // the same pair.
        QTest::newRow("consumer kind") << "0x2B" << 2 << "";
        QTest::newRow("no mouse bit 0x20") << "0x20" << 4 << "";
        QTest::newRow("no prefix") << "2B" << 1 << "";
        QTest::newRow("three digits") << "0x02B" << 1 << "";
        // A name need not be ASCII: the left arrow's name is the single character U+2190.
        QTest::newRow("left arrow") << "0x50" << 1 << QString(QChar(0x2190));
    }

    void keyNameOfHex()
    {
        QFETCH(QString, hex);
        QFETCH(int, type);
        QFETCH(QString, name);
        QCOMPARE(KeyNameOfHex(hex, type), name);
    }

    // Kinds 0 and 1 name the same code differently (0x04 is LAlt or A), yet some rows answer under
    // another kind too, as 0x40 of kind 2 gives "F7" and 0x01 of kind 1 gives "LCtrl".
    void keyNameOfCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("A") << 0x04 << 1 << "A";
        QTest::newRow("left Alt") << 0x04 << 0 << "LAlt";
        QTest::newRow("0x04 of another kind") << 0x04 << 2 << "";
        QTest::newRow("0x20 of another kind") << 0x20 << 2 << "";
        QTest::newRow("0x40 of another kind") << 0x40 << 2 << "F7";
        QTest::newRow("right Alt") << 0x40 << 0 << "RAlt";
        QTest::newRow("keypad Enter") << 0x58 << 1 << "Enter";
        QTest::newRow("left Ctrl whatever the kind") << 0x01 << 1 << "LCtrl";
        QTest::newRow("right Win whatever the kind") << 0x80 << 2 << "RWin";
        QTest::newRow("a consumer code shown as a key") << 0x2B << 2 << "Tab";
        QTest::newRow("zero") << 0x00 << 1 << "";
        QTest::newRow("no row") << 0x32 << 1 << "";
        // The code is not cut to a byte: 0x104 would be 0x04 ("A") in a byte, but it gives an
        // empty name.
        QTest::newRow("above a byte") << 0x104 << 1 << "";
    }

    void keyNameOfCode()
    {
        QFETCH(int, code);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QCOMPARE(MacroKeyTable::KeyNameOfCode(code, kind), name);
    }

    // MouseButtonName takes a single button bit; 0x20 is no button and gives a null string.
    // HexOfKeyName returns the code text and the kind as two strings.
    void mouseButtonNames()
    {
        QCOMPARE(MacroKeyTable::MouseButtonName(0x01), Left);
        QCOMPARE(MacroKeyTable::MouseButtonName(0x02), Right);
        QCOMPARE(MacroKeyTable::MouseButtonName(0x04), Middle);
        QCOMPARE(MacroKeyTable::MouseButtonName(0x08), Back);
        QCOMPARE(MacroKeyTable::MouseButtonName(0x10), Forward);
        QCOMPARE(MacroKeyTable::MouseButtonName(0x20), QString());
        QCOMPARE(MacroKeyTable::HexOfKeyName(Back), QStringList({"0x08", "4"}));

        // After a language change the old names are in no row.
        MouseButtonNames[int(MouseButton::Back)] = QStringLiteral("Кнопка «Назад»");
        // Button names are read from MouseButtonNames at lookup time, so the old name no longer
        // finds a row, while the hex lookup already yields the new text.
        QCOMPARE(MacroKeyTable::HexOfKeyName(Back), QStringList());
        QCOMPARE(KeyNameOfHex("0x08", 4), QStringLiteral("Кнопка «Назад»"));
    }

    // The found flag and the name are independent: 0x0C has a row whose name is empty.
    void virtualKeys_data()
    {
        QTest::addColumn<int>("virtualKey");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("name");
        QTest::newRow("keypad 5 without Num Lock") << 0x0C << true << "";
        QTest::newRow("Enter") << 0x0D << true << "Enter";
        QTest::newRow("left Shift") << 0xA0 << true << "LShift";
        QTest::newRow("right Win") << 0x5C << true << "RWin";
        QTest::newRow("Print Screen") << 0x2C << true << "Screen";
        QTest::newRow("left arrow") << 0x25 << true << QString(QChar(0x2190));
        QTest::newRow("generic Shift") << 0x10 << false << "";
        QTest::newRow("media key") << 0xAF << false << "";
        QTest::newRow("ISO key") << 0xE2 << false << "";
        QTest::newRow("unknown key") << 0xFF << false << "";
    }

    void virtualKeys()
    {
        QFETCH(int, virtualKey);
        QFETCH(bool, found);
        QFETCH(QString, name);
        // Starting at the opposite of the expected flag proves that NameOfVirtualKey wrote it.
        bool inTable = !found;
        QCOMPARE(MacroKeyTable::NameOfVirtualKey(virtualKey, &inTable), name);
        QCOMPARE(inTable, found);
    }

    // Every row converts to its file texts and back, and its virtual key names it: no two rows
    // share a virtual key, or a code of one kind.
    void everyRowRoundTrips()
    {
        // Every byte-valued virtual key is tried; keyOfVirtualKey returns null for keys that have
        // no row.
        for (int virtualKey = 0; virtualKey < 256; ++virtualKey) {
            const MacroKeyTable::Key* key = MacroKeyTable::keyOfVirtualKey(virtualKey);
            if (!key)
                continue;
            const QString name = QString::fromUtf8(key->name);
            const QStringList hex = MacroKeyTable::HexOfKeyName(name);
            // HexText gives the form that KeyNameOfHex accepts, so the next line closes the round
            // trip.
            QCOMPARE(hex, QStringList({MacroKeyTable::HexText(key->code), QString::number(key->kind)}));
            QCOMPARE(KeyNameOfHex(hex.at(0), hex.at(1).toInt()), name);
            QCOMPARE(MacroKeyTable::KeyNameOfCode(key->code, key->kind), name);
            // Both outputs start at -1, so one that EventOfName leaves unwritten fails the
            // comparison.
            int kind = -1;
            int code = -1;
            QVERIFY(MacroKeyTable::EventOfName(name, &kind, &code));
            // Looking a row up by its own virtual key must return the same row pointer, which
            // fails if two rows share a virtual key.
            QCOMPARE(MacroKeyTable::keyOfVirtualKey(key->virtualKey), key);
            QCOMPARE(std::make_pair(kind, code), std::make_pair(int(key->kind), int(key->code)));
        }
    }

    // These rows expect the event's kind to be set to 1 even when the name finds no row, while
    // such a name leaves the code unchanged (0x55). The test writes index 69; the next test shows
    // that 70 is not written.
    void eventBytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("key") << "A" << 0 << 1 << 0x04;
        QTest::newRow("modifier") << "LWin" << 3 << 0 << 0x08;
        QTest::newRow("mouse button") << Right << 69 << 4 << 0x02;
        QTest::newRow("empty name") << "" << 5 << 1 << 0x00;
        QTest::newRow("name in no row keeps the code") << "Bogus" << 2 << 1 << 0x55;
    }

    void eventBytes()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(int, kind);
        QFETCH(int, code);
        MacroRecord record;
        std::memset(&record, 0, sizeof record);
        // The event is preset to kind 9 and code 0x55, so each expected value shows whether it was
        // written or left as it was.
        record.events[index].kind = 9;
        record.events[index].code = 0x55;
        MacroKeyTable::SetMacroEventKey(name, 3, index, &record);
        QCOMPARE(int(record.events[index].kind), kind);
        QCOMPARE(int(record.events[index].code), code);
    }

    void eventIndexOutsideTheRecordWritesNothing()
    {
        // The two records are adjacent, so a write at index 70 past records[0], or at -1 before
        // records[1], would land in the other record's bytes and the memcmp would catch it.
        MacroRecord records[2];
        std::memset(records, 0, sizeof records);
        MacroKeyTable::SetMacroEventKey("A", 0, 70, &records[0]);
        MacroKeyTable::SetMacroEventKey("A", 0, -1, &records[1]);
        MacroRecord zero;
        std::memset(&zero, 0, sizeof zero);
        QVERIFY(std::memcmp(&records[0], &zero, sizeof zero) == 0);
        QVERIFY(std::memcmp(&records[1], &zero, sizeof zero) == 0);
    }
};

QTEST_MAIN(TestMacroKeyTable)
#include "TestMacroKeyTable.moc"
