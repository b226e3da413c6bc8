/*
 * Turns a key event into a virtual-key code in up to two tries. First, the native scan code less
 * the evdev offset is looked up among the Num Lock keypad keys, then in a 256-entry table built at
 * compile time from ScanKeys. When that gives nothing, the Qt key and its keypad modifier are
 * mapped through ranges and the QtKeys and QtKeypadKeys lists. A zero from either try means not
 * found, and a final zero becomes UnknownVirtualKey.
 */
#include "VirtualKey.h"

#include <QKeyEvent>
#include <array>

namespace platform {

namespace {

// X11 and Wayland report the evdev key code plus this offset as the native scan code.
constexpr quint32 EvdevOffset = 8;

struct ScanKey
{
    quint16 evdev;
    quint8 virtualKey;
};

// Physical keys by evdev code, named by what they are on a US keyboard.
constexpr ScanKey ScanKeys[] = {
    {1, 0x1B},   {2, 0x31},   {3, 0x32},   {4, 0x33},   {5, 0x34},   {6, 0x35},   {7, 0x36},   {8, 0x37},
    {9, 0x38},   {10, 0x39},  {11, 0x30},  {12, 0xBD},  {13, 0xBB},  {14, 0x08},  {15, 0x09},  {16, 0x51},
    {17, 0x57},  {18, 0x45},  {19, 0x52},  {20, 0x54},  {21, 0x59},  {22, 0x55},  {23, 0x49},  {24, 0x4F},
    {25, 0x50},  {26, 0xDB},  {27, 0xDD},  {28, 0x0D},  {29, 0xA2},  {30, 0x41},  {31, 0x53},  {32, 0x44},
    {33, 0x46},  {34, 0x47},  {35, 0x48},  {36, 0x4A},  {37, 0x4B},  {38, 0x4C},  {39, 0xBA},  {40, 0xDE},
    {41, 0xC0},  {42, 0xA0},  {43, 0xDC},  {44, 0x5A},  {45, 0x58},  {46, 0x43},  {47, 0x56},  {48, 0x42},
    {49, 0x4E},  {50, 0x4D},  {51, 0xBC},  {52, 0xBE},  {53, 0xBF},  {54, 0xA1},  {55, 0x6A},  {56, 0xA4},
    {57, 0x20},  {58, 0x14},  {59, 0x70},  {60, 0x71},  {61, 0x72},  {62, 0x73},  {63, 0x74},  {64, 0x75},
    {65, 0x76},  {66, 0x77},  {67, 0x78},  {68, 0x79},  {69, 0x90},  {70, 0x91},  {74, 0x6D},  {78, 0x6B},
    {86, 0xE2},  {87, 0x7A},  {88, 0x7B},  {96, 0x0D},  {97, 0xA3},  {98, 0x6F},  {99, 0x2C},  {100, 0xA5},
    {102, 0x24}, {103, 0x26}, {104, 0x21}, {105, 0x25}, {106, 0x27}, {107, 0x23}, {108, 0x28}, {109, 0x22},
    {110, 0x2D}, {111, 0x2E}, {113, 0xAD}, {114, 0xAE}, {115, 0xAF}, {119, 0x13}, {125, 0x5B}, {126, 0x5C},
    {127, 0x5D}, {163, 0xB0}, {164, 0xB3}, {165, 0xB1}, {166, 0xB2}, {183, 0x7C}, {184, 0x7D}, {185, 0x7E},
    {186, 0x7F}, {187, 0x80}, {188, 0x81}, {189, 0x82}, {190, 0x83}, {191, 0x84}, {192, 0x85}, {193, 0x86},
    {194, 0x87},
};

// Keypad keys whose code follows Num Lock.
struct KeypadKey
{
    quint16 evdev;
    // Given when the event's Qt key is a digit or decimal separator, which typesDigit() takes as
    // Num Lock on.
    quint8 numLockOn;
    quint8 numLockOff;
};

constexpr KeypadKey KeypadKeys[] = {
    {71, 0x67, 0x24}, {72, 0x68, 0x26}, {73, 0x69, 0x21}, {75, 0x64, 0x25},
    {76, 0x65, 0x0C}, {77, 0x66, 0x27}, {79, 0x61, 0x23}, {80, 0x62, 0x28},
    {81, 0x63, 0x22}, {82, 0x60, 0x2D}, {83, 0x6E, 0x2E},
};

struct QtKey
{
    int key;
    quint8 virtualKey;
};

// Keys by Qt key where no scan code is known. Shifted symbols are named by the US key that
// types them; letters, digits and function keys are ranges (below).
constexpr QtKey QtKeys[] = {
    {Qt::Key_Escape, 0x1B},       {Qt::Key_Tab, 0x09},         {Qt::Key_Backtab, 0x09},
    {Qt::Key_Backspace, 0x08},    {Qt::Key_Return, 0x0D},      {Qt::Key_Enter, 0x0D},
    {Qt::Key_Insert, 0x2D},       {Qt::Key_Delete, 0x2E},      {Qt::Key_Pause, 0x13},
    {Qt::Key_Print, 0x2C},        {Qt::Key_SysReq, 0x2C},      {Qt::Key_Clear, 0x0C},
    {Qt::Key_Home, 0x24},         {Qt::Key_End, 0x23},         {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},           {Qt::Key_Right, 0x27},       {Qt::Key_Down, 0x28},
    {Qt::Key_PageUp, 0x21},       {Qt::Key_PageDown, 0x22},    {Qt::Key_Shift, 0xA0},
    {Qt::Key_Control, 0xA2},      {Qt::Key_Meta, 0x5B},        {Qt::Key_Alt, 0xA4},
    {Qt::Key_AltGr, 0xA5},        {Qt::Key_CapsLock, 0x14},    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},   {Qt::Key_Super_L, 0x5B},     {Qt::Key_Super_R, 0x5C},
    {Qt::Key_Menu, 0x5D},         {Qt::Key_Space, 0x20},       {Qt::Key_Exclam, 0x31},
    {Qt::Key_At, 0x32},           {Qt::Key_NumberSign, 0x33},  {Qt::Key_Dollar, 0x34},
    {Qt::Key_Percent, 0x35},      {Qt::Key_AsciiCircum, 0x36}, {Qt::Key_Ampersand, 0x37},
    {Qt::Key_Asterisk, 0x38},     {Qt::Key_ParenLeft, 0x39},   {Qt::Key_ParenRight, 0x30},
    {Qt::Key_Minus, 0xBD},        {Qt::Key_Underscore, 0xBD},  {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},         {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD},  {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},          {Qt::Key_Semicolon, 0xBA},   {Qt::Key_Colon, 0xBA},
    {Qt::Key_Apostrophe, 0xDE},   {Qt::Key_QuoteDbl, 0xDE},    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},         {Qt::Key_Period, 0xBE},      {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},        {Qt::Key_Question, 0xBF},    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},   {Qt::Key_VolumeMute, 0xAD},  {Qt::Key_VolumeDown, 0xAE},
    {Qt::Key_VolumeUp, 0xAF},     {Qt::Key_MediaNext, 0xB0},   {Qt::Key_MediaPrevious, 0xB1},
    {Qt::Key_MediaStop, 0xB2},    {Qt::Key_MediaPlay, 0xB3},   {Qt::Key_MediaTogglePlayPause, 0xB3},
};

