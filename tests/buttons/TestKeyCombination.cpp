// The button page's key names of labels and key records of combinations (KeyCombination.cpp).
#include "Buttoninterface.h"
#include "TestSupport.h"

#include <QtTest>

namespace {

// One 8-byte event of a key record with the 10 ms delay every combination event has.
QByteArray keyEvent(int action, int kind, int code)
{
    // Layout: action in byte 0, kind in byte 1, code little-endian in bytes 2 and 3, the delay 10
    // in byte 4, and bytes 5 to 7 zero; for example, code 0x104 gives 0x04 then 0x01.
    QByteArray bytes(8, '\0');
    bytes[0] = char(action);
    bytes[1] = char(kind);
    bytes[2] = char(code & 0xFF);
    bytes[3] = char(code >> 8);
    bytes[4] = 10;
    return bytes;
}

QByteArray record(int count, const QList<QByteArray>& events)
{
    // A four-byte head with the event count in byte 0, followed by the events.
    QByteArray bytes(4, '\0');
    bytes[0] = char(count);
    for (const QByteArray& each : events)
        bytes += each;
    // Padded to 52 bytes, which holds the head and six 8-byte events.
    bytes.append(52 - bytes.size(), '\0');
    return bytes;
}

QByteArray bytesOf(const KeyRecord& record)
{
    // Takes the raw bytes of the struct, so the compare also checks that KeyRecord is exactly 52
    // bytes.
    return QByteArray(reinterpret_cast<const char*>(&record), int(sizeof record));
}

} // namespace

class TestKeyCombination : public QObject
{
    Q_OBJECT

private slots:
    void keyNameOf_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("A key") << 0x04 << 1 << "A";
        // Kind 0 names modifier bits: 0x04 and 0x40 are Alt and 0x10 is Ctrl; other kinds give key
        // names or nothing.
        QTest::newRow("A modifier") << 0x04 << 0 << "Alt";
        QTest::newRow("A consumer") << 0x04 << 2 << "";
        QTest::newRow("A mouse") << 0x04 << 4 << "";
        QTest::newRow("right Ctrl bit") << 0x10 << 0 << "Ctrl";
        QTest::newRow("M") << 0x10 << 1 << "M";
        QTest::newRow("F7") << 0x40 << 1 << "F7";
        QTest::newRow("right Alt bit") << 0x40 << 0 << "Alt";
        // 0x02 and 0x80 are named Shift and Win whatever the kind.
        QTest::newRow("Shift any kind") << 0x02 << 1 << "Shift";
        QTest::newRow("Win any kind") << 0x80 << 4 << "Win";
        // A kind-0 code that is not a modifier bit is named as a key.
        QTest::newRow("B by code") << 0x05 << 0 << "B";
        QTest::newRow("Z") << 0x1D << 1 << "Z";
        QTest::newRow("keypad Enter") << 0x58 << 1 << "Enter";
        QTest::newRow("Num0") << 0x62 << 1 << "Num0";
        QTest::newRow("Num9") << 0x61 << 1 << "Num9";
        QTest::newRow("0") << 0x27 << 1 << "0";
        QTest::newRow("F12") << 0x45 << 1 << "F12";
        QTest::newRow("left arrow") << 0x50 << 1 << QString(QChar(0x2190));
        QTest::newRow("grave") << 0x35 << 1 << "`";
        QTest::newRow("backslash") << 0x31 << 1 << "\\";
        QTest::newRow("none 0") << 0 << 1 << "";
        QTest::newRow("none 0x32") << 0x32 << 1 << "";
        QTest::newRow("none 0x64") << 0x64 << 1 << "";
        // Codes above a byte have no name.
        QTest::newRow("above a byte") << 0x104 << 1 << "";
    }

    void keyNameOf()
    {
        QFETCH(int, code);
        QFETCH(int, kind);
        QFETCH(QString, name);
        QCOMPARE(Buttoninterface::KeyNameOf(code, kind), name);
    }

    void parseKeyCombination_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QByteArray>("bytes");
        // Modifiers are pressed first as kind 0, then the key as kind 1, and all are released in
        // reverse order; action 0 comes first for each code and 1 last.
        QTest::newRow("Ctrl+Alt+A") << "Ctrl+Alt+A"
                                    << record(6, {keyEvent(0, 0, 1), keyEvent(0, 0, 4), keyEvent(0, 1, 4),
                                                  keyEvent(1, 1, 4), keyEvent(1, 0, 4), keyEvent(1, 0, 1)});
        // An empty string still gives one press and one release with code 0.
        QTest::newRow("empty") << "" << record(2, {keyEvent(0, 1, 0), keyEvent(1, 1, 0)});
        // "Num+" is read as one name, not split at its plus.
        QTest::newRow("Num+ is one key")
            << "Ctrl+Num+"
            << record(4, {keyEvent(0, 0, 1), keyEvent(0, 1, 0x57), keyEvent(1, 1, 0x57), keyEvent(1, 0, 1)});
        QTest::newRow("Num+ then a key")
            << "Num++A"
            << record(4, {keyEvent(0, 1, 0x57), keyEvent(0, 1, 4), keyEvent(1, 1, 4), keyEvent(1, 1, 0x57)});
        // The empty name after the trailing plus becomes code 0.
        QTest::newRow("trailing plus")
            << "A+"
            << record(4, {keyEvent(0, 1, 4), keyEvent(0, 1, 0), keyEvent(1, 1, 0), keyEvent(1, 1, 4)});
        // Only the first three names are kept, so F1 is dropped.
        QTest::newRow("four keys keep three")
            << "Win+Tab+F+F1"
            << record(6, {keyEvent(0, 0, 8), keyEvent(0, 1, 43), keyEvent(0, 1, 9), keyEvent(1, 1, 9),
                          keyEvent(1, 1, 43), keyEvent(1, 0, 8)});
        QTest::newRow("unknown name") << "LCtrl" << record(2, {keyEvent(0, 1, 0), keyEvent(1, 1, 0)});
    }

    void parseKeyCombination()
    {
        QFETCH(QString, keys);
        QFETCH(QByteArray, bytes);
        // The bytes are compared as spaced hex, so a failure shows which byte differs.
        QCOMPARE(bytesOf(Buttoninterface::ParseKeyCombination(keys)).toHex(' '), bytes.toHex(' '));
    }
};

QTEST_MAIN(TestKeyCombination)
#include "TestKeyCombination.moc"
