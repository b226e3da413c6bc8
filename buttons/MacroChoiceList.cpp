#include "MacroChoiceList.h"

#include "ButtonPageLook.h"
#include "ElidedToolButton.h"
#include "MacroFile.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHash>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The list shows at least this many rows; fewer macros get hidden fillers.
constexpr int MacroListRows = 7;
// An entry's width: beside the list's scroll bar whatever the name; a longer name is elided and
// whole in the entry's tool tip.
constexpr int EntryWidth = 174;
// The list's sheet reaches its entries' tool tips too: they keep the look of the program's other tips.
constexpr const char* TipSheet = "QToolTip{color:black;background-color:#ffffdc;border:1px solid black;}";
// Entries made in one step of a long list out of view: a step takes some ten milliseconds.
constexpr int EntriesPerStep = 100;
// A block takes new entries at its end up to this many; between its entries, any number.
constexpr int RowsPerBlock = 100;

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
      Added(std::move(added)), Workshop(std::make_unique<QWidget>())
{
    Steps.setInterval(0);
    connect(&Steps, &QTimer::timeout, this, &MacroChoiceList::buildStep);
}

MacroChoiceList::~MacroChoiceList() = default;

void MacroChoiceList::build(QWidget* owner, QScrollArea* area)
{
    List = new QWidget(owner);
    List->setMinimumSize(205, 220);
    List->setMaximumSize(205, 220);
    List->setFont(entryFont());
    // The entries' sheet is the list's: one sheet parsed once, not one per entry.
    List->setStyleSheet(QLatin1String("*{") + ButtonPageLook::transparentSheet() + QLatin1Char('}') +
                        QLatin1String(TipSheet) + Sheet);
    area->setWidget(List);
    Area = area;
    area->viewport()->installEventFilter(this);
    List->installEventFilter(this);
    list(MacroFile::names());
}

void MacroChoiceList::rebuild()
{
    const QStringList names = MacroFile::names();
    if (names == Names)
        return;
    list(names);
}

bool MacroChoiceList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched != List)
        complete();
    else if (event->type() == QEvent::Show && std::exchange(LaidOutUnseen, false))
        emit laidOut();
    return QObject::eventFilter(watched, event);
}

void MacroChoiceList::uncheckAll()
{
    for (QToolButton* entry : qAsConst(Rows)) {
        if (entry)
            entry->setChecked(false);
    }
}