// Keypad keys by Qt key (the event carries Qt::KeypadModifier).
constexpr QtKey QtKeypadKeys[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},   {Qt::Key_Minus, 0x6D},
    {Qt::Key_Slash, 0x6F},    {Qt::Key_Period, 0x6E}, {Qt::Key_Comma, 0x6E},
};

constexpr std::array<quint8, 256> scanTable()
{
    // Codes absent from ScanKeys stay 0, which fromScanCode() passes on as not found. Every evdev
    // in ScanKeys is below 256, so each index fits.
    std::array<quint8, 256> table{};
    for (const ScanKey& key : ScanKeys)
        table[key.evdev] = key.virtualKey;
    return table;
}

constexpr std::array<quint8, 256> ByEvdev = scanTable();

// Returns the code of the first entry with key, or 0 when no entry has it.
template <size_t N> int lookUp(const QtKey (&table)[N], int key)
{
    for (const QtKey& entry : table) {
        if (entry.key == key)
            return entry.virtualKey;
    }
    return 0;
}

// With Num Lock on the keypad types digits and the decimal separator.
bool typesDigit(int key)
{
    // Num Lock is not read directly: a keypad key whose Qt key is a digit, period or comma counts
    // as typed with it on.
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Period || key == Qt::Key_Comma;
}

int fromScanCode(quint32 evdev, int key)
{
    // The keypad keys are not in ScanKeys, so they are found here: evdev 76 gives 0x65 when the Qt
    // key is Key_5 and 0x0C otherwise.
    for (const KeypadKey& keypad : KeypadKeys) {
        if (keypad.evdev == evdev)
            return typesDigit(key) ? keypad.numLockOn : keypad.numLockOff;
    }
    // An evdev value of 256 or more would index past the table; it gives 0 and falls back to the
    // Qt key.
    return evdev < ByEvdev.size() ? ByEvdev[evdev] : 0;
}

int fromQtKey(int key, bool keypad)
{
    if (keypad) {
        // Keypad digits take the consecutive range from 0x60: Qt::Key_7 with the keypad modifier
        // gives 0x67.
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 0x60 + (key - Qt::Key_0);
        if (const int code = lookUp(QtKeypadKeys, key))
            return code;
    }
    // Qt's codes for A to Z and 0 to 9 are the ASCII upper-case letters and digits, so the key is
    // returned unchanged.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // F1 to F24 are consecutive in Qt, so F5 gives 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    return lookUp(QtKeys, key);
}

} // namespace

int virtualKeyOf(const QKeyEvent& event)
{
    const quint32 scanCode = event.nativeScanCode();
    int code = 0;
    // A scan code of 8 or less has no evdev code behind it. Otherwise scan code 10 is evdev 2,
    // which ScanKeys maps to 0x31.
    if (scanCode > EvdevOffset)
        code = fromScanCode(scanCode - EvdevOffset, event.key());
    // Also reached when neither scan-code table knows the key, so such a key can still be named by
    // its Qt key.
    if (!code)
        code = fromQtKey(event.key(), event.modifiers() & Qt::KeypadModifier);
    return code ? code : UnknownVirtualKey;
}

} // namespace platform
