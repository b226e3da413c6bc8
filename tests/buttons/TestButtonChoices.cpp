// The button page's choices against the emulated mouse: list entries, DPI locks, multimedia keys,
// the key, rapid-fire and macro dialogs, macro changes, export, import, reset and the profile box.
#include "BrennicControl.h"
#include "ButtonFunctions.h"
#include "ButtonTestKit.h"
#include "Buttoninterface.h"
#include "ExeIsRun.h"
#include "ExportConfig.h"
#include "FlashData.h"
#include "LanguageTable.h"
#include "MacroExport.h"
#include "MyConmboBox.h"
#include "PageTestKit.h"
#include "Paths.h"
#include "PostMsg.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"
#include "UpDataParam.h"
#include "Worker.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <memory>

namespace control = brennic::control;
using namespace buttontest;
using pagetest::macroFolder;

namespace {

// Indices into the two stacked widgets: the function stack is closed at index 0 and shows the
// function list at 1, while the choice stack rests on the debounce page at index 4.
constexpr int ClosedFunctions = 0; // stackedWidget: page
constexpr int FunctionPage = 1;    // stackedWidget: page_2
constexpr int DebouncePage = 4;    // stackedWidget_2: page_9
// Offsets into the mouse's image. Button codes start at CodeOffset, three bytes per button, so
// button 9's code is bytes 101 to 103. Key records start at KeyOffset, KeyRecordSize bytes each,
// so button 1's record is bytes 176 to 227.
constexpr int CodeOffset = 74;
constexpr int KeyOffset = 124;
constexpr int KeyRecordSize = 52;

// The mouse's image once the library has done the work queued so far.
QByteArray mouseBytes()
{
    // The tests compare these bytes with the page's copy in FlashData, so a change the page made
    // without reaching the mouse shows up as a difference.
    return pagetest::bytesOf(pagetest::mouseImage());
}

// The wait dialogs of import and reset count their time instead of spending it: the first wait ends
// at once, and each later wait only delivers the events that are there.
void deliverEvents(int)
{
    // The requested time is ignored. Only events already queued are handled, so no test sleeps
    // through a wait dialog.
    QCoreApplication::processEvents();
}

// Holds end at once and hand on no events.
void skipHold(int) {}

void expireAtOnce(QTimer* timer, int)
{
    // The requested interval is ignored and the timer restarted at zero, so it fires on the next
    // pass of the event loop.
    timer->start(0);
}

QByteArray deviceBytes(int offset, int size)
{
    // Each call reads the whole image afresh and cuts size bytes out at offset. mid gives fewer
    // bytes if the range runs past the end.
    return mouseBytes().mid(offset, size);
}

QByteArray hex(const char* text)
{
    // Turns a table row's hex digits into raw bytes: "050000" becomes the three bytes 05 00 00.
    return QByteArray::fromHex(text);
}

// A key record of two consumer events of usage.
QByteArray consumerRecord(int usage)
{
    // Four leading bytes, the first of them 2, stand ahead of the two eight-byte events.
    QByteArray record = hex("02000000");
    for (int action = 0; action < 2; ++action) {
        // Each event starts with its index (0, then 1), then a 2, then the usage in little-endian
        // order: 0x183 gives 83 01.
        record.append(char(action)).append(char(2)).append(char(usage & 0xFF)).append(char(usage >> 8));
        record.append(hex("0A000000"));
    }
    // Zeros fill the record to KeyRecordSize: 4 + 2 × 8 = 20 bytes are written, so 32 zeros are
    // added, 52 bytes in all.
    return record.append(KeyRecordSize - record.size(), '\0');
}

// The factory image with a second left button, so that every shown button may change.
FlashDataMap twoLeftButtons()
{
    // makePage loads this image by default, and the refused-import rows of import compare the
    // mouse's bytes with it.
    FlashDataMap image = pagetest::factoryImage();
    image.buttons[1] = ButtonCode{1, 1, 0};
    return image;
}

// Device button button holds the macro name (its record with one event pair).
void holdMacro(FlashDataMap& image, int button, const QByteArray& name, int repeat = 1)
{
    // The code is type 6, then the button index, then the repeat. holdMacro(image, 9, "Jump", 1)
    // gives 06 09 01, and macroRepeatChanged expects this code to become 06 09 FE after the file's
    // repeat of 254.
    image.buttons[button] = ButtonCode{6, quint8(button), quint8(repeat)};
    MacroRecord& record = image.macros[button];
    // The record is zeroed first, so every byte past the name and the two events is zero and tests
    // can compare whole records.
    std::memset(&record, 0, sizeof record);
    record.nameLength = quint8(name.size());
    // No terminator is copied; the name's length is kept only in nameLength.
    std::memcpy(record.name, name.constData(), size_t(name.size()));
    record.count = 2;
    record.events[0] = MacroEvent{0, 1, 0x04, 10};
    record.events[1] = MacroEvent{1, 1, 0x04, 10};
    // Filling the key record with 0x11 lets a test see whether a later step writes it again, as
    // macroDeleted checks with its default records.
    std::memset(&image.keys[button], 0x11, sizeof image.keys[button]);
}

void sendKey(QWidget* widget, QEvent::Type type, int key)
{
    // The event goes to the dialog's top-level QWindow rather than to a widget, so Qt routes it as
    // it routes a real key press, to the widget that has focus.
    QKeyEvent event(type, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget->window()->windowHandle(), &event);
}

} // namespace

// Each test function gets a fresh page from init and gives it up in cleanup. The temporary folder
// holds the export and import files of every test.
class TestButtonChoices : public QObject, public PageHarness
{
    Q_OBJECT

    QTemporaryDir files;

    // The page filled from image, which the mouse and FlashData hold too.
    void makePage(const FlashDataMap& image = twoLeftButtons())
    {
        // newPage resets the session, so the image is handed to the emulated mouse and to
        // FlashData only after it.
        newPage();
        pagetest::holdDeviceImage(image);
        // The page is filled through its slot, as a device read fills it, and only then shown.
        page->SlotUpDataButtonUIB(image);
        page->show();
        // Waiting for exposure gives the tests that click and measure geometry a laid-out window.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The calls made while filling the page are forgotten, so callsTo counts only what the
        // test itself causes.
        control::clearCallLog();
    }

    // Looks the selector up by object name as a QToolButton and clicks it programmatically.
    void select(const char* selector) { child(selector)->click(); }

    // The entry of macro name in the button page's macro list.
    QToolButton* macroEntry(const QString& name) const
    {
        // Every QToolButton in the list's content widget is searched by its text, hidden fillers
        // included, and the first match is returned.
        for (QToolButton* entry :
             child<QScrollArea>("scrollArea_7")->widget()->findChildren<QToolButton*>()) {
            if (entry->text() == name)
                return entry;
        }
        // qFatal ends the whole run, so the return after it is never reached.
        qFatal("no macro entry %s", qPrintable(name));
        return nullptr;
    }

    // The macro list's checked entries.
    QStringList checkedMacros() const
    {
        // Hidden entries count too if they are checked.
        QStringList checked;
        for (const QToolButton* entry :
             child<QScrollArea>("scrollArea_7")->widget()->findChildren<QToolButton*>()) {
            if (entry->isChecked())
                checked << entry->text();
        }
        return checked;
    }

    // Names are padded to three digits, so their text order matches their numeric order: a count
    // of 12 gives m000 to m011, and m007 sorts before m010.
    static QStringList numberedMacros(int count)
    {
        QStringList names;
        for (int name = 0; name < count; ++name)
            names << QStringLiteral("m%1").arg(name, 3, 10, QLatin1Char('0'));
        return names;
    }

    // Every file gets the same short macro text, which the page reads without a notice, as the "a
    // macro" row of macroEntry shows.
    static void writeMacros(const QStringList& names)
    {
        for (const QString& name : names)
            writeFile(macroFolder() + "/" + name + ".ini", "1\n0x04 1 0\n10ms\n0x04 1 1\n");
    }

    // The macro list's shown entries from its top, each below the one before, as far apart as the
    // first two are.
    QStringList shownMacroRows() const
    {
        // Positions are measured in the list widget's own coordinates, so entries inside nested
        // row widgets are compared on one scale.
        const QWidget* list = child<QScrollArea>("scrollArea_7")->widget();
        QList<QPair<QRect, QString>> entries;
        for (const QToolButton* entry : list->findChildren<QToolButton*>()) {
            // Only visible entries count, so hidden fillers are left out.
            if (entry->isVisible())
                entries << qMakePair(QRect(entry->mapTo(list, QPoint(0, 0)), entry->size()), entry->text());
        }
        // Entries are ordered by their top edge, top to bottom.
        std::sort(entries.begin(), entries.end(),
                  [](const QPair<QRect, QString>& a, const QPair<QRect, QString>& b) {
                      return a.first.y() < b.first.y();
                  });
        QStringList rows;
        // Both start at -1. The first entry's gap is its top plus 1, and the spacing is fixed once
        // two rows are recorded.
        int bottom = -1;
        int spacing = -1;
        for (const auto& entry : qAsConst(entries)) {
            // A gap of zero or less means the entry starts at or above the previous bottom, so the
            // two overlap. From the third row on, a gap unlike the second row's gap is recorded as
            // "(apart)". With height 28 and tops 0, 30 and 60 (bottoms 27, 57, 87), the gaps are
            // 1, 3 and 3 and all three names are kept; a third top of 70 gives a gap of 13 and a
            // marker.
            const int gap = entry.first.y() - bottom;
            if (gap <= 0)
                rows << QStringLiteral("(overlapping)");
            else if (rows.size() > 1 && gap != spacing)
                rows << QStringLiteral("(apart)");
            else
                rows << entry.second;
            // The spacing is the gap of whatever the second recorded row was, a marker included.
            if (rows.size() == 2)
                spacing = gap;
            bottom = entry.first.bottom();
        }
        return rows;
    }

