// The macro page: its fresh state, the macro list and the macro files it reads, its texts, its small
// controls and the hand edits of the event list through the delay and key dialogs.
#include "ExeIsRun.h"
#include "LanguageTable.h"
#include "Macro.h"
#include "MacroKeyTable.h"
#include "MacroTestKit.h"
#include "PostMsg.h"
#include "TestSupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using macrotest::notationOf;

namespace {

// Stands in for the configuration window: records the keys the page passes on.
class KeyRecorder : public QWidget
{
public:
    // Key codes in the order they reached the window.
    QList<int> keys;

protected:
    // Only keys the page lets through arrive here; escapeAndF12StayOnThePage relies on this.
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// The save button's style sheet names this picture while saving is possible; greyStyle is what
// freshPage finds there while it is not.
QString activeStyle()
{
    return QStringLiteral("ButtonHover.png");
}

QString greyStyle()
{
    return QStringLiteral("rgb(127,127,127)");
}

// The texts of the next popup menu's actions; the menu is closed.
QStringList nextMenuTexts(QStringList* texts)
{
    // A zero-interval timer runs on each event-loop turn until a QMenu is the active popup, so
    // this must be called before the click that opens the menu. The texts arrive later through the
    // pointer; the returned list is always empty.
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, texts] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopping the timer ends the polling; deleteLater frees it only after this slot returns.
        timer->deleteLater();
        timer->stop();
        for (QAction* action : menu->actions())
            *texts << action->text();
        menu->close();
    });
    timer->start();
    return {};
}

} // namespace

// PageHarness provides page, host, child, save, macros, events, showPage and clickMacro, which the
// tests use throughout.
class TestMacroPage : public QObject, private macrotest::PageHarness
{
    Q_OBJECT

private:
    KeyRecorder* recorder = nullptr;

    // In ChooseEvent, item 0 is blank; items 1 and 2 open a key dialog, item 3 opens the delay
    // dialog, and items 4 to 8 show the five button names in MouseButtonNames order.
    QComboBox* chooser() const { return child<QComboBox>("ChooseEvent"); }

    void makePage()
    {
        recorder = new KeyRecorder;
        QVERIFY(showPage(recorder));
    }

    // A macro shown with these events and nothing changed.
    void showMacro(const QByteArray& file)
    {
        // The file is always saved as m.ini. The check is a precondition of every caller: loading
        // a macro must not count as an edit.
        macrotest::writeMacroFile("m", file);
        makePage();
        clickMacro(0);
        QVERIFY(!save()->isEnabled());
    }

    // Both the enabled state and the active picture are checked, so a button that is enabled but
    // still grey, or the reverse, fails.
    bool saveActive() const { return save()->isEnabled() && save()->styleSheet().contains(activeStyle()); }

    // The dialog handler is armed before the signal because the dialog opens modally inside the
    // emit. setCurrentIndex alone does not emit activated, so the test emits it itself.
    void choose(int item, std::function<void(QDialog*)> action = nullptr)
    {
        if (action)
            macrotest::onNextDialog(action);
        chooser()->setCurrentIndex(item);
        emit chooser()->activated(item);
    }

private slots:
    void initTestCase()
    {
        testsupport::freshUserFolders();
        macrotest::loadLanguages();
    }

    void init()
    {
        // The language, the recording flag and the macro folder are global, so each is reset
        // before every test.
        CurrentLanguage = 0;
        MacroRecording = false;
        macrotest::emptyMacroFolder();
    }

    void cleanup()
    {
        // Destroying the host takes the page with it; the pointers are cleared so that no test
        // reaches freed widgets.
        host.reset();
        recorder = nullptr;
        page = nullptr;
    }

