/*
 * Tests the settings page against a simulated device world. Each test gets a fresh page from init
 * and drives it through its slots or simulated clicks. It then checks the widgets, the stored
 * Macro.ini values, the PostMsg signals and the control layer's call log. Reports from the device,
 * such as a light mode or long range, must only update the page, while a user click must send
 * exactly one setter call. Refusals and offline states are counted by the two spies that init
 * creates, and callsTo waits for idle so that queued calls are counted.
 */
#include "AutostartEntry.h"
#include "BrennicControl.h"
#include "DeviceRecords.h"
#include "DeviceReports.h"
#include "ExeIsRun.h"
#include "FormSetting.h"
#include "LanguageTable.h"
#include "LinkedFolder.h"
#include "MacroSettingsStore.h"
#include "MouseSettings.h"
#include "PageTestKit.h"
#include "Paths.h"
#include "PostMsg.h"
#include "SessionState.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>

namespace control = brennic::control;

class TestFormSetting : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by newPage for each test and destroyed in cleanup, so no widget state carries from
    // one test to the next.
    std::unique_ptr<FormSetting> page;
    // Counts SigMouseOffLineo notices; it is recreated in init after the page is built, so each
    // test starts from zero.
    std::unique_ptr<QSignalSpy> notices;
    // Counts SigDeviceRefused, which a refused setter must raise in place of an offline notice.
    std::unique_ptr<QSignalSpy> refusals;

    // The default type QWidget is enough for visibility, geometry and clicks; checked state needs
    // QCheckBox.
    template <typename T = QWidget> T* widget(const char* name) const
    {
        return testsupport::namedChild<T>(page.get(), name);
    }
    // Uses isVisibleTo the page rather than isVisible, so the answer depends only on the page's
    // own show and hide calls, not on whether its window is mapped.
    bool shown(const char* name) const { return widget(name)->isVisibleTo(page.get()); }
    void newPage()
    {
        page.reset(new FormSetting);
        page->show();
        // Waiting for exposure makes later mouse clicks land on a laid-out, mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    // A light record as the session hands it to the page.
    static DongleRGB* reportedLight(int mode)
    {
        // Static so the returned pointer stays valid after the call returns; every call overwrites
        // the same object, so earlier pointers see the newest mode.
        static DongleRGB light{};
        light.mode = uint8_t(mode);
        // The shared session record is set as well, so it agrees with the record handed to the
        // page.
        DongleRGBValue.set(light);
        return &light;
    }
    static int callsTo(const char* name)
    {
        // Waits for pending control-layer work first; otherwise a setter still queued on another
        // thread would be missed and the count would come out low.
        control::waitIdle();
        return pagetest::callsTo(QLatin1String(name));
    }

private slots:
    void initTestCase()
    {
        pagetest::AppFolder folder;
        // Drive3: a model whose advanced list is too short to name a receiver light.
        folder.catalogue[QStringLiteral("Drive3/Adveanced")] = QStringLiteral("0");
        pagetest::setUp(folder);
    }

    void init()
    {
        pagetest::reset();
        // The light record is cleared before the page is built, and the call log is cleared after
        // it, so calls made while the page is constructed are not counted.
        DongleRGBValue.set(DongleRGB{});
        newPage();
        control::clearCallLog();
        notices.reset(new QSignalSpy(PostMsg::instance(), &PostMsg::SigMouseOffLineo));
        refusals.reset(new QSignalSpy(PostMsg::instance(), &PostMsg::SigDeviceRefused));
    }

    void cleanup()
    {
        page.reset();
        // The hooks installed in links capture that test's local lists by reference, so they are
        // cleared before the lists go out of scope.
        platform::MouseSettings::setStarter(nullptr);
        platform::setLinkOpener(nullptr);
    }

    // A reported light mode is shown, not sent back; a click sends the clicked mode once.
    void receiverLight()
    {
        // Mode 2 must check the second box, ReUntil_2. The height of 780 against 630 in
        // fullReadHidesLightRows is the room the light section adds. Zero setter calls show that
        // the report was not echoed back.
        page->SlotRGBValue(reportedLight(2));
        QVERIFY(shown("ReUntil"));
        QVERIFY(widget<QCheckBox>("ReUntil_2")->isChecked());
        QCOMPARE(widget("scrollAreaWidgetContents")->height(), 780);
        QCOMPARE(callsTo("UsbFinderC_Set4KDongleRGB"), 0);

        // Clicking ReUntil_3 must send exactly one setter call, after which the simulated receiver
        // r1 holds mode 3.
        QTest::mouseClick(widget("ReUntil_3"), Qt::LeftButton, {}, QPoint(8, 15));
        QCOMPARE(callsTo("UsbFinderC_Set4KDongleRGB"), 1);
        QCOMPARE(control::receiver(QStringLiteral("r1")).lightMode, 3);
        QCOMPARE(notices->count(), 0);
    }

    // The same reports as the library's thread hands them over, through the blocking connections.
    void reportsFromTheLibrary()
    {
        pagetest::holdDeviceImage(pagetest::factoryImage());
        // Here the change starts in the simulated receiver, so the page hears of it from the
        // library's thread. QTRY_VERIFY keeps the event loop running until the cross-thread
        // delivery lands.
        page->SlotLongRangeMode(true);
        DongleRGBValue.update([](DongleRGB& light) { light.mode = 3; });
        QVERIFY(control::setReceiverLight(QStringLiteral("r1"), 3));
        QTRY_VERIFY(widget<QCheckBox>("ReUntil_3")->isChecked());
        QVERIFY(control::longRangeOff(QStringLiteral("r1")));
        QTRY_VERIFY(!widget<QCheckBox>("checkBox_2")->isChecked());
        // Both counts stay at zero: reports that arrive through the library are shown but never
        // written back.
        QCOMPARE(callsTo("UsbFinderC_Set4KDongleRGB"), 0);
        QCOMPARE(callsTo("UsbFinderC_SetLongRangeMode"), 0);
    }

    // Offline: the box being unchecked and the clicked one each raise the notice; the click stays.
    void receiverLightOffline()
    {
        page->SlotRGBValue(reportedLight(1));
        // The mouse m1 is powered off and the receiver r1 unplugged, then waitIdle lets the page
        // learn of it before the click.
        control::setPower(QStringLiteral("m1"), false);
        control::plug(QStringLiteral("r1"), false);
        control::waitIdle();
        QTest::mouseClick(widget("ReUntil_2"), Qt::LeftButton, {}, QPoint(8, 15));
        // There are two notices: one for ReUntil (mode 1) being unchecked and one for the clicked
        // ReUntil_2. The first notice carries the argument 0.
        QCOMPARE(notices->count(), 2);
        QCOMPARE(notices->at(0).at(0).toInt(), 0);
        QVERIFY(widget<QCheckBox>("ReUntil_2")->isChecked());
        QCOMPARE(callsTo("UsbFinderC_Set4KDongleRGB"), 0);
    }

    void lightReportIgnored_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("wired");
        // The model is the catalogue row: 1 has no receiver light and 2 is Drive3 with its short
        // list. Model 0 would show the light, so its row is wired instead.
        QTest::newRow("model without a receiver light") << 1 << false;
        QTest::newRow("short advanced list") << 2 << false;
        QTest::newRow("wired") << 0 << true;
    }

    void lightReportIgnored()
    {
        QFETCH(int, model);
        QFETCH(bool, wired);
        pagetest::openModel(model);
        // Wired is set after openModel so that it overrides whatever the model row leaves in
        // CurrentDevice.
        CurrentDevice.update([&](DeviceAllInfo& device) { device.Wired = wired; });
        page->SlotRGBValue(reportedLight(2));
        QVERIFY(!shown("ReUntil"));
        QVERIFY(!widget<QCheckBox>("ReUntil_2")->isChecked());
    }

    // A long-range report is shown, not sent back; the user's click is sent; a wired device hides it.
    void longRange()
    {
        page->SlotLongRangeMode(true);
        QVERIFY(shown("checkBox_2"));
        QVERIFY(widget<QCheckBox>("checkBox_2")->isChecked());
        QCOMPARE(callsTo("UsbFinderC_SetLongRangeMode"), 0);

        // A user click is sent even though the value came from a report: the box goes from checked
        // to unchecked and one setter call follows.
        QTest::mouseClick(widget("checkBox_2"), Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(!widget<QCheckBox>("checkBox_2")->isChecked());
        QCOMPARE(callsTo("UsbFinderC_SetLongRangeMode"), 1);

        CurrentDevice.update([](DeviceAllInfo& device) { device.Wired = true; });
        // SlotForm rereads CurrentDevice, and Wired now makes it hide the long-range box.
        page->SlotForm();
        QVERIFY(!shown("checkBox_2"));

        // The reset unchecks the box without a new call, so the count stays at the one call from
        // the click.
        page->SlotFormResetForm();
        QVERIFY(!widget<QCheckBox>("checkBox_2")->isChecked());
        QCOMPARE(callsTo("UsbFinderC_SetLongRangeMode"), 1);
        QCOMPARE(notices->count(), 0);
    }

    // The receiver does not take the user's change: the box shows what the receiver holds again
    // and the user hears of a refusal, not of a mouse offline; the light record keeps its mode.
    void receiverRefusesTheChange_data()
    {
        QTest::addColumn<bool>("longRange");
        QTest::newRow("long range") << true;
        QTest::newRow("receiver light") << false;
    }

    void receiverRefusesTheChange()
    {
        QFETCH(bool, longRange);
        // family picks which simulated setter fails, and setter is the call-log name expected for
        // it.
        const auto family = longRange ? control::FailingCall::LongRange : control::FailingCall::ReceiverLight;
        const QString setter = longRange ? "UsbFinderC_SetLongRangeMode" : "UsbFinderC_Set4KDongleRGB";
        // Both cases start from a state the click will change: long range off, or the receiver and
        // page both at light mode 2.
        if (longRange) {
            page->SlotLongRangeMode(false);
        } else {
            QVERIFY(control::setReceiverLight(QStringLiteral("r1"), 2));
            QVERIFY(control::waitIdle());
            page->SlotRGBValue(reportedLight(2));
        }
        // The log is cleared after setup, so only the click's call counts.
        control::clearCallLog();
        control::setCallFails(family, true);
        QTest::mouseClick(widget(longRange ? "checkBox_2" : "ReUntil_3"), Qt::LeftButton, {},
                          QPoint(8, longRange ? 8 : 15));
        QCOMPARE(callsTo(qPrintable(setter)), 1);
        QCOMPARE(refusals->count(), 1);
        QCOMPARE(notices->count(), 0);
        // The page rolls back to what the receiver holds, which is long range 0 or the mode 2 box,
        // and the session's light record also stays at 2.
        if (longRange) {
            QVERIFY(!widget<QCheckBox>("checkBox_2")->isChecked());
            QCOMPARE(control::receiver(QStringLiteral("r1")).longRange, 0);
        } else {
            QVERIFY(widget<QCheckBox>("ReUntil_2")->isChecked());
            QVERIFY(!widget<QCheckBox>("ReUntil_3")->isChecked());
            QCOMPARE(control::receiver(QStringLiteral("r1")).lightMode, 2);
            QCOMPARE(int(DongleRGBValue.copy().mode), 2);
        }
    }

    // The second model's world: its mouse on a 2 kHz receiver without long-range mode. Its catalogue
    // row has none either, so the box is not offered. Under a row that shows the box a tick reaches
    // nothing: the box goes back and the user hears of the refusal.
    void longRangeOfAReceiverWithoutIt()
    {
        // Replaces the simulated world with one receiver r1 of kind 2 paired to mouse m1, whose
        // longRange is null; the last check expects -1 from it after the refused tick.
        QVERIFY(control::resetWorld(
            testsupport::world({testsupport::receiver(QStringLiteral("r1"), 2, QStringLiteral("m1"),
                                                      QStringLiteral("\"longRange\": null"))},
                               {testsupport::mouse(QStringLiteral("m1"), 2)})));
        // Model 1's row offers no long-range box, while model 0's row shows it even though this
        // receiver cannot take the setting.
        pagetest::openModel(1);
        page->SlotForm();
        QVERIFY(!shown("checkBox_2"));

        pagetest::openModel(0);
        page->SlotForm();
        QVERIFY(shown("checkBox_2"));
        control::clearCallLog();
        QTest::mouseClick(widget("checkBox_2"), Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(callsTo("UsbFinderC_SetLongRangeMode"), 1);
        QVERIFY(!widget<QCheckBox>("checkBox_2")->isChecked());
        QCOMPARE(refusals->count(), 1);
        QCOMPARE(notices->count(), 0);
        QCOMPARE(control::receiver(QStringLiteral("r1")).longRange, -1);
    }

    // A full read of a device on the light receiver ends with the light rows hidden (the form runs last).
    void fullReadHidesLightRows()
    {
        // A light report followed by SlotForm, the order of a full read, must leave the light
        // section hidden and the content height back at 630.
        page->SlotRGBValue(reportedLight(1));
        page->SlotForm();
        QVERIFY(!shown("ReUntil"));
        QCOMPARE(widget("scrollAreaWidgetContents")->height(), 630);
        QVERIFY(shown("checkBox_2"));
    }

    void autostart()
    {
        // A stored "1" checks the box on a new page but does not create the autostart entry; only
        // clicks write the entry.
        MacroSettingsStore::instance()->setValue(QStringLiteral("AutoStart"), QStringLiteral("Enable"),
                                                 QStringLiteral("1"));
        newPage();
        auto* box = widget<QCheckBox>("checkBox");
        QVERIFY(box->isChecked());
        QVERIFY(!platform::AutostartEntry::isEnabled());

        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(MacroSettingsStore::instance()->value(QStringLiteral("AutoStart"), QStringLiteral("Enable")),
                 QStringLiteral("0"));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(platform::AutostartEntry::isEnabled());
        QCOMPARE(MacroSettingsStore::instance()->value(QStringLiteral("AutoStart"), QStringLiteral("Enable")),
                 QStringLiteral("1"));
        // Removes the entry so that the failure case below starts without one.
        QVERIFY(platform::AutostartEntry::disable());

        // The entry cannot be written: the box goes back, Macro.ini is left as it was, and the
        // notice says why.
        MacroSettingsStore::instance()->setValue(QStringLiteral("AutoStart"), QStringLiteral("Enable"),
                                                 QStringLiteral("0"));
        box->setChecked(false);
        // Replacing the autostart folder with a plain file of the same path makes creating the
        // folder fail.
        const QString folder = QFileInfo(platform::AutostartEntry::filePath()).absolutePath();
        QDir(folder).removeRecursively();
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString told;
        // Records the notice text and rejects the dialog, so the modal loop opened by the click
        // returns.
        pagetest::ModalWatcher watcher([&told](QDialog* notice) {
            told = qobject_cast<ExeIsRun*>(notice)->labelText();
            notice->reject();
        });
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(told,
                 QStringLiteral("The start at login could not be changed: the folder %1 could not be made.")
                     .arg(folder));
        QVERIFY(!box->isChecked());
        QCOMPARE(MacroSettingsStore::instance()->value(QStringLiteral("AutoStart"), QStringLiteral("Enable")),
                 QStringLiteral("0"));
        // Removes the blocking file so that later tests can create the folder.
        QVERIFY(QFile::remove(folder));
    }

    // An entry that cannot be written or removed (a linked autostart folder, which nothing goes
    // through): the box goes back, Macro.ini and the folder's target stay, and the notice says why.
    void autostartThatCannotChangeIsTold_data()
    {
        QTest::addColumn<bool>("ticking");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        // ticking means the click turns start at login on. The Russian row checks that the notice
        // follows CurrentLanguage at the time of the click.
        QTest::newRow("ticked") << true << 0 << "The start at login could not be changed: %1.";
        QTest::newRow("unticked") << false << 0 << "The start at login could not be changed: %1.";
        QTest::newRow("unticked, Russian")
            << false << 1 << QString::fromUtf8("Не удалось изменить запуск при входе в систему: %1.");
    }

    void autostartThatCannotChangeIsTold()
    {
        QFETCH(bool, ticking);
        QFETCH(int, language);
        QFETCH(QString, text);
        // Macro.ini starts opposite to the click's direction: "0" before ticking, "1" before
        // unticking.
        const QString stored = ticking ? QStringLiteral("0") : QStringLiteral("1");
        MacroSettingsStore::instance()->setValue(QStringLiteral("AutoStart"), QStringLiteral("Enable"),
                                                 stored);
        const QFileInfo entry(platform::AutostartEntry::filePath());
        QMap<QString, QByteArray> files;
        // When unticking, the entry file already exists in the linked folder, so the new page
        // starts checked.
        if (!ticking)
            files.insert(entry.fileName(), "[Desktop Entry]\n");
        const testsupport::LinkedFolder link(entry.absolutePath(), files);
        QVERIFY(link.isValid());
        newPage();
        auto* box = widget<QCheckBox>("checkBox");
        QCOMPARE(box->isChecked(), !ticking);

        CurrentLanguage = language;
        // The guard resets the language even when a QCOMPARE below returns early.
        const auto restore = qScopeGuard([] { CurrentLanguage = 0; });
        QString told;
        pagetest::ModalWatcher watcher([&told](QDialog* notice) {
            told = qobject_cast<ExeIsRun*>(notice)->labelText();
            notice->reject();
        });
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(watcher.seen, QStringList{"ExeIsRun"});
        QCOMPARE(told, text.arg(entry.absolutePath() + " is a symbolic link; it is not written through"));
        QCOMPARE(box->isChecked(), !ticking);
        QCOMPARE(MacroSettingsStore::instance()->value(QStringLiteral("AutoStart"), QStringLiteral("Enable")),
                 stored);
        // An empty change report means the link's target folder was left untouched.
        QCOMPARE(link.changes(), QString());
    }

    // Every activation writes the row and tells every window; the device page's echo writes nothing.
    void language()
    {
        QSignalSpy all(PostMsg::instance(), &PostMsg::SigAllLanguage);
        QSignalSpy same(PostMsg::instance(), &PostMsg::SigLanguageSameA);
        auto* combo = widget<QComboBox>("comboBox");
        // Key_Down moves the combo from row 0 to row 1. That single activation must set
        // CurrentLanguage, store "1" and emit each signal exactly once.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(CurrentLanguage, 1);
        QCOMPARE(
            MacroSettingsStore::instance()->value(QStringLiteral("Language"), QStringLiteral("Language")),
            QStringLiteral("1"));
        QCOMPARE(all.count(), 1);
        QCOMPARE(same.count(), 1);
        QCOMPARE(widget<QLabel>("label_2")->text(), FormSettingLanguageTable.text(1, 1));
        QCOMPARE(widget<QPushButton>("pushButton_4")->text(), CompanyInfoTable.text(0, 0));

        // SlotLanguageSameB, the device page's echo, moves the combo back to 0 without a new
        // broadcast and without rewriting the stored "1".
        page->SlotLanguageSameB(0);
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(all.count(), 1);
        QCOMPARE(
            MacroSettingsStore::instance()->value(QStringLiteral("Language"), QStringLiteral("Language")),
            QStringLiteral("1"));
        // CurrentLanguage is set before the broadcast, so that pushButton_4 rereads its text under
        // language 0.
        CurrentLanguage = 0;
        emit PostMsg::instance()->SigAllLanguage(0);
        QCOMPARE(widget<QPushButton>("pushButton_4")->text(), CompanyInfoTable.text(0, 1));
    }

    // However the pairing dialog closes, the session's callbacks are registered again.
    // A mouse on its cable offers no pairing, and shows a receiver-firmware row only with its
    // receiver beside it.
    void cableMouseShownAsItIs_data()
    {
        QTest::addColumn<bool>("wired");
        QTest::addColumn<bool>("receiverBeside");
        QTest::addColumn<bool>("pairing");
        QTest::addColumn<bool>("receiverRow");
        QTest::newRow("receiver") << false << false << true << true;
        QTest::newRow("cable alone") << true << false << false << false;
        QTest::newRow("cable beside its receiver") << true << true << false << true;
    }

    void cableMouseShownAsItIs()
    {
        QFETCH(bool, wired);
        QFETCH(bool, receiverBeside);
        DeviceAllInfo mouse = CurrentDevice.copy();
        mouse.Wired = wired;
        CurrentDevice.set(mouse);
        DeviceAllInfo receiver = mouse;
        receiver.Wired = false;
        // The receiver is a copy of the mouse with Wired off, DeviceType 1 and a receiver address
        // of its own.
        receiver.DeviceType = 1;
        receiver.DongleAddress = {58, 127, 1};
        const QList<DeviceAllInfo> before = DeviceList;
        DeviceList = receiverBeside ? QList<DeviceAllInfo>{mouse, receiver} : QList<DeviceAllInfo>{mouse};
        page->SlotForm();
        // DeviceList is swapped only for SlotForm and restored right after, so later tests see the
        // original list.
        DeviceList = before;
        QTEST(widget("pushButton_2")->isEnabled(), "pairing");
        if (!widget("pushButton_2")->isEnabled())
            QCOMPARE(testsupport::disabledLookFault(widget("pushButton_2")), QString());
        QTEST(shown("label_4"), "receiverRow");
        QTEST(shown("label_5"), "receiverRow");
    }

    void pairingReRegisters_data()
    {
        QTest::addColumn<bool>("sessionRefused");
        QTest::newRow("session taken back") << false;
        QTest::newRow("session refused") << true;
    }

    void pairingReRegisters()
    {
        QFETCH(bool, sessionRefused);
        QSignalSpy offline(PostMsg::instance(), &PostMsg::SigMouseOffLineo);
        // Runs while the pairing dialog is modal. It arms or clears the session-start failure
        // before rejecting, so the restart that follows the close meets the chosen outcome.
        pagetest::ModalWatcher watcher([&](QDialog* pairing) {
            control::setCallFails(control::FailingCall::SessionStart, sessionRefused);
            pairing->reject();
        });
        QTest::mouseClick(widget("pushButton_2"), Qt::LeftButton);
        // The failure is disarmed right after the click so that later calls succeed.
        control::setCallFails(control::FailingCall::SessionStart, false);
        QCOMPARE(watcher.seen, QStringList{QStringLiteral("Match")});
        const QStringList log = control::callLog();
        // The log must contain the USB-change registration and must end with the session start,
        // whichever outcome was chosen.
        QVERIFY(!log.filter(QStringLiteral("StartUsbChanged")).isEmpty());
        QVERIFY(log.last().startsWith(QStringLiteral("UsbServerC_Start")));
        // A device that does not take its session back is told offline.
        QCOMPARE(offline.size(), sessionRefused ? 1 : 0);
    }

    void links()
    {
        QStringList opened;
        platform::setLinkOpener([&](const QUrl& url) {
            opened << url.toString();
            return true;
        });
        QTest::mouseClick(widget("pushButton_3"), Qt::LeftButton);
        // The link button's own text is the URL it must open.
        QCOMPARE(opened, QStringList{widget<QPushButton>("pushButton_3")->text()});

        QTemporaryDir panelFolder;
        QFile panel(panelFolder.filePath(QStringLiteral("xfce4-mouse-settings")));
        QVERIFY(panel.open(QIODevice::WriteOnly));
        panel.write("#!/bin/sh\n");
        panel.close();
        QVERIFY(panel.setPermissions(panel.permissions() | QFileDevice::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        // PATH is narrowed to a temporary folder holding an executable stub, so the program looked
        // up for pushButton resolves to that stub; the starter hook records it instead of running
        // it.
        qputenv("PATH", panelFolder.path().toLocal8Bit());
        QStringList started;
        platform::MouseSettings::setStarter([&](const QString& program, const QStringList&) {
            started << program;
            return true;
        });
        QTest::mouseClick(widget("pushButton"), Qt::LeftButton);
        // PATH is restored before the compare, so a failed check does not leave it changed.
        qputenv("PATH", path);
        QCOMPARE(started, QStringList{panel.fileName()});
    }

    void lightOffTime_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("index");
        // Expected table positions: 10 s gives index 0 and 300 s gives 3, while 180 s, which has
        // no entry of its own, is expected at index 2.
        QTest::newRow("300 s") << 300 << 3;
        QTest::newRow("10 s") << 10 << 0;
        QTest::newRow("180 s: not in the table") << 180 << 2;
    }

    void lightOffTime()
    {
        QFETCH(int, seconds);
        QFETCH(int, index);
        // Resetting first stops the index from carrying over from the previous row.
        page->SlotFormResetForm();
        page->SlotLightToFrom(seconds);
        QCOMPARE(widget<QComboBox>("StopClose")->currentIndex(), index);
    }

    void driverVersionFollowsScrolling()
    {
        const QPoint origin = widget("label")->pos();
        page->SlotScroolChange(0);
        // SlotScroolChange(0) moves the driver-version label 10 pixels down from where it started.
        QCOMPARE(widget("label")->pos(), origin + QPoint(0, 10));
    }

    void picturesExist() { QCOMPARE(pagetest::missingPictures(page.get()), QStringList()); }
};

QTEST_MAIN(TestFormSetting)
#include "TestFormSetting.moc"
