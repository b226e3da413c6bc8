#include "MacroChoiceList.h"

#include "ButtonPageLook.h"
#include "ElidedToolButton.h"
#include "MacroFile.h"
#include "Shell.h"

#include <QButtonGroup>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The list shows at least this many rows; fewer macros get hidden fillers.
constexpr int MacroListRows = 7;
// An entry's width: beside the list's scroll bar whatever the name; a longer name is elided and
// whole in the entry's tool tip.
constexpr int EntryWidth = 174;
// The list's sheet reaches its entries' tool tips too: they keep the look of the program's other tips.
constexpr const char* TipSheet = "QToolTip{color:black;background-color:#ffffdc;border:1px solid black;}";

QFont entryFont()
{
    QFont font;
    font.setFamily(QStringLiteral("微软雅黑"));
    font.setPointSize(9);
    return font;
}

} // namespace

MacroChoiceList::MacroChoiceList(QWidget*& list, QVBoxLayout*& layout, QList<QToolButton*>& entries,
                                 QString sheet, QButtonGroup*& group, std::function<void(QToolButton*)> added)
    : List(list), Layout(layout), Entries(entries), Sheet(std::move(sheet)), Group(group),
      Added(std::move(added))
{
}

void MacroChoiceList::build(QWidget* owner, QScrollArea* area)
{
    Layout = new QVBoxLayout;
    Layout->setSizeConstraint(QLayout::SetFixedSize);
    List = new QWidget(owner);
    List->setMinimumSize(205, 220);
    List->setMaximumSize(205, 220);
    // The entries' sheet is the list's: one sheet parsed once, not one per entry.
    List->setStyleSheet(QLatin1String("*{") + ButtonPageLook::transparentSheet() + QLatin1Char('}') +
                        QLatin1String(TipSheet) + Sheet);
    List->setLayout(Layout);
    area->setWidget(List);
    fill(MacroFile::names(), entryFont());
}

void MacroChoiceList::rebuild()
{
    const QStringList names = MacroFile::names();
    if (names == Names)
        return;
    releaseEntries();
    for (QToolButton* entry : qAsConst(Entries))
        delete entry;
    Entries.clear();
    QFont font = entryFont();
    font.setPointSizeF(font.pointSizeF() * FontScaleFactor());
    fill(names, font);
}

void MacroChoiceList::uncheckAll()
{
    for (QToolButton* entry : qAsConst(Entries))
        entry->setChecked(false);
}

QList<int> MacroChoiceList::checkLabelled(const QString& label, const QString& prefix)
{
    QList<int> rows;
    for (int row = 0; row < Entries.size(); ++row) {
        QToolButton* entry = Entries.at(row);
        if (entry->isEnabled() && prefix + entry->text() == label) {
            entry->setChecked(true);
            rows << row;
        }
    }
    return rows;
}

void MacroChoiceList::fill(const QStringList& names, const QFont& font)
{
    Names = names;
    for (int row = 0; row < names.size(); ++row) {
        const QString& name = names.at(row);
        QToolButton* entry = addEntry(name, font);
        entry->setMinimumSize(EntryWidth, 22);
        entry->setMaximumWidth(EntryWidth);
        entry->setToolTip(name);
        // Without an id the group would look through every id for a free one.
        Group->addButton(entry, row);
        Added(entry);
    }
    if (names.isEmpty() || names.size() >= MacroListRows)
        return;
    for (int filler = names.size(); filler < MacroListRows; ++filler) {
        QToolButton* entry = addEntry(QString(), font);
        entry->setMinimumSize(EntryWidth, 23);
        entry->setEnabled(false);
        entry->hide();
    }
}

QToolButton* MacroChoiceList::addEntry(const QString& text, const QFont& font)
{
    auto* entry = new ElidedToolButton(List);
    entry->setText(text);
    entry->setFont(font);
    entry->setCheckable(true);
    entry->setFocusPolicy(Qt::NoFocus);
    entry->setAutoRaise(true);
    Layout->addWidget(entry);
    Entries.append(entry);
    return entry;
}

void MacroChoiceList::releaseEntries()
{
    if (Entries.isEmpty())
        return;
    auto* group = new QButtonGroup(Group->parent());
    group->setExclusive(Group->exclusive());
    const QList<QAbstractButton*> buttons = Group->buttons();
    for (QAbstractButton* button : buttons) {
        if (button->parentWidget() != List)
            group->addButton(button, Group->id(button));
    }
    delete Group;
    Group = group;
}
