// The button page against the emulated mouse: the page at rest, its press handling and language
// change, key and multimedia assignments, the macro list and macro assignment.
#include "BrennicControl.h"
#include "ButtonPageState.h"
#include "ButtonTestKit.h"
#include "Buttoninterface.h"
#include "ElidedToolButton.h"
#include "ExeIsRun.h"
#include "FlashData.h"
#include "LinkedFolder.h"
#include "MyConmboBox.h"
#include "PageTestKit.h"
#include "Paths.h"
#include "PostMsg.h"
#include "TestSupport.h"
#include "Worker.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace control = brennic::control;
using namespace buttontest;
using pagetest::macroFolder;

namespace {

// Removes every entry of the macro folder, hidden files and subfolders included, but keeps the
// folder itself. A failed removal fails the calling test.
void emptyMacroFolder()
{
    QDir folder(macroFolder());
    for (const QString& entry : folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        QVERIFY(QFileInfo(folder.filePath(entry)).isDir() ? QDir(folder.filePath(entry)).removeRecursively()
                                                          : folder.remove(entry));
}

// A button code matches only when its type and both parameters are equal.
bool sameCode(const ButtonCode& code, int type, int p1, int p2)
{
    return code.type == type && code.param1 == p1 && code.param2 == p2;
}

// Page indexes for the two stacks, named in the trailing comments. Index 0 of the function stack
// is the closed state.
constexpr int FunctionPage = 1;   // stackedWidget: page_2
constexpr int MultimediaPage = 0; // stackedWidget_2: page_3
constexpr int DebouncePage = 4;   // stackedWidget_2: page_9

} // namespace

class TestButtoninterface : public QObject, public PageHarness
{
    Q_OBJECT

    // The macro list: shown buttons by text, and the number of hidden fillers.
    QStringList macroRows() const
    {
        // Only visible entries count as rows, taken in findChildren order from the scroll area's
        // content widget.
        QStringList rows;
        for (QToolButton* button :
             child<QScrollArea>("scrollArea_7")->widget()->findChildren<QToolButton*>()) {
            if (!button->isHidden())
                rows << button->text();
        }
        return rows;
    }
    int macroFillers() const
    {
        // A filler is hidden, disabled and has no text. The counts checked below show fillers
        // padding a short list to seven: 2 files give 5 fillers, 3 give 4, and 8 give none.
        const auto buttons = child<QScrollArea>("scrollArea_7")->widget()->findChildren<QToolButton*>();
        return int(std::count_if(buttons.cbegin(), buttons.cend(), [](QToolButton* button) {
            return button->isHidden() && !button->isEnabled() && button->text().isEmpty();
        }));
    }
    QToolButton* macroButton(const QString& name) const
    {
        for (QToolButton* button :
             child<QScrollArea>("scrollArea_7")->widget()->findChildren<QToolButton*>()) {
            if (button->text() == name)
                return button;
        }
        // qFatal ends the whole run, so callers can use the result without a null check. The
        // return after it is never reached.
        qFatal("no macro button %s", qPrintable(name));
        return nullptr;
    }

    void makePage(const FlashDataMap& image = pagetest::factoryImage())
    {
        // The page is built first, then the emulated mouse is made to hold the given image, which
        // is the factory image by default.
        newPage();
        pagetest::holdDeviceImage(image);
    }

private slots:
    void initTestCase() { pagetest::setUp(); }

    void init()
    {
        pagetest::reset();
        // The folder is emptied before makePage, because the page reads the macro folder when it
        // is built.
        emptyMacroFolder();
        makePage();
    }

    // Dropping the page here means the next init's makePage always builds a new one.
    void cleanup() { page.reset(); }

