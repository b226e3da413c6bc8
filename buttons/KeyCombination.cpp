// The key names of the button page's labels and the key records of its key combinations.
#include "KeyCombination.h"
#include "Buttoninterface.h"

#include "MacroKeyTable.h"

#include <QHash>
#include <algorithm>
#include <iterator>

namespace {

constexpr int MaxCombinationKeys = 3;

// The page's own modifier names of a combination: the left-hand bits.
struct ModifierName
{
    const char* name;
    int bit;
};
constexpr ModifierName CombinationModifiers[] = {
    {"Ctrl", 0x01}, {"Shift", 0x02}, {"Alt", 0x04}, {"Win", 0x08}};

// Key names of a label. Codes that are also modifier bits are named by kind; the rest by code.
struct DualName
{
    int code;
    const char* keyName;      // kind 1
    const char* modifierName; // kind 0
};
constexpr DualName DualNames[] = {
    {0x04, "A", "Alt"}, {0x08, "E", "Win"}, {0x10, "M", "Ctrl"}, {0x20, "3", "Shift"}, {0x40, "F7", "Alt"}};

struct SingleName
{
    int code;
    const char* name; // UTF-8
};
constexpr SingleName SingleNames[] = {
    {0x01, "Ctrl"},     {0x02, "Shift"},     {0x80, "Win"},    {0x27, "0"},      {0x28, "Enter"},
    {0x29, "Esc"},      {0x2A, "BackSpace"}, {0x2B, "Tab"},    {0x2C, "Space"},  {0x2D, "-"},
    {0x2E, "="},        {0x2F, "["},         {0x30, "]"},      {0x31, "\\"},     {0x33, ";"},
    {0x34, "'"},        {0x35, "`"},         {0x36, ","},      {0x37, "."},      {0x38, "/"},
    {0x39, "CapsLock"}, {0x46, "Screen"},    {0x47, "Scroll"}, {0x48, "Pause"},  {0x49, "Insert"},
    {0x4A, "Home"},     {0x4B, "PgUp"},      {0x4C, "Del"},    {0x4D, "End"},    {0x4E, "PgDn"},
    {0x4F, "\u2192"},   {0x50, "\u2190"},    {0x51, "\u2193"}, {0x52, "\u2191"}, {0x53, "NumLock"},
    {0x54, "Num/"},     {0x55, "Num*"},      {0x56, "Num-"},   {0x57, "Num+"},   {0x58, "Enter"},
    {0x62, "Num0"},     {0x63, "Num."},      {0x65, "APPs"}};

// Runs of codes named by a prefix and a number: letters, digits, F keys, keypad digits.
const QHash<int, QString>& LabelKeyNames()
{
    static const QHash<int, QString> names = [] {
        QHash<int, QString> table;
        for (int code = 0x05; code <= 0x1D; ++code)
            table.insert(code, QString(QChar('A' + code - 4)));
        for (int code = 0x1E; code <= 0x26; ++code)
            table.insert(code, QString::number(code - 0x1D));
        for (int code = 0x3A; code <= 0x45; ++code)
            table.insert(code, QStringLiteral("F") + QString::number(code - 0x39));
        for (int code = 0x59; code <= 0x61; ++code)
            table.insert(code, QStringLiteral("Num") + QString::number(code - 0x58));
        for (const SingleName& single : SingleNames)
            table.insert(single.code, QString::fromUtf8(single.name));
        // The dual codes are decided by kind before this table is asked.
        for (const DualName& dual : DualNames)
            table.remove(dual.code);
        return table;
    }();
    return names;
}

// Kind and code of a key name of a combination: the keyboard rows of the macro key table and the
// page's own modifiers. False for a name of neither.
bool combinationKeyOf(const QString& name, int* kind, int* code)
{
    for (const ModifierName& modifier : CombinationModifiers) {
        if (name == QLatin1String(modifier.name)) {
            *kind = MacroKeyTable::ModifierKind;
            *code = modifier.bit;
            return true;
        }
    }
    int tableKind = 0;
    int tableCode = 0;
    if (!MacroKeyTable::EventOfName(name, &tableKind, &tableCode) || tableKind != MacroKeyTable::KeyboardKind)
        return false;
    *kind = tableKind;
    *code = tableCode;
    return true;
}

} // namespace

QString Buttoninterface::KeyNameOf(int code, int kind)
{
    for (const DualName& dual : DualNames) {
        if (dual.code != code)
            continue;
        if (kind == MacroKeyTable::KeyboardKind)
            return QLatin1String(dual.keyName);
        if (kind == MacroKeyTable::ModifierKind)
            return QLatin1String(dual.modifierName);
        return QString();
    }
    return LabelKeyNames().value(code);
}

KeyRecord Buttoninterface::KeyCodeOf(const QString& name, int i, int n, KeyRecord record)
{
    const int release = 2 * n - 1 - i;
    const int events = int(std::size(record.events));
    if (i < 0 || i >= events || release < 0 || release >= events)
        return record;
    MacroEvent& press = record.events[i];
    MacroEvent& up = record.events[release];
    press.action = 0;
    press.delayMs = KeyEventDelayMs;
    up.action = 1;
    up.delayMs = KeyEventDelayMs;
    int kind = MacroKeyTable::KeyboardKind;
    int code = 0;
    if (combinationKeyOf(name, &kind, &code)) {
        press.code = quint16(code);
        up.code = quint16(code);
    } else {
        kind = MacroKeyTable::KeyboardKind;
    }
    press.kind = quint8(kind);
    up.kind = quint8(kind);
    return record;
}

QStringList Buttoninterface::SplitKeyCombination(const QString& keys)
{
    QStringList names;
    int pos = 0;
    for (;;) {
        int next = keys.indexOf(QLatin1Char('+'), pos);
        // A key whose name holds "+" ("Num+") is one name when a separator or the end follows it.
        int unused = 0;
        if (next >= 0 && (next + 1 == keys.size() || keys.at(next + 1) == QLatin1Char('+')) &&
            combinationKeyOf(keys.mid(pos, next + 1 - pos), &unused, &unused))
            ++next;
        if (next < 0)
            next = keys.size();
        names.append(keys.mid(pos, next - pos));
        if (next >= keys.size())
            break;
        pos = next + 1;
    }
    return names;
}

KeyRecord Buttoninterface::ParseKeyCombination(const QString& keys)
{
    const QStringList names = SplitKeyCombination(keys);
    // A record holds three keys; later ones are dropped.
    const int n = std::min(int(names.size()), MaxCombinationKeys);
    KeyRecord record{};
    for (int i = 0; i < n; ++i)
        record = KeyCodeOf(names.at(i), i, n, record);
    record.count = quint8(2 * n);
    return record;
}

KeyRecord consumerKeyRecord(int usage)
{
    KeyRecord record{};
    record.count = 2;
    for (int event = 0; event < 2; ++event) {
        record.events[event].action = quint8(event);
        record.events[event].kind = MacroKeyTable::ConsumerKind;
        record.events[event].code = quint16(usage);
        record.events[event].delayMs = KeyEventDelayMs;
    }
    return record;
}

QString combinationLabelOf(const KeyRecord& keys)
{
    // Six events fit a record: a larger count names no more than three keys.
    const int pressed = std::min<int>(keys.count, int(std::size(keys.events))) / 2;
    QStringList names;
    for (int event = 0; event < pressed; ++event)
        names << Buttoninterface::KeyNameOf(keys.events[event].code & 0xFF, keys.events[event].kind);
    return names.join(QLatin1Char('+'));
}
