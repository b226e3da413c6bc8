#ifndef BUTTONPAGELOOK_H
#define BUTTONPAGELOOK_H

#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

// The button page's style sheets, from its picture folder and the colours of Config.ini, the
// language-file entries of its texts, and what a press on the page shuts. Widgets are named by their
// object names in the form.
namespace ButtonPageLook {

const QString& transparentSheet();
const QString& scrollBarSheet();

QString mousePictureSheet(const QString& folder);

struct NamedSheet
{
    const char* widget;
    QString sheet;
};
// The sheets of the page's lists, buttons and frames, colour being the buttons' text colour.
std::vector<NamedSheet> pageSheets(const QString& folder, const QString& colour);

// The choice and function list pages, and the button list.
QString listPageSheet(const QString& folder, const QString& colour);
QString buttonListSheet(const QString& folder, const QString& colour);
// The profile box and its drop-down list.
QString profileBoxSheet(const QString& folder, const QString& text, const QString& selection,
                        const QString& dropDown);
QString profileViewSheet(const QString& selection);
// Reset, import and export.
QString fileButtonSheet(const QString& folder, const QString& colour);
QString hotspotSheet(const QString& folder);
// The function list's entries: variant A for the main entries, B for the ones that open a list.
QString functionEntrySheet(const QString& folder, bool variantB);
QString captionSheet(const QString& folder);
QString titleSheet(const QString& folder);
QString macroButtonSheet(const QString& folder, const QString& colour);

// The language entry of each widget's text; a list of widgets takes its entries in order.
struct TextEntry
{
    const char* widget;
    int entry;
};
constexpr TextEntry TextEntries[] = {
    {"Reset", 1},          {"ImportData", 2},     {"OutputData", 3},     {"FireKey", 4},
    {"RightKey", 5},       {"BackKey", 6},        {"StartPause", 7},     {"TopMusic", 8},
    {"BackMusic", 9},      {"Button7", 28},       {"Button8", 29},       {"Button9", 12},
    {"Button13", 13},      {"VolumeUp_8", 9},     {"LeftKey_3", 4},      {"RightKey_3", 5},
    {"MidKey", 6},         {"BackKey_2", 8},      {"ForWardKey", 7},     {"DPI_2", 10},
    {"DPI_3", 11},         {"DPI_6", 12},         {"DPI_8", 13},         {"DPI_5", 14},
    {"DPI_13", 15},        {"DPI_11", 16},        {"DPI_10", 17},        {"DPI_9", 18},
    {"DPI_7", 19},         {"DPI_12", 20},        {"DPI_4", 21},         {"Player", 22},
    {"StartPause_2", 23},  {"BackMusic_2", 24},   {"TopMusic_2", 25},    {"Mute", 26},
    {"VolumeUp", 27},      {"VolumeDown", 28},    {"VolumeDown_4", 29},  {"VolumeDown_5", 30},
    {"VolumeDown_6", 31},  {"VolumeDown_3", 32},  {"VolumeDown_8", 51},  {"VolumeDown_9", 33},
    {"VolumeDown_7", 34},  {"VolumeDown_10", 35}, {"VolumeDown_12", 36}, {"VolumeDown_13", 37},
    {"VolumeDown_11", 38}, {"VolumeUp_4", 39},    {"VolumeUp_5", 40},    {"VolumeUp_6", 41},
    {"VolumeUp_7", 42},    {"VolumeUp_2", 44},    {"VolumeDown_2", 45},  {"VolumeUp_14", 46},
    {"VolumeDown_14", 47}};
constexpr int LabelCaptionEntry = 43;
constexpr int MacroPrefixEntry = 48;
constexpr int ProfilePrefixEntry = 49;
constexpr int DebounceUnitEntry = 50;
// The row whose file and export buttons show their texts as tool tips too.
constexpr int ToolTipRow = 5;
constexpr int SmallFontRow = 4;

// The function list's entries, which take the language's font.
constexpr const char* FunctionListEntries[] = {
    "LeftKey_3", "RightKey_3", "MidKey", "BackKey_2", "ForWardKey", "DPI_2", "DPI_3",  "DPI_6", "DPI_8",
    "DPI_5",     "DPI_13",     "DPI_11", "DPI_4",     "DPI_9",      "DPI_7", "DPI_12", "DPI_10"};

// A press that no child took, with the page's parts as their parents report them.
struct Press
{
    QPoint at;
    bool listOpen;      // the function list is open
    bool debounceShown; // the choice pages show the debounce time
    QRect box;
    QRect buttonList;
    QRect functionList;
    QRect choices;
    QRect picture;
};
// What the press does: shut the lists, or release the selected button and shut the lists.
struct PressOutcome
{
    bool closeLists = false;
    bool releaseAndClose = false;
};
PressOutcome outcomeOf(const Press& press);

} // namespace ButtonPageLook

#endif
