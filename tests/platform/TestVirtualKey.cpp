// The virtual-key code of key events, with the scan codes X11 reports and without (offscreen).
#include "VirtualKey.h"

#include <QKeyEvent>
#include <QTest>

namespace {

// X11 key codes: evdev code + 8.
constexpr quint32 X11(quint32 evdev)
{
    // X11(30), for example, yields 38, so each row names the evdev code while the event carries
    // the code X11 would report.
    return evdev + 8;
}

// The scan code is the fourth constructor argument. The native virtual key and the native
// modifiers stay 0, so the translation can use only the Qt key, the modifiers and the scan code,
// and a scan code of 0 plays the offscreen case.
QKeyEvent keyEvent(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode)
{
    return QKeyEvent(QEvent::KeyPress, key, modifiers, scanCode, 0, 0);
}

} // namespace

class TestVirtualKey : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a Qt key and its modifiers with a scan code (0 for none) and the expected
    // code. Most keys appear both with and without a scan code, so both lookups are checked
    // against the same result.
    void translation_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<int>("expected");

        // Modifiers are stored as int because the column is int; translation() turns them back
        // into Qt::KeyboardModifiers.
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        const int keypad = Qt::KeypadModifier;
        // clang-format off
        QTest::newRow("A by position") << int(Qt::Key_A) << none << X11(30) << 0x41;
        // Key_Q with A's scan code expects the same 0x41 as the A row, so when a scan code is
        // present it decides, not the layout's Qt key.
        QTest::newRow("French layout: the key at A's place") << int(Qt::Key_Q) << none << X11(30) << 0x41;
        QTest::newRow("Shift+1") << int(Qt::Key_Exclam) << shift << X11(2) << 0x31;
        // Without a scan code, Shift+1 still expects 0x31, so the shifted symbol Key_Exclam has to
        // be traced back to the key it sits on.
        QTest::newRow("Shift+1, no scan code") << int(Qt::Key_Exclam) << shift << 0u << 0x31;
        QTest::newRow("Shift+/ , no scan code") << int(Qt::Key_Question) << shift << 0u << 0xBF;
        QTest::newRow("F10") << int(Qt::Key_F10) << none << X11(68) << 0x79;
        QTest::newRow("F12, no scan code") << int(Qt::Key_F12) << none << 0u << 0x7B;
        // Left and right Shift share Key_Shift and the modifier, and only scan codes 42 and 54
        // tell them apart; Ctrl and Alt below work the same way.
        QTest::newRow("left Shift") << int(Qt::Key_Shift) << shift << X11(42) << 0xA0;
        QTest::newRow("right Shift") << int(Qt::Key_Shift) << shift << X11(54) << 0xA1;
        QTest::newRow("left Ctrl") << int(Qt::Key_Control) << int(Qt::ControlModifier) << X11(29) << 0xA2;
        QTest::newRow("right Ctrl") << int(Qt::Key_Control) << int(Qt::ControlModifier) << X11(97) << 0xA3;
        QTest::newRow("left Alt") << int(Qt::Key_Alt) << int(Qt::AltModifier) << X11(56) << 0xA4;
        QTest::newRow("right Alt") << int(Qt::Key_Alt) << int(Qt::AltModifier) << X11(100) << 0xA5;
        // AltGr and right Alt share scan code 100 and expect the same code.
        QTest::newRow("AltGr") << int(Qt::Key_AltGr) << none << X11(100) << 0xA5;
        QTest::newRow("left Win") << int(Qt::Key_Super_L) << int(Qt::MetaModifier) << X11(125) << 0x5B;
        QTest::newRow("right Win") << int(Qt::Key_Super_R) << int(Qt::MetaModifier) << X11(126) << 0x5C;
        // With no scan code the side cannot be known, so each modifier key expects the same code
        // as its left-hand row above.
        QTest::newRow("Shift, no scan code") << int(Qt::Key_Shift) << shift << 0u << 0xA0;
        QTest::newRow("Ctrl, no scan code") << int(Qt::Key_Control) << none << 0u << 0xA2;
        QTest::newRow("Alt, no scan code") << int(Qt::Key_Alt) << none << 0u << 0xA4;
        QTest::newRow("Meta, no scan code") << int(Qt::Key_Meta) << none << 0u << 0x5B;
        QTest::newRow("AltGr, no scan code") << int(Qt::Key_AltGr) << none << 0u << 0xA5;
        // Keypad 7 keeps scan code 71 whether Num Lock is on or off, yet expects two different
        // codes. On the keypad, the Qt key that Num Lock chooses decides, not the scan code alone.
        QTest::newRow("keypad 7, Num Lock on") << int(Qt::Key_7) << keypad << X11(71) << 0x67;
        QTest::newRow("keypad 7, Num Lock off") << int(Qt::Key_Home) << keypad << X11(71) << 0x24;
        QTest::newRow("keypad 5, Num Lock on") << int(Qt::Key_5) << keypad << X11(76) << 0x65;
        QTest::newRow("keypad 5, Num Lock off") << int(Qt::Key_Clear) << keypad << X11(76) << 0x0C;
        QTest::newRow("keypad 0, Num Lock off") << int(Qt::Key_Insert) << keypad << X11(82) << 0x2D;
        QTest::newRow("keypad decimal, Num Lock on") << int(Qt::Key_Period) << keypad << X11(83) << 0x6E;
        // A keypad comma on the decimal key expects the same 0x6E as the keypad period.
        QTest::newRow("keypad decimal comma") << int(Qt::Key_Comma) << keypad << X11(83) << 0x6E;
        QTest::newRow("keypad decimal, Num Lock off") << int(Qt::Key_Delete) << keypad << X11(83) << 0x2E;
        QTest::newRow("keypad minus") << int(Qt::Key_Minus) << keypad << X11(74) << 0x6D;
        QTest::newRow("keypad 7 on, no scan code") << int(Qt::Key_7) << keypad << 0u << 0x67;
        QTest::newRow("keypad 7 off, no scan code") << int(Qt::Key_Home) << keypad << 0u << 0x24;
        QTest::newRow("keypad 5 off, no scan code") << int(Qt::Key_Clear) << keypad << 0u << 0x0C;
        QTest::newRow("keypad decimal, no scan code") << int(Qt::Key_Period) << keypad << 0u << 0x6E;
        QTest::newRow("keypad divide, no scan code") << int(Qt::Key_Slash) << keypad << 0u << 0x6F;
        QTest::newRow("Enter") << int(Qt::Key_Return) << none << X11(28) << 0x0D;
        // Keypad Enter (scan 96) and main Enter (scan 28) expect the same 0x0D.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << X11(96) << 0x0D;
        QTest::newRow("keypad Enter, no scan code") << int(Qt::Key_Enter) << keypad << 0u << 0x0D;
        QTest::newRow("Print Screen") << int(Qt::Key_Print) << none << X11(99) << 0x2C;
        QTest::newRow("media key") << int(Qt::Key_VolumeUp) << none << X11(115) << 0xAF;
        // Keys with no entry fall back to 0xFF, with or without a scan code. The row with scan
        // code 700 shows that a code past the lookup's end must also give 0xFF.
        QTest::newRow("unknown key") << int(Qt::Key_unknown) << none << X11(240) << 0xFF;
        QTest::newRow("unknown key, no scan code") << int(Qt::Key_LaunchMail) << none << 0u << 0xFF;
        QTest::newRow("scan code beyond the table") << int(Qt::Key_unknown) << none << 700u << 0xFF;
        // clang-format on
    }

    void translation()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(quint32, scanCode);
        QFETCH(int, expected);
        const QKeyEvent event = keyEvent(key, Qt::KeyboardModifiers(modifiers), scanCode);
        QCOMPARE(platform::virtualKeyOf(event), expected);
    }

    // The program's tables have no row for 0 or the generic modifiers; no event may produce them.
    void neverZeroOrGenericModifier()
    {
        // The sweep covers 0x20 to 0xFF and Qt's special keys 0x01000000 to 0x010000FF, 480 keys
        // in all. Each key is tried with five scan codes and two modifier sets, which makes 4800
        // events.
        QList<int> keys;
        for (int key = 0x20; key <= 0xff; ++key)
            keys << key;
        for (int key = 0x01000000; key <= 0x010000ff; ++key)
            keys << key;
        for (const int key : keys) {
            for (const quint32 scanCode : {0u, X11(1), X11(42), X11(76), X11(200)}) {
                for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::KeypadModifier}) {
                    const int code = platform::virtualKeyOf(keyEvent(key, modifiers, scanCode));
                    // Rejects 0 and 0x10 to 0x12. The message gives the key in hex and the scan
                    // code in decimal, so the failing case can be found.
                    QVERIFY2(code != 0 && (code < 0x10 || code > 0x12),
                             qPrintable(QStringLiteral("key %1 scan %2").arg(key, 0, 16).arg(scanCode)));
                }
            }
        }
    }
};

QTEST_MAIN(TestVirtualKey)
#include "TestVirtualKey.moc"