    // Shown for the button's macro of row, the list stands at the position the page gives that macro,
    // moved up to the top of the row it falls in: no row is cut at the top.
    void verifyScrolledToRow(int row) const
    {
        const auto* area = child<QScrollArea>("scrollArea_7");
        // The position given a macro is RowHeight × (row + 1), capped at the scroll bar's maximum.
        // For a RowHeight of 30, row 7 gives 240 unless the list cannot scroll that far.
        const int position =
            std::min(ButtonFunctions::RowHeight * (row + 1), area->verticalScrollBar()->maximum());
        const int top = area->verticalScrollBar()->value();
        const QList<QToolButton*> entries = area->widget()->findChildren<QToolButton*>();
        for (const QToolButton* entry : entries) {
            const QRect geometry(entry->mapTo(area->widget(), QPoint(0, 0)), entry->size());
            // No shown entry may straddle the scroll value, that is, start above it while its
            // bottom reaches it; such an entry would be cut at the top.
            QVERIFY2(entry->isHidden() || !(geometry.top() < top && top <= geometry.bottom()),
                     qPrintable(entry->text() + QString(" cut at %1").arg(top)));
        }
        // The list may stand at the position or up to two entry heights above it, which leaves
        // room for the move up to the top of the row the position falls in.
        QVERIFY2(top <= position && position < top + 2 * entries.constFirst()->height(),
                 qPrintable(QString("at %1 for position %2").arg(top).arg(position)));
    }

    // The macro list stands where choosing the button of selector puts it, with the same entries
    // checked.
    void verifyShownAsChosen(const char* selector)
    {
        // Clicking the selector again must neither scroll the list nor change its checks, so a
        // rebuilt list has to match what a fresh choice of the button shows.
        const QScrollBar* bar = child<QScrollArea>("scrollArea_7")->verticalScrollBar();
        const int shown = bar->value();
        const QStringList checked = checkedMacros();
        select(selector);
        QCOMPARE(bar->value(), shown);
        QCOMPARE(checkedMacros(), checked);
    }

    // The macro list's entries in the order of its layouts, fillers left out, if the list is whole
    // (not hidden).
    QStringList laidOutMacroRows() const
    {
        QStringList rows;
        const QWidget* list = child<QScrollArea>("scrollArea_7")->widget();
        // A hidden list widget gives no rows, whatever its layout already holds.
        if (!list->isHidden())
            addLaidOutRows(list->layout(), &rows);
        return rows;
    }

    static void addLaidOutRows(const QLayout* layout, QStringList* rows)
    {
        // Items are walked in layout order. A widget without a layout passes a null layout, which
        // ends the loop at once.
        for (int item = 0; layout && item < layout->count(); ++item) {
            const QWidget* widget = layout->itemAt(item)->widget();
            // isHidden rather than isVisible is used, so entries count even while the page itself
            // is not shown.
            if (const auto* entry = qobject_cast<const QToolButton*>(widget)) {
                if (!entry->isHidden())
                    *rows << entry->text();
            } else if (widget) {
                // Any other widget is searched through its own layout, so entries grouped in row
                // widgets keep their order.
                addLaidOutRows(widget->layout(), rows);
            }
        }
    }

    void verifyListsClosed()
    {
        // The closed state is the function stack at index 0 with the choice stack on the debounce
        // page.
        QCOMPARE(functionStack()->currentIndex(), ClosedFunctions);
        QCOMPARE(choiceStack()->currentIndex(), DebouncePage);
        // The button list lies over the closed function list again.
        const QObjectList siblings = child<QGroupBox>("groupBox")->children();
        // Among Qt siblings, a later child is drawn over an earlier one, so scrollArea_11 must
        // come after stackedWidget in groupBox's children.
        QVERIFY(siblings.indexOf(child<QScrollArea>("scrollArea_11")) >
                siblings.indexOf(child<QStackedWidget>("stackedWidget")));
    }

    // The offset of a dialog run over the page.
    QPoint offsetOf(const QWidget* dialog) const
    {
        // The centred point is the page's global top-left plus half the difference in sizes: a
        // 400×300 dialog over an 800×600 page centres at 200, 150 inside it.
        const QPoint centred =
            page->mapToGlobal(QPoint(0, 0)) +
            QPoint((page->width() - dialog->width()) / 2, (page->height() - dialog->height()) / 2);
        // The result is the dialog's distance from the centred point, so (-50, -70) means 50 to
        // the left of it and 70 above it.
        return dialog->pos() - centred;
    }

private slots:
    void initTestCase()
    {
        // These catalogue entries set the default functions that the macroDeleted rows for BackKey
        // and TopMusic expect to get back.
        pagetest::AppFolder folder;
        // Device button 2 plays a consumer key by default, button 3 a combination.
        folder.catalogue["Drive1/KeyParam3"] = "0x05,0x00,0xE9";
        folder.catalogue["Drive1/KeyParam4"] = "0x05,0x00,0x00,Ctrl+Z";
        pagetest::setUp(folder);
        // The temporary folder serves every test; if it cannot be made, the run stops here.
        QVERIFY(files.isValid());
        // The wait dialogs of import and reset get their three waits before any page exists, so no
        // test spends real time in them.
        UpDataParam::setDefaultWaits({&deliverEvents, &skipHold, &expireAtOnce});
        // The page's own pauses (the macro page's file write before a macro's events go) likewise.
        SetWaitWithEvents(&deliverEvents);
    }

    void init()
    {
        // Every test starts with the shared state reset and no macro files, then gets a page on
        // the twoLeftButtons image.
        pagetest::reset();
        QDir(macroFolder()).removeRecursively();
        makePage();
    }

    void cleanup()
    {
        // The reports the test caused are delivered before their receiver goes.
        QVERIFY(control::waitIdle());
        // The page goes only after its reports are delivered, and before the next init makes a new
        // one.
        page.reset();
        // Export and import tests set choosers that capture locals by reference, so the chooser is
        // cleared before those locals are gone.
        MacroExport::setFileChooser(nullptr);
    }

    // Straight after init, the lists are already closed in the way verifyListsClosed checks.
    void restStateRaisesTheButtonList() { verifyListsClosed(); }

    void choices_data()
    {
        // Each row gives the entry to click, the selector to open first, that selector's device
        // button, the three code bytes expected at CodeOffset + 3 × button, and the selector's
        // expected label.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<int>("button");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("keys"); // empty: the key record stays
        QTest::addColumn<QString>("label");   // empty: the entry's text

        // Button10 is device button 9, so its code is checked at bytes 101 to 103 of the image.
        QTest::newRow("DPI up") << "VolumeUp_9"
                                << "Button10" << 9 << hex("020200") << QByteArray() << "DPI+";
        QTest::newRow("mute") << "VolumeUp"
                              << "FireKey" << 0 << hex("050000") << consumerRecord(0xE2) << "";
        QTest::newRow("player on the hidden Button13")
            << "Player"
            << "Button13" << 13 << hex("050000") << consumerRecord(0x183) << "";
        QTest::newRow("forward, StartPause is index 4")
            << "ForWardKey"
            << "StartPause" << 4 << hex("011000") << QByteArray() << "";
        QTest::newRow("back, TopMusic is index 3") << "BackKey_2"
                                                   << "TopMusic" << 3 << hex("010800") << QByteArray() << "";
        QTest::newRow("light-bar effect") << "VolumeUp_7"
                                          << "Button9" << 8 << hex("080400") << QByteArray() << "";
        QTest::newRow("light bar") << "VolumeUp_6"
                                   << "Button9" << 8 << hex("080300") << QByteArray() << "";
        QTest::newRow("wheel down") << "VolumeDown_14"
                                    << "Button11" << 10 << hex("0B0200") << QByteArray() << "";
        QTest::newRow("disabled") << "DPI_5"
                                  << "Button11" << 10 << hex("000000") << QByteArray() << "";
        // An @ in the label is replaced by DPI_4's text in choices, so the DPI-lock labels follow
        // the shown language.
        QTest::newRow("DPI lock 400") << "VolumeUp_16"
                                      << "RightKey" << 1 << hex("0A0700") << QByteArray() << "@-400";
        QTest::newRow("DPI lock 1200") << "VolumeUp_21"
                                       << "BackKey" << 2 << hex("0A1700") << QByteArray() << "@-1200";
    }

