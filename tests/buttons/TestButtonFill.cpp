// The button page filled from images: labels, device macros, language changes, factory codes, the
// profile list, the selection of a button, the hotspots and the left-button guard.
#include "BlockingEmit.h"
#include "BrennicControl.h"
#include "ButtonPageState.h"
#include "ButtonTestKit.h"
#include "Buttoninterface.h"
#include "DebounceTime.h"
#include "DeviceSnapshot.h"
#include "FlashData.h"
#include "LanguageTable.h"
#include "MyConmboBox.h"
#include "PageTestKit.h"
#include "Paths.h"
#include "PostMsg.h"
#include "SessionState.h"
#include "TestSupport.h"
#include "Worker.h"

#include <QComboBox>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace control = brennic::control;
using namespace buttontest;
using pagetest::macroFolder;

namespace {

using ImageChange = std::function<void(FlashDataMap&)>;

// The blocking hub signals come from the session's or the library's thread, never the GUI one.
void emitFromThread(const std::function<void()>& emitter)
{
    // QTRY_VERIFY keeps the GUI event loop running while it polls, so a slot that the thread's
    // blocking emit waits on can run in the GUI thread; calling wait() here instead would block
    // that thread and the emit would never return.
    std::unique_ptr<QThread> thread(QThread::create(emitter));
    thread->start();
    QTRY_VERIFY(thread->isFinished());
    // Joins the finished thread before the unique_ptr deletes it, since destroying a QThread that
    // is still running is not allowed.
    thread->wait();
}

// An image whose buttons are all disabled but for the changes.
FlashDataMap imageWith(const ImageChange& change)
{
    // Starts from the factory image so that fields other than the buttons, such as the sensor
    // name, keep their factory values; only the button codes are zeroed.
    FlashDataMap image = pagetest::factoryImage();
    for (ButtonCode& code : image.buttons)
        code = ButtonCode{0, 0, 0};
    // An empty function is allowed, giving an image with every button disabled.
    if (change)
        change(image);
    return image;
}

void setMacroName(MacroRecord& record, const QByteArray& name)
{
    // Clears the record first so no bytes of an earlier name remain; the length goes in nameLength
    // and the bytes are copied without a terminator.
    record = MacroRecord{};
    record.nameLength = quint8(name.size());
    std::copy(name.cbegin(), name.cend(), record.name);
}

QStringList folderEntries(const QString& path)
{
    // Lists hidden entries too, sorted by name, so two listings of an unchanged folder compare
    // equal and any new file, even a dot file, shows up.
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

// Registers the function type so it can be a QTest data column.
Q_DECLARE_METATYPE(ImageChange)

class TestButtonFill;
using GuardAction = std::function<void(TestButtonFill*)>;
Q_DECLARE_METATYPE(GuardAction)

class TestButtonFill : public QObject, public PageHarness
{
    Q_OBJECT

    // The list opens at the position (clamped to the scroll bar's range) or, where that falls inside
    // a row, at the row's top: never with its top row cut.
    void verifyOpensAt(const char* name, int position) const
    {
        const QScrollArea* area = child<QScrollArea>(name);
        const int value = area->verticalScrollBar()->value();
        // Clamps to the scroll bar's maximum: with a maximum of 100, a position of 135 expects a
        // value near 100.
        const int wanted = std::min(position, area->verticalScrollBar()->maximum());
        // The value may sit up to 29 pixels above the wanted position, which leaves room to snap
        // back to the top of a row; for 135, any value from 106 to 135 passes.
        QVERIFY2(value <= wanted && wanted - value < 30, qPrintable(QString::number(value)));
        // Only the list's direct children are rows; hidden rows are skipped because they take no
        // space.
        for (const QWidget* row :
             area->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // A row that starts above the value and ends at or below it would be cut at the top of
            // the view.
            if (!row->isHidden())
                QVERIFY2(!(row->y() < value && value <= row->geometry().bottom()),
                         qPrintable(row->objectName()));
        }
    }

    void makePage()
    {
        newPage();
        // Online, a language change redraws the labels from the held image rather than from a
        // snapshot.
        DeviceOnline = true;
        // Every test starts in language 0, which the rows treat as English.
        emit PostMsg::instance()->SigAllLanguage(0);
    }

    // A fill as the wait dialog makes it: in the GUI thread, no filled flag.
    void fill(const FlashDataMap& image)
    {
        // The image is held as the device's so that later redraws, such as a language change, read
        // the same data as this fill.
        pagetest::holdDeviceImage(image);
        emit PostMsg::instance()->SigUpDataButtonUIC(image);
    }

private slots:
    void initTestCase()
    {
        pagetest::AppFolder folder;
        // No sensor file, so DPI-lock codes come from the formula; code 7 is shown as 400.
        folder.sensorFile = pagetest::AppFolder::SensorFile::None;
        pagetest::setUp(folder);
    }

    void init()
    {
        // Empties the macro folder before each test so that macro files left by an earlier test do
        // not show up.
        QDir(macroFolder()).removeRecursively();
        macroFolder();
        makePage();
        // Laid out as shown, never painted: Qt scales large pictures on its own pool threads,
        // which ThreadSanitizer cannot follow.
        page->setAttribute(Qt::WA_DontShowOnScreen);
        // Showing the page gives its scroll areas a real layout and range, which verifyOpensAt and
        // hotspots measure.
        page->show();
    }

    void cleanup() { page.reset(); }

    void labels_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<ImageChange>("change");
        QTest::addColumn<QString>("label");
        const QString unchanged = QStringLiteral("unchanged");
        // A key combination is parsed into the key record, and the label shows it back in the same
        // form.
        QTest::newRow("Ctrl+A") << 0 << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{5, 0, 0};
            image.keys[1] = Buttoninterface::ParseKeyCombination("Ctrl+A");
        }) << "Ctrl+A";
        // Consumer usage 0x083 (event type 2) names the Player entry, so the label takes that
        // entry's text.
        QTest::newRow("consumer 0x083") << 0 << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{5, 0, 0};
            image.keys[1].count = 2;
            image.keys[1].events[0] = MacroEvent{0, 2, 0x083, 10};
        }) << "=Player";
        // A consumer usage that has no entry leaves the label as it was.
        QTest::newRow("unknown consumer usage") << 0 << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{5, 0, 0};
            image.keys[1].count = 2;
            image.keys[1].events[0] = MacroEvent{0, 2, 0x0C1, 10};
        }) << unchanged;
        // A count far past the record's events still shows only the parsed keys.
        QTest::newRow("count past the record") << 0 << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{5, 0, 0};
            image.keys[1] = Buttoninterface::ParseKeyCombination("A+B+C");
            image.keys[1].count = 200;
        }) << "A+B+C";
        // Code 7 with the formula is 400 DPI, so the label is the DPI_4 entry's text followed by
        // -400.
        QTest::newRow("DPI lock 7 without defines") << 0 << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{10, 7, 0};
        }) << "=DPI_4-400";
        // Type 8 with parameter 2 leaves the label untouched, while parameter 3 takes the
        // VolumeUp_6 text.
        QTest::newRow("lights 2") << 0 << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{8, 2, 0};
        }) << unchanged;
        QTest::newRow("lights 3") << 0 << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{8, 3, 0};
        }) << "=VolumeUp_6";
        QTest::newRow("DPI+ English") << 0 << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{2, 2, 0};
        }) << "DPI+";
        // In language 1, DPI+ stays the same literal text.
        QTest::newRow("DPI+ Russian") << 1 << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{2, 2, 0};
        }) << "DPI+";
        QTest::newRow("right click Russian") << 1 << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{1, 2, 0};
        }) << "=RightKey_3";
        // An unknown function type leaves the label untouched.
        QTest::newRow("type 12") << 0 << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{12, 0, 0};
        }) << unchanged;
    }

    // Label: a text, "=Entry" for that entry's current text, or "unchanged".
    void labels()
    {
        QFETCH(int, language);
        QFETCH(ImageChange, change);
        QFETCH(QString, label);
        emit PostMsg::instance()->SigAllLanguage(language);
        // A marker text, so a label that the fill does not touch can be told apart from one it
        // rewrites.
        child("RightKey")->setText("before");

        fill(imageWith(change));

        // Entries are looked up after the language change, so the expected text is in the row's
        // language.
        QString expected = label;
        if (label == QLatin1String("unchanged"))
            expected = "before";
        else if (label == QLatin1String("=DPI_4-400"))
            expected = child("DPI_4")->text() + "-400";
        else if (label.startsWith('='))
            expected = child(label.mid(1))->text();
        QCOMPARE(child("RightKey")->text(), expected);
        // Keeps a row from passing when both the label and the expected text are empty.
        QVERIFY(!expected.isEmpty());
    }

    void sessionFillSetsTheFlagsAndShadow()
    {
        const FlashDataMap image = imageWith([](FlashDataMap& changed) {
            changed.buttons[0] = ButtonCode{1, 1, 0};
            changed.buttons[13] = ButtonCode{6, 13, 255};
            changed.buttons[14] = ButtonCode{7, 0, 0};
            changed.debounceTime = 3;
            changed.sleepTime = 6;
        });
        // This fill arrives as the session sends it, through a blocking emit from another thread,
        // unlike fill().
        pagetest::holdDeviceImage(image);
        QSignalSpy sleep(PostMsg::instance(), &PostMsg::SigLightToFrom);
        // Cleared first so that the assertion below can only pass if this fill sets the flag.
        ButtonPageFilled = false;

        emitFromThread([image] { EmitBlocking(&PostMsg::SigUpDataLightUIButton, image); });

        QVERIFY(ButtonPageFilled);
        QVERIFY(!ButtonUiLoading);
        QCOMPARE(sleep.size(), 1);
        // The image's sleep time of 6 is sent on as 60.
        QCOMPARE(sleep.at(0).at(0).toInt(), 60);
        // Debounce time 3 becomes combo index 3.
        QCOMPARE(child<QComboBox>("Debunce")->currentIndex(), 3);
        // The shadow holds 16 entries, one for each button slot, including slots the page does not
        // record.
        QCOMPARE(page->ShadowType.size(), 16);
        QCOMPARE(page->ShadowType[0], 1);
        QCOMPARE(page->ShadowType[13], 6);
        QCOMPARE(page->ShadowParam2[13], 255);
        // KeyNumber 14: button 14 is not recorded.
        QCOMPARE(page->ShadowType[14], 0);
        // The sensor name comes from the factory part of the image, because imageWith only zeroes
        // the buttons.
        QCOMPARE(page->ModelSensorName, QString("3395"));
    }

    void deviceMacroGetsItsFile()
    {
        QSignalSpy toMacro(PostMsg::instance(), &PostMsg::SigButtonToMacro);
        fill(imageWith([](FlashDataMap& image) {
            // Type 6 is a device macro; its third value, 254, is written as the first line of the
            // macro file.
            image.buttons[2] = ButtonCode{6, 2, 254};
            setMacroName(image.macros[2], "Jump");
        }));
        QCOMPARE(child("BackKey")->text(), page->MacroLabelPrefix + "Jump");
        QFile file(macroFolder() + "/Jump.ini");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The new file holds only that first line.
        QCOMPARE(file.readAll(), QByteArray("254\n"));
        QCOMPARE(toMacro.size(), 1);
        // Argument 1 of the signal is the button's index, here 2.
        QCOMPARE(toMacro.at(0).at(1).toInt(), 2);
    }

    void savedMacroIsNotTruncated()
    {
        // A saved macro that is longer than the file the fill would write for the same name.
        const QByteArray saved = "1\n0x04 1 0\n10ms\n0x04 1 1\n";
        {
            QFile file(macroFolder() + "/Jump.ini");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(saved);
        }
        fill(imageWith([](FlashDataMap& image) {
            image.buttons[2] = ButtonCode{6, 2, 254};
            setMacroName(image.macros[2], "Jump");
        }));
        QFile file(macroFolder() + "/Jump.ini");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The fill does not overwrite a macro file that already exists, so the saved events
        // survive.
        QCOMPARE(file.readAll(), saved);
    }

    void deviceMacroNamesThatAreNoFileName_data()
    {
        QTest::addColumn<QByteArray>("name");
        // Names with folder parts, an empty name and a dot name cannot serve as a file name in the
        // macro folder.
        QTest::newRow("parent folders") << QByteArray("../../Macro");
        QTest::newRow("sub folder") << QByteArray("a/b");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("hidden") << QByteArray(".x");
    }

    void deviceMacroNamesThatAreNoFileName()
    {
        QFETCH(QByteArray, name);
        // A settings file with known content, so any write to it during the fill shows up as a
        // difference.
        const QString settings = platform::userDataDir() + "/Macro.ini";
        QFile::remove(settings);
        {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Language]\nLanguage=0\n");
        }
        // Snapshots of the folders around the macro folder, compared after the fill to catch files
        // written outside it.
        const QStringList userFolder = folderEntries(platform::userDataDir());
        const QStringList settingsFolder = folderEntries(platform::userDataDir() + "/usersetting");
        QSignalSpy toMacro(PostMsg::instance(), &PostMsg::SigButtonToMacro);

        fill(imageWith([name](FlashDataMap& image) {
            image.buttons[2] = ButtonCode{6, 2, 1};
            setMacroName(image.macros[2], name);
        }));

        // The label still shows the raw name, but no file is written and no macro signal is sent.
        QCOMPARE(child("BackKey")->text(), page->MacroLabelPrefix + QString::fromLocal8Bit(name));
        QCOMPARE(toMacro.size(), 0);
        QCOMPARE(folderEntries(macroFolder()), QStringList());
        QCOMPARE(folderEntries(platform::userDataDir()), userFolder);
        QCOMPARE(folderEntries(platform::userDataDir() + "/usersetting"), settingsFolder);
        QFile file(settings);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[Language]\nLanguage=0\n"));
    }

    void languageChangeOnlineRedrawsFromTheImage()
    {
        fill(imageWith([](FlashDataMap& image) { image.buttons[1] = ButtonCode{1, 2, 0}; }));
        const QString english = child("RightKey")->text();
        emit PostMsg::instance()->SigAllLanguage(1);
        // Text 5 of language 1 is the right-click entry's text, so the redraw took the new
        // language from the held image.
        QCOMPARE(child("RightKey")->text(), ButtoninterfaceLanguageTable.text(1, 5));
        QVERIFY(child("RightKey")->text() != english);
        // Button 10 is disabled in the image, and a disabled button shows the DPI_5 entry's text,
        // the same entry the "disabled" selection row checks.
        QCOMPARE(child("Button10")->text(), child("DPI_5")->text());
    }

    void languageChangeOfflineWithoutSnapshotKeepsLabels()
    {
        fill(imageWith([](FlashDataMap& image) {
            image.buttons[0] = ButtonCode{5, 0, 0};
            image.keys[0] = Buttoninterface::ParseKeyCombination("Ctrl+A");
        }));
        DeviceOnline = false;
        // No snapshot is saved under this name, so offline there is nothing to redraw from.
        LoadSnapshotName.update([](QString& name) { name = QStringLiteral("none"); });
        const QString function = child("RightKey")->text();

        emit PostMsg::instance()->SigAllLanguage(1);

        // The labels of the buttons keep their old text, while the choice entries such as
        // LeftKey_3 still switch language.
        QCOMPARE(child("FireKey")->text(), QString("Ctrl+A"));
        QCOMPARE(child("RightKey")->text(), function);
        QCOMPARE(child("LeftKey_3")->text(), ButtoninterfaceLanguageTable.text(1, 4));
    }

    void languageChangeOfflineDrawsTheSnapshot()
    {
        fill(imageWith([](FlashDataMap& image) { image.buttons[1] = ButtonCode{1, 2, 0}; }));
        // The snapshot differs from the held image at button 1 (DPI- against right click), so the
        // label shows which one was drawn.
        QVERIFY(SaveDeviceSnapshot(QStringLiteral("offline"), imageWith([](FlashDataMap& image) {
                                       image.buttons[1] = ButtonCode{2, 3, 0};
                                   })));
        LoadSnapshotName.update([](QString& name) { name = QStringLiteral("offline"); });
        DeviceOnline = false;

        emit PostMsg::instance()->SigAllLanguage(1);

        QCOMPARE(child("RightKey")->text(), QString("DPI-"));
        // The shadow follows the snapshot too, not just the label.
        QCOMPARE(page->ShadowType[1], 2);
    }

    void factoryDefaults()
    {
        fill(imageWith([](FlashDataMap& image) {
            image.buttons[0] = ButtonCode{5, 0, 0};
            // A debounce time other than the factory one, so the reset is seen to change it.
            image.debounceTime = 2;
        }));
        const QString label = child("FireKey")->text();
        control::clearCallLog();
        QSignalSpy sleep(PostMsg::instance(), &PostMsg::SigLightToFrom);
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);
        // The device is off, yet the reset must send no offline message and no device update.
        QVERIFY(control::setPower(QStringLiteral("m1"), false));

        emitFromThread([] { EmitBlocking(&PostMsg::SigFormReset); });

        // The factory debounce time is shown at index 8.
        QCOMPARE(child<QComboBox>("Debunce")->currentIndex(), 8);
        // The button labels are left as they were; only the shadow and the debounce setting are
        // reset.
        QCOMPARE(child("FireKey")->text(), label);
        // The first 14 slots get factory types and parameters; slot 5 is type 4 with parameter 10.
        QCOMPARE(page->ShadowType.mid(0, 14), QVector<int>({1, 1, 1, 1, 1, 4, 2, 2, 7, 2, 2, 0, 0, 0}));
        QCOMPARE(page->ShadowParam1.mid(0, 14), QVector<int>({1, 2, 4, 8, 16, 10, 2, 3, 0, 2, 3, 0, 0, 0}));
        QCOMPARE(sleep.size(), 1);
        QCOMPARE(sleep.at(0).at(0).toInt(), 60);
        QCOMPARE(offline.size(), 0);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        QVERIFY(!ButtonUiLoading);
    }

    void profileList_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("current");
        const QString profile = ButtoninterfaceLanguageTable.text(0, 49);
        QTest::newRow("four profiles")
            << 4 << 2 << true << QStringList({profile + "1", profile + "2", profile + "3", profile + "4"})
            << 2;
        // With no profiles the list still shows one item, disabled and at index 0.
        QTest::newRow("none") << 0 << 0 << false << QStringList({profile + "1"}) << 0;
    }

    void profileList()
    {
        QFETCH(int, total);
        QFETCH(int, selected);
        QFETCH(bool, enabled);
        QFETCH(QStringList, items);
        QFETCH(int, current);
        emitFromThread([=] { EmitBlocking(&PostMsg::SigUpDataConfigUI, total, selected, enabled); });
        auto* profiles = child<MyConmboBox>("ProjectChoose");
        QStringList shown;
        for (int item = 0; item < profiles->count(); ++item)
            shown << profiles->itemText(item);
        QCOMPARE(shown, items);
        QCOMPARE(profiles->isEnabled(), enabled);
        QCOMPARE(profiles->currentIndex(), current);
    }

    void selection_data()
    {
        QTest::addColumn<ImageChange>("change");
        QTest::addColumn<QString>("choicePage");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<int>("listPosition");

        QTest::newRow("disabled") << ImageChange([](FlashDataMap&) {}) << "page_9" << QStringList({"DPI_5"})
                                  << 135;
        QTest::newRow("right click") << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{1, 2, 0};
        }) << "page_9" << QStringList({"RightKey_3"})
                                     << 15;
        QTest::newRow("mouse bit 32") << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{1, 32, 0};
        }) << "page_9" << QStringList()
                                      << 0;
        QTest::newRow("DPI+") << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{2, 2, 0};
        }) << "page_7" << QStringList({"DPI_7", "VolumeUp_9"})
                              << 195;
        QTest::newRow("lights 2") << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{8, 2, 0};
        }) << "page_6" << QStringList({"DPI_9"})
                                  << 180;
        QTest::newRow("lights 4") << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{8, 4, 0};
        }) << "page_6" << QStringList({"DPI_9", "VolumeUp_7"})
                                  << 180;
        QTest::newRow("volume down") << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{5, 0, 0};
            image.keys[1].events[0] = MacroEvent{0, 2, 0xEA, 10};
        }) << "page_3" << QStringList({"DPI_12", "VolumeDown_4"})
                                     << 240;
        QTest::newRow("key 4 is no search key") << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{5, 0, 0};
            image.keys[1].events[0] = MacroEvent{0, 1, 0x21, 10};
        }) << "page_9" << QStringList({"DPI_8"}) << 120;
        QTest::newRow("macro not listed") << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{6, 1, 1};
            setMacroName(image.macros[1], "Gone");
        }) << "page_5" << QStringList({"DPI_10"})
                                          << 225;
        QTest::newRow("DPI lock 400") << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{10, 7, 0};
        }) << "page_8" << QStringList({"DPI_4", "VolumeUp_16"})
                                      << 225;
        QTest::newRow("DPI lock 450") << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{10, 8, 0};
        }) << "page_8" << QStringList({"DPI_4"})
                                      << 225;
        QTest::newRow("type 12") << ImageChange([](FlashDataMap& image) {
            image.buttons[1] = ButtonCode{12, 0, 0};
        }) << "page_9" << QStringList()
                                 << 0;
    }

    void selection()
    {
        QFETCH(ImageChange, change);
        QFETCH(QString, choicePage);
        QFETCH(QStringList, checked);
        QFETCH(int, listPosition);
        fill(imageWith([&change](FlashDataMap& image) {
            // Button 0 keeps a left click, so the left-button guard does not refuse selecting
            // RightKey.
            image.buttons[0] = ButtonCode{1, 1, 0};
            change(image);
        }));

        // Selecting RightKey checks the entry that stands for its function and opens the page and
        // list position given by the row.
        QTest::mouseClick(child("RightKey"), Qt::LeftButton);

        QVERIFY(child("RightKey")->isChecked());
        QCOMPARE(choiceStack()->currentWidget()->objectName(), choicePage);
        QStringList shown;
        // Collects every checked entry on the page except RightKey itself; the order does not
        // matter, so both lists are sorted.
        for (QToolButton* entry : page->findChildren<QToolButton*>()) {
            if (entry->isChecked() && entry->objectName() != QLatin1String("RightKey"))
                shown << entry->objectName();
        }
        shown.sort();
        checked.sort();
        QCOMPARE(shown, checked);
        verifyOpensAt("scrollArea_4", listPosition);
        // The function stack moves to page_2 only when some entry matched the button's function.
        if (!checked.isEmpty())
            QCOMPARE(functionStack()->currentWidget()->objectName(), QString("page_2"));
    }

    void selectionScrollsToTheEntry()
    {
        fill(imageWith([](FlashDataMap& image) {
            image.buttons[0] = ButtonCode{1, 1, 0};
            image.buttons[1] = ButtonCode{5, 0, 0};
            // Consumer usage 0x224 is the VolumeDown_10 entry, which sits far enough down
            // scrollArea_3 that the list must scroll to it.
            image.keys[1].events[0] = MacroEvent{0, 2, 0x224, 10};
        }));
        QTest::mouseClick(child("RightKey"), Qt::LeftButton);
        QVERIFY(child("VolumeDown_10")->isChecked());
        verifyOpensAt("scrollArea_3", 210);
    }

    void hotspots_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("position");
        // Hotspots 6 and 10 both select Button10 but scroll to different positions.
        QTest::newRow("4") << 4 << "StartPause" << 60;
        QTest::newRow("5") << 5 << "TopMusic" << 80;
        QTest::newRow("6") << 6 << "Button10" << 100;
        QTest::newRow("10") << 10 << "Button10" << 180;
    }

    void hotspots()
    {
        QFETCH(int, number);
        QFETCH(QString, selected);
        QFETCH(int, position);
        fill(imageWith([](FlashDataMap& image) { image.buttons[0] = ButtonCode{1, 1, 0}; }));
        // Starting on index 0 shows that clicking a hotspot does not switch the function page.
        functionStack()->setCurrentIndex(0);
        auto* hotspot = child(QStringLiteral("Number%1").arg(number));
        // The hotspot is shown explicitly so the mouse click reaches it.
        hotspot->show();
        QTest::mouseClick(hotspot, Qt::LeftButton);
        QVERIFY(child(selected)->isChecked());
        QCOMPARE(functionStack()->currentIndex(), 0);
        const QScrollBar* bar = child<QScrollArea>("scrollArea_11")->verticalScrollBar();
        QCOMPARE(bar->value(), std::min(position, bar->maximum()));
    }

    // FireKey holds the only left click of the shown buttons (a hidden one does not count).
    void leftButtonGuard_data()
    {
        QTest::addColumn<GuardAction>("action");
        QTest::addColumn<bool>("refused");
        QTest::newRow("select FireKey") << GuardAction([](TestButtonFill* test) {
            QTest::mouseClick(test->child("FireKey"), Qt::LeftButton);
        }) << true;
        QTest::newRow("hotspot 1") << GuardAction([](TestButtonFill* test) {
            QTest::mouseClick(test->child("Number1"), Qt::LeftButton);
        }) << true;
        QTest::newRow("multimedia key")
            << GuardAction([](TestButtonFill* test) { test->page->AssignMultimediaKey(0, 0xE9); }) << true;
        QTest::newRow("key combination")
            << GuardAction([](TestButtonFill* test) { test->page->AssignKeyCombination(0, "A"); }) << true;
        // Clicks the first macro entry, which exists because SigAddMacroButton listed the Jump.ini
        // written in the macro folder.
        QTest::newRow("macro") << GuardAction([](TestButtonFill* test) {
            test->child("FireKey")->setChecked(true);
            QTest::mouseClick(
                test->page->findChild<QScrollArea*>("scrollArea_7")->widget()->findChild<QToolButton*>(),
                Qt::LeftButton);
        }) << true;
        QTest::newRow("select RightKey") << GuardAction([](TestButtonFill* test) {
            QTest::mouseClick(test->child("RightKey"), Qt::LeftButton);
        }) << false;
        QTest::newRow("key combination on RightKey")
            << GuardAction([](TestButtonFill* test) { test->page->AssignKeyCombination(1, "A"); }) << false;
    }

    void leftButtonGuard()
    {
        QFETCH(GuardAction, action);
        QFETCH(bool, refused);
        {
            QFile file(macroFolder() + "/Jump.ini");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("1\n0x04 1 0\n10ms\n0x04 1 1\n");
        }
        // Lists the macro file just written, for the macro row.
        emit PostMsg::instance()->SigAddMacroButton();
        fill(imageWith([](FlashDataMap& image) {
            image.buttons[0] = ButtonCode{1, 1, 0};
            image.buttons[1] = ButtonCode{1, 2, 0};
            image.buttons[5] = ButtonCode{1, 1, 0}; // BackMusic, hidden
        }));
        // Starts on index 1, so a refusal that resets the function stack to 0 can be seen.
        functionStack()->setCurrentIndex(1);
        // The fill wrote the image's debounce time back.
        QVERIFY(control::waitIdle());
        // Clears the log after the fill's own write, so only calls made by the action are counted.
        control::clearCallLog();
        // The image bytes before the action; a refused action must leave them unchanged.
        const QByteArray before = pagetest::bytesOf(FlashData.copy());
        // Records the names of modal dialogs opened during the action.
        pagetest::ModalWatcher watcher;

        action(this);

        // A refused action opens exactly one LeftButtonOnly dialog; an allowed one opens none, and
        // the remaining checks are skipped.
        QCOMPARE(watcher.seen, refused ? QStringList({"LeftButtonOnly"}) : QStringList());
        if (!refused)
            return;
        QCOMPARE(pagetest::bytesOf(FlashData.copy()), before);
        QCOMPARE(pagetest::callsTo("ProtocolDataUpdate"), 0);
        // After a refusal, none of these buttons stays selected.
        for (QToolButton* button : page->findChildren<QToolButton*>()) {
            if (QStringList({"FireKey", "RightKey", "BackKey", "StartPause", "TopMusic"})
                    .contains(button->objectName()))
                QVERIFY(!button->isChecked());
        }
        // A refusal also returns the function stack to index 0 and the choice stack to page_9.
        QCOMPARE(functionStack()->currentIndex(), 0);
        QCOMPARE(choiceStack()->currentWidget()->objectName(), QString("page_9"));
    }
};

QTEST_MAIN(TestButtonFill)
#include "TestButtonFill.moc"