QList<int> MacroChoiceList::checkLabelled(const QString& label, const QString& prefix)
{
    complete();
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

// Hidden until it is whole: an entry that joins a shown list would be hidden, and laid out into a
// shown list it would lay out every entry before it again.
void MacroChoiceList::list(const QStringList& names)
{
    List->hide();
    delete Layout;
    Layout = nullptr;
    QHash<QString, QToolButton*> built;
    built.reserve(Rows.size());
    for (int row = 0; row < Rows.size(); ++row) {
        if (Rows.at(row))
            built.insert(Names.at(row), Rows.at(row));
    }
    const bool hadEntries = !built.isEmpty();
    Rows.fill(nullptr, names.size());
    for (int row = 0; row < names.size(); ++row)
        Rows[row] = built.take(names.at(row));
    Names = names;
    Built = 0;
    if (hadEntries)
        regroup();
    // Gone from the folder, and in no group any more.
    qDeleteAll(built);
    qDeleteAll(Fillers);
    Fillers.clear();
    dropEmptyBlocks();
    Entries.clear();
    buildStep();
}

// A new group of the page's other choices and the kept entries with their new rows as ids.
void MacroChoiceList::regroup()
{
    auto* group = new QButtonGroup(Group->parent());
    group->setExclusive(Group->exclusive());
    const QList<QAbstractButton*> buttons = Group->buttons();
    for (QAbstractButton* button : buttons) {
        if (!List->isAncestorOf(button))
            group->addButton(button, Group->id(button));
    }
    delete Group;
    Group = group;
    for (int row = 0; row < Rows.size(); ++row) {
        if (Rows.at(row))
            Group->addButton(Rows.at(row), row);
    }
}

void MacroChoiceList::buildStep()
{
    // A list in view is built whole at once.
    const bool inView = List->parentWidget() && List->parentWidget()->isVisible();
    buildEntries(inView ? std::numeric_limits<int>::max() : EntriesPerStep);
}

void MacroChoiceList::complete()
{
    if (List->isHidden())
        buildEntries(std::numeric_limits<int>::max());
}

void MacroChoiceList::buildEntries(int count)
{
    for (; Built < Rows.size() && count > 0; ++Built) {
        if (Rows.at(Built))
            continue;
        --count;
        const QString& name = Names.at(Built);
        QWidget* block = blockFor(Built);
        QToolButton* entry = addEntry(name, block);
        entry->setMinimumSize(EntryWidth, 22);
        entry->setMaximumWidth(EntryWidth);
        entry->setToolTip(name);
        // Without an id the group would look through every id for a free one.
        Group->addButton(entry, Built);
        Added(entry);
        Rows[Built] = entry;
        ++BlockRows[block];
        BlockLastRow[block] = std::max(BlockLastRow.value(block), Built);
    }
    if (Built < Rows.size()) {
        Steps.start();
        return;
    }
    Steps.stop();
    lay();
}

// The block of the row before; a new block after it when it is full and holds no row after this
// one. The first row joins the block of the first row built, or a new first block.
QWidget* MacroChoiceList::blockFor(int row)
{
    QWidget* before = nullptr;
    if (row > 0) {
        before = Rows.at(row - 1)->parentWidget();
        if (BlockRows.value(before) < RowsPerBlock || BlockLastRow.value(before) > row)
            return before;
    } else {
        const auto first =
            std::find_if(Rows.cbegin(), Rows.cend(), [](const QToolButton* entry) { return entry; });
        if (first != Rows.cend())
            return (*first)->parentWidget();
    }
    auto* block = new QWidget(List);
    Blocks.insert(before ? Blocks.indexOf(before) + 1 : 0, block);
    return block;
}

// Blocks left without a row go; the others count their rows again, as the rows moved.
void MacroChoiceList::dropEmptyBlocks()
{
    BlockRows.clear();
    BlockLastRow.clear();
    for (int row = 0; row < Rows.size(); ++row) {
        if (QWidget* block = Rows.at(row) ? Rows.at(row)->parentWidget() : nullptr) {
            ++BlockRows[block];
            BlockLastRow[block] = row;
        }
    }
    for (auto block = Blocks.begin(); block != Blocks.end();) {
        if (BlockRows.contains(*block)) {
            ++block;
            continue;
        }
        delete *block;
        block = Blocks.erase(block);
    }
}

// The whole list laid out in new layouts and shown from its top: the blocks in the list, spaced as
// the entries in each block are. In view, it is shown (and laidOut comes) here.
void MacroChoiceList::lay()
{
    for (int filler = Rows.size(); filler > 0 && filler < MacroListRows; ++filler) {
        QToolButton* entry = addEntry(QString(), Blocks.constLast());
        entry->setMinimumSize(EntryWidth, 23);
        entry->setEnabled(false);
        entry->hide();
        Fillers << entry;
    }
    Layout = new QVBoxLayout;
    Layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget* block : qAsConst(Blocks))
        Layout->addWidget(block);
    List->setLayout(Layout);
    Entries = Rows.toList() + Fillers;
    QHash<QWidget*, QVBoxLayout*> layouts;
    for (QWidget* block : qAsConst(Blocks)) {
        delete block->layout();
        auto* layout = new QVBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(Layout->spacing());
        layouts.insert(block, layout);
    }
    for (QToolButton* entry : qAsConst(Entries))
        layouts.value(entry->parentWidget())->addWidget(entry);
    for (auto block = layouts.cbegin(); block != layouts.cend(); ++block)
        block.key()->setLayout(block.value());
    Area->verticalScrollBar()->setValue(0);
    LaidOutUnseen = true;
    List->show();
}

QToolButton* MacroChoiceList::addEntry(const QString& text, QWidget* block)
{
    auto* entry = new ElidedToolButton(Workshop.get());
    entry->setText(text);
    entry->setFont(List->font());
    entry->setCheckable(true);
    entry->setFocusPolicy(Qt::NoFocus);
    entry->setAutoRaise(true);
    entry->ensurePolished();
    entry->setParent(block);
    return entry;
}
