#ifndef MACROCHOICELIST_H
#define MACROCHOICELIST_H

#include <QList>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QFont;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The button page's macro choices: one checkable entry per macro file the macro page lists, in a
// list of its own inside the page's scroll area. One to six macros are padded with hidden, disabled
// rows to seven. Entries keep clear of the scroll bar: a long name is elided, whole in its tool tip.
// It works on the page's own members: the list widget, its layout, the entries and the group of the
// page's choices they join. Building it takes time linear in the macros.
class MacroChoiceList
{
public:
    // Each macro entry will join group, with its row as its id, and be handed to added. group may be
    // replaced by an equal one (see rebuild).
    MacroChoiceList(QWidget*& list, QVBoxLayout*& layout, QList<QToolButton*>& entries, QString sheet,
                    QButtonGroup*& group, std::function<void(QToolButton*)> added);

    // Fills area (whose former contents widget it deletes) with the list; owner owns the list until
    // area takes it.
    void build(QWidget* owner, QScrollArea* area);

    // The entries built again, in the start-up's scaled font, when the macro folder's names are not
    // those listed. The group is then a new one holding the page's other choices as they were: a
    // group lets go of a button by scanning all of its buttons.
    void rebuild();
    bool isEmpty() const { return Entries.isEmpty(); }
    void uncheckAll();
    // Checks the enabled entries whose text after prefix is label; their rows.
    QList<int> checkLabelled(const QString& label, const QString& prefix);

private:
    void fill(const QStringList& names, const QFont& font);
    QToolButton* addEntry(const QString& text, const QFont& font);
    void releaseEntries();

    QWidget*& List;
    QVBoxLayout*& Layout;
    QList<QToolButton*>& Entries;
    QString Sheet;
    QButtonGroup*& Group;
    std::function<void(QToolButton*)> Added;
    // The macros the entries show, in their order.
    QStringList Names;
};

#endif
