/*
 * Tables tie each button function code, a type with a parameter p1, to the form entries that
 * assign, label and show it, and small lookups return the first matching row or nullptr.
 * selectionStepsOf turns a recorded code into an ordered list of widget steps built from these
 * rows. The DPI-lock functions convert between DPI values and sensor codes, and
 * takesTheOnlyLeftClick guards the last left click among the shown buttons.
 */
#include "ButtonFunctions.h"

#include "MacroKeyTable.h"

#include <QByteArray>
#include <algorithm>
#include <iterator>

namespace ButtonFunctions {

namespace {

// Read through fixedCodeOf, which returns the first row with an equal entry name; DPI_5 gives type
// 0 with p1 0.
constexpr FixedCode FixedCodes[] = {
    {"LeftKey_3", 1, 1, true},     {"RightKey_3", 1, 2, true},    {"MidKey", 1, 4, true},
    {"ForWardKey", 1, 16, true},   {"BackKey_2", 1, 8, true},     {"DPI_2", 7, 0, true},
    {"DPI_3", 9, 0, true},         {"DPI_5", 0, 0, true},         {"VolumeUp_8", 2, 1, false},
    {"VolumeUp_9", 2, 2, false},   {"VolumeUp_10", 2, 3, false},  {"VolumeUp_2", 3, 1, false},
    {"VolumeDown_2", 3, 2, false}, {"VolumeUp_14", 11, 1, false}, {"VolumeDown_14", 11, 2, false},
    {"VolumeUp_4", 8, 0, false},   {"VolumeUp_5", 8, 1, false},   {"VolumeUp_6", 8, 3, false},
    {"VolumeUp_7", 8, 4, false}};

// The label of a code: the current text of the function or choice entry that assigns it.
struct LabelRow
{
    int type;
    int p1; // -1: any
    const char* entry;
};
// Searched in order and the first match wins. A p1 of -1 matches every p1 of its type, so (4, 7)
// gives DPI_6, while (1, 3) matches no row and gives nullptr.
constexpr LabelRow LabelRows[] = {
    {0, -1, "DPI_5"},      {1, 1, "LeftKey_3"},   {1, 2, "RightKey_3"},   {1, 4, "MidKey"},
    {1, 8, "BackKey_2"},   {1, 16, "ForWardKey"}, {2, 1, "VolumeUp_8"},   {2, 2, "VolumeUp_9"},
    {2, 3, "VolumeUp_10"}, {3, 1, "VolumeUp_2"},  {3, 2, "VolumeDown_2"}, {4, -1, "DPI_6"},
    {7, -1, "DPI_2"},      {8, 0, "VolumeUp_4"},  {8, 1, "VolumeUp_5"},   {8, 3, "VolumeUp_6"},
    {8, 4, "VolumeUp_7"},  {9, -1, "DPI_3"},      {11, 1, "VolumeUp_14"}, {11, 2, "VolumeDown_14"}};

// A function-local static built on the first call, so pointers into it stay valid. Type 1 has no
// function entry because mouse buttons take theirs from MouseFunctions by p1, and type 5 has no
// row because key sequences are handled before the lookup.
const std::vector<SelectionRow>& selectionRows()
{
    static const std::vector<SelectionRow> rows = {
        {0, "page_9", "DPI_5", 135, {}},
        {1, "page_9", nullptr, 0, {}},
        {2, "page_7", "DPI_7", 195, {{1, "VolumeUp_8"}, {2, "VolumeUp_9"}, {3, "VolumeUp_10"}}},
        {3, "page_4", "DPI_11", 150, {{1, "VolumeUp_2"}, {2, "VolumeDown_2"}}},
        {4, "page_9", "DPI_6", 105, {}},
        {6, "page_5", "DPI_10", 225, {}},
        {7, "page_9", "DPI_2", 75, {}},
        {8,
         "page_6",
         "DPI_9",
         180,
         {{0, "VolumeUp_4"}, {1, "VolumeUp_5"}, {3, "VolumeUp_6"}, {4, "VolumeUp_7"}}},
        {9, "page_9", "DPI_3", 90, {}},
        {10, "page_8", "DPI_4", 225, {}},
        {11, "page_10", "DPI_13", 150, {{1, "VolumeUp_14"}, {2, "VolumeDown_14"}}}};
    return rows;
}

// Each list position is RowHeight times the entry's row, so BackKey_2 in row 3 sits at 45.
constexpr MouseFunction MouseFunctions[] = {{1, "LeftKey_3", 0},
                                            {2, "RightKey_3", 15},
                                            {4, "MidKey", 30},
                                            {8, "BackKey_2", 45},
                                            {16, "ForWardKey", 60}};

constexpr int DpiLockStep = 100;

// The first element of table for which found holds; nullptr for none.
template <typename Table, typename Found> auto findIn(const Table& table, Found found)
{
    const auto row = std::find_if(std::begin(table), std::end(table), found);
    return row == std::end(table) ? nullptr : &*row;
}

} // namespace

const MultimediaKey* multimediaKeyOf(int keyByte)
{
    return findIn(MultimediaKeys, [keyByte](const MultimediaKey& key) { return key.keyByte == keyByte; });
}

int rowOf(const MultimediaKey* key)
{
    // key must point into MultimediaKeys, as a non-null result of multimediaKeyOf does; VolumeUp
    // gives row 5.
    return int(key - std::begin(MultimediaKeys));
}

const FixedCode* fixedCodeOf(const char* entry)
{
    return findIn(FixedCodes, [entry](const FixedCode& each) { return qstrcmp(each.entry, entry) == 0; });
}

const char* labelEntryOf(int type, int p1)
{
    const LabelRow* row = findIn(LabelRows, [type, p1](const LabelRow& each) {
        return each.type == type && (each.p1 < 0 || each.p1 == p1);
    });
    return row ? row->entry : nullptr;
}

const SelectionRow* selectionRowOf(int type)
{
    return findIn(selectionRows(), [type](const SelectionRow& each) { return each.type == type; });
}

const MouseFunction* mouseFunctionOf(int p1)
{
    return findIn(MouseFunctions, [p1](const MouseFunction& each) { return each.p1 == p1; });
}

int dpiLockRowOf(int dpi)
{
    // 300 gives row 2 and 1200 gives row 11. 1250 fails the remainder test, 0 gives row -1 and
    // 1300 gives row 12, and all three give -1.
    const int row = dpi / DpiLockStep - 1;
    if (dpi % DpiLockStep != 0 || row < 0 || row >= int(std::size(DpiLockEntries)))
        return -1;
    return row;
}

namespace {

void showKeySequence(int firstKind, int firstCode, std::vector<SelectionStep>* steps)
{
    using Step = SelectionStep;
    // The record on the device decides between a multimedia key and a combination.
    const MultimediaKey* key =
        firstKind == MacroKeyTable::ConsumerKind ? multimediaKeyOf(firstCode & 0xFF) : nullptr;
    // A consumer record whose low byte matches no entry in MultimediaKeys is shown as a
    // combination. For a key, its list row sets the scroll, so VolumeUp in row 5 gives 75.
    if (key) {
        steps->insert(steps->end(), {{Step::Check, key->choice},
                                     {Step::Check, "DPI_12"},
                                     {Step::ShowChoicePage, "page_3"},
                                     {Step::Scroll, "scrollArea_3", RowHeight * rowOf(key)},
                                     {Step::Scroll, "scrollArea_4", 240}});
        return;
    }
    steps->insert(steps->end(), {{Step::Check, "DPI_8"},
                                 {Step::ShowChoicePage, "page_9"},
                                 {Step::Scroll, "scrollArea_3", 0},
                                 {Step::Scroll, "scrollArea_4", 120}});
}

void showDpiLock(int dpi, std::vector<SelectionStep>* steps)
{
    const int row = dpiLockRowOf(dpi);
    if (row >= 0)
        steps->push_back({SelectionStep::Check, DpiLockEntries[row]});
    // A value the list does not hold checks nothing and scrolls scrollArea_10 back to 0.
    steps->push_back({SelectionStep::Scroll, "scrollArea_10", row >= 0 ? RowHeight * row : 0});
}

} // namespace

std::vector<SelectionStep> selectionStepsOf(int type, int p1, int firstKind, int firstCode, int dpi)
{
    using Step = SelectionStep;
    std::vector<Step> steps;
    // A key sequence has no SelectionRow: its page and entries come only from the record's first
    // event.
    if (type == KeySequence) {
        steps.push_back({Step::OpenFunctionList});
        showKeySequence(firstKind, firstCode, &steps);
        return steps;
    }
    const SelectionRow* row = selectionRowOf(type);
    // An unknown type opens no list and checks nothing; it only resets the two scroll positions.
    if (!row)
        return {{Step::Scroll, "scrollArea_4", 0}, {Step::TopOfLocks}};
    steps.push_back({Step::OpenFunctionList});
    steps.push_back({Step::ShowChoicePage, row->choicePage});
    // Rows with a function entry ignore p1 for the list. Type 1 looks its entry up by p1, so (1,
    // 8) checks BackKey_2 at 45, and (1, 3) checks nothing and scrolls to 0.
    const MouseFunction* mouse = row->function ? nullptr : mouseFunctionOf(p1);
    if (row->function)
        steps.push_back({Step::Check, row->function});
    else if (mouse)
        steps.push_back({Step::Check, mouse->entry});
    steps.push_back({Step::Scroll, "scrollArea_4",
                     row->function ? row->listPosition
                     : mouse       ? mouse->listPosition
                                   : 0});
    // Only options whose p1 equals the code's p1 are checked: (2, 3) adds VolumeUp_10 after DPI_7
    // at 195.
    for (const ChoiceByParam& choice : row->choices) {
        if (choice.p1 == p1)
            steps.push_back({Step::Check, choice.entry});
    }
    steps.push_back({Step::TopOfLocks});
    if (type == MacroFunction)
        steps.push_back({Step::CheckMacro});
    else if (type == DpiLock)
        showDpiLock(dpi, &steps);
    return steps;
}

namespace {

QString dpiDefinePrefix(const QString& sensor)
{
    return QStringLiteral("SENSOR_") + sensor + QStringLiteral("_DPI");
}

} // namespace

int dpiLockCodeOf(int dpi, const QString& sensor, const QStringList& names, const QVector<int>& values)
{
    const QString prefix = dpiDefinePrefix(sensor);
    const bool hasDefines = std::any_of(names.cbegin(), names.cend(),
                                        [&prefix](const QString& name) { return name.contains(prefix); });
    // Without defines, codes start at 0 for 50 DPI, so 800 gives 15.
    if (!hasDefines)
        return dpi / 50 - 1;
    const QString exact = prefix + QLatin1Char('_') + QString::number(dpi);
    const int count = std::min(names.size(), values.size());
    for (int i = 0; i < count; ++i) {
        if (names.at(i) == exact)
            return values.at(i);
    }
    // Defines exist but none names this value: the result is dpi / 50 without the -1, so 800 gives
    // 16.
    return dpi / 50;
}

int dpiOfLockCode(int code, const QString& sensor, const QStringList& names, const QVector<int>& values)
{
    const QString prefix = dpiDefinePrefix(sensor);
    bool hasDefines = false;
    const int count = std::min(names.size(), values.size());
    for (int i = 0; i < count; ++i) {
        const QString& name = names.at(i);
        // The first name that contains the prefix and whose value equals code decides. A value of
        // 15 on "SENSOR_X_DPI_800" gives 800, and a suffix that is no number gives 0.
        const int at = name.indexOf(prefix);
        if (at < 0)
            continue;
        hasDefines = true;
        // The value is the number after "SENSOR_<sensor>_DPI_", whatever letters the sensor's name holds.
        if (values.at(i) == code)
            return name.mid(at + prefix.size() + 1).toInt();
    }
    // Without defines this mirrors dpiLockCodeOf, so code 15 gives 800; with defines, a code that
    // no define holds gives 0.
    return hasDefines ? 0 : (code + 1) * 50;
}

bool takesTheOnlyLeftClick(int button, int type, int p1, const QList<int>& shown, const QVector<int>& types,
                           const QVector<int>& params)
{
    // Writing a left click never takes the left click away.
    if (type == MouseButtonFunction && p1 == LeftClick)
        return false;
    int leftButtons = 0;
    bool targetIsLeft = false;
    for (const int index : shown) {
        if (index >= types.size() || index >= params.size())
            continue;
        if (types[index] == MouseButtonFunction && params[index] == LeftClick) {
            ++leftButtons;
            targetIsLeft = targetIsLeft || index == button;
        }
    }
    // True only when exactly one shown button has the left click and it is the target. With shown
    // {0, 1} and only button 0 on (1, 1), a write to button 0 gives true and a write to button 1
    // gives false.
    return leftButtons == 1 && targetIsLeft;
}

} // namespace ButtonFunctions