    void choices()
    {
        QFETCH(QString, entry);
        QFETCH(QString, selector);
        QFETCH(int, button);
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, keys);
        QFETCH(QString, label);
        // The key record is read before the click, so rows with an empty keys column can check
        // that it stays the same.
        const QByteArray keysBefore = deviceBytes(KeyOffset + KeyRecordSize * button, KeyRecordSize);
        select(qPrintable(selector));
        // Choosing a selector opens the function list.
        QCOMPARE(functionStack()->currentIndex(), FunctionPage);

        // A click on an entry that is checked already writes all the same.
        child(qPrintable(entry))->click();

        // toHex(' ') makes a failed comparison print readable bytes.
        QCOMPARE(deviceBytes(CodeOffset + 3 * button, 3).toHex(' '), code.toHex(' '));
        QCOMPARE(deviceBytes(KeyOffset + KeyRecordSize * button, KeyRecordSize).toHex(' '),
                 (keys.isEmpty() ? keysBefore : keys).toHex(' '));
        // Exactly one update call is sent: a second write for the same click, or none at all,
        // fails this check.
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 1);
        if (label.isEmpty())
            label = child(qPrintable(entry))->text();
        label.replace('@', child("DPI_4")->text());
        QCOMPARE(child(qPrintable(selector))->text(), label);
        // The shadow arrays follow the code: the type comes from its first byte and the first
        // parameter from its second. The casts to quint8 keep a byte over 0x7F from reading as
        // negative.
        QCOMPARE(page->ShadowType[button], int(quint8(code.at(0))));
        QCOMPARE(page->ShadowParam1[button], int(quint8(code.at(1))));
        QVERIFY(child(qPrintable(selector))->isChecked());
        verifyListsClosed();
    }

    void choiceOffline_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("list entry") << "VolumeUp_9";
        QTest::newRow("DPI lock") << "VolumeUp_16";
        QTest::newRow("multimedia key") << "VolumeUp";
    }

    void choiceOffline()
    {
        QFETCH(QString, entry);
        select("Button10");
        // With the emulated mouse powered off, the page's copy is taken only now, so any change
        // the click made to it would show.
        QVERIFY(control::setPower(QStringLiteral("m1"), false));
        const QByteArray before = pagetest::bytesOf(FlashData.copy());
        const QString label = child("Button10")->text();
        // Button10's shadow type lives at device index 9.
        const int type = page->ShadowType[9];
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);

        child(qPrintable(entry))->click();

        // Exactly one offline notice is sent, and the page's copy, the call log, the label and the
        // shadow type all stay as they were.
        QCOMPARE(offline.size(), 1);
        QCOMPARE(pagetest::bytesOf(FlashData.copy()), before);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QCOMPARE(child("Button10")->text(), label);
        QCOMPARE(page->ShadowType[9], type);
        verifyListsClosed();
    }

    // A handler called with false changes nothing; that of the left button shows the debounce page.
    void uncheckedChoiceChangesNothing()
    {
        select("Button10");
        // The choice stack is moved off the debounce page, so any effect the handlers have on it
        // becomes visible.
        choiceStack()->setCurrentIndex(0);
        page->on_VolumeUp_9_clicked(false);
        page->on_VolumeUp_16_clicked(false);
        page->on_VolumeUp_clicked(false);
        QCOMPARE(choiceStack()->currentIndex(), 0);
        // Only the left button's handler acts on false: it turns the choice stack to the debounce
        // page and leaves the function list open.
        page->on_LeftKey_3_clicked(false);
        QCOMPARE(choiceStack()->currentIndex(), DebouncePage);
        QCOMPARE(functionStack()->currentIndex(), FunctionPage);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    void noButtonSelectedWritesNothing()
    {
        // No selector has been clicked, so these entry clicks have no button to write to.
        child("VolumeUp_9")->click();
        child("VolumeUp_11")->click();
        child("Player")->click();
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        verifyListsClosed();
    }

    void listOpeners()
    {
        select("Button9");
        // Each pair is an entry and the choice-stack page it opens. Pages are compared by object
        // name, which keeps the test independent of their indices.
        const QPair<const char*, const char*> openers[] = {{"DPI_7", "page_7"},
                                                           {"DPI_11", "page_4"},
                                                           {"DPI_13", "page_10"},
                                                           {"DPI_4", "page_8"},
                                                           {"DPI_12", "page_3"}};
        for (const auto& [entry, list] : openers) {
            // A real mouse press and release go through the widget, as a user's click would.
            QTest::mouseClick(child(entry), Qt::LeftButton);
            QCOMPARE(choiceStack()->currentWidget()->objectName(), QString(list));
        }
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QCOMPARE(functionStack()->currentIndex(), FunctionPage);
    }

    void keyCombination_data()
    {
        QTest::addColumn<QStringList>("modifiers");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QByteArray>("record");
        // Each record begins with the count of eight-byte events that follow: six for Ctrl+Alt+A
        // and two for the empty row.
        QTest::newRow("Ctrl+Alt+A") << QStringList{"Ctrl", "Alt"} << int(Qt::Key_A) << "Ctrl+Alt+A"
                                    << hex("06000000"
                                           "000001000A000000"
                                           "000004000A000000"
                                           "000104000A000000"
                                           "010104000A000000"
                                           "010004000A000000"
                                           "010001000A000000");
        // An empty text is one key without a code.
        QTest::newRow("empty") << QStringList() << 0 << ""
                               << hex("02000000"
                                      "000100000A000000"
                                      "010100000A000000");
    }

    void keyCombination()
    {
        QFETCH(QStringList, modifiers);
        QFETCH(int, key);
        QFETCH(QString, label);
        QFETCH(QByteArray, record);
        // Rows give only the bytes in use, and zeros fill them to 52. Ctrl+Alt+A takes 4 + 6 × 8 =
        // 52 bytes and needs none, while the empty row's 20 bytes get 32 zeros.
        record.append(KeyRecordSize - record.size(), '\0');
        select("RightKey");
        QPoint offset;
        // The handler runs when the key dialog opens modally inside the click on DPI_8 below. It
        // is set up first because that click returns only after the dialog has closed.
        testsupport::onNextModal([&](QWidget* dialog) {
            offset = offsetOf(dialog);
            for (const QString& name : modifiers)
                QTest::mouseClick(dialog->findChild<QCheckBox*>(name), Qt::LeftButton, {}, QPoint(5, 8));
            if (key) {
                // Press and release reach the dialog through its window, so it records the key as
                // if it were typed.
                sendKey(dialog, QEvent::KeyPress, key);
                sendKey(dialog, QEvent::KeyRelease, key);
            }
            // NewHong accepts the dialog, while keyCombinationCancelled uses NewHong_2 to close it
            // without the keys.
            QTest::mouseClick(dialog->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        });
        QTest::mouseClick(child("DPI_8"), Qt::LeftButton);

        // The key dialog stands 50 to the left of and 70 above the page's centre.
        QCOMPARE(offset, QPoint(-50, -70));
        // RightKey is device button 1: its code becomes 05 00 00 and its key record the typed one.
        QCOMPARE(deviceBytes(CodeOffset + 3, 3), hex("050000"));
        QCOMPARE(deviceBytes(KeyOffset + KeyRecordSize, KeyRecordSize).toHex(' '), record.toHex(' '));
        QCOMPARE(child("RightKey")->text(), label);
        QCOMPARE(page->ShadowType[1], 5);
        // The function list stays in front.
        QCOMPARE(functionStack()->currentIndex(), FunctionPage);
        QCOMPARE(choiceStack()->currentIndex(), DebouncePage);
    }

    void keyCombinationCancelled()
    {
        select("RightKey");
        const QString label = child("RightKey")->text();
        // NewHong_2 closes the key dialog without taking the keys.
        testsupport::clickInNextModal("NewHong_2");
        QTest::mouseClick(child("DPI_8"), Qt::LeftButton);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QCOMPARE(child("RightKey")->text(), label);
        QCOMPARE(functionStack()->currentIndex(), FunctionPage);
        // After the cancel, DPI_8 stays checked and the function list stays open, but no update is
        // sent.
        QVERIFY(child("DPI_8")->isChecked());
    }

    void rapidFire_data()
    {
        QTest::addColumn<QByteArray>("stored"); // Button9's code
        QTest::addColumn<bool>("labelledLikeRapidFire");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("count");
        // Button9 is device button 8. A stored code beginning with 04 presets the dialog from its
        // second and third bytes, 041402 giving 20 and 2, while the other rows expect 10 and 3.
        QTest::newRow("report-rate switch") << hex("070000") << false << 10 << 3;
        QTest::newRow("rapid fire") << hex("041402") << false << 20 << 2;
        // Only the recorded code presets: a label cannot tell rapid fire apart.
        QTest::newRow("labelled like rapid fire") << hex("070000") << true << 10 << 3;
    }

    void rapidFire()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, labelledLikeRapidFire);
        QFETCH(int, interval);
        QFETCH(int, count);
        FlashDataMap image = twoLeftButtons();
        // The code is placed in the image before the page is made, so the page reads it as it
        // would read it from the mouse.
        image.buttons[8] = ButtonCode{quint8(stored.at(0)), quint8(stored.at(1)), quint8(stored.at(2))};
        makePage(image);
        // Only the selector's text is changed here, which checks that the preset comes from the
        // recorded code and not from the label.
        if (labelledLikeRapidFire)
            child("Button9")->setText(child("DPI_6")->text());
        select("Button9");

        int shownInterval = 0;
        int shownCount = 0;
        QPoint offset;
        testsupport::onNextModal([&](QWidget* dialog) {
            offset = offsetOf(dialog);
            shownInterval = dialog->findChild<QSpinBox*>("Time")->value();
            shownCount = dialog->findChild<QSpinBox*>("Count")->value();
            QTest::mouseClick(dialog->findChild<QToolButton*>("NewHong"), Qt::LeftButton);
        });
        QTest::mouseClick(child("DPI_6"), Qt::LeftButton);

        QCOMPARE(offset, QPoint(-50, -70));
        QCOMPARE(shownInterval, interval);
        QCOMPARE(shownCount, count);
        // The written code is 04, then the interval, then the count: 04 14 02 for 20 and 2.
        // fromRawData with a length of 1 keeps just the one byte.
        QCOMPARE(deviceBytes(CodeOffset + 3 * 8, 3),
                 QByteArray::fromRawData("\x04", 1) + char(interval) + char(count));
        QCOMPARE(child("Button9")->text(), child("DPI_6")->text());
        // The page keeps the dialog's values for the next time it opens.
        QCOMPARE(page->FireKeyInterval, interval);
        QCOMPARE(page->FireKeyCount, count);
        verifyListsClosed();
    }

    // Offline the rapid-fire entry only closes the lists: no dialog, no notice.
    void rapidFireOffline()
    {
        select("Button9");
        QVERIFY(control::setPower(QStringLiteral("m1"), false));
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);
        // noModalDuring fails if any modal dialog opens during the click.
        QVERIFY(testsupport::noModalDuring([&] { QTest::mouseClick(child("DPI_6"), Qt::LeftButton); }));
        QCOMPARE(offline.size(), 0);
        verifyListsClosed();
    }

    void macroEntry_data()
    {
        QTest::addColumn<bool>("withMacro");
        QTest::newRow("no macro") << false;
        QTest::newRow("a macro") << true;
    }

    void macroEntry()
    {
        QFETCH(bool, withMacro);
        // Once a file is in the macro folder, SigAddMacroButton makes the page list it, and DPI_10
        // then opens the macro list page.
        if (withMacro) {
            writeFile(macroFolder() + "/Jump.ini", "1\n0x04 1 0\n10ms\n0x04 1 1\n");
            emit PostMsg::instance()->SigAddMacroButton();
        }
        select("Button9");
        if (withMacro) {
            QVERIFY(testsupport::noModalDuring([&] { QTest::mouseClick(child("DPI_10"), Qt::LeftButton); }));
            QCOMPARE(choiceStack()->currentWidget()->objectName(), QString("page_5"));
        } else {
            QStringList seen;
            // With no macros, DPI_10 opens MakeMacro instead. The dialog is answered with NewHong
            // and recorded by its class name, and the choice stack goes back to the debounce page.
            testsupport::answerModals({"MakeMacro:NewHong"}, &seen);
            QTest::mouseClick(child("DPI_10"), Qt::LeftButton);
            QCOMPARE(seen, QStringList{"MakeMacro"});
            QCOMPARE(choiceStack()->currentIndex(), DebouncePage);
        }
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    // A file the macro page does not read whole is listed as it lists it; chosen for a button, the
    // user is told which file and which line, nothing reaches the mouse and the button keeps its
    // function.
    void unreadableMacroIsToldAndNotSent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("notice");
        const QString atLine =
            "The macro file Jump.ini cannot be read: line %1 is not understood. It is kept as it is.";
        const QByteArray foreign("1\n0x04 1 0\n# typed twice\n10ms\n0x04 1 1\n");
        QTest::newRow("foreign line") << "Jump" << foreign << 0 << atLine.arg(3);
        QTest::newRow("key code the table does not know")
            << "Jump" << QByteArray("1\n0xE8 1 0\n10ms\n0xE8 1 1\n") << 0 << atLine.arg(2);
        QTest::newRow("text of another kind")
            << "Jump" << QByteArray("Shopping:\nmilk and bread\n") << 0 << atLine.arg(1);
        // After a first line come 1001 lines, alternating key lines and pauses, one more than the
        // 1000 the notice names.
        QByteArray many("1\n");
        for (int k = 0; k < 1001; ++k)
            many += k % 2 ? "5ms\n" : "0x04 1 0\n";
        QTest::newRow("over 1000 events") << "Jump" << many << 0
                                          << "The macro file Jump.ini holds more than 1000 events, the most "
                                             "a macro holds. It is kept as it is.";
        QTest::newRow("Russian") << "Jump" << QByteArray("1\n0x04 1 0\n# typed twice\n") << 1
                                 << QString::fromUtf8(
                                        "Файл макроса Jump.ini не удаётся прочитать: строка 3 не "
                                        "распознана. Он остаётся как есть.");
        // A name is never read as a placeholder of the text.
        for (const pagetest::PlaceholderNamedMacro& macro : pagetest::placeholderNamedMacros())
            QTest::newRow(macro.row) << macro.name << macro.file << macro.language << macro.notice;
    }

    void unreadableMacroIsToldAndNotSent()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        QFETCH(int, language);
        QFETCH(QString, notice);
        // The language is set for this row, and the guard sets English back on every exit, a
        // failed comparison included.
        CurrentLanguage = language;
        const auto englishAgain = qScopeGuard([] { CurrentLanguage = 0; });
        const QString path = macroFolder() + "/" + name + ".ini";
        writeFile(path, file);
        emit PostMsg::instance()->SigAddMacroButton();
        const QString label = child("Button9")->text();
        // The shadow types are copied before the choice, so the comparison at the end sees any
        // change.
        const QVector<int> types = page->ShadowType;
        const QByteArray before = mouseBytes();
        select("Button9");
        QTest::mouseClick(child("DPI_10"), Qt::LeftButton);
        QCOMPARE(choiceStack()->currentWidget()->objectName(), QString("page_5"));
        QString told;
        // The watcher is armed after the list opens and before the entry is clicked, so it catches
        // the notice raised by that click. Any other modal is closed as well, and told stays
        // empty.
        const QPointer<QTimer> watch = testsupport::onNextModal([&told](QWidget* shown) {
            if (auto* text = qobject_cast<ExeIsRun*>(shown))
                told = text->labelText();
            shown->close();
        });
        // If no modal appears, the watch timer would outlive the test, so the guard deletes it. A
        // QPointer to a timer that is already gone is null, which turns the delete into nothing.
        const auto stopWatch = qScopeGuard([watch] { delete watch.data(); });

        QTest::mouseClick(macroEntry(name), Qt::LeftButton);

        QCOMPARE(told, notice);
        // waitIdle lets queued work reach the mouse before its bytes are compared.
        QVERIFY(control::waitIdle());
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QCOMPARE(mouseBytes(), before);
        // The page's copy is compared with the mouse's bytes from before the click, so neither the
        // device nor FlashData changed.
        QCOMPARE(pagetest::bytesOf(FlashData.copy()), before);
        QCOMPARE(child("Button9")->text(), label);
        QCOMPARE(page->ShadowType, types);
        // The unreadable file is left exactly as it was written.
        QCOMPARE(testsupport::readFile(path), file);
        verifyListsClosed();
    }

    // Lines that lose nothing written back do not lock a macro: chosen for a button, it reaches the
    // mouse as the file says, without a word.
    void macroOfLinesThatLoseNothingIsSent_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("events"); // the record's events that matter
        // Each event is eight bytes; a row expects these two events followed by eight zero bytes.
        const QByteArray pressA = QByteArray::fromHex("00010400 0A000000");
        const QByteArray releaseA = QByteArray::fromHex("01010400 00000000");
        QTest::newRow("blank line among the events")
            << QByteArray("1\n0x04 1 0\n10ms\n\n0x04 1 1\n") << pressA + releaseA + QByteArray(8, '\0');
        QTest::newRow("blank last line")
            << QByteArray("1\n0x04 1 0\n10ms\n0x04 1 1\n\n") << pressA + releaseA + QByteArray(8, '\0');
        QTest::newRow("line of tabs and spaces among the events")
            << QByteArray("1\n0x04 1 0\n10ms\n \t \n0x04 1 1\n") << pressA + releaseA + QByteArray(8, '\0');
        QTest::newRow("last line without its line end")
            << QByteArray("1\n0x04 1 0\n10ms\n0x04 1 1") << pressA + releaseA + QByteArray(8, '\0');
    }

    void macroOfLinesThatLoseNothingIsSent()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, events);
        writeFile(macroFolder() + "/Jump.ini", file);
        emit PostMsg::instance()->SigAddMacroButton();
        select("Button9");
        QTest::mouseClick(child("DPI_10"), Qt::LeftButton);
        QVERIFY(testsupport::noModalDuring([&] { QTest::mouseClick(macroEntry("Jump"), Qt::LeftButton); }));
        QCOMPARE(child("Button9")->text(), page->MacroLabelPrefix + "Jump");
        QVERIFY(control::waitIdle());
        // Button9 is device button 8. Macro records are 592 bytes long from offset 956, so its
        // record spans bytes 5692 to 6283.
        const QByteArray record = mouseBytes().mid(956 + 592 * 8, 592);
        // The record opens with the name's length, 4, followed by the name.
        QCOMPARE(record.left(5), QByteArray("\x04Jump"));
        // The events are compared from byte 32 on, past the name field.
        QCOMPARE(record.mid(32, events.size()), events);
    }

    // A repeat value out of the page's range reaches the mouse as the macro page shows and saves it:
    // as 1, on choosing the macro and on a changed repeat alike.
    void macroRepeatIsSentAsThePageReadsIt_data()
    {
        // Each row pairs the file's first line with the repeat byte that is sent: 0, 251 and 300
        // go out as 1, while 250 and 253 go out as read.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("sent");
        QTest::newRow("0") << QByteArray("0") << 1;
        QTest::newRow("251") << QByteArray("251") << 1;
        QTest::newRow("300") << QByteArray("300") << 1;
        QTest::newRow("250") << QByteArray("250") << 250;
        QTest::newRow("253") << QByteArray("253") << 253;
    }

    void macroRepeatIsSentAsThePageReadsIt()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, sent);
        // The expected code is 06, then device button 8, then the repeat: 06 08 01 for the rows
        // out of range.
        const QByteArray code = QByteArray::fromHex("0608") + char(sent);
        writeFile(macroFolder() + "/Jump.ini", line + "\n0x04 1 0\n10ms\n0x04 1 1\n");
        emit PostMsg::instance()->SigAddMacroButton();
        select("Button9");
        QTest::mouseClick(child("DPI_10"), Qt::LeftButton);
        QVERIFY(testsupport::noModalDuring([&] { QTest::mouseClick(macroEntry("Jump"), Qt::LeftButton); }));
        QVERIFY(control::waitIdle());
        QCOMPARE(deviceBytes(CodeOffset + 3 * 8, 3).toHex(' '), code.toHex(' '));

        // A repeat of 4 is sent in between, so going back to the row's line really has to change
        // the byte that is sent.
        writeFile(macroFolder() + "/Jump.ini", "4\n0x04 1 0\n10ms\n0x04 1 1\n");
        // With 1 as its second argument, the signal sends the file's repeat again.
        // macroRepeatChanged shows that 2 sends nothing, and macroEventsChanged shows that 0 asks
        // for a download.
        emit PostMsg::instance()->SigUpDataMacro("Jump", 1);
        QVERIFY(control::waitIdle());
        QCOMPARE(deviceBytes(CodeOffset + 3 * 8, 3).toHex(' '), QByteArray("06 08 04"));
        writeFile(macroFolder() + "/Jump.ini", line + "\n0x04 1 0\n10ms\n0x04 1 1\n");
        emit PostMsg::instance()->SigUpDataMacro("Jump", 1);
        QVERIFY(control::waitIdle());
        QCOMPARE(deviceBytes(CodeOffset + 3 * 8, 3).toHex(' '), code.toHex(' '));
    }

    void macroListBuiltAgainWhileShown_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QByteArray>("held"); // button 4's macro, none if empty
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("after");
        const QStringList many = numberedMacros(12);
        const QStringList more = numberedMacros(250);
        // More new rows than one step of the event loop builds.
        const QStringList gaps = more.mid(0, 100) + more.mid(220, 20);
        // gaps holds m000–m099 and m220–m239, and filled holds m100–m219 and m240–m249. Together
        // they make all 250 names, and removing m017 from them gives fewer.
        const QStringList filled = more.mid(100, 120) + more.mid(240);
        QStringList fewer = more;
        fewer.removeOne("m017");
        // A block's worth of rows, and a row that falls among them.
        QStringList evens;
        // evens holds the 100 names m000, m002, … m198, and m001 falls in at index 1, after m000.
        for (int row = 0; row < 200; row += 2)
            evens << more.at(row);
        QStringList evensAndOne = evens;
        evensAndOne.insert(1, "m001");
        // blockGone is every name except m100 to m199.
        const QStringList blockGone = more.mid(0, 100) + more.mid(200);
        QTest::newRow("held macro, names before and after it")
            << QStringList{"Jump", "Run"} << QByteArray("Run") << QStringList{"Walk", "Hop"} << QStringList()
            << QStringList{"Hop", "Jump", "Run", "Walk"};
        QTest::newRow("no macro held") << QStringList{"Jump", "Run"} << QByteArray() << QStringList{"Hop"}
                                       << QStringList() << QStringList{"Hop", "Jump", "Run"};
        // Scrolled to its macro before, the list opens at its top.
        QTest::newRow("held macro removed")
            << many << QByteArray("m007") << QStringList{"Hop"} << QStringList{"m007"}
            << QStringList{"Hop"} + many.mid(0, 7) + many.mid(8);
        // The list starts with the first ten names, and the last two of the twelve are added after
        // it.
        QTest::newRow("more rows than the list shows") << QStringList(many.mid(0, 10)) << QByteArray("m007")
                                                       << QStringList(many.mid(10)) << QStringList() << many;
        QTest::newRow("nothing changed")
            << many << QByteArray("m007") << QStringList() << QStringList() << many;
        QTest::newRow("hundreds of rows inserted, one removed")
            << gaps << QByteArray("m050") << filled << QStringList{"m017"} << fewer;
        QTest::newRow("a row inserted among a full block's rows")
            << evens << QByteArray("m050") << QStringList{"m001"} << QStringList() << evensAndOne;
        QTest::newRow("the rows of a block in the middle removed")
            << more << QByteArray("m050") << QStringList() << QStringList(more.mid(100, 100)) << blockGone;
        const QStringList ten = numberedMacros(10);
        const QStringList thousand = numberedMacros(1000);
        QTest::newRow("held macro below the shown rows, a macro added after it")
            << ten << QByteArray("m008") << QStringList{"Walk"} << QStringList() << ten + QStringList{"Walk"};
        QTest::newRow("held macro near the top of a long list, a macro added before it")
            << thousand << QByteArray("m012") << QStringList{"Jump"} << QStringList()
            << QStringList{"Jump"} + thousand;
        QTest::newRow("held macro deep in a long list, a macro added after it")
            << thousand << QByteArray("m500") << QStringList{"Walk"} << QStringList()
            << thousand + QStringList{"Walk"};
    }

    // The flow of a macro made while the list is shown: the list built again in place holds the
    // folder's macros in order, each shown below the one before, fillers up to seven rows, the
    // button's macro the one checked and shown as choosing the button shows it, and a click still
    // chooses an entry alone.
    void macroListBuiltAgainWhileShown()
    {
        QFETCH(QStringList, before);
        QFETCH(QByteArray, held);
        QFETCH(QStringList, added);
        QFETCH(QStringList, removed);
        QFETCH(QStringList, after);
        writeMacros(before);
        FlashDataMap image = twoLeftButtons();
        // A held macro sits on device button 3, TopMusic, so choosing TopMusic opens the macro
        // list at once; with none held, DPI_10 has to open it.
        if (!held.isEmpty())
            holdMacro(image, 3, held);
        makePage(image);
        select("TopMusic");
        if (held.isEmpty())
            QTest::mouseClick(child("DPI_10"), Qt::LeftButton);
        QCOMPARE(choiceStack()->currentWidget()->objectName(), QString("page_5"));
        auto* area = child<QScrollArea>("scrollArea_7");
        QVERIFY(area->isVisible());
        // Before the rebuild, the shown rows are exactly the names, with no overlap or gap marker.
        QCOMPARE(shownMacroRows(), before);
        if (!held.isEmpty()) {
            QVERIFY(macroEntry(QString::fromLatin1(held))->isChecked());
            verifyScrolledToRow(int(before.indexOf(QString::fromLatin1(held))));
        }
        // The scroll value is kept to check that a list whose names did not change is left where
        // it was.
        const int scrolledTo = area->verticalScrollBar()->value();

        writeMacros(added);
        for (const QString& name : removed)
            QVERIFY(QFile::remove(macroFolder() + "/" + name + ".ini"));
        // One signal makes the page read the folder again while the list is shown.
        emit PostMsg::instance()->SigAddMacroButton();

        QVERIFY(area->isVisible());
        QCOMPARE(shownMacroRows(), after);
        // The same names leave it as it was; built again, it stands where choosing the button puts
        // it, or at its top when no macro of the button is listed.
        const QString heldName = QString::fromLatin1(held);
        if (after == before) {
            // A value above zero makes sure the "nothing changed" row really tests a list that was
            // scrolled.
            QVERIFY(scrolledTo > 0);
            QCOMPARE(area->verticalScrollBar()->value(), scrolledTo);
        } else if (after.contains(heldName)) {
            verifyScrolledToRow(int(after.indexOf(heldName)));
            verifyShownAsChosen("TopMusic");
        } else {
            QCOMPARE(area->verticalScrollBar()->value(), 0);
        }
        // The entry count is the number of macros, or seven when there are fewer, the rest being
        // fillers.
        QCOMPARE(area->widget()->findChildren<QToolButton*>().size(), std::max(int(after.size()), 7));
        QCOMPARE(checkedMacros(), after.contains(heldName) ? QStringList{heldName} : QStringList());

        // The last name is clicked, so every row clicks an entry that was newly built, and
        // afterwards that entry alone is checked.
        const QString chosen = after.constLast();
        QTest::mouseClick(macroEntry(chosen), Qt::LeftButton);
        QCOMPARE(child("TopMusic")->text(), page->MacroLabelPrefix + chosen);
        for (const QToolButton* entry : area->widget()->findChildren<QToolButton*>())
            QCOMPARE(entry->isChecked(), entry->text() == chosen);
    }

    // A list of more macros than one step of the event loop builds is whole whenever it is needed:
    // shown, asked for the button's macro, or left alone out of view.
    void longMacroListIsWholeWhenNeeded_data()
    {
        QTest::addColumn<QString>("need");
        QTest::newRow("shown") << "shown";
        QTest::newRow("the button's macro on a hidden page") << "held";
        QTest::newRow("out of view") << "left";
    }

    void longMacroListIsWholeWhenNeeded()
    {
        QFETCH(QString, need);
        const QStringList names = numberedMacros(1000);
        writeMacros(names);
        FlashDataMap image = twoLeftButtons();
        if (need == "held")
            holdMacro(image, 3, "m900");
        // makePage is not used, because it would show the page: here the page is filled while it
        // is hidden.
        page.reset();
        newPage();
        pagetest::holdDeviceImage(image);
        // Filled hidden, the list is built while out of view.
        page->SlotUpDataButtonUIB(image);
        select("TopMusic");
        if (need == "shown") {
            select("DPI_10");
            QCOMPARE(choiceStack()->currentWidget()->objectName(), QString("page_5"));
            page->show();
            // Once shown, all 1000 names must be laid out at once, without waiting for later
            // steps.
            QCOMPARE(shownMacroRows(), names);
        } else if (need == "held") {
            // The page is still hidden, yet asking for the button's macro needs the whole list.
            QVERIFY(page->isHidden());
            QCOMPARE(laidOutMacroRows(), names);
        } else {
            // Left alone, the list is built over later steps. QTRY_COMPARE turns the event loop
            // until all 1000 names are laid out or its timeout passes.
            QTRY_COMPARE(laidOutMacroRows(), names);
        }
        QCOMPARE(checkedMacros(), need == "held" ? QStringList{"m900"} : QStringList());
    }

    // After the start's scaling, every entry has the entry font scaled, whenever it is made: on the
    // page's making, by a later step of a long list out of view, or when the list is built again.
    void macroEntriesHaveTheScaledEntryFont()
    {
        // The scale is read from this variable by FontScaleFactor, and the guard removes the
        // variable on every exit.
        qputenv("MOUSECFG_LOGICAL_DPI", "120"); // a font factor of 0.8
        const auto dpiAgain = qScopeGuard([] { qunsetenv("MOUSECFG_LOGICAL_DPI"); });
        QStringList names = numberedMacros(150);
        writeMacros(names);
        newPage();
        // m140 is not made yet.
        QVERIFY(laidOutMacroRows().isEmpty());
        // As the start hands the configuration window its language and then scales it.
        emit PostMsg::instance()->SigAllLanguage(CurrentLanguage);
        // The page is scaled the way the start scales the configuration window, after it has been
        // handed its language.
        ScaleWidgetFonts(page.get(), FontScaleFactor());
        QTRY_COMPARE(laidOutMacroRows(), names);
        writeMacros({"Walk"});
        names << "Walk";
        emit PostMsg::instance()->SigAddMacroButton();
        QTRY_COMPARE(laidOutMacroRows(), names);

        QStringList fonts;
        // At a factor of 0.8, the 7.2 points come from an unscaled entry font of 9 points; m000,
        // m140 and Walk are each made at a different stage.
        const QStringList expected{"m000 微软雅黑 7.2", "m140 微软雅黑 7.2", "Walk 微软雅黑 7.2"};
        for (const char* name : {"m000", "m140", "Walk"}) {
            const QFont font = macroEntry(QLatin1String(name))->font();
            fonts
                << QStringLiteral("%1 %2 %3").arg(QLatin1String(name), font.family()).arg(font.pointSizeF());
        }
        QCOMPARE(fonts, expected);
    }

    void macroDeleted_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QByteArray>("keys");
        // Each row gives the button that holds the macro and the code and key record it must fall
        // back to. Button10 falls back to a code with an empty key record, and BackKey and
        // TopMusic to the defaults that initTestCase put in the catalogue.
        QTest::newRow("Button10: report-rate switch")
            << 9 << hex("070000") << QByteArray(KeyRecordSize, '\0');
        QTest::newRow("BackKey: consumer key default") << 2 << hex("050000") << consumerRecord(0xE9);
        QTest::newRow("TopMusic: combination default")
            << 3 << hex("050000") << keyBytes(Buttoninterface::ParseKeyCombination("Ctrl+Z"));
        // -1 puts the macro on no button, so only the unchanged buttons are checked.
        QTest::newRow("no button holds it") << -1 << QByteArray() << QByteArray();
    }

    void macroDeleted()
    {
        QFETCH(int, button);
        QFETCH(QByteArray, code);
        QFETCH(QByteArray, keys);
        FlashDataMap image = twoLeftButtons();
        if (button >= 0)
            holdMacro(image, button, "Jump");
        // A combination labelled like the macro holds no macro.
        makePage(image);
        // Button11 only looks as if it held the macro, so after the deletion it must keep its
        // text.
        child("Button11")->setText(page->MacroLabelPrefix + "Jump");
        const QByteArray before = mouseBytes();

        emit PostMsg::instance()->SigDeleteMacroButton(page->MacroLabelPrefix + "Jump");

        const QByteArray after = mouseBytes();
        if (button >= 0) {
            QCOMPARE(after.mid(CodeOffset + 3 * button, 3).toHex(' '), code.toHex(' '));
            QCOMPARE(after.mid(KeyOffset + KeyRecordSize * button, KeyRecordSize).toHex(' '),
                     keys.toHex(' '));
            QCOMPARE(page->ShadowType[button], int(code.at(0)));
            QVERIFY(!page->SelectorOf(button)->text().contains("Jump"));
        }
        // Nothing else of the image changed.
        for (int other = 0; other < 16; ++other) {
            if (other == button)
                continue;
            // All sixteen buttons except the one that held the macro keep both their code and
            // their key record.
            QCOMPARE(after.mid(CodeOffset + 3 * other, 3), before.mid(CodeOffset + 3 * other, 3));
            QCOMPARE(after.mid(KeyOffset + KeyRecordSize * other, KeyRecordSize),
                     before.mid(KeyOffset + KeyRecordSize * other, KeyRecordSize));
        }
        QCOMPARE(child("Button11")->text(), page->MacroLabelPrefix + "Jump");
        // Even the row where no button holds the macro expects at least one update call.
        QVERIFY(pagetest::callsTo("ProtocolDataUpdate") >= 1);
        // After the deletion, none of these selectors is left checked.
        for (QAbstractButton* selector : {page->SelectorOf(0), page->SelectorOf(2), page->SelectorOf(9)})
            QVERIFY(!selector->isChecked());
        verifyListsClosed();
    }

    // A macro no button holds: offline nothing is sent and nobody is told.
    void unheldMacroDeletedOffline()
    {
        QVERIFY(control::setPower(QStringLiteral("m1"), false));
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);
        // Since no button holds the macro, the deletion neither writes anything nor tells the
        // user, even while offline.
        emit PostMsg::instance()->SigDeleteMacroButton(page->MacroLabelPrefix + "Jump");
        QCOMPARE(offline.size(), 0);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    void macroRenamed_data()
    {
        QTest::addColumn<bool>("online");
        QTest::newRow("online") << true;
        QTest::newRow("offline") << false;
    }

    void macroRenamed()
    {
        QFETCH(bool, online);
        FlashDataMap image = twoLeftButtons();
        // Buttons 2 and 8 hold LongName, button 8 with a repeat of 3, and button 9 holds Other.
        holdMacro(image, 2, "LongName");
        holdMacro(image, 8, "LongName", 3);
        holdMacro(image, 9, "Other");
        makePage(image);
        child("Button11")->setText(page->MacroLabelPrefix + "LongName");
        if (!online)
            QVERIFY(control::setPower(QStringLiteral("m1"), false));
        const QByteArray before = mouseBytes();

        // The rename carries the old and the new name, and labels follow it whether the mouse is
        // online or offline.
        emit PostMsg::instance()->SigMacroRename("LongName", "Ab");

        for (const char* selector : {"BackKey", "Button9"})
            QCOMPARE(child(selector)->text(), page->MacroLabelPrefix + "Ab");
        QCOMPARE(child("Button10")->text(), page->MacroLabelPrefix + "Other");
        QCOMPARE(child("Button11")->text(), page->MacroLabelPrefix + "LongName");
        const QByteArray after = mouseBytes();
        const auto macroAt = [](const QByteArray& bytes, int button) {
            return bytes.mid(956 + 592 * button, 592);
        };
        for (int button = 0; button < 16; ++button) {
            // Offline every record stays the same; online only the records of buttons 2 and 8
            // change.
            if (!online || (button != 2 && button != 8)) {
                QCOMPARE(macroAt(after, button), macroAt(before, button));
                continue;
            }
            // The new name field is the length 2, the two letters and 28 zeros: 31 bytes.
            const QByteArray name = QByteArray("\x02"
                                               "Ab") +
                                    QByteArray(28, '\0');
            QCOMPARE(macroAt(after, button).left(31).toHex(' '), name.toHex(' '));
            // From byte 31 on the record stays as it was, and so does the button's code, repeat 3
            // included.
            QCOMPARE(macroAt(after, button).mid(31), macroAt(before, button).mid(31));
            QCOMPARE(after.mid(CodeOffset + 3 * button, 3), before.mid(CodeOffset + 3 * button, 3));
        }
    }

    void macroRenamedToALongName()
    {
        FlashDataMap image = twoLeftButtons();
        holdMacro(image, 2, "M");
        makePage(image);
        // The name is 29 ASCII letters and é, which toLocal8Bit turns into 30 or 31 bytes
        // depending on the locale's encoding.
        const QString longName = QString(29, 'x') + QString::fromUtf8("\u00e9");
        emit PostMsg::instance()->SigMacroRename("M", longName);
        const QByteArray record = mouseBytes().mid(956 + 592 * 2, 32);
        // At most 30 bytes of whole characters; the event count after the name stays.
        const QByteArray bytes = longName.toLocal8Bit();
        // Over 30 bytes, é no longer fits whole, so 29 bytes are kept. UTF-8 gives 31 bytes with
        // 29 kept, while a one-byte encoding gives 30 bytes, all kept.
        const int kept = bytes.size() > 30 ? 29 : bytes.size();
        QCOMPARE(int(quint8(record.at(0))), kept);
        QCOMPARE(record.mid(1, kept), bytes.left(kept));
        // Byte 31, just after the name field, still holds the event count 2 set by holdMacro.
        QCOMPARE(int(record.at(31)), 2);
    }

    void heldMacroRenamedWhileShown_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("held");
        QTest::newRow("the only macro") << 1 << "m000";
        QTest::newRow("deep in a long list") << 1000 << "m500";
    }

    // The button's macro chosen, renamed on the macro page, and the list built again as the page
    // comes back: the label and the list follow the new name, checked and shown where choosing the
    // button shows it.
    void heldMacroRenamedWhileShown()
    {
        QFETCH(int, count);
        QFETCH(QString, held);
        const QStringList names = numberedMacros(count);
        writeMacros(names);
        emit PostMsg::instance()->SigAddMacroButton();
        select("TopMusic");
        QTest::mouseClick(child("DPI_10"), Qt::LeftButton);
        // Choosing the macro for TopMusic and then TopMusic again leaves the list open at that
        // macro.
        QTest::mouseClick(macroEntry(held), Qt::LeftButton);
        select("TopMusic");
        QCOMPARE(checkedMacros(), QStringList{held});
        const QString renamed = held + "r";
        // The file is renamed on disk before the signals, so the rebuild finds the new name in the
        // folder.
        QVERIFY(QFile::rename(macroFolder() + "/" + held + ".ini", macroFolder() + "/" + renamed + ".ini"));

        // The rename reaches the page before the rebuild does.
        emit PostMsg::instance()->SigMacroRename(held, renamed);
        emit PostMsg::instance()->SigAddMacroButton();

        QCOMPARE(child("TopMusic")->text(), page->MacroLabelPrefix + renamed);
        QVERIFY(child<QScrollArea>("scrollArea_7")->isVisible());
        QCOMPARE(checkedMacros(), QStringList{renamed});
        // The new name sorts where the old one stood.
        verifyScrolledToRow(int(names.indexOf(held)));
        verifyShownAsChosen("TopMusic");
    }

    void macroListBuiltAgainOutOfView_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("held");
        QTest::newRow("built at once") << 10 << "m008";
        QTest::newRow("built a step at a time") << 1000 << "m500";
    }

    // Built again while another page is shown, the list is shown as choosing the button shows it
    // when the page comes back; only the first time: a list scrolled since stays where it is.
    void macroListBuiltAgainOutOfView()
    {
        QFETCH(int, count);
        QFETCH(QString, held);
        QStringList names = numberedMacros(count);
        writeMacros(names);
        FlashDataMap image = twoLeftButtons();
        holdMacro(image, 3, held.toLatin1());
        makePage(image);
        select("TopMusic");
        // The rebuild happens while the page is hidden; QTRY below waits while a long list is
        // built in steps.
        page->hide();
        writeMacros({"Walk"});
        names << "Walk";
        emit PostMsg::instance()->SigAddMacroButton();
        QTRY_COMPARE(laidOutMacroRows(), names);

        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QCOMPARE(checkedMacros(), QStringList{held});
        // The first showing after the rebuild scrolls to the held macro.
        verifyScrolledToRow(int(names.indexOf(held)));
        verifyShownAsChosen("TopMusic");

        QScrollBar* bar = child<QScrollArea>("scrollArea_7")->verticalScrollBar();
        // Scrolled to its end by hand, the list stays there when shown again: the scroll to the
        // macro is made only once after each rebuild.
        bar->setValue(bar->maximum());
        page->hide();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QCOMPARE(bar->value(), bar->maximum());
    }

    void macroRepeatChanged()
    {
        FlashDataMap image = twoLeftButtons();
        holdMacro(image, 9, "Jump", 1);
        makePage(image);
        // With a repeat of 254 in the file, the code becomes 06 09 FE.
        writeFile(macroFolder() + "/Jump.ini", "254\n0x04 1 0\n10ms\n0x04 1 1\n");
        const QByteArray before = mouseBytes();

        emit PostMsg::instance()->SigUpDataMacro("Jump", 1);

        const QByteArray after = mouseBytes();
        QCOMPARE(after.mid(CodeOffset + 27, 3), hex("0609FE"));
        // Only the code changes; the macro record itself is not written again.
        QCOMPARE(after.mid(956 + 592 * 9, 592), before.mid(956 + 592 * 9, 592));

        control::clearCallLog();
        // A change of kind 2 sends nothing to the mouse.
        emit PostMsg::instance()->SigUpDataMacro("Jump", 2);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    void macroEventsChanged()
    {
        FlashDataMap image = twoLeftButtons();
        holdMacro(image, 9, "Jump");
        holdMacro(image, 8, "Other");
        makePage(image);
        // Kind 0 asks for the events to be downloaded, with the macro's name and the device button
        // that holds it: 9 for Jump, not button 8, which holds Other.
        QSignalSpy download(PostMsg::instance(), &PostMsg::SigMacroDownLoadData);
        emit PostMsg::instance()->SigUpDataMacro("Jump", 0);
        QCOMPARE(download.size(), 1);
        QCOMPARE(download.at(0).at(0).toString(), QString("Jump"));
        QCOMPARE(download.at(0).at(1).toInt(), 9);
    }

    void exportWritesTheImage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        // A name without an extension gets .bin added, while any other extension is kept.
        QTest::newRow("with extension") << "export.bin"
                                        << "export.bin";
        QTest::newRow("without: the filter's added") << "cfg1"
                                                     << "cfg1.bin";
        QTest::newRow("another extension kept") << "cfg.old"
                                                << "cfg.old";
    }

    void exportWritesTheImage()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        const QString path = files.filePath(written);
        QFile::remove(path);
        // The chooser returns the typed name for a save and an empty path for an open.
        MacroExport::setFileChooser(
            [&](QWidget*, bool save) { return save ? files.filePath(typed) : QString(); });
        QTest::mouseClick(child("OutputData"), Qt::LeftButton);
        // When .bin is added, no file may be left under the name as typed.
        if (typed != written)
            QVERIFY(!QFile::exists(files.filePath(typed)));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds ExportedConfigBytes of the page's current copy.
        QCOMPARE(file.readAll(), ExportedConfigBytes(FlashData.copy()));

        // A chooser that returns an empty path cancels the export, and no file is written.
        MacroExport::setFileChooser([](QWidget*, bool) { return QString(); });
        QVERIFY(QFile::remove(path));
        QTest::mouseClick(child("OutputData"), Qt::LeftButton);
        QVERIFY(!QFile::exists(path));
    }

    // The file dialogs are titled with the page's own button texts, in the shown language.
    void fileDialogTitles_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("export, English") << 0 << "OutputData"
                                         << "Export";
        QTest::newRow("import, English") << 0 << "ImportData"
                                         << "Import";
        QTest::newRow("export, Russian") << 1 << "OutputData" << QString::fromUtf8("Экспорт");
        QTest::newRow("import, Russian") << 1 << "ImportData" << QString::fromUtf8("Импорт");
    }

    void fileDialogTitles()
    {
        QFETCH(int, language);
        QFETCH(QString, button);
        QFETCH(QString, title);
        // The language is set by signal, as the start sets it, and is put back to 0 before the
        // comparison, so a failed comparison still leaves English.
        emit PostMsg::instance()->SigAllLanguage(language);
        QString shown;
        testsupport::onNextModal([&](QWidget* dialog) {
            shown = dialog->windowTitle();
            dialog->close();
        });
        QTest::mouseClick(child(qPrintable(button)), Qt::LeftButton);
        emit PostMsg::instance()->SigAllLanguage(0);
        QCOMPARE(shown, title);
    }

    void import_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("applied");
        QTest::newRow("good") << "good" << true;
        QTest::newRow("level count 0") << "no levels" << false;
        QTest::newRow("another sensor") << "other sensor" << false;
    }

    void import()
    {
        QFETCH(QString, file);
        QFETCH(bool, applied);
        FlashDataMap imported = twoLeftButtons();
        // Button 10's code is changed to 07 00 00, so an applied import shows on Button10's label,
        // which must then read like DPI_2.
        imported.buttons[9] = ButtonCode{7, 0, 0};
        if (file == "no levels")
            imported.dpiLevelCount = 0;
        QByteArray bytes = ExportedConfigBytes(imported);
        // For the "other sensor" row, bytes 20 to 23 of the exported file are overwritten with the
        // text 9999.
        if (file == "other sensor")
            bytes.replace(20, 4, "9999");
        const QString path = files.filePath("import.bin");
        writeFile(path, bytes);
        MacroExport::setFileChooser([&](QWidget*, bool save) { return save ? QString() : path; });

        bool applying = false;
        int inProgress = 0;
        QPoint offset;
        // The wait dialog closes itself; a refusal notice is closed.
        pagetest::ModalWatcher watcher([&](QDialog* dialog) {
            if (!dialog->inherits("UpDataParam")) {
                dialog->reject();
                return;
            }
            // The flags are read while the wait dialog is open, when applying must be set with one
            // import in progress.
            applying = ApplyingParams;
            inProgress = ImportInProgress;
            offset = offsetOf(dialog);
        });
        QTest::mouseClick(child("ImportData"), Qt::LeftButton);

        QVERIFY(applying);
        QCOMPARE(inProgress, 1);
        QCOMPARE(offset, QPoint(-75, -65));
        // After the click both flags are cleared, whatever the outcome.
        QVERIFY(!ApplyingParams);
        QCOMPARE(ImportInProgress, 0);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), applied ? 1 : 0);
        if (applied) {
            QCOMPARE(mouseBytes(), pagetest::bytesOf(imported));
            QCOMPARE(child("Button10")->text(), child("DPI_2")->text());
        } else {
            // A refused file shows the wait dialog and then InportFail, and the mouse keeps the
            // image that makePage gave it.
            QCOMPARE(watcher.seen, QStringList({"UpDataParam", "InportFail"}));
            QCOMPARE(mouseBytes(), pagetest::bytesOf(twoLeftButtons()));
        }
    }

    void importCancelledOrOffline()
    {
        int asked = 0;
        MacroExport::setFileChooser([&](QWidget*, bool) {
            ++asked;
            return QString();
        });
        // A cancelled chooser opens no dialog and applies nothing.
        QVERIFY(testsupport::noModalDuring([&] { QTest::mouseClick(child("ImportData"), Qt::LeftButton); }));
        QCOMPARE(asked, 1);
        QVERIFY(!ApplyingParams);

        QVERIFY(control::setPower(QStringLiteral("m1"), false));
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);
        // Offline, the chooser is not asked again: only the offline notice follows, and nothing is
        // sent.
        QTest::mouseClick(child("ImportData"), Qt::LeftButton);
        QCOMPARE(asked, 1);
        QCOMPARE(offline.size(), 1);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
    }

    void reset_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("confirmed") << "OK";
        QTest::newRow("declined") << "Cancel";
    }

    void reset()
    {
        QFETCH(QString, answer);
        const bool confirmed = answer == "OK";
        // The online poll is started, so the test can see the reset stop it while the wait dialog
        // is up and start it again afterwards.
        OnlinePollTimer->start();
        bool applying = false;
        bool polling = true;
        QPoint questionOffset;
        QPoint waitOffset;
        // The question's handler arms the wait dialog's handler only for OK, since Cancel brings
        // no wait dialog.
        testsupport::onNextModal([&](QWidget* question) {
            questionOffset = offsetOf(question);
            if (confirmed) {
                testsupport::onNextModal([&](QWidget* wait) {
                    applying = ApplyingParams;
                    polling = OnlinePollTimer->isActive();
                    waitOffset = offsetOf(wait);
                    wait->close();
                });
            }
            QTest::mouseClick(question->findChild<QToolButton*>(answer), Qt::LeftButton);
        });
        QTest::mouseClick(child("Reset"), Qt::LeftButton);

        QCOMPARE(questionOffset, QPoint(-75, -65));
        // Only these three calls are picked from the log, in the order they were made.
        const QStringList calls = testsupport::callsAmong(
            {"UsbServer_SetBatteryOptimizeEnable", "ProtocolDataUpdate", "UsbServer_SetClearSetting"});
        if (confirmed) {
            // The mouse's report of its reset switches battery optimisation on again later.
            QVERIFY(calls.size() >= 3);
            QCOMPARE(calls.at(0), QString("UsbServer_SetBatteryOptimizeEnable(0)"));
            QVERIFY(calls.at(1).startsWith("ProtocolDataUpdate"));
            QVERIFY(calls.at(2).startsWith("UsbServer_SetClearSetting"));
            QVERIFY(applying);
            QVERIFY(!polling);
            QCOMPARE(waitOffset, QPoint(-75, -65));
        } else {
            QCOMPARE(calls, QStringList());
        }
        QVERIFY(!ApplyingParams);
        // Polling runs again after the reset, whether it was confirmed or not.
        QVERIFY(OnlinePollTimer->isActive());
        OnlinePollTimer->stop();
        // The session's pass may still be handing its image to the page.
        QTRY_VERIFY(!WorkerThread->isRunning());
    }

    void resetOffline()
    {
        QVERIFY(control::setPower(QStringLiteral("m1"), false));
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);
        QVERIFY(testsupport::noModalDuring([&] { QTest::mouseClick(child("Reset"), Qt::LeftButton); }));
        QCOMPARE(offline.size(), 1);
        QCOMPARE(testsupport::callsTo("UsbServer_SetClearSetting"), 0);
    }

    void resetRefusedByTheMouse()
    {
        // The emulated mouse refuses the image update.
        control::setCallFails(control::FailingCall::ImageUpdate, true);
        OnlinePollTimer->start();
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);
        QSignalSpy refused(PostMsg::instance(), &PostMsg::SigDeviceRefused);
        bool waited = false;
        QPointer<QTimer> waitWatch;
        testsupport::onNextModal([&](QWidget* question) {
            waitWatch = testsupport::onNextModal([&](QWidget* wait) {
                waited = true;
                wait->close();
            });
            QTest::mouseClick(question->findChild<QToolButton*>("OK"), Qt::LeftButton);
        });
        QTest::mouseClick(child("Reset"), Qt::LeftButton);
        // The wait handler is deleted in case no wait dialog came; a null QPointer turns the
        // delete into nothing.
        delete waitWatch;
        QVERIFY(!waited);
        // The refusal is signalled later, so QTRY waits for it, and no offline notice is sent.
        QTRY_COMPARE(refused.size(), 1);
        QCOMPARE(offline.size(), 0);
        QCOMPARE(testsupport::callsTo("UsbServer_SetClearSetting"), 0);
        // Battery optimisation is switched off before the update and back on after the refusal,
        // and the clear call is never made.
        QCOMPARE(
            testsupport::callsAmong({"UsbServer_SetBatteryOptimizeEnable"}),
            QStringList({"UsbServer_SetBatteryOptimizeEnable(0)", "UsbServer_SetBatteryOptimizeEnable(1)"}));
        QVERIFY(!ApplyingParams);
        QVERIFY(OnlinePollTimer->isActive());
        OnlinePollTimer->stop();
    }

    void profile_data()
    {
        QTest::addColumn<bool>("online");
        QTest::newRow("online") << true;
        QTest::newRow("offline") << false;
    }

    void profile()
    {
        QFETCH(bool, online);
        // The page is given its config state first; the profile box then starts at index 0.
        page->SlotUpDataConfigUI(3, 0, true);
        auto* profiles = child<MyConmboBox>("ProjectChoose");
        profiles->PressIndex = 0;
        if (!online)
            QVERIFY(control::setPower(QStringLiteral("m1"), false));
        control::clearCallLog();
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);

        profiles->setCurrentIndex(2);
        // setCurrentIndex alone does not emit activated, so the user's choice is imitated by
        // emitting it by hand.
        emit profiles->activated(2);

        QCOMPARE(testsupport::callsAmong({"UsbServer_SetCurrentConfig"}),
                 online ? QStringList{"UsbServer_SetCurrentConfig(2)"} : QStringList());
        // Offline the box goes back to index 0 and one offline notice is sent; online it stays at
        // 2.
        QCOMPARE(profiles->currentIndex(), online ? 2 : 0);
        QCOMPARE(offline.size(), online ? 0 : 1);

        // An index the program sets sends nothing.
        control::clearCallLog();
        // An index set by the program does not emit activated, so nothing is sent.
        profiles->setCurrentIndex(1);
        QCOMPARE(testsupport::callsTo("UsbServer_SetCurrentConfig"), 0);
    }
};

// QTEST_MAIN makes the application object the widgets need and runs every private slot as a test
// function.
QTEST_MAIN(TestButtonChoices)
#include "TestButtonChoices.moc"
