/*
 * Looks up the names, virtual keys and device codes of the macro keys and mouse buttons, and turns
 * each into the others. Keys holds one row per key (name, virtual key, code, kind) and MouseBits
 * one bit per mouse button, whose shown name comes from MouseButtonNames. Every lookup walks its
 * table in order and takes the first row that matches. Keyboard and modifier codes overlap, so a
 * code names a key only together with its kind. The hex text "0x" plus two uppercase digits is the
 * form macro files store codes in, and CodeOfHex accepts only that form.
 */
#include "MacroKeyTable.h"

#include <cstring>

// Mouse button names, indexed by int(MouseButton); mouseBitOfName and MouseButtonName compare
// against whatever they hold when they run.
QString MouseButtonNames[5];

namespace {

using Key = MacroKeyTable::Key;
using MouseBit = MacroKeyTable::MouseBit;

constexpr quint8 Keyboard = MacroKeyTable::KeyboardKind;
constexpr quint8 Modifier = MacroKeyTable::ModifierKind;

// name, virtual key, code, kind
constexpr Key Keys[] = {
    {"A", 0x41, 0x04, Keyboard},         {"B", 0x42, 0x05, Keyboard},
    {"C", 0x43, 0x06, Keyboard},         {"D", 0x44, 0x07, Keyboard},
    {"E", 0x45, 0x08, Keyboard},         {"F", 0x46, 0x09, Keyboard},
    {"G", 0x47, 0x0A, Keyboard},         {"H", 0x48, 0x0B, Keyboard},
    {"I", 0x49, 0x0C, Keyboard},         {"J", 0x4A, 0x0D, Keyboard},
    {"K", 0x4B, 0x0E, Keyboard},         {"L", 0x4C, 0x0F, Keyboard},
    {"M", 0x4D, 0x10, Keyboard},         {"N", 0x4E, 0x11, Keyboard},
    {"O", 0x4F, 0x12, Keyboard},         {"P", 0x50, 0x13, Keyboard},
    {"Q", 0x51, 0x14, Keyboard},         {"R", 0x52, 0x15, Keyboard},
    {"S", 0x53, 0x16, Keyboard},         {"T", 0x54, 0x17, Keyboard},
    {"U", 0x55, 0x18, Keyboard},         {"V", 0x56, 0x19, Keyboard},
    {"W", 0x57, 0x1A, Keyboard},         {"X", 0x58, 0x1B, Keyboard},
    {"Y", 0x59, 0x1C, Keyboard},         {"Z", 0x5A, 0x1D, Keyboard},
    {"1", 0x31, 0x1E, Keyboard},         {"2", 0x32, 0x1F, Keyboard},
    {"3", 0x33, 0x20, Keyboard},         {"4", 0x34, 0x21, Keyboard},
    {"5", 0x35, 0x22, Keyboard},         {"6", 0x36, 0x23, Keyboard},
    {"7", 0x37, 0x24, Keyboard},         {"8", 0x38, 0x25, Keyboard},
    {"9", 0x39, 0x26, Keyboard},         {"0", 0x30, 0x27, Keyboard},
    {"F1", 0x70, 0x3A, Keyboard},        {"F2", 0x71, 0x3B, Keyboard},
    {"F3", 0x72, 0x3C, Keyboard},        {"F4", 0x73, 0x3D, Keyboard},
    {"F5", 0x74, 0x3E, Keyboard},        {"F6", 0x75, 0x3F, Keyboard},
    {"F7", 0x76, 0x40, Keyboard},        {"F8", 0x77, 0x41, Keyboard},
    {"F9", 0x78, 0x42, Keyboard},        {"F10", 0x79, 0x43, Keyboard},
    {"F11", 0x7A, 0x44, Keyboard},       {"F12", 0x7B, 0x45, Keyboard},
    {"Num1", 0x61, 0x59, Keyboard},      {"Num2", 0x62, 0x5A, Keyboard},
    {"Num3", 0x63, 0x5B, Keyboard},      {"Num4", 0x64, 0x5C, Keyboard},
    {"Num5", 0x65, 0x5D, Keyboard},      {"Num6", 0x66, 0x5E, Keyboard},
    {"Num7", 0x67, 0x5F, Keyboard},      {"Num8", 0x68, 0x60, Keyboard},
    {"Num9", 0x69, 0x61, Keyboard},      {"Num0", 0x60, 0x62, Keyboard},
    {"Tab", 0x09, 0x2B, Keyboard},       {"Esc", 0x1B, 0x29, Keyboard},
    {"BackSpace", 0x08, 0x2A, Keyboard}, {"CapsLock", 0x14, 0x39, Keyboard},
    {"Insert", 0x2D, 0x49, Keyboard},    {"Del", 0x2E, 0x4C, Keyboard},
    {"Home", 0x24, 0x4A, Keyboard},      {"End", 0x23, 0x4D, Keyboard},
    {"PgUp", 0x21, 0x4B, Keyboard},      {"PgDn", 0x22, 0x4E, Keyboard},
    {"Scroll", 0x91, 0x47, Keyboard},    {"Pause", 0x13, 0x48, Keyboard},
    {"Screen", 0x2C, 0x46, Keyboard},    {u8"\u2190", 0x25, 0x50, Keyboard},
    {u8"\u2192", 0x27, 0x4F, Keyboard},  {u8"\u2191", 0x26, 0x52, Keyboard},
    {u8"\u2193", 0x28, 0x51, Keyboard},  {"`", 0xC0, 0x35, Keyboard},
    {"-", 0xBD, 0x2D, Keyboard},         {"=", 0xBB, 0x2E, Keyboard},
    {"APPs", 0x5D, 0x65, Keyboard},      {"Space", 0x20, 0x2C, Keyboard},
    {"[", 0xDB, 0x2F, Keyboard},         {"]", 0xDD, 0x30, Keyboard},
    {"\\", 0xDC, 0x31, Keyboard},        {"Enter", 0x0D, 0x28, Keyboard},
    {";", 0xBA, 0x33, Keyboard},         {"'", 0xDE, 0x34, Keyboard},
    {",", 0xBC, 0x36, Keyboard},         {".", 0xBE, 0x37, Keyboard},
    {"/", 0xBF, 0x38, Keyboard},         {"Num/", 0x6F, 0x54, Keyboard},
    {"Num*", 0x6A, 0x55, Keyboard},      {"Num-", 0x6D, 0x56, Keyboard},
    {"Num+", 0x6B, 0x57, Keyboard},      {"Num.", 0x6E, 0x63, Keyboard},
    {"NumLock", 0x90, 0x53, Keyboard},   {"", 0x0C, 0x00, Keyboard},
    {"LCtrl", 0xA2, 0x01, Modifier},     {"LShift", 0xA0, 0x02, Modifier},
    {"LAlt", 0xA4, 0x04, Modifier},      {"LWin", 0x5B, 0x08, Modifier},
    {"RCtrl", 0xA3, 0x10, Modifier},     {"RShift", 0xA1, 0x20, Modifier},
    {"RAlt", 0xA5, 0x40, Modifier},      {"RWin", 0x5C, 0x80, Modifier},
};

// Each mouse button's bit, the code stored for an event of MouseKind.
constexpr MouseBit MouseBits[] = {
    {MouseButton::Left, 0x01}, {MouseButton::Right, 0x02},   {MouseButton::Middle, 0x04},
    {MouseButton::Back, 0x08}, {MouseButton::Forward, 0x10},
};

// The keypad's Enter, shown as Enter.
constexpr int KeypadEnterCode = 0x58;
// Code 0x58 has no row of its own, so KeyNameOfCode shows it under the name of this code's
// keyboard row.
constexpr int EnterCode = 0x28;

// Compares the name's UTF-8 bytes with each row's name, so the arrow rows match only the same
// characters. Null when no row has the name.
const Key* keyOfName(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    for (const Key& key : Keys) {
        if (std::strcmp(key.name, utf8.constData()) == 0)
            return &key;
    }
    return nullptr;
}

// Both code and kind must match. Code 0x04, for example, is "A" with Keyboard but "LAlt" with
// Modifier.
const Key* keyOfCode(int code, int kind)
{
    for (const Key& key : Keys) {
        if (key.code == code && key.kind == kind)
            return &key;
    }
    return nullptr;
}

const MouseBit* mouseBitOfName(const QString& name)
{
    for (const MouseBit& mouse : MouseBits) {
        if (MouseButtonNames[int(mouse.button)] == name)
            return &mouse;
    }
    return nullptr;
}

QString nameOf(const Key* key)
{
    return key ? QString::fromUtf8(key->name) : QString();
}

} // namespace

