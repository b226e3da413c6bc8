/*
 * Builds the button page's Qt style sheets as strings from a picture folder and a text colour, and
 * decides what a press on the page shuts. pageSheets gathers per-widget sheets into one list of
 * object-name and sheet pairs, which the page applies in order. The other builders return single
 * sheets that the page sets on its own widgets. outcomeOf has no side effects: the page passes the
 * press point and its parts' geometries in a Press, then acts on the two flags it gets back.
 */
#include "ButtonPageLook.h"

#include "ButtonFunctions.h"
#include "MacroStyles.h"

namespace ButtonPageLook {

const QString& transparentSheet()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid for any caller that holds it.
    static const QString sheet = QStringLiteral("background-color:transparent;border:none;");
    return sheet;
}

const QString& scrollBarSheet()
{
    static const QString sheet = QStringLiteral("QScrollBar {width:10px;}");
    return sheet;
}

// The folder is joined to the file name with nothing between them, so it must end in a separator,
// as the page's picture folder does.
QString mousePictureSheet(const QString& folder)
{
    return QStringLiteral("#widget{border:0px;background-position:center;background-repeat:no-repeat;"
                          "background-image: url(") +
           folder + QStringLiteral("mouse0.png);}");
}

namespace {

// Widgets that share a sheet.
constexpr const char* TransparentContents[] = {"scrollAreaWidgetContents_3", "scrollAreaWidgetContents_4",
                                               "scrollAreaWidgetContents_6", "scrollAreaWidgetContents_8",
                                               "scrollAreaWidgetContents_9", "scrollAreaWidgetContents_12",
                                               "scrollAreaWidgetContents_10"};
constexpr const char* ListPages[] = {"page_3", "page_9", "page_4", "page_6", "page_7", "page_10", "page_8"};
constexpr const char* FileButtons[] = {"Reset", "ImportData", "OutputData"};
constexpr const char* MainEntries[] = {"LeftKey_3", "RightKey_3", "MidKey", "BackKey_2", "ForWardKey",
                                       "DPI_2",     "DPI_3",      "DPI_6",  "DPI_8",     "DPI_5"};
constexpr const char* ListEntries[] = {"DPI_13", "DPI_11", "DPI_10", "DPI_9", "DPI_7", "DPI_12", "DPI_4"};
constexpr const char* BorderlessBoxes[] = {"groupBox_4", "groupBox_2"};
constexpr const char* BorderlessAreas[] = {"scrollArea_4",  "scrollArea_3", "scrollArea_7", "scrollArea_8",
                                           "scrollArea_10", "scrollArea_6", "scrollArea_9", "scrollArea_12"};

// Works for any range of C strings, here the fixed name arrays and ButtonFunctions::HotspotNames.
// Every name gets the same sheet, appended after what sheets already holds.
template <typename Names>
void addSheet(std::vector<NamedSheet>* sheets, const Names& names, const QString& sheet)
{
    for (const char* name : names)
        sheets->push_back({name, sheet});
}

} // namespace

// The page applies this list front to back and looks up each widget by its object name, so every
// name here must exist in the form. MainEntries and ListEntries get the two variants of the
// function-entry sheet. Each borderless box and area gets a sheet scoped by a # selector to its
// own object name, so the rule does not reach its children.
std::vector<NamedSheet> pageSheets(const QString& folder, const QString& colour)
{
    std::vector<NamedSheet> sheets;
    addSheet(&sheets, TransparentContents, transparentSheet());
    addSheet(&sheets, ListPages, listPageSheet(folder, colour));
    sheets.push_back({"scrollAreaWidgetContents_11", buttonListSheet(folder, colour)});
    addSheet(&sheets, FileButtons, fileButtonSheet(folder, colour));
    addSheet(&sheets, ButtonFunctions::HotspotNames, hotspotSheet(folder));
    addSheet(&sheets, MainEntries, functionEntrySheet(folder, false));
    addSheet(&sheets, ListEntries, functionEntrySheet(folder, true));
    sheets.push_back({"label", captionSheet(folder)});
    sheets.push_back({"groupBox", titleSheet(folder)});
    for (const char* box : BorderlessBoxes)
        sheets.push_back({box, QLatin1Char('#') + QLatin1String(box) + QStringLiteral(" {border: 0;}")});
    for (const char* area : BorderlessAreas)
        sheets.push_back({area, QLatin1Char('#') + QLatin1String(area) + QStringLiteral("{border: 0;}")});
    return sheets;
}

// The QToolButton rules are unscoped: set on a page, they style every tool button inside it, both
// plain and checked, with colour placed inside rgb(...).
QString listPageSheet(const QString& folder, const QString& colour)
{
    return QStringLiteral("QToolButton{color: rgb(") + colour + QStringLiteral(";);border-image: url(") +
           folder + QStringLiteral("CMenuTitle.png);}QToolButton:checked{color: rgb(") + colour +
           QStringLiteral(";);border-image: url(") + folder + QStringLiteral("CMenuTitleChecked.png); }");
}

QString buttonListSheet(const QString& folder, const QString& colour)
{
    return QStringLiteral(
               "#scrollAreaWidgetContents_11{background-color:transparent;border:none;}"
               "QToolButton{border:0px;background-position:center;background-repeat:no-repeat;color: rgb(") +
           colour + QStringLiteral(";);background-image: url(") + folder +
           QStringLiteral("AMenuTitle.png);}QToolButton:checked{background-image: url(") + folder +
           QStringLiteral("AMenuTitleChecked.png); }QToolButton:unchecked{background-image: url(") + folder +
           QStringLiteral(
               "AMenuTitle.png); }QLabel{color: rgb(255, 255, 255);border:0px;background-position:center;"
               "background-repeat:no-repeat;background-image: url(") +
           folder + QStringLiteral("LabelNumber.png);}");
}