    void restStateAfterConstruction()
    {
        page->show();
        QCOMPARE(page->size(), QSize(883, 605));
        const QStringList shownSelectors = {"FireKey",  "RightKey", "BackKey",  "StartPause",
                                            "TopMusic", "Button10", "Button11", "Button9"};
        // Of these 13 selectors, only the 8 in shownSelectors are visible once the page is shown.
        // Number1 to Number8 likewise show, and Number9 to Number12 stay hidden.
        for (const char* name :
             {"FireKey", "RightKey", "BackKey", "StartPause", "TopMusic", "BackMusic", "Button7", "Button8",
              "Button9", "Button10", "Button11", "Button12", "Button13"})
            QCOMPARE(child(name)->isVisible(), shownSelectors.contains(QLatin1String(name)));
        for (int number = 1; number <= 12; ++number)
            QCOMPARE(child(qPrintable(QStringLiteral("Number%1").arg(number)))->isVisible(), number <= 8);
        QVERIFY(child("DPI_3")->isHidden());
        QVERIFY(child("DPI_9")->isHidden());
        // Below the list's contents, so never seen.
        QWidget* label20 = child<QWidget>("label_20");
        // label_20's geometry lies wholly outside its parent's rectangle.
        QVERIFY(!label20->parentWidget()->rect().intersects(label20->geometry()));
        QCOMPARE(functionStack()->currentWidget()->objectName(), QString("page"));
        QCOMPARE(choiceStack()->currentWidget()->objectName(), QString("page_9"));

        QList<int> groupSizes;
        // Every button group must be exclusive. Their sizes are sorted before the compare, so the
        // order findChildren returns them in does not matter.
        for (QButtonGroup* group : page->findChildren<QButtonGroup*>()) {
            QVERIFY(group->exclusive());
            groupSizes << group->buttons().size();
        }
        std::sort(groupSizes.begin(), groupSizes.end());
        // Four groups with 12, 13, 17 and 41 buttons.
        QCOMPARE(groupSizes, QList<int>({12, 13, 17, 41}));

        // All 16 shadow types start at 0, and the fire key's defaults are an interval of 10 and a
        // count of 3.
        QCOMPARE(page->ShadowType, QVector<int>(16, 0));
        QCOMPARE(page->FireKeyInterval, 10);
        QCOMPARE(page->FireKeyCount, 3);
        QVERIFY(macroRows().isEmpty());
        QCOMPARE(macroFillers(), 0);
        QVERIFY(child<QWidget>("widget")->styleSheet().contains(pagetest::appFolder() +
                                                                "/Picture/Buttoninterface/mouse0.png"));
        QCOMPARE(pagetest::missingPictures(page.get()), QStringList());
        // Building the page and showing it sends nothing to the device.
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    // Presses that reach the page itself; FireKey is the selected button before each.
    // A linked usersetting folder gets no MainPage folder made inside its target, and the page says so.
    void makesNoFolderInALinkedUsersetting()
    {
        // The first page is dropped, so the new one is built only after usersetting has become a
        // link.
        page.reset();
        const testsupport::LinkedFolder link(platform::userDataDir() + "/usersetting");
        QVERIFY(link.isValid());
        QString told;
        // The notice reporting the link comes up during makePage. The callback records its text
        // and closes it so the test can go on.
        testsupport::onNextModal([&told](QWidget* notice) {
            told = qobject_cast<ExeIsRun*>(notice)->labelText();
            notice->close();
        });
        makePage();
        // An empty change list means the page created nothing inside the link's target.
        QCOMPARE(link.changes(), QString());
        // QTRY_VERIFY2 waits until the text has arrived, and prints whatever was told if it never
        // contains the expected words.
        QTRY_VERIFY2(told.contains("is a symbolic link"), qPrintable(told));
    }

    void pressOnPage_data()
    {
        QTest::addColumn<bool>("listOpen");
        QTest::addColumn<int>("choicePage");
        QTest::addColumn<int>("mouseButton");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<int>("choicePageAfter");
        QTest::addColumn<bool>("staysSelected");

        // Only the left button acts. A right press leaves the open choices, the choice page and
        // the selection as they were.
        QTest::newRow("choices open, right button outside")
            << true << MultimediaPage << int(Qt::RightButton) << QPoint(300, 300) << true << MultimediaPage
            << true;
        // A left press outside the box closes the list, returns the choices to the debounce page
        // and clears the selection.
        QTest::newRow("choices open, left outside the box")
            << true << MultimediaPage << int(Qt::LeftButton) << QPoint(300, 300) << false << DebouncePage
            << false;
        QTest::newRow("choices open, left by the profile chooser")
            << true << MultimediaPage << int(Qt::LeftButton) << QPoint(100, 100) << false << DebouncePage
            << false;
        QTest::newRow("at rest, left left of the lists")
            << false << DebouncePage << int(Qt::LeftButton) << QPoint(100, 300) << false << DebouncePage
            << false;
        // With nothing open, only a press inside the button list keeps FireKey selected.
        QTest::newRow("at rest, left in the button list")
            << false << DebouncePage << int(Qt::LeftButton) << QPoint(180, 100) << false << DebouncePage
            << true;
        QTest::newRow("at rest, left on the mouse") << false << DebouncePage << int(Qt::LeftButton)
                                                    << QPoint(300, 100) << false << DebouncePage << false;
        // With the function list open, x 455 keeps it open at y 560 but closes it at y 600, below
        // the page.
        QTest::newRow("function list, its left margin") << true << DebouncePage << int(Qt::LeftButton)
                                                        << QPoint(455, 560) << true << DebouncePage << true;
        QTest::newRow("function list, on the debounce box")
            << true << DebouncePage << int(Qt::LeftButton) << QPoint(700, 500) << false << DebouncePage
            << false;
        QTest::newRow("function list, below the page") << true << DebouncePage << int(Qt::LeftButton)
                                                       << QPoint(455, 600) << false << DebouncePage << false;
    }

    void pressOnPage()
    {
        QFETCH(bool, listOpen);
        QFETCH(int, choicePage);
        QFETCH(int, mouseButton);
        QFETCH(QPoint, at);
        QFETCH(bool, staysOpen);
        QFETCH(int, choicePageAfter);
        QFETCH(bool, staysSelected);
        page->show();
        child("FireKey")->setChecked(true);
        // listOpen picks between the function list page and index 0, the closed state.
        functionStack()->setCurrentIndex(listOpen ? FunctionPage : 0);
        choiceStack()->setCurrentIndex(choicePage);

        // The position is in the page's own coordinates, which is why the rows' points are page
        // points.
        QTest::mousePress(page.get(), Qt::MouseButton(mouseButton), {}, at);

        QCOMPARE(functionStack()->currentIndex() != 0, staysOpen);
        QCOMPARE(choiceStack()->currentIndex(), choicePageAfter);
        QCOMPARE(child("FireKey")->isChecked(), staysSelected);
    }

    void doubleClickChangesNothing()
    {
        child("FireKey")->setChecked(true);
        // This point is where a single left press clears the selection (the "at rest, left left of
        // the lists" row). A double click there must leave FireKey selected.
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(100, 300), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page.get(), &doubleClick);
        QVERIFY(child("FireKey")->isChecked());
    }