// The first row with this virtual key, or null.
const Key* MacroKeyTable::keyOfVirtualKey(int virtualKey)
{
    for (const Key& key : Keys) {
        if (key.virtualKey == virtualKey)
            return &key;
    }
    return nullptr;
}

QString MacroKeyTable::NameOfVirtualKey(int virtualKey, bool* found)
{
    const Key* key = keyOfVirtualKey(virtualKey);
    if (found)
        *found = key != nullptr;
    return nameOf(key);
}

// Returns {hex, kind} for a key name or a mouse button name, key names tried first. "A" gives
// {"0x04", the keyboard kind as decimal}. Returns an empty list for any other name.
QStringList MacroKeyTable::HexOfKeyName(const QString& name)
{
    if (const Key* key = keyOfName(name))
        return {HexText(key->code), QString::number(key->kind)};
    if (const MouseBit* mouse = mouseBitOfName(name))
        return {HexText(mouse->bit), QString::number(MouseKind)};
    return {};
}

// Codes 0x04 to 0x20 here are each both a keyboard code and a modifier bit, so the kind chooses
// the row.
QString MacroKeyTable::KeyNameOfCode(int code, int kind)
{
    switch (code) {
    case 0x04:
    case 0x08:
    case 0x10:
    case 0x20:
        // Both a key and a modifier bit: only these two kinds name them.
        return (kind == KeyboardKind || kind == ModifierKind) ? nameOf(keyOfCode(code, kind)) : QString();
    // 0x40 is F7 for every kind except Modifier, which gives RAlt.
    case 0x40:
        return nameOf(keyOfCode(code, kind == ModifierKind ? ModifierKind : KeyboardKind));
    // Any kind gives "Enter" for the keypad's Enter.
    case KeypadEnterCode:
        return nameOf(keyOfCode(EnterCode, KeyboardKind));
    default:
        break;
    }
    // Other codes try the keyboard row first and then the modifier row, whatever the kind: 0x01
    // gives "LCtrl" even when kind is the keyboard kind. A code in neither gives an empty name.
    if (const Key* key = keyOfCode(code, KeyboardKind))
        return nameOf(key);
    return nameOf(keyOfCode(code, ModifierKind));
}

