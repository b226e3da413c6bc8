// Inserting and deleting rows of a macro's event list keeps it alternating key, delay, ..., key.
#include "MacroEventList.h"
#include "MacroKeyTable.h"
#include "MacroTestKit.h"

#include <QListWidget>
#include <QTest>

using macrotest::alternates;
using macrotest::fill;
using macrotest::notationOf;

class TestMacroEventList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { macrotest::loadLanguages(); }

    void edits_data()
    {
        // In the notation, a letter with + or - is a key press or release, and a bare number is a
        // delay in ms. current is the row selected before the operation, or -1 for none.
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<bool>("changed");

        // clang-format off
        QTest::newRow("key into an empty list") << "" << -1 << "key" << "B+" << -1 << true;
        // With no current row, the key is appended after a new 10 ms delay.
        QTest::newRow("key, no current row") << "A+ 20 A-" << -1 << "key" << "A+ 20 A- 10 B+" << -1 << true;
        QTest::newRow("key into a one-row list") << "A+" << 0 << "key" << "A+ 10 B+" << 0 << true;
        // A key goes after the delay that follows the current key, so rows 0 and 1 give the same
        // list. The new 10 ms delay sits between the new key and the next one.
        QTest::newRow("key after the first row") << "A+ 20 A-" << 0 << "key" << "A+ 20 B+ 10 A-" << 0 << true;
        QTest::newRow("key after a delay") << "A+ 20 A-" << 1 << "key" << "A+ 20 B+ 10 A-" << 1 << true;
        QTest::newRow("key after the last row") << "A+ 20 A-" << 2 << "key" << "A+ 20 A- 10 B+" << 2 << true;
        // Current row 2 is the A- key, so B+ lands after A-'s 30 ms delay and before C+.
        QTest::newRow("key after a key and its delay") << "A+ 20 A- 30 C+" << 2 << "key"
                                                      << "A+ 20 A- 30 B+ 10 C+" << 2 << true;
        // A click is an L press and release with 10 ms between them, plus a 10 ms delay in front
        // when rows precede it.
        QTest::newRow("click into an empty list") << "" << -1 << "click" << "L+ 10 L-" << -1 << true;
        QTest::newRow("click, no current row") << "A+" << -1 << "click" << "A+ 10 L+ 10 L-" << -1 << true;
        QTest::newRow("click into a one-row list") << "A+" << 0 << "click" << "A+ 10 L+ 10 L-" << 0 << true;
        QTest::newRow("click after the last row") << "A+ 20 A-" << 2 << "click" << "A+ 20 A- 10 L+ 10 L-" << 2 << true;
        QTest::newRow("click after the first row") << "A+ 20 A-" << 0 << "click" << "A+ 20 L+ 10 L- 10 A-" << 0 << true;
        QTest::newRow("click after a delay") << "A+ 20 A-" << 1 << "click" << "A+ 20 L+ 10 L- 10 A-" << 1 << true;
        QTest::newRow("click after a key") << "A+ 20 A- 30 B+" << 2 << "click"
                                           << "A+ 20 A- 10 L+ 10 L- 30 B+" << 2 << true;
        // The first row has no delay before it, so insertDelay returns false and the list is
        // unchanged.
        QTest::newRow("delay on the first row") << "A+ 20 A-" << 0 << "delay" << "A+ 20 A-" << 0 << false;
        QTest::newRow("delay on a delay") << "A+ 20 A-" << 1 << "delay" << "A+ 50 A-" << 1 << true;
        // On a key, the delay before it is set to 50 and becomes current, so the current row moves
        // from 2 to 1.
        QTest::newRow("delay before a key") << "A+ 20 A-" << 2 << "delay" << "A+ 50 A-" << 1 << true;
        // Between two adjacent keys, a 50 ms delay is inserted.
        QTest::newRow("delay between two keys") << "A+ B+" << 1 << "delay" << "A+ 50 B+" << 1 << true;
        // With no current row, this three-row list is cleared and true returned. The five-row list
        // in the next row is left as it is, and false is returned.
        QTest::newRow("delete in a short list") << "A+ 20 A-" << -1 << "delete" << "" << -1 << true;
        QTest::newRow("delete, no current row") << "A+ 20 A- 30 B+" << -1 << "delete" << "A+ 20 A- 30 B+" << -1 << false;
        QTest::newRow("delete the first key") << "A+ 20 A- 30 B+" << 0 << "delete" << "A- 30 B+" << 0 << true;
        // Deleting a delay also removes the key before it, giving the same list as deleting row 0.
        QTest::newRow("delete a delay") << "A+ 20 A- 30 B+" << 1 << "delete" << "A- 30 B+" << 0 << true;
        // A middle key goes together with the delay after it, and the 20 before it stays. Unlike
        // removeKeyRow, no delays are summed.
        QTest::newRow("delete a key") << "A+ 20 A- 30 B+" << 2 << "delete" << "A+ 20 B+" << 2 << true;
        // The last key goes together with the delay before it, and the current row moves to the
        // new last row.
        QTest::newRow("delete the last key") << "A+ 20 A- 30 B+" << 4 << "delete" << "A+ 20 A-" << 2 << true;
        // A delay on row 0 is removed by itself.
        QTest::newRow("delete a leading delay") << "20 A+ 30 A- 40 B+" << 0 << "delete" << "A+ 30 A- 40 B+" << 0 << true;
        // clang-format on
    }

    void edits()
    {
        QFETCH(QString, before);
        QFETCH(int, current);
        QFETCH(QString, operation);
        QFETCH(QString, after);
        QFETCH(int, currentAfter);
        QFETCH(bool, changed);

        QListWidget list;
        MacroEventList rows(&list, QString());
        fill(&list, rows, before);
        list.setCurrentRow(current);
        const QListWidgetItem* currentItem = list.currentItem();

        bool result = true;
        // insertKey(1, 0x05, true) appears as B+ in the notation, and insertMouseClick(0x01) as
        // the L press and release.
        if (operation == QLatin1String("key"))
            rows.insertKey(1, 0x05, true);
        else if (operation == QLatin1String("click"))
            rows.insertMouseClick(0x01);
        else if (operation == QLatin1String("delay"))
            result = rows.insertDelay(50);
        else
            result = rows.removeCurrent();

        QCOMPARE(notationOf(&list), after);
        // Every result must still alternate between key and delay.
        QVERIFY(alternates(&list));
        QCOMPARE(list.currentRow(), currentAfter);
        QCOMPARE(result, changed);
        // Inserting must keep the same item current, not just the same row number.
        if (operation == QLatin1String("key") || operation == QLatin1String("click"))
            QCOMPARE(list.currentItem(), currentItem);
    }

    void removingAKeyMergesTheDelaysAroundIt_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("after");
        // The two delays around the removed key are summed: 20 + 30 leaves 50 between the A rows.
        QTest::newRow("between two delays") << "A+ 20 B+ 30 A-" << 2 << "A+ 50 A-";
        // A first key goes together with the delay after it, and a last key with the delay before
        // it.
        QTest::newRow("first") << "B+ 20 A+ 30 A-" << 0 << "A+ 30 A-";
        QTest::newRow("last") << "A+ 20 A- 30 B+" << 4 << "A+ 20 A-";
        QTest::newRow("alone") << "B+" << 0 << "";
    }

    void removingAKeyMergesTheDelaysAroundIt()
    {
        QFETCH(QString, before);
        QFETCH(int, row);
        QFETCH(QString, after);
        QListWidget list;
        MacroEventList rows(&list, QString());
        fill(&list, rows, before);
        rows.removeKeyRow(row);
        QCOMPARE(notationOf(&list), after);
    }

    // Rows carry their event; the text follows it, and mouse rows follow the language.
    void textsAreDerivedFromTheData()
    {
        QListWidget list;
        MacroEventList rows(&list, QString());
        fill(&list, rows, "L+ 1500 LShift-");
        // A mouse row shows the button's name, a delay row its ms, and a key row the name without
        // a sign. A release is told apart by the item's type.
        QCOMPARE(list.item(0)->text(), MouseButtonNames[0]);
        QCOMPARE(list.item(1)->text(), QString("1500ms"));
        QCOMPARE(list.item(2)->text(), QString("LShift"));
        QCOMPARE(list.item(2)->type(), MacroEventList::ReleaseType);

        // Renaming changes only the text. The row keeps its event, so codeOf still gives 0x01.
        MouseButtonNames[0] = QStringLiteral("Левая кнопка");
        rows.renameMouseRows();
        QCOMPARE(list.item(0)->text(), QStringLiteral("Левая кнопка"));
        QCOMPARE(MacroEventList::codeOf(list.item(0)), 0x01);
        // Reloading the languages restores MouseButtonNames for the tests that follow.
        macrotest::loadLanguages();
    }
};

QTEST_MAIN(TestMacroEventList)
#include "TestMacroEventList.moc"