    void languageChangeRestoresFormTexts()
    {
        auto* profile = child<MyConmboBox>("ProjectChoose");
        profile->addItems({"P1", "P2", "P3"});
        profile->setCurrentIndex(1);
        child("FireKey")->setText("Left");
        child("OutputData")->setText("Export");
        QSignalSpy changed(profile, QOverload<int>::of(&QComboBox::currentIndexChanged));

        // Retranslation brings back the form's own texts in language 0, replacing "Left" and
        // "Export". The profile chooser keeps index 1 and emits no index change, which the spy
        // checks.
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(page.get(), &change);

        QCOMPARE(child("FireKey")->text(), QString("左键"));
        QCOMPARE(child("OutputData")->text(), QString("导出"));
        QCOMPARE(profile->currentIndex(), 1);
        QCOMPARE(changed.size(), 0);
    }

    void multimediaKeyOnline()
    {
        // Button index 3 is the TopMusic selector.
        page->AssignMultimediaKey(3, 0xE9);

        const FlashDataMap image = pagetest::mouseImage();
        // A multimedia assignment stores code type 5 with both parameters 0. The key record must
        // match this exact byte layout followed by 32 zero bytes.
        QVERIFY(sameCode(image.buttons[3], 5, 0, 0));
        QCOMPARE(
            keyBytes(image.keys[3]).toHex(' '),
            QByteArray::fromHex("02000000 0002E9000A000000 0102E9000A000000").append(32, '\0').toHex(' '));
        // The page's FlashData copy must equal what the mouse now holds, byte for byte.
        QCOMPARE(pagetest::bytesOf(FlashData.copy()), pagetest::bytesOf(image));
        QCOMPARE(page->ShadowType[3], 5);
        // The selector takes the text of the chosen multimedia choice, and its shadow type becomes
        // 5.
        QCOMPARE(child("TopMusic")->text(), child("VolumeDown")->text());

        page->AssignMultimediaKey(6, 0x94);
        // For an argument of 0x94, the stored event code is 0x194. Index 6 is the Button7
        // selector.
        QCOMPARE(pagetest::mouseImage().keys[6].events[0].code, quint16(0x194));
        QCOMPARE(child("Button7")->text(), child("VolumeDown_3")->text());
    }