QString MacroKeyTable::MouseButtonName(int bit)
{
    for (const MouseBit& mouse : MouseBits) {
        if (mouse.bit == bit)
            return MouseButtonNames[int(mouse.button)];
    }
    return QString();
}

int MacroKeyTable::MouseButtonBit(MouseButton button)
{
    for (const MouseBit& mouse : MouseBits) {
        if (mouse.button == button)
            return mouse.bit;
    }
    return 0;
}

// Key names are tried before mouse names, so a mouse name equal to a key name resolves as the key.
// kind and code are written only when the result is true.
bool MacroKeyTable::EventOfName(const QString& name, int* kind, int* code)
{
    if (const Key* key = keyOfName(name)) {
        *kind = key->kind;
        *code = key->code;
        return true;
    }
    if (const MouseBit* mouse = mouseBitOfName(name)) {
        *kind = MouseKind;
        *code = mouse->bit;
        return true;
    }
    return false;
}

QString MacroKeyTable::NameOfEvent(int kind, int code)
{
    return kind == MouseKind ? MouseButtonName(code) : KeyNameOfCode(code, kind);
}

// Accepts exactly four characters, "0x" and two uppercase hex digits, the form HexText writes for
// codes up to 0xFF. "0x4" and "0x4a" are refused. On true code gets the value; on false code is
// left as it was.
bool MacroKeyTable::CodeOfHex(const QString& hex, int type, int* code)
{
    const auto upperHexDigit = [](QChar c) {
        return c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    };
    if (hex.size() != 4 || !hex.startsWith(QLatin1String("0x")) || !upperHexDigit(hex.at(2)) ||
        !upperHexDigit(hex.at(3)))
        return false;
    const int value = hex.midRef(2).toInt(nullptr, 16);
    // For MouseKind the value must be one of the button bits, not a key code.
    if (type == MouseKind) {
        for (const MouseBit& mouse : MouseBits) {
            if (mouse.bit == value) {
                *code = value;
                return true;
            }
        }
        return false;
    }
    // Any other type needs a row with that code and kind: "0x58" is refused because no row holds
    // code 0x58.
    if (!keyOfCode(value, type))
        return false;
    *code = value;
    return true;
}

// Pads to two uppercase digits, so 4 gives "0x04" and 0x1A gives "0x1A". A code above 0xFF gives
// three or more digits, which CodeOfHex does not accept.
QString MacroKeyTable::HexText(int code)
{
    return QStringLiteral("0x") + QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// Changes only kind and code of event index. Its action and delay stay as they were, and button
// plays no part.
void MacroKeyTable::SetMacroEventKey(const QString& name, int button, int index, MacroRecord* record)
{
    Q_UNUSED(button);
    constexpr int EventCount = int(sizeof(MacroRecord::events) / sizeof(MacroEvent));
    // EventCount is the record's own array length, so an index outside it, or a null record,
    // leaves everything unchanged.
    if (!record || index < 0 || index >= EventCount)
        return;
    MacroEvent& event = record->events[index];
    int kind = KeyboardKind;
    int code = 0;
    // For a name in neither table, only kind is set back to the keyboard kind, and code keeps its
    // old value.
    if (!EventOfName(name, &kind, &code)) {
        event.kind = KeyboardKind;
        return;
    }
    event.kind = quint8(kind);
    event.code = quint16(code);
}

// The name of a hex code of type, parsed as CodeOfHex parses it. Returns an empty name when that
// parse fails.
QString KeyNameOfHex(const QString& hex, int type)
{
    int code = 0;
    if (!MacroKeyTable::CodeOfHex(hex, type, &code))
        return QString();
    return MacroKeyTable::NameOfEvent(type, code);
}