    void freshPage()
    {
        makePage();
        QVERIFY(!save()->isEnabled());
        QVERIFY(save()->styleSheet().contains(greyStyle()));
        QVERIFY(!child<QPushButton>("StopRecord")->isVisible());
        QVERIFY(child<QPushButton>("StartRecord")->isVisible());
        QVERIFY(child<QCheckBox>("AutoInsertDelay")->isChecked());
        QVERIFY(!child<QCheckBox>("DefaultDelay")->isChecked());
        QVERIFY(child<QCheckBox>("ReNumber")->isChecked());
        QCOMPARE(child<QSpinBox>("NumberEdit")->value(), 1);
        QCOMPARE(child<QSpinBox>("DelayTime")->value(), 10);
        // Nine items: the blank item 0 and the eight insert choices.
        QCOMPARE(chooser()->count(), 9);
        QCOMPARE(chooser()->itemText(0), QString());
        QCOMPARE(chooser()->maxVisibleItems(), 5);
        QCOMPARE(macros()->count(), 0);
        QCOMPARE(macros()->currentRow(), -1);
        QCOMPARE(events()->count(), 0);
        QVERIFY(!page->eventsChanged() && !page->repeatChanged());
        QCOMPARE(child<QToolButton>("NewHong")->text(), QString("New"));
        QCOMPARE(child<QLabel>("ReUntilLabel")->text(), QString("Repeat continuously"));
    }

    // Every picture the page's styles and list rows name is shipped.
    void stylePicturesExist()
    {
        makePage();
        const QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
        QStringList named;
        for (const QWidget* widget : page->findChildren<QWidget*>()) {
            auto matches = url.globalMatch(widget->styleSheet());
            while (matches.hasNext())
                named << matches.next().captured(1);
        }
        named.removeDuplicates();
        // The count guards the regular expression itself: 15 distinct pictures must be found
        // before each one is checked on disk.
        QCOMPARE(named.size(), 15);
        // The list-row icons appear in no style sheet, so their full paths are added by hand.
        for (const char* icon : {"MacroDown.png", "MacroUp.png", "MacroTime.png"})
            named << testsupport::appDir() + "/Picture/Macro/" + icon;
        for (const QString& picture : named)
            QVERIFY2(QFileInfo::exists(picture), qPrintable(picture));
    }

    void modeBoxesAreExclusive()
    {
        makePage();
        // Choosing DefaultDelay clears AutoInsertDelay, and ReUntil clears the other three repeat
        // boxes; only the repeat change is reported as a change.
        QTest::mouseClick(child<QCheckBox>("DefaultDelay"), Qt::LeftButton);
        QVERIFY(!child<QCheckBox>("AutoInsertDelay")->isChecked());
        QTest::mouseClick(child<QCheckBox>("ReUntil"), Qt::LeftButton);
        for (const char* name : {"ReUntilLoose", "ReUntilClick", "ReNumber"})
            QVERIFY2(!child<QCheckBox>(name)->isChecked(), name);
        QVERIFY(page->repeatChanged());
        QVERIFY(saveActive());
    }