    void keyCombinationOnline()
    {
        // The test starts with the function list closed, the multimedia choices shown and Player
        // checked. That way the effect of a combination on each of these can be seen afterwards.
        functionStack()->setCurrentIndex(0);
        choiceStack()->setCurrentIndex(MultimediaPage);
        child("Player")->setChecked(true);

        page->AssignKeyCombination(13, "Ctrl+C");

        const FlashDataMap image = pagetest::mouseImage();
        QVERIFY(sameCode(image.buttons[13], 5, 0, 0));
        // The stored key record must equal what ParseKeyCombination makes from the same text.
        QCOMPARE(keyBytes(image.keys[13]), keyBytes(Buttoninterface::ParseKeyCombination("Ctrl+C")));
        QCOMPARE(child("Button13")->text(), QString("Ctrl+C"));
        QCOMPARE(page->ShadowType[13], 5);
        // After a combination, Player is unchecked and the function list reopens with the debounce
        // choices.
        QVERIFY(!child("Player")->isChecked());
        QCOMPARE(functionStack()->currentIndex(), FunctionPage);
        QCOMPARE(choiceStack()->currentIndex(), DebouncePage);
    }

    void indexesAndKeysWithoutAButton()
    {
        // Index 0 and index 12 reach no device write, and the page's copy stays byte-identical.
        const QByteArray before = pagetest::bytesOf(FlashData.copy());
        page->AssignMultimediaKey(0, 0x183);
        page->AssignMultimediaKey(12, 0xE2);
        page->AssignKeyCombination(12, "A");
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QCOMPARE(pagetest::bytesOf(FlashData.copy()), before);
        // The combination still opens the function list.
        QCOMPARE(functionStack()->currentIndex(), FunctionPage);
        QCOMPARE(choiceStack()->currentIndex(), DebouncePage);
    }

    void assignmentsOffline()
    {
        // Powering off the emulated mouse "m1" makes each assignment emit SigMouseOffLineo once.
        // Nothing else may change: no label, no shadow type, no data and no device call.
        QVERIFY(control::setPower(QStringLiteral("m1"), false));
        const QString label = child("TopMusic")->text();
        const QByteArray before = pagetest::bytesOf(FlashData.copy());
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);

        page->AssignMultimediaKey(3, 0xE9);
        QCOMPARE(offline.size(), 1);
        page->AssignKeyCombination(3, "A");
        QCOMPARE(offline.size(), 2);

