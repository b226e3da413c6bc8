#ifndef MACROKEYTABLE_H
#define MACROKEYTABLE_H

#include "FlashDataMap.h"

#include <QString>
#include <QStringList>

// The mouse buttons a macro can press, in the order of MouseButtonNames.
enum class MouseButton
{
    Left,
    Right,
    Middle,
    Forward,
    Back
};

// Display names of the left, right, middle, forward and back mouse buttons in the current
// language; empty until the macro page takes its first language texts. GUI thread only.
extern QString MouseButtonNames[5];

// The one vocabulary of macro events: key names with their Windows virtual-key codes (recording),
// HID codes and event kinds (macro files and device records), and the mouse buttons by their
// bits. Every conversion is a lookup in the table; names compare exactly and case-sensitively.
class MacroKeyTable
{
public:
    // Event kinds: byte 1 of a MacroEvent, the type field of a macro-file key line.
    enum Kind
    {
        ModifierKind = 0,
        KeyboardKind = 1,
        ConsumerKind = 2,
        MouseKind = 4
    };

    struct Key
    {
        const char* name; // UTF-8
        quint8 virtualKey;
        quint8 code;
        quint8 kind;
    };

    struct MouseBit
    {
        MouseButton button;
        quint8 bit;
    };

    // The key of a virtual-key code, nullptr for a code in no row. The row of 0x0C (keypad 5
    // without Num Lock) has the empty name.
    static const Key* keyOfVirtualKey(int virtualKey);

    // Name of a virtual-key code; found is false for a code in no row.
    static QString NameOfVirtualKey(int virtualKey, bool* found = nullptr);
    // { hex text, type text } of a key or mouse name; an empty list for a name in no row.
    static QStringList HexOfKeyName(const QString& name);
    // The name of a code read from a device record, for kinds other than the mouse kind.
    static QString KeyNameOfCode(int code, int kind);
    // The current language's name of a mouse-button bit; empty for any other value.
    static QString MouseButtonName(int bit);
    // The bit of a mouse button in events of the mouse kind.
    static int MouseButtonBit(MouseButton button);
    // Kind and code of a key or mouse name; false for a name in no row.
    static bool EventOfName(const QString& name, int* kind, int* code);
    // The name an event of that kind and code shows: the mouse name for the mouse kind.
    static QString NameOfEvent(int kind, int code);
    // Whether (hex text, type) names a row, and its code. Only "0x" and two upper-case digits
    // match.
    static bool CodeOfHex(const QString& hex, int type, int* code);
    // "0x" and two upper-case hex digits.
    static QString HexText(int code);

    // Writes the kind and code of the name into event index of the record: a key or modifier
    // row its kind and code, a mouse name kind 4 and its bit, any other name kind 1 with the code
    // left as it was. An index outside the record's 70 events writes nothing. button plays no
    // part.
    static void SetMacroEventKey(const QString& name, int button, int index, MacroRecord* record);
};

// The name of the row whose hex text and kind equal the arguments; empty when none does.
QString KeyNameOfHex(const QString& hex, int type);

#endif
