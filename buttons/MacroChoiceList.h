#ifndef MACROCHOICELIST_H
#define MACROCHOICELIST_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <functional>
#include <memory>

class QButtonGroup;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The button page's macro choices: one checkable entry per macro file the macro page lists, in a
// list of its own inside the page's scroll area. One to six macros are padded with hidden, disabled
// rows to seven. Entries keep clear of the scroll bar: a long name is elided, whole in its tool tip.
// It works on the page's own members: the list widget, its layout, the entries and the group of the
// page's choices they join.
//
// Building takes time linear in the macros: an entry is made and styled once and kept while its
// macro is listed, and the layout is set once the list is whole. The entries lie in blocks of about
// a hundred in the list, so that no entry has thousands of siblings: Qt walks a widget's siblings
// whenever it is repainted, and a page shown repaints every entry. A list out of view is built a
// step at a time from the event loop, so that the window answers meanwhile; it stays hidden until
// it is whole, and is made whole at once when it comes into view or its entries are asked for.
class MacroChoiceList : public QObject
{
    Q_OBJECT

public:
    // Each macro entry will join group, with its row as its id, and be handed to added. group may be
    // replaced by an equal one (see rebuild).
    MacroChoiceList(QWidget*& list, QVBoxLayout*& layout, QList<QToolButton*>& entries, QString sheet,
                    QButtonGroup*& group, std::function<void(QToolButton*)> added);
    ~MacroChoiceList() override;

    // Fills area (whose former contents widget it deletes) with the list; owner owns the list until
    // area takes it. Entries take the list's font.
    void build(QWidget* owner, QScrollArea* area);

    // The list made the macro folder's when its names are not those listed: the entries of macros
    // still listed are kept as they are, checked or not. The group is then a new one holding the
    // page's other choices as they were: a group lets go of a button by scanning all of its buttons.
    void rebuild();
    bool isEmpty() const { return Names.isEmpty(); }
    void uncheckAll();
    // Checks the enabled entries whose text after prefix is label; their rows.
    QList<int> checkLabelled(const QString& label, const QString& prefix);

signals:
    // The list laid out anew (built or built again) is in view, from its top, and can be scrolled:
    // out of view, its blocks' layouts and the area's scroll bar take its new geometry only as it
    // is shown, so this comes then, once after each layout.
    void laidOut();

protected:
    // The list's place shown: the list is made whole. The list shown: laidOut, if it is due.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void list(const QStringList& names);
    void regroup();
    void buildStep();
    // Makes up to count entries not made yet; the list is laid out once it is whole.
    void buildEntries(int count);
    void complete();
    QWidget* blockFor(int row);
    void dropEmptyBlocks();
    void lay();
    QToolButton* addEntry(const QString& text, QWidget* block);

    QScrollArea* Area = nullptr;
    QWidget*& List;
    QVBoxLayout*& Layout;
    QList<QToolButton*>& Entries;
    QString Sheet;
    QButtonGroup*& Group;
    std::function<void(QToolButton*)> Added;
    // The macros listed, in their order, and their entries; an entry not built yet is null.
    QStringList Names;
    QVector<QToolButton*> Rows;
    // Rows before this one are built.
    int Built = 0;
    // Laid out and not shown since.
    bool LaidOutUnseen = false;
    QList<QToolButton*> Fillers;
    // The list's blocks in their order, with the rows each holds and the last of them.
    QList<QWidget*> Blocks;
    QHash<QWidget*, int> BlockRows;
    QHash<QWidget*, int> BlockLastRow;
    // Entries are made and polished here, apart from the list's sheet, and styled once as they join
    // the list: made inside the list, an entry is styled as it is made and again as it is polished.
    std::unique_ptr<QWidget> Workshop;
    QTimer Steps;
};

#endif