// Adds black text for the disabled state to the MacroStyles combo style; the page disables the box
// through SlotUpDataConfigUI.
QString profileBoxSheet(const QString& folder, const QString& text, const QString& selection,
                        const QString& dropDown)
{
    return MacroStyles::comboStyle(text, selection, dropDown, folder) +
           QStringLiteral("QComboBox:disabled{color: rgb(0, 0, 0);}");
}

QString profileViewSheet(const QString& selection)
{
    return MacroStyles::comboViewStyle(selection);
}

// Every file button shares this one sheet from MacroStyles, built on the Reset pictures.
QString fileButtonSheet(const QString& folder, const QString& colour)
{
    return MacroStyles::pictureButtonStyle(colour, folder, QStringLiteral("Reset"),
                                           QStringLiteral("border-image"));
}

// Three pictures, for rest, hover and press; the pressed rule also zeroes the left padding.
QString hotspotSheet(const QString& folder)
{
    return QStringLiteral("QToolButton{color: rgb(0, 0, 0);border:0px;background-position:center;"
                          "background-repeat:no-repeat;background-image: url(") +
           folder + QStringLiteral("NumberOrigin.png);}QToolButton:hover{background-image: url(") + folder +
           QStringLiteral("NumberHover.png);}QToolButton:pressed{padding-left: 0px;background-image: url(") +
           folder + QStringLiteral("NumberClick.png);}");
}

// Well-formed forms of the function list's rules: the stray braces and declarations after the
// first rule would make Qt drop the whole sheet.
QString functionEntrySheet(const QString& folder, bool variantB)
{
    // variantB picks the B pictures for both the resting and the checked state; the rest of the
    // sheet is the same for both variants.
    const QLatin1String picture(variantB ? "BMenuTitleB.png" : "BMenuTitle.png");
    const QLatin1String checked(variantB ? "BMenuTitleCheckedB.png" : "BMenuTitleChecked.png");
    return QStringLiteral("QToolButton{border:0px;color: rgb(255,255,255);background-position:center;"
                          "background-repeat:no-repeat;background-image: url(") +
           folder + picture +
           QStringLiteral(");}QToolButton:checked{color: rgb(255,255,255);background-image: url(") + folder +
           checked + QStringLiteral(");}");
}

QString captionSheet(const QString& folder)
{
    return QStringLiteral("#label{border:0px;color: rgb(255, 255, 255);background-position:center;"
                          "background-repeat:no-repeat;background-image: url(") +
           folder + QStringLiteral("Config.png);}");
}

QString titleSheet(const QString& folder)
{
    return QStringLiteral("#groupBox {border: 0;background-image: url(") + folder +
           QStringLiteral("TiltleBack.png);}");
}

// Like listPageSheet, plus a hover rule that clears any background image; used for the macro
// list's entries.
QString macroButtonSheet(const QString& folder, const QString& colour)
{
    return QStringLiteral("QToolButton{color: rgb(") + colour + QStringLiteral(";);border-image: url(") +
           folder +
           QStringLiteral("CMenuTitle.png);}QToolButton:hover{background-image: none;}"
                          "QToolButton:checked{border-image: url(") +
           folder + QStringLiteral("CMenuTitleChecked.png);}");
}

// The lists are open when the function stack is off its resting page. The debounce time is shown
// when the choice stack is on page_9. Closing is decided first, and the release test then sees the
// state that closing leaves. For example, with the lists open and the debounce time shown, a press
// outside the button list whose moved point misses the function list closes the lists. The same
// press then also releases the button, unless it lies in the button list.
PressOutcome outcomeOf(const Press& press)
{
    // The function list is tested a fixed height lower than the press.
    constexpr int FunctionListOffset = 340;
    const QPoint p = press.at;
    // For example, a press at (500, 400) is tested against the function list as (500, 60).
    const QPoint moved(p.x(), p.y() - FunctionListOffset);
    PressOutcome outcome;
    bool listOpen = press.listOpen;
    bool debounceShown = press.debounceShown;
    if (listOpen) {
        outcome.closeLists =
            (!debounceShown && !press.box.contains(p)) ||
            (debounceShown && !press.buttonList.contains(p) && !press.functionList.contains(moved));
        // Shut lists show the debounce time.
        if (outcome.closeLists) {
            listOpen = false;
            debounceShown = true;
        }
    }
    // Three cases follow, by the state after any closing: shut lists with the debounce time shown,
    // open lists with it shown, and open lists with another choice page. With the lists shut and
    // no debounce page, only the picture test below can release.
    if (!listOpen && debounceShown)
        outcome.releaseAndClose = !(press.buttonList.contains(p) && !press.functionList.contains(moved));
    else if (listOpen && debounceShown)
        outcome.releaseAndClose = !press.box.contains(p);
    else if (listOpen)
        outcome.releaseAndClose =
            !press.buttonList.contains(p) && !press.functionList.contains(p) && !press.choices.contains(p);
    // A press on the mouse picture always releases and closes, whatever state the lists are in.
    outcome.releaseAndClose = outcome.releaseAndClose || press.picture.contains(p);
    return outcome;
}

} // namespace ButtonPageLook