    // Regular *.ini files whose names can name a macro, in name order ignoring case, each less its
    // final ".ini".
    void listsTheMacroFiles()
    {
        for (const char* name :
             {"a.ini", "B.ini", "c.txt", "list.xml", ".hidden.ini", "x.ini.ini", "Upper.INI", "a..b.ini",
              "0123456789012345678901234567890.ini", "tab\t.ini"}) {
            QFile file(macrotest::macroFolder() + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A folder and a symbolic link with .ini names are created as well; only regular files are
        // listed, so neither appears.
        QVERIFY(QDir(macrotest::macroFolder()).mkdir("folder.ini"));
        QVERIFY(QFile::link(macrotest::macroFolder() + "/a.ini", macrotest::macroFolder() + "/link.ini"));
        makePage();
        QStringList names;
        for (int row = 0; row < macros()->count(); ++row)
            names << macros()->item(row)->text();
        // "x.ini.ini" loses only its last ".ini". "Upper.INI", the hidden file, the double dot,
        // the 31-character name and the tab are all left out.
        QCOMPARE(names, QStringList({"a", "B", "x.ini"}));
        QCOMPARE(macros()->currentRow(), -1);
    }

    void missingFolderGivesAnEmptyList()
    {
        QDir(macrotest::macroFolder()).removeRecursively();
        makePage();
        QCOMPARE(macros()->count(), 0);
    }

    // The first line of the file sets the repeat: 1 to 250 is a count, 253, 254 and 255 pick the
    // three until modes, and 0, 251 and 300 fall back to a count of 1.
    void repeatLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("count");
        QTest::newRow("0") << QByteArray("0\n") << "ReNumber" << 1;
        QTest::newRow("251") << QByteArray("251\n") << "ReNumber" << 1;
        QTest::newRow("300") << QByteArray("300\n") << "ReNumber" << 1;
        QTest::newRow("250") << QByteArray("250\n") << "ReNumber" << 250;
        QTest::newRow("254") << QByteArray("254\n") << "ReUntilLoose" << 1;
        QTest::newRow("255") << QByteArray("255\n") << "ReUntilClick" << 1;
        QTest::newRow("253") << QByteArray("253\n") << "ReUntil" << 1;
    }

    void repeatLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, box);
        QFETCH(int, count);
        showMacro(file);
        QVERIFY(child<QCheckBox>(qPrintable(box))->isChecked());
        QCOMPARE(child<QSpinBox>("NumberEdit")->value(), count);
        QVERIFY(!save()->isEnabled());
        QVERIFY(!page->repeatChanged() && !page->eventsChanged());
    }

    void clickShowsTheEvents()
    {
        // After the repeat line, each event line is "code kind direction" and each delay line is
        // "Nms"; delays stand between events.
        showMacro("255\n0x04 1 0\n10ms\n0x04 1 1\n");
        QCOMPARE(notationOf(events()), QString("A+ 10 A-"));
        QVERIFY(child<QCheckBox>("ReUntilClick")->isChecked());
        for (int row = 0; row < 3; ++row)
            QVERIFY(!events()->item(row)->icon().isNull());
        // A press row has item type 0 and a release row item type 1.
        QCOMPARE(events()->item(0)->type(), 0);
        QCOMPARE(events()->item(2)->type(), 1);
        QCOMPARE(events()->currentRow(), -1);
    }

    // When the file is gone, the list stays empty and the repeat falls back to ReNumber 1, yet the
    // macro still counts as chosen, so a repeat change makes saving possible.
    void clickOnAMacroWhoseFileIsGone()
    {
        macrotest::writeMacroFile("gone", "253\n0x04 1 0\n");
        makePage();
        QVERIFY(QFile::remove(macrotest::macroFolder() + "/gone.ini"));
        clickMacro(0);
        QCOMPARE(events()->count(), 0);
        QVERIFY(child<QCheckBox>("ReNumber")->isChecked());
        child<QSpinBox>("NumberEdit")->setValue(4);
        QVERIFY(saveActive());
    }

    void keysThroughTheListShowTheMacroReached()
    {
        macrotest::writeMacroFile("first", "1\n0x04 1 0\n");
        macrotest::writeMacroFile("second", "7\n0x05 1 0\n");
        makePage();
        clickMacro(0);
        // Moving the current row with the keyboard loads that macro as a click would. QTRY waits
        // for the rows to be refilled.
        QTest::keyClick(macros(), Qt::Key_Down);
        QTRY_COMPARE(notationOf(events()), QString("B+"));
        QCOMPARE(child<QSpinBox>("NumberEdit")->value(), 7);
        QVERIFY(!save()->isEnabled());
    }

    void repeatChangeEnablesSaveUntilTheMacroIsShownAgain()
    {
        showMacro("3\n0x04 1 0\n");
        child<QSpinBox>("NumberEdit")->setValue(2);
        QVERIFY(saveActive());
        QVERIFY(page->repeatChanged());
        // Clicking the macro again reloads its file: the unsaved 2 is dropped for the saved 3, and
        // saving goes back to grey.
        clickMacro(0);
        QVERIFY(!save()->isEnabled());
        QVERIFY(save()->styleSheet().contains(greyStyle()));
        QCOMPARE(child<QSpinBox>("NumberEdit")->value(), 3);
    }

    // Values typed above 65535 end at 65535.
    void fixedDelayBound_data()
    {
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("kept");
        QTest::newRow("70000") << 70000 << 65535;
        QTest::newRow("65535") << 65535 << 65535;
        QTest::newRow("10") << 10 << 10;
    }

    void fixedDelayBound()
    {
        QFETCH(int, typed);
        QFETCH(int, kept);
        makePage();
        auto* delay = child<QSpinBox>("DelayTime");
        delay->setFocus();
        // Ctrl+A selects the shown 10 so that the typed digits replace it.
        QTest::keyClick(delay, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(delay, QString::number(typed));
        QCOMPARE(delay->value(), kept);
    }

    void languageRows()
    {
        macrotest::writeMacroFile("m", "1\n0x01 4 0\n10ms\n0x01 4 1\n");
        makePage();
        clickMacro(0);
        // Item 2 is chosen so the test can check that the language change keeps the choice.
        chooser()->setCurrentIndex(2);

        // Language 1 is applied through the signal; each text is taken from row 1 of its table,
        // for example the Save button from entry 18.
        emit PostMsg::instance()->SigAllLanguage(1);
        QCOMPARE(child<QLabel>("label")->text(), MacroLanguageTable.text(1, 0));
        QCOMPARE(child<QToolButton>("Save")->text(), MacroLanguageTable.text(1, 18));
        QCOMPARE(chooser()->itemText(0), QString());
        QCOMPARE(chooser()->itemText(1), MacroLanguageTable.text(1, 15));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(MouseButtonNames[i], ButtoninterfaceLanguageTable.text(1, 4 + i));
            QCOMPARE(chooser()->itemText(4 + i), MouseButtonNames[i]);
        }
        QCOMPARE(chooser()->currentIndex(), 2);
        // Mouse rows take the new names and still carry their button; that is no edit.
        QCOMPARE(events()->item(0)->text(), MouseButtonNames[0]);
        QCOMPARE(notationOf(events()), QString("L+ 10 L-"));
        QVERIFY(!page->eventsChanged());
        QVERIFY(!save()->isEnabled());
        // Switching back returns the global button names to language 0 for later tests.
        emit PostMsg::instance()->SigAllLanguage(0);
    }

    void languageChangeEventKeepsValues()
    {
        makePage();
        {
            // The blocker keeps the value 9 from counting as a repeat edit. The delay and chooser
            // changes after it do not enable saving either.
            const QSignalBlocker blocker(child<QSpinBox>("NumberEdit"));
            child<QSpinBox>("NumberEdit")->setValue(9);
        }
        child<QSpinBox>("DelayTime")->setValue(500);
        chooser()->setCurrentIndex(3);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(page, &change);
        QCOMPARE(child<QSpinBox>("NumberEdit")->value(), 9);
        QCOMPARE(child<QSpinBox>("DelayTime")->value(), 500);
        QCOMPARE(chooser()->currentIndex(), 3);
        QCOMPARE(chooser()->count(), 9);
        QVERIFY(!save()->isEnabled());
    }

    void escapeAndF12StayOnThePage()
    {
        makePage();
        // The page swallows Escape and F12; only A reaches the window behind it.
        QTest::keyClick(page, Qt::Key_Escape);
        QTest::keyClick(page, Qt::Key_F12);
        QTest::keyClick(page, Qt::Key_A);
        QCOMPARE(recorder->keys, QList<int>({Qt::Key_A}));
    }

    void pressBesideTheSpinBoxesEndsTyping()
    {
        makePage();
        auto* delay = child<QSpinBox>("DelayTime");
        delay->setFocus();
        // Focus arrives only once the window is active, hence the wait.
        QTRY_VERIFY(delay->hasFocus());
        // (5, 5) is a point of the page frame beside the spin boxes; pressing there takes focus
        // off the spin box and gives it to the page.
        QTest::mouseClick(child<QFrame>("MacroPage"), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!delay->hasFocus());
        QVERIFY(page->hasFocus());
    }

    void contextMenu_data()
    {
        QTest::addColumn<bool>("onMacro");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("on a macro") << true << QStringList({"Export", "Rename", "Delete"});
        QTest::newRow("on the empty part") << false << QStringList({"New", "Import"});
    }

    // A right-click opens the menu on the row clicked; afterwards the shown macro is current again.
    void contextMenu()
    {
        QFETCH(bool, onMacro);
        QFETCH(QStringList, actions);
        macrotest::writeMacroFile("first", "1\n");
        macrotest::writeMacroFile("second", "1\n");
        makePage();
        clickMacro(0);

        QListWidget* list = macros();
        const QPoint at =
            onMacro ? list->visualItemRect(list->item(1)).center() : QPoint(20, list->height() - 40);
        QStringList texts;
        nextMenuTexts(&texts);
        // The click goes to the window handle so that Qt delivers it as a real right-click, which
        // opens the context menu.
        QTest::mouseClick(page->window()->windowHandle(), Qt::RightButton, {},
                          list->viewport()->mapTo(page->window(), at));
        QTRY_COMPARE(texts, actions);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // The menu was opened on row 1, but once it closes row 0, the shown macro, is current
        // again.
        QCOMPARE(list->currentRow(), 0);
    }

    void insertingAKey()
    {
        showMacro("1\n0x04 1 0\n10ms\n0x04 1 1\n");
        QPoint placed;
        // With no row current, the new press goes to the end behind a 10 ms delay.
        choose(1, [&](QDialog* dialog) {
            placed = dialog->pos();
            macrotest::typeKey(dialog, Qt::Key_Shift);
            QCOMPARE(dialog->findChild<QLineEdit*>("lineEdit")->text(), QString("LShift"));
            QTest::mouseClick(dialog->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        });
        QCOMPARE(notationOf(events()), QString("A+ 10 A- 10 LShift+"));
        QVERIFY(page->eventsChanged());
        QVERIFY(saveActive());
        const QPoint origin = page->mapToGlobal(QPoint(0, 0));
        // The dialog is centred on the page as if it were 300 by 140, then moved 50 left and 70
        // up. For a page of 800 by 600 at (100, 100) it opens at (300, 260).
        QCOMPARE(placed, QPoint(origin.x() + (page->width() - 300) / 2 - 50,
                                origin.y() + (page->height() - 140) / 2 - 70));
    }

    void cancelledKeyInsertsNothing()
    {
        showMacro("1\n0x04 1 0\n");
        choose(2, [](QDialog* dialog) {
            macrotest::typeKey(dialog, Qt::Key_B);
            // NewHong_2 cancels the dialog, so the typed key inserts nothing and nothing counts as
            // changed.
            QTest::mouseClick(dialog->findChild<QToolButton*>("NewHong_2"), Qt::LeftButton);
        });
        QCOMPARE(notationOf(events()), QString("A+"));
        QVERIFY(!save()->isEnabled());
    }

    void insertingADelayAndAClick()
    {
        showMacro("1\n0x04 1 0\n10ms\n0x04 1 1\n");
        events()->setCurrentRow(2);
        // Row 2 is the release and already has a delay before it. That delay takes 250 rather than
        // a second delay row being added.
        choose(3, [](QDialog* dialog) {
            dialog->findChild<QSpinBox*>("spinBox")->setValue(250);
            QTest::mouseClick(dialog->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        });
        QCOMPARE(notationOf(events()), QString("A+ 250 A-"));
        QVERIFY(saveActive());

        events()->setCurrentRow(0);
        // Item 8 inserts a whole click, a press and a release with 10 ms delays around them, so
        // delay rows still separate every pair of events.
        choose(8);
        QCOMPARE(notationOf(events()), QString("A+ 250 B4+ 10 B4- 10 A-"));
        QVERIFY(macrotest::alternates(events()));
    }

    void insertingWithoutAMacroChosenDoesNothing()
    {
        macrotest::writeMacroFile("m", "1\n");
        makePage();
        // Neither a button item nor a completed key dialog inserts anything while no macro is
        // chosen.
        choose(4);
        choose(1, [](QDialog* dialog) {
            macrotest::typeKey(dialog, Qt::Key_B);
            QTest::mouseClick(dialog->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        });
        QCOMPARE(events()->count(), 0);
        QVERIFY(!save()->isEnabled());
    }

    void editingRows()
    {
        showMacro("1\n0x04 1 0\n43ms\n0x04 1 1\n");
        events()->setCurrentRow(1);
        int opened = 0;
        macrotest::onNextDialog([&opened](QDialog* dialog) {
            // The dialog edits the row's value: it opens at it.
            opened = dialog->findChild<QSpinBox*>("spinBox")->value();
            dialog->findChild<QSpinBox*>("spinBox")->setValue(500);
            QTest::mouseClick(dialog->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        });
        QTest::mouseClick(child<QToolButton>("Amend"), Qt::LeftButton);
        QCOMPARE(opened, 43);
        QCOMPARE(notationOf(events()), QString("A+ 500 A-"));
        QVERIFY(page->eventsChanged());
        QVERIFY(saveActive());

        // The row's direction stays; its partner takes the key too.
        events()->setCurrentRow(0);
        macrotest::onNextDialog([](QDialog* dialog) {
            macrotest::typeKey(dialog, Qt::Key_B);
            QTest::mouseClick(dialog->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        });
        QTest::mouseClick(child<QToolButton>("Amend"), Qt::LeftButton);
        QCOMPARE(notationOf(events()), QString("B+ 500 B-"));
    }

    // A key edited in a press or a release row changes in its partner row too, so that the macro
    // releases every key it presses; the file is saved so.
    void editingAKeyChangesItsPartner_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray typed("1\n0x04 1 0\n10ms\n0x04 1 1\n20ms\n0x05 1 0\n30ms\n0x05 1 1\n");
        const QByteArray typedC("1\n0x06 1 0\n10ms\n0x06 1 1\n20ms\n0x05 1 0\n30ms\n0x05 1 1\n");
        QTest::newRow("press") << typed << 0 << "C+ 10 C- 20 B+ 30 B-" << typedC;
        QTest::newRow("release") << typed << 2 << "C+ 10 C- 20 B+ 30 B-" << typedC;
        const QByteArray overlapping("1\n0x04 1 0\n10ms\n0x05 1 0\n20ms\n0x04 1 1\n30ms\n0x05 1 1\n");
        QTest::newRow("keys held together")
            << overlapping << 2 << "A+ 10 C+ 20 A- 30 C-"
            << QByteArray("1\n0x04 1 0\n10ms\n0x06 1 0\n20ms\n0x04 1 1\n30ms\n0x06 1 1\n");
        QTest::newRow("pressed again before its release")
            << QByteArray("1\n0x04 1 0\n10ms\n0x04 1 0\n20ms\n0x04 1 1\n") << 0 << "C+ 10 A+ 20 A-"
            << QByteArray("1\n0x06 1 0\n10ms\n0x04 1 0\n20ms\n0x04 1 1\n");
        QTest::newRow("press without a release")
            << QByteArray("1\n0x04 1 0\n") << 0 << "C+" << QByteArray("1\n0x06 1 0\n");
        QTest::newRow("mouse click") << QByteArray("1\n0x01 4 0\n10ms\n0x01 4 1\n") << 2 << "C+ 10 C-"
                                     << QByteArray("1\n0x06 1 0\n10ms\n0x06 1 1\n");
    }

    void editingAKeyChangesItsPartner()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, row);
        QFETCH(QString, edited);
        QFETCH(QByteArray, saved);
        showMacro(file);
        events()->setCurrentRow(row);
        macrotest::onNextDialog([](QDialog* dialog) {
            macrotest::typeKey(dialog, Qt::Key_C);
            QTest::mouseClick(dialog->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        });
        QTest::mouseClick(child<QToolButton>("Amend"), Qt::LeftButton);
        QCOMPARE(notationOf(events()), edited);
        QVERIFY(saveActive());
        QTest::mouseClick(save(), Qt::LeftButton);
        QCOMPARE(testsupport::readFile(macrotest::macroFolder() + "/m.ini"), saved);
    }

    // The key dialog opens at the row's key; a run that ends without a key of the table chosen
    // leaves the row and the save button as they were.
    void editingAKeyRowWithoutChoosingAKey_data()
    {
        // Zero stands for pressing no key before OK.
        QTest::addColumn<int>("typed"); // 0: no key
        QTest::newRow("OK at once") << 0;
        // Volume Up has no row in the key table, so OK keeps the row's key.
        QTest::newRow("key outside the table") << int(Qt::Key_VolumeUp);
    }

    void editingAKeyRowWithoutChoosingAKey()
    {
        QFETCH(int, typed);
        showMacro("1\n0x04 1 0\n43ms\n0x04 1 1\n");
        events()->setCurrentRow(0);
        QString opened;
        macrotest::onNextDialog([&](QDialog* dialog) {
            opened = dialog->findChild<QLineEdit*>("lineEdit")->text();
            if (typed)
                macrotest::typeKey(dialog, typed);
            QTest::mouseClick(dialog->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        });
        QTest::mouseClick(child<QToolButton>("Amend"), Qt::LeftButton);
        QCOMPARE(opened, QString("A"));
        QCOMPARE(notationOf(events()), QString("A+ 43 A-"));
        QVERIFY(!page->eventsChanged());
        QVERIFY(!save()->isEnabled());
    }

    void deletingFromAShortListClearsIt()
    {
        showMacro("1\n0x04 1 0\n10ms\n0x04 1 1\n");
        // With three rows and none selected, one delete empties the whole list.
        QTest::mouseClick(child<QToolButton>("DeleteKey"), Qt::LeftButton);
        QCOMPARE(events()->count(), 0);
        QVERIFY(page->eventsChanged());
        QVERIFY(saveActive());
    }

    void editsWaitForTheRecordingToStop_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("edit") << "Amend";
        QTest::newRow("remove") << "DeleteKey";
    }

    void editsWaitForTheRecordingToStop()
    {
        QFETCH(QString, button);
        showMacro("1\n0x04 1 0\n10ms\n0x04 1 1\n");
        QTest::mouseClick(child<QPushButton>("StartRecord"), Qt::LeftButton);
        QVERIFY(MacroRecording);
        QString shown;
        QString text;
        macrotest::onNextDialog([&](QDialog* dialog) {
            shown = QString::fromLatin1(dialog->metaObject()->className());
            text = qobject_cast<ExeIsRun*>(dialog)->labelText();
            dialog->close();
        });
        // While recording, Amend and DeleteKey show an ExeIsRun message instead of editing. The
        // handler closes it, and the recording is then stopped so that no later test starts with
        // it on.
        QTest::mouseClick(child<QToolButton>(qPrintable(button)), Qt::LeftButton);
        QCOMPARE(shown, QString("ExeIsRun"));
        QCOMPARE(text, QString("Stop the recording first"));
        QTest::mouseClick(child<QPushButton>("StopRecord"), Qt::LeftButton);
        QVERIFY(!MacroRecording);
    }
};

QTEST_MAIN(TestMacroPage)
#include "TestMacroPage.moc"