        QCOMPARE(child("TopMusic")->text(), label);
        QCOMPARE(page->ShadowType[3], 0);
        QCOMPARE(pagetest::bytesOf(FlashData.copy()), before);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    void macroListShowsTheMacroFiles()
    {
        // Only .ini files become entries, named without the extension, so notes.xml is ignored.
        // The entries are compared in the order "A", "b".
        writeFile(macroFolder() + "/b.ini", "1\n");
        writeFile(macroFolder() + "/A.ini", "1\n");
        writeFile(macroFolder() + "/notes.xml", "<x/>");
        makePage();
        QCOMPARE(macroRows(), QStringList({"A", "b"}));
        QCOMPARE(macroFillers(), 5);

        writeFile(macroFolder() + "/c.ini", "1\n");
        // The signal rebuilds the list from the folder, so the new c.ini appears, taking one
        // filler's place.
        emit PostMsg::instance()->SigAddMacroButton();
        QCOMPARE(macroRows(), QStringList({"A", "b", "c"}));
        QCOMPARE(macroFillers(), 4);
        // Built again, the entries and the page's other choices are still one exclusive group.
        child("Player")->setChecked(true);
        // Checking a list entry clears Player and checking Player clears the entry, which shows
        // the rebuilt entries joined the existing exclusive group.
        macroButton("c")->setChecked(true);
        QVERIFY(!child("Player")->isChecked());
        child("Player")->setChecked(true);
        QVERIFY(!macroButton("c")->isChecked());

        for (int name = 0; name < 5; ++name)
            writeFile(macroFolder() + QStringLiteral("/m%1.ini").arg(name), "1\n");
        emit PostMsg::instance()->SigAddMacroButton();
        QCOMPARE(macroRows().size(), 8);
        QCOMPARE(macroFillers(), 0);
    }

    void macroAssignment_data()
    {
        QTest::addColumn<bool>("online");
        QTest::newRow("online") << true;
        QTest::newRow("offline") << false;
    }

    void macroAssignment()
    {
        QFETCH(bool, online);
        // The file's first line is the repeat count, 255. It is followed by two event lines with a
        // delay line between them.
        writeFile(macroFolder() + "/Jump.ini", "255\n0x04 1 0\n10ms\n0x04 1 1\n");
        makePage();
        page->MacroLabelPrefix = QStringLiteral("Macro:");
        const QString label = child("RightKey")->text();
        child("RightKey")->setChecked(true);
        functionStack()->setCurrentIndex(FunctionPage);
        // Choice page 1 is shown with the function list open, as when the macro list is in use.
        choiceStack()->setCurrentIndex(1);
        if (!online)
            QVERIFY(control::setPower(QStringLiteral("m1"), false));
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);

        // Clicking the entry closes the function list and returns the choices to the debounce
        // page, online or not.
        QTest::mouseClick(macroButton("Jump"), Qt::LeftButton);

