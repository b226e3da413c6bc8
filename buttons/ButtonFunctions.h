#ifndef BUTTONFUNCTIONS_H
#define BUTTONFUNCTIONS_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

// The button page's function codes and the form entries that give and show them. Entries are named
// by their object names in the form; nothing here touches a widget.
namespace ButtonFunctions {

// Button function types the page treats apart.
constexpr int MouseButtonFunction = 1;
constexpr int LeftClick = 1;
constexpr int RapidFire = 4;
constexpr int KeySequence = 5;
constexpr int MacroFunction = 6;
constexpr int DpiLock = 10;

constexpr int DeviceButtonCount = 16;
// The choice lists' rows are this high.
constexpr int RowHeight = 15;

// The order in which a selected button is looked for; index 12 has no button on the page.
constexpr int SelectionOrder[] = {0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11, 13};

// Factory codes of device buttons 0 to 13.
constexpr int FactoryTypes[] = {1, 1, 1, 1, 1, 4, 2, 2, 7, 2, 2, 0, 0, 0};
constexpr int FactoryParams[] = {1, 2, 4, 8, 16, 10, 2, 3, 0, 2, 3, 0, 0, 0};

// The members of the page's exclusive button groups, in the order they join.
constexpr const char* PhysicalButtonNames[] = {"FireKey",   "RightKey", "BackKey", "StartPause", "TopMusic",
                                               "BackMusic", "Button7",  "Button8", "Button9",    "Button10",
                                               "Button11",  "Button12", "Button13"};
constexpr const char* FunctionListNames[] = {
    "LeftKey_3", "RightKey_3", "MidKey", "BackKey_2", "ForWardKey", "DPI_2",  "DPI_3",  "DPI_4", "DPI_5",
    "DPI_6",     "DPI_7",      "DPI_8",  "DPI_9",     "DPI_10",     "DPI_11", "DPI_12", "DPI_13"};
constexpr const char* FunctionChoiceNames[] = {
    "Player",       "StartPause_2", "BackMusic_2",   "TopMusic_2",    "Mute",          "VolumeUp",
    "VolumeDown",   "VolumeDown_3", "VolumeDown_4",  "VolumeDown_5",  "VolumeDown_6",  "VolumeDown_7",
    "VolumeDown_8", "VolumeDown_9", "VolumeDown_10", "VolumeDown_11", "VolumeDown_12", "VolumeDown_13",
    "VolumeUp_4",   "VolumeUp_5",   "VolumeUp_6",    "VolumeUp_7",    "VolumeUp_11",   "VolumeUp_12",
    "VolumeUp_13",  "VolumeUp_15",  "VolumeUp_16",   "VolumeUp_18",   "VolumeUp_19",   "VolumeUp_20",
    "VolumeUp_21",  "VolumeUp_22",  "VolumeUp_23",   "VolumeUp_24",   "VolumeDown_2",  "VolumeUp_2",
    "VolumeUp_10",  "VolumeUp_8",   "VolumeUp_9",    "VolumeUp_14",   "VolumeDown_14"};
constexpr const char* HotspotNames[] = {"Number1", "Number2", "Number3", "Number4",  "Number5",  "Number6",
                                        "Number7", "Number8", "Number9", "Number10", "Number11", "Number12"};

// The device button each hotspot selects.
constexpr int HotspotButtons[] = {0, 1, 2, 4, 3, 9, 10, 8, 13, 9, 10, 11};

struct MultimediaKey
{
    int keyByte;
    int usage;
    const char* choice;
};

// The consumer usages a button can play, by the low byte a key list stores, in list order.
constexpr MultimediaKey MultimediaKeys[] = {
    {0x83, 0x183, "Player"},        {0xCD, 0x0CD, "StartPause_2"},  {0xB5, 0x0B5, "BackMusic_2"},
    {0xB6, 0x0B6, "TopMusic_2"},    {0xB7, 0x0B7, "Mute"},          {0xE2, 0x0E2, "VolumeUp"},
    {0xE9, 0x0E9, "VolumeDown"},    {0xEA, 0x0EA, "VolumeDown_4"},  {0x8A, 0x18A, "VolumeDown_5"},
    {0x92, 0x192, "VolumeDown_6"},  {0x94, 0x194, "VolumeDown_3"},  {0x23, 0x223, "VolumeDown_8"},
    {0x21, 0x221, "VolumeDown_9"},  {0x25, 0x225, "VolumeDown_7"},  {0x24, 0x224, "VolumeDown_10"},
    {0x26, 0x226, "VolumeDown_12"}, {0x27, 0x227, "VolumeDown_13"}, {0x2A, 0x22A, "VolumeDown_11"}};

// The key of a stored low byte; nullptr for a byte no choice plays.
const MultimediaKey* multimediaKeyOf(int keyByte);
// The key's row in the choice list.
int rowOf(const MultimediaKey* key);

// An entry that gives the selected button a fixed code; main-list entries clear the choices.
struct FixedCode
{
    const char* entry;
    int type;
    int p1;
    bool mainList;
};
// nullptr for an entry that gives no fixed code.
const FixedCode* fixedCodeOf(const char* entry);

// The entry whose text labels a code that is neither a key sequence, a macro nor a DPI lock;
// nullptr for a code without one.
const char* labelEntryOf(int type, int p1);

struct ChoiceByParam
{
    int p1;
    const char* entry;
};

// What a selected button's recorded code shows: the choice page, the function list entry (by p1
// for mouse buttons) and its scroll position, the option entry by p1.
struct SelectionRow
{
    int type;
    const char* choicePage;
    const char* function; // nullptr: by p1
    int listPosition;
    std::vector<ChoiceByParam> choices;
};
// nullptr for a type the lists do not show.
const SelectionRow* selectionRowOf(int type);

// A mouse-button function's entry and its position in the function list.
struct MouseFunction
{
    int p1;
    const char* entry;
    int listPosition;
};
// nullptr for a p1 that is no mouse button.
const MouseFunction* mouseFunctionOf(int p1);

// The DPI-lock entries by value, 100 to 1200, in list order.
constexpr const char* DpiLockEntries[] = {"VolumeUp_11", "VolumeUp_12", "VolumeUp_13", "VolumeUp_16",
                                          "VolumeUp_15", "VolumeUp_19", "VolumeUp_20", "VolumeUp_22",
                                          "VolumeUp_18", "VolumeUp_24", "VolumeUp_23", "VolumeUp_21"};
// The row of a DPI-lock value; -1 for a value the list does not hold.
int dpiLockRowOf(int dpi);

// One step of showing a selected button's recorded code; the steps run in order.
struct SelectionStep
{
    enum Kind
    {
        OpenFunctionList, // the function list's page
        ShowChoicePage,   // name: the choice page
        Check,            // name: the entry
        Scroll,           // name: the scroll area, to position (a row's top at most)
        TopOfLocks,       // the DPI-lock list's bar to 0
        CheckMacro        // the macro list's entry of the button's label
    };
    Kind kind;
    const char* name = nullptr;
    int position = 0;
};
// What selecting a button of code type and p1 shows. A key sequence is told apart by the kind and
// code of its record's first event; dpi is the value of a DPI lock's code.
std::vector<SelectionStep> selectionStepsOf(int type, int p1, int firstKind, int firstCode, int dpi);

// The sensor code of a DPI-lock value and back, from the defines "SENSOR_<sensor>_DPI_<value>" of
// driver_sensor.h (names[i] has values[i]); without such defines the codes step by 50 DPI.
int dpiLockCodeOf(int dpi, const QString& sensor, const QStringList& names, const QVector<int>& values);
int dpiOfLockCode(int code, const QString& sensor, const QStringList& names, const QVector<int>& values);

// True when a write of type and p1 to button (a type of -1: any change) would take the left click
// from the only shown button that still has it. shown: the device indexes of the shown selectors;
// types and params: the recorded codes.
bool takesTheOnlyLeftClick(int button, int type, int p1, const QList<int>& shown, const QVector<int>& types,
                           const QVector<int>& params);

} // namespace ButtonFunctions

#endif