        QCOMPARE(functionStack()->currentIndex(), 0);
        QCOMPARE(choiceStack()->currentIndex(), DebouncePage);
        const FlashDataMap image = FlashData.copy();
        if (online) {
            // Online, RightKey (index 1) gets type 6, parameter 1 set to 1, and parameter 2 set to
            // the 255 repeat. Macro record 1 is named Jump and counts the 2 event lines.
            QVERIFY(sameCode(image.buttons[1], 6, 1, 255));
            // The name field is raw bytes, so only its first four are compared against "Jump".
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(image.macros[1].name), 4), QByteArray("Jump"));
            QCOMPARE(int(image.macros[1].count), 2);
            QCOMPARE(pagetest::bytesOf(pagetest::mouseImage()), pagetest::bytesOf(image));
            QCOMPARE(child("RightKey")->text(), QString("Macro:Jump"));
            QCOMPARE(page->ShadowType[1], 6);
            QCOMPARE(page->ShadowParam1[1], 1);
            QCOMPARE(page->ShadowParam2[1], 255);
            QCOMPARE(offline.size(), 0);
        } else {
            // Offline, the page's copy is still the factory image, the label is unchanged, and one
            // offline signal fires.
            QCOMPARE(pagetest::bytesOf(image), pagetest::bytesOf(pagetest::factoryImage()));
            QCOMPARE(child("RightKey")->text(), label);
            QCOMPARE(page->ShadowType[1], 0);
            QCOMPARE(offline.size(), 1);
        }
    }

    // A macro name longer than the button's label is cut at its end, on the button and in the list,
    // where the whole name is the entry's tool tip and nothing of it lies under the scroll bar.
    void longMacroNameIsCutAtItsEnd()
    {
        // The long name goes through the same online assignment path as Jump in macroAssignment.
        const QString name = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"); // the longest name
        writeFile(macroFolder() + "/" + name + ".ini", "255\n0x04 1 0\n10ms\n0x04 1 1\n");
        makePage();
        page->MacroLabelPrefix = QStringLiteral("Macro:");
        child("RightKey")->setChecked(true);
        functionStack()->setCurrentIndex(FunctionPage);
        choiceStack()->setCurrentIndex(1);
        page->show();
        // Geometry is only settled once the window is exposed, so the checks below wait for it.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QToolButton* entry = macroButton(name);
        QCOMPARE(entry->toolTip(), name);
        const QWidget* view = child<QScrollArea>("scrollArea_7")->viewport();
        // The entry's rectangle in viewport coordinates must lie wholly inside the viewport, so no
        // part of it sits under the scroll bar.
        const QRect inView(entry->mapTo(view, QPoint(0, 0)), entry->size());
        QVERIFY2(view->rect().contains(inView), qPrintable(QString("entry %1,%2 %3x%4 in a view of %5x%6")
                                                               .arg(inView.x())
                                                               .arg(inView.y())
                                                               .arg(inView.width())
                                                               .arg(inView.height())
                                                               .arg(view->width())
                                                               .arg(view->height())));
        // The tip is drawn as the program's other tips are, not in the list's transparent look.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), entry->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(entry, &help);
        QWidget* tip = nullptr;
        // QTipLabel is Qt's tool tip window. It appears after the help event, so the test polls
        // until it exists and is visible.
        QTRY_VERIFY((tip = testsupport::topLevelOfClass("QTipLabel")) && tip->isVisible());
        QCOMPARE(static_cast<QLabel*>(tip)->text(), name);
        // A pixel inside the tip's border must be the opaque 0xffffdc fill.
        QCOMPARE(tip->grab().toImage().pixelColor(2, 2), QColor(0xff, 0xff, 0xdc));
        tip->hide();
        QTest::mouseClick(entry, Qt::LeftButton);
        QCOMPARE(child("RightKey")->text(), "Macro:" + name);
        // Both the selector and the list entry must be ElidedToolButtons. Each one's shown text
        // must end in U+2026 and, without that character, be a prefix of the full text.
        for (QToolButton* button : {child("RightKey"), macroButton(name)}) {
            auto* elided = qobject_cast<ElidedToolButton*>(button);
            QVERIFY(elided);
            const QString shown = elided->shownText();
            QVERIFY2(shown.endsWith(QChar(0x2026)) && button->text().startsWith(shown.chopped(1)),
                     qPrintable(shown));
        }
    }

    void macroWithoutSelectedButtonWritesNothing()
    {
        writeFile(macroFolder() + "/Jump.ini", "1\n0x04 1 0\n10ms\n0x04 1 1\n");
        makePage();
        // With no button selected, clicking an entry sends nothing to the device and leaves the
        // debounce choices showing.
        QTest::mouseClick(macroButton("Jump"), Qt::LeftButton);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QCOMPARE(choiceStack()->currentIndex(), DebouncePage);
    }
};

QTEST_MAIN(TestButtoninterface)
#include "TestButtoninterface.moc"
