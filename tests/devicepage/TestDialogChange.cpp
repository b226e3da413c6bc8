/*
 * Tests the device page: how many pages and buttons it builds for a given device count and where
 * it places them, and the pictures that follow each device's state. It also covers paging arrows,
 * the identical-receiver notice, the update-repair entry, the language choice and the window
 * buttons. Worlds come from Devices, which pairs each receiver with a mouse. Tests read the global
 * lists the page fills (ListedDevices, DeviceButtons, OfflineMarkers, ConnectionLabels,
 * ClassBadges) and the page's child widgets by object name.
 */
#include "BrennicControl.h"
#include "DevicePageKit.h"
#include "DeviceRecords.h"
#include "DialogChange.h"
#include "FirmwareRegistry.h"
#include "FirmwareUpdateState.h"
#include "LanguageTable.h"
#include "MacroSettingsStore.h"
#include "Paths.h"
#include "PostMsg.h"
#include "TestSupport.h"
#include "UpDateRepair.h"
#include "mytoolButtonEnter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace devicepagetest;
using namespace testsupport;
namespace control = brennic::control;

namespace {

// Receivers with a paired mouse each; receiver "r<model>-<kHz>", mouse "m<model>-<kHz>".
struct Devices
{
    QStringList receivers, mice;

    Devices& add(int model, int kHz, const QString& mouseExtra = QString())
    {
        // For example, add(1, 4) yields receiver "r1-4" paired with mouse "m1-4", with the
        // receiver given "model": 1.
        const QString tag = QStringLiteral("%1-%2").arg(model).arg(kHz);
        receivers << receiver("r" + tag, kHz, "m" + tag, QStringLiteral("\"model\": %1").arg(model));
        mice << mouse("m" + tag, model, mouseExtra);
        return *this;
    }
    Devices& addMouse(const QString& text)
    {
        mice << text;
        return *this;
    }
    Devices& addReceiver(const QString& text)
    {
        receivers << text;
        return *this;
    }
    QByteArray json() const { return world(receivers, mice); }
};

QByteArray devicesOfModel1(int count)
{
    Devices devices;
    // The first four devices are model 1 in classes 1, 2, 4 and 8, and any further ones are model
    // 2 in the same class order. For count 7 that gives r1-1, r1-2, r1-4, r1-8, r2-1, r2-2 and
    // r2-4.
    const int classes[] = {1, 2, 4, 8};
    for (int i = 0; i < count && i < 4; ++i)
        devices.add(1, classes[i]);
    for (int i = 4; i < count; ++i)
        devices.add(2, classes[i - 4]);
    return devices.json();
}

template <typename T> T* child(QWidget* page, const QString& name)
{
    return page->findChild<T*>(name);
}

bool shown(QWidget* page, const QString& name)
{
    QWidget* widget = child<QWidget>(page, name);
    // Uses isHidden rather than isVisible, so it works on a page that was never shown. A widget
    // that does not exist counts as not shown.
    return widget && !widget->isHidden();
}

QStackedWidget* stack(QWidget* page)
{
    return child<QStackedWidget>(page, QStringLiteral("stackedWidget"));
}

// Deferred deletions of the previous buttons, so that findChildren sees only the current ones.
void flushDeletions()
{
    // Only deferred deletions are delivered here; other posted events stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList buttonNames()
{
    QStringList names;
    // Object names in list order, expected as btn0, btn1, and so on.
    for (QToolButton* button : DeviceButtons)
        names << button->objectName();
    return names;
}

// The class has no meta-object of its own, so findChildren cannot tell it from other tool buttons.
int deviceButtonsIn(QWidget* widget)
{
    int count = 0;
    // Only buttons whose dynamic_cast succeeds are counted.
    for (QToolButton* button : widget->findChildren<QToolButton*>())
        count += dynamic_cast<mytoolButtonEnter*>(button) ? 1 : 0;
    return count;
}

// Stands in for the repair dialog the settings page will create, with the one call the page makes.
int indexOfPath(const QList<DeviceAllInfo>& list, const QString& path)
{
    // Returns the first entry with that path, or -1 when there is none.
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).DevicePath == path)
            return i;
    }
    return -1;
}

} // namespace

class TestDialogChange : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Whatever a failed test left open must not block the next one.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }

    void listsDevicesOnPages_data()
    {
        QTest::addColumn<int>("devices");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("rightArrow");
        QTest::addColumn<QList<QPoint>>("firstPagePlaces");
        // Three buttons fit on a page, so the page count is devices rounded up to threes: 4 gives
        // 2 and 7 gives 3. A single device sits alone at x 305, and the right arrow appears only
        // when there is a second page.
        QTest::newRow("one") << 1 << 1 << false << QList<QPoint>{{305, 0}};
        QTest::newRow("three") << 3 << 1 << false << QList<QPoint>{{0, 0}, {300, 0}, {600, 0}};
        QTest::newRow("four") << 4 << 2 << true << QList<QPoint>{{0, 0}, {300, 0}, {600, 0}};
        QTest::newRow("seven") << 7 << 3 << true << QList<QPoint>{{0, 0}, {300, 0}, {600, 0}};
    }

    void listsDevicesOnPages()
    {
        QFETCH(int, devices);
        QFETCH(int, pages);
        resetAll(devicesOfModel1(devices));
        DialogChange page;

        QCOMPARE(ListedDevices.size(), devices);
        QCOMPARE(stack(&page)->count(), pages);
        QCOMPARE(stack(&page)->currentIndex(), 0);
        QStringList expectedNames;
        for (int i = 0; i < devices; ++i)
            expectedNames << QStringLiteral("btn%1").arg(i);
        QCOMPARE(buttonNames(), expectedNames);
        QTEST(shown(&page, "RightButton"), "rightArrow");
        QVERIFY(!shown(&page, "LeftButton"));
        // While devices are listed, label_2 is hidden and label_3 shows.
        QVERIFY(!shown(&page, "label_2"));
        QVERIFY(shown(&page, "label_3"));

        QFETCH(QList<QPoint>, firstPagePlaces);
        QWidget* first = stack(&page)->widget(0);
        const QList<QToolButton*> onFirst = first->findChildren<QToolButton*>();
        // Every tool button on the first page is a device button, so the positions below cover all
        // of them. Each is 284 by 360 and starts with the online picture.
        QCOMPARE(deviceButtonsIn(first), onFirst.size());
        QCOMPARE(onFirst.size(), firstPagePlaces.size());
        for (int i = 0; i < onFirst.size(); ++i) {
            QCOMPARE(onFirst.at(i)->pos(), firstPagePlaces.at(i));
            QCOMPARE(onFirst.at(i)->size(), QSize(284, 360));
            QCOMPARE(pictureOf(onFirst.at(i)), QStringLiteral("OnLine0.png"));
        }
    }

    void lastPageLayouts_data()
    {
        QTest::addColumn<int>("devices");
        QTest::addColumn<QList<QPoint>>("buttons");
        QTest::addColumn<QList<QPoint>>("markers");
        QTest::addColumn<QList<QPoint>>("badges");
        // Only the last page is checked. Five devices leave two on it, placed exactly like a
        // two-device list. Each badge sits 7 right of and 10 below its button's corner, and the
        // connection label shares the marker's place.
        QTest::newRow("one") << 1 << QList<QPoint>{{305, 0}} << QList<QPoint>{{530, 20}}
                             << QList<QPoint>{{312, 10}};
        QTest::newRow("two") << 2 << QList<QPoint>{{135, 0}, {445, 0}} << QList<QPoint>{{360, 20}, {665, 20}}
                             << QList<QPoint>{{142, 10}, {452, 10}};
        QTest::newRow("five") << 5 << QList<QPoint>{{135, 0}, {445, 0}} << QList<QPoint>{{360, 20}, {665, 20}}
                              << QList<QPoint>{{142, 10}, {452, 10}};
    }

    void lastPageLayouts()
    {
        QFETCH(int, devices);
        QFETCH(QList<QPoint>, buttons);
        QFETCH(QList<QPoint>, markers);
        QFETCH(QList<QPoint>, badges);
        resetAll(devicesOfModel1(devices));
        DialogChange page;
        // Index of the first device on the last page. For five devices with two on the last page,
        // that is 5 - 2 = 3.
        const int first = devices - buttons.size();
        for (int k = 0; k < buttons.size(); ++k) {
            QCOMPARE(DeviceButtons.at(first + k)->pos(), buttons.at(k));
            QCOMPARE(OfflineMarkers.at(first + k)->pos(), markers.at(k));
            QCOMPARE(ConnectionLabels.at(first + k)->pos(), markers.at(k));
            QCOMPARE(ClassBadges.at(first + k)->pos(), badges.at(k));
        }
        // Only a last page with one device gives its connection label the offline tooltip.
        QCOMPARE(!ConnectionLabels.last()->toolTip().isEmpty(), buttons.size() == 1);
        // The marker's tooltip always has two lines.
        QVERIFY(OfflineMarkers.last()->toolTip().contains('\n'));
    }

    void pagingThroughSevenDevices()
    {
        resetAll(devicesOfModel1(7));
        DialogChange page;
        QToolButton* right = child<QToolButton>(&page, "RightButton");
        QToolButton* left = child<QToolButton>(&page, "LeftButton");

        // With seven devices there are three pages. These checks expect the left arrow only on the
        // last page and the right arrow hidden there.
        QTest::mouseClick(right, Qt::LeftButton);
        QCOMPARE(stack(&page)->currentIndex(), 1);
        QVERIFY(!shown(&page, "LeftButton"));
        QVERIFY(shown(&page, "RightButton"));

        QTest::mouseClick(right, Qt::LeftButton);
        QCOMPARE(stack(&page)->currentIndex(), 2);
        QVERIFY(shown(&page, "LeftButton"));
        QVERIFY(!shown(&page, "RightButton"));
        // The last of the three pages holds one device: 7 = 3 + 3 + 1.
        QCOMPARE(deviceButtonsIn(stack(&page)->currentWidget()), 1);

        QTest::mouseClick(left, Qt::LeftButton);
        QTest::mouseClick(left, Qt::LeftButton);
        QCOMPARE(stack(&page)->currentIndex(), 0);
        QVERIFY(!shown(&page, "LeftButton"));
        QVERIFY(shown(&page, "RightButton"));
    }

    void fourDevicesShowLeftArrowOnSecondPage()
    {
        resetAll(devicesOfModel1(4));
        DialogChange page;
        QTest::mouseClick(child<QToolButton>(&page, "RightButton"), Qt::LeftButton);
        QCOMPARE(stack(&page)->currentIndex(), 1);
        QVERIFY(shown(&page, "LeftButton"));
        QVERIFY(!shown(&page, "RightButton"));
    }

    void picturesFollowDeviceState_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("marker");
        QTest::addColumn<bool>("connection");
        QTest::addColumn<QString>("connectionPicture");
        QTest::addColumn<QString>("badge");

        // In each row, marker and connection tell whether the offline marker and the connection
        // label are shown. An unpowered mouse swaps in the offline button picture and shows the
        // marker in place of the connection label.
        QTest::newRow("answering 4 kHz") << world({receiver("r", 4, "m")}, {mouse("m", 1)}) << "OnLine0.png"
                                         << false << true << "OnLineWifi.png"
                                         << "4KHz.png";
        QTest::newRow("silent 1 kHz") << world({receiver("r", 1, "m")}, {mouse("m", 1, "\"powered\": false")})
                                      << "DisOnlin0.png" << true << false << "OnLineWifi.png"
                                      << "1KHz.png";
        QTest::newRow("2 kHz") << world({receiver("r", 2, "m")}, {mouse("m", 1)}) << "OnLine0.png" << false
                               << true << "OnLineWifi.png"
                               << "2KHz.png";
        QTest::newRow("8 kHz") << world({receiver("r", 8, "m")}, {mouse("m", 1)}) << "OnLine0.png" << false
                               << true << "OnLineWifi.png"
                               << "8KHz.png";
        // A cable mouse uses the USB connection picture. Cable 2 shows no badge and cable 3 shows
        // the 8 kHz one.
        QTest::newRow("cable") << world({}, {mouse("m", 1, "\"cable\": 2")}) << "OnLine0.png" << false << true
                               << "OnLineUsb.png"
                               << "";
        QTest::newRow("8 kHz cable") << world({}, {mouse("m", 1, "\"cable\": 3")}) << "OnLine0.png" << false
                                     << true << "OnLineUsb.png"
                                     << "8KHz.png";
        QTest::newRow("unidentified receiver")
            << world({receiver("r", 4, "")}, {}) << "Unknow.png" << true << false << "OnLineWifi.png"
            << "";
    }

    void picturesFollowDeviceState()
    {
        QFETCH(QByteArray, scenario);
        resetAll(scenario);
        DialogChange page;
        QCOMPARE(DeviceButtons.size(), 1);
        QTEST(pictureOf(DeviceButtons.first()), "button");
        QTEST(!OfflineMarkers.first()->isHidden(), "marker");
        // The marker's picture is the same in every row, whether or not it shows.
        QCOMPARE(pictureOf(OfflineMarkers.first()), QStringLiteral("DisOnline.png"));
        QTEST(!ConnectionLabels.first()->isHidden(), "connection");
        QTEST(pictureOf(ConnectionLabels.first()), "connectionPicture");
        QFETCH(QString, badge);
        QCOMPARE(pictureOf(ClassBadges.first()), badge);
        // The badge is hidden exactly when no badge picture is expected.
        QCOMPARE(ClassBadges.first()->isHidden(), badge.isEmpty());
    }

    // The page draws its background picture itself, under the widgets of the frame.
    void backgroundIsThePicture()
    {
        resetAll();
        DialogChange page;
        // Three pixels of the rendered page, spread across it, must match the background picture
        // at the same coordinates.
        const QImage shown = page.grab().toImage();
        const QImage picture(platform::appDir() + "/Picture/DialogChange/MainBack.png");
        QVERIFY(!picture.isNull());
        for (const QPoint& at : {QPoint(5, 690), QPoint(510, 120), QPoint(1010, 400)})
            QCOMPARE(QColor(shown.pixel(at)), QColor(picture.pixel(at)));
    }

    void identicalReceiversRaiseTheNotice()
    {
        // "twin" copies r1-4's model and class, which is what raises the notice.
        resetAll(Devices()
                     .add(1, 4)
                     .add(2, 4)
                     .addReceiver(receiver("twin", 4, "twinMouse"))
                     .addMouse(mouse("twinMouse", 1))
                     .json());
        QStringList seen;
        // Answers are armed before the page is built, because the notice opens during
        // construction. It leaves the page with no buttons or pages, only the notice text, while
        // the list keeps all three receivers.
        answerModals({"QuestiondialogB:CloseButton"}, &seen);
        DialogChange page;
        QCOMPARE(seen, QStringList{"QuestiondialogB"});
        QVERIFY(DeviceButtons.isEmpty());
        QCOMPARE(stack(&page)->count(), 0);
        QVERIFY(shown(&page, "label_2"));
        QVERIFY(!shown(&page, "label_3"));
        QVERIFY(!shown(&page, "RightButton"));
        QCOMPARE(ListedDevices.size(), 3);
    }

    void receiversOfOneModelInDifferentClassesAreListed()
    {
        resetAll(Devices().add(1, 4).add(1, 8).json());
        std::unique_ptr<DialogChange> page;
        // Same model but different classes raises no notice, so any modal fails the test.
        QVERIFY(noModalDuring([&page] { page.reset(new DialogChange); }));
        QCOMPARE(buttonNames(), (QStringList{"btn0", "btn1"}));
    }

    void cableAndReceiverOfOneMouseShowOnce()
    {
        // The receiver and cable of one mouse merge into one listed entry, the cable one, marked
        // Wired. The full copy keeps both, cable first.
        resetAll(world({receiver("r", 4, "m")}, {mouse("m", 1, "\"cable\": 2")}));
        DialogChange page;
        QCOMPARE(DeviceButtons.size(), 1);
        QCOMPARE(ListedDevices.size(), 1);
        QVERIFY(ListedDevices.first().Wired);
        QCOMPARE(ListedDevices.first().DevicePath, control::pathOf("m"));
        QCOMPARE(ListedDevicesCopy.size(), 2);
        QCOMPARE(ListedDevicesCopy.at(0).DevicePath, control::pathOf("m"));
        QCOMPARE(ListedDevicesCopy.at(1).DevicePath, control::pathOf("r"));
        QCOMPARE(pictureOf(ConnectionLabels.first()), QStringLiteral("OnLineUsb.png"));
    }

    void unpluggingEverythingLeavesTheConnectText()
    {
        resetAll(devicesOfModel1(4));
        DialogChange page;
        QTest::mouseClick(child<QToolButton>(&page, "RightButton"), Qt::LeftButton);
        QVERIFY(shown(&page, "LeftButton"));

        for (const QString& id : control::receiverIds()) {
            // Each receiver is unplugged separately, and its USB-change callback must have run
            // before the next unplug.
            const int calls = control::usbChangeCalls();
            control::plug(id, false);
            QVERIFY(waitForUsbChange(calls));
        }
        // Buttons of the rebuilt page are deleted later, so deletions are flushed before counting.
        flushDeletions();
        QVERIFY(ListedDevices.isEmpty());
        QVERIFY(DeviceButtons.isEmpty());
        QCOMPARE(stack(&page)->count(), 0);
        QCOMPARE(deviceButtonsIn(&page), 0);
        QVERIFY(shown(&page, "label_2"));
        // Column 0 of the language-0 row is the connect text.
        QCOMPARE(child<QLabel>(&page, "label_2")->text(), DialogChangeLanguageTable.text(0, 0));
        QVERIFY(!shown(&page, "label_3"));
        QVERIFY(!shown(&page, "LeftButton"));
        QVERIFY(!shown(&page, "RightButton"));
    }

    // The pruned list and its full copy differ in their indexes; a hover refresh updates the
    // copy's entry of the same device.
    void hoverRefreshUpdatesTheSameDeviceInTheCopy()
    {
        // The cable mouse m1 hides receiver r1 from the pruned list, so r2-8 is at index 1 there
        // but at index 2 in the copy (m1, r1, r2-8).
        resetAll(Devices()
                     .addReceiver(receiver("r1", 4, "m1"))
                     .addMouse(mouse("m1", 1, "\"cable\": 2"))
                     .add(2, 8)
                     .json());
        DialogChange page;
        QCOMPARE(ListedDevices.size(), 2);
        QCOMPARE(ListedDevicesCopy.size(), 3);
        const QString secondPath = control::pathOf("r2-8");
        QCOMPARE(ListedDevices.at(1).DevicePath, secondPath);
        QCOMPARE(pictureOf(DeviceButtons.at(1)), QStringLiteral("OnLine0.png"));

        // Power goes off without a USB change; only the Enter event below makes the page refresh
        // that button.
        control::setPower("m2-8", false);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(DeviceButtons.at(1), &enter);

        QVERIFY(!ListedDevices.at(1).Online);
        QCOMPARE(pictureOf(DeviceButtons.at(1)), QStringLiteral("DisOnlin0.png"));
        QVERIFY(!OfflineMarkers.at(1)->isHidden());
        QCOMPARE(indexOfPath(ListedDevicesCopy, control::pathOf("r1")), 1);
        QCOMPARE(indexOfPath(ListedDevicesCopy, secondPath), 2);
        QVERIFY(!ListedDevicesCopy.at(2).Online);
        QVERIFY(ListedDevicesCopy.at(1).Online);
        // Refreshing index 1 of the pruned list changed copy index 2, the same device. r1's copy
        // entry stays online and keeps the cable entry's dongle address.
        QCOMPARE(ListedDevicesCopy.at(1).DongleAddress, ListedDevices.at(0).DongleAddress);
    }

    void languageChoiceIsStoredAndAnnounced()
    {
        resetAll();
        DialogChange page;
        HubRecorder recorder(PageSignals);
        auto* combo = child<QComboBox>(&page, "comboBox");
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        const QRect russian = view->visualRect(view->model()->index(1, 0));
        // Clicks row 1 of the combo's popup. This must emit the two announcements, store "1", set
        // CurrentLanguage and retranslate label_3 and the marker tooltip from columns 1, 5 and 6.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, russian.center());

        QCOMPARE(recorder.emitted(), (QStringList{"SigAllLanguage(1)", "SigLanguageSameB(1)"}));
        QCOMPARE(MacroSettingsStore::instance()->value("Language", "Language"), QStringLiteral("1"));
        QCOMPARE(CurrentLanguage, 1);
        QCOMPARE(child<QLabel>(&page, "label_3")->text(), DialogChangeLanguageTable.text(1, 1));
        QCOMPARE(OfflineMarkers.first()->toolTip(),
                 DialogChangeLanguageTable.text(1, 5) + '\n' + DialogChangeLanguageTable.text(1, 6));

        // The settings page's choice only moves this one, silently.
        recorder.clear();
        // SigLanguageSameA comes from the settings page: the combo follows to index 0, but nothing
        // is emitted or stored.
        emit PostMsg::instance()->SigLanguageSameA(0);
        QCOMPARE(combo->currentIndex(), 0);
        QVERIFY(recorder.emitted().isEmpty());
        QCOMPARE(MacroSettingsStore::instance()->value("Language", "Language"), QStringLiteral("1"));
    }

    void repairEntryFollowsTheUpdateRecord()
    {
        resetAll();
        // With an update-fail record on file, the page offers the Repair entry and shows text
        // column 2 in label_2.
        FirmwareRegistry::writeUpdateFailInfo(211, 4, 42, 17);
        DialogChange page;
        auto* tip = child<QLabel>(&page, "label_2");
        QVERIFY(shown(&page, "Repair"));
        QCOMPARE(tip->text(), DialogChangeLanguageTable.text(0, 2));
        emit PostMsg::instance()->SigEnterKey(); // the Enter key opens the repair while it is offered
        QVERIFY(UpDateRepairDialog && UpDateRepairDialog->isVisible());
        UpDateRepairDialog->hide();

        // A successful repair clears the record; the next USB change shows the connect text again.
        FirmwareRegistry::removeUpdateFailInfo();
        const int calls = control::usbChangeCalls();
        control::plug("r1", false);
        QVERIFY(waitForUsbChange(calls));
        QVERIFY(!shown(&page, "Repair"));
        QCOMPARE(tip->text(), DialogChangeLanguageTable.text(0, 0));

        // The repair dialog reports its outcome through the hub.
        emit PostMsg::instance()->SigUpDateButton(false);
        QVERIFY(shown(&page, "Repair"));
        QCOMPARE(tip->text(), DialogChangeLanguageTable.text(0, 2));
        emit PostMsg::instance()->SigUpDateButton(true);
        QVERIFY(!shown(&page, "Repair"));
        QCOMPARE(tip->text(), DialogChangeLanguageTable.text(0, 0));
    }

    // The repair entry tells what it is for in the page's language.
    void repairEntryHasATooltip()
    {
        resetAll();
        FirmwareRegistry::writeUpdateFailInfo(211, 4, 42, 17);
        DialogChange page;
        auto* repair = child<QAbstractButton>(&page, "Repair");
        // Language 1 first, then back to 0. The tooltip must follow column 9 each time, and the
        // two rows must differ.
        for (int language : {1, 0}) {
            emit PostMsg::instance()->SigAllLanguage(language);
            const QString tip = DialogChangeLanguageTable.text(language, 9);
            QVERIFY(!tip.isEmpty());
            QCOMPARE(repair->toolTip(), tip);
        }
        QVERIFY(DialogChangeLanguageTable.text(0, 9) != DialogChangeLanguageTable.text(1, 9));
    }

    // The repair button (and the Enter key while it shows) opens the one repair dialog over the
    // page, reset and modal, and asks for a check; so does a USB change while it is shown.
    void repairEntryShowsTheRepairDialog()
    {
        resetAll();
        FirmwareRegistry::writeUpdateFailInfo(211, 4, 42, 17);
        DialogChange page;
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Counts only SigRepairCheckUpdate.
        HubRecorder recorder({"SigRepairCheckUpdate"});

        QTest::mouseClick(child<QAbstractButton>(&page, "Repair"), Qt::LeftButton);
        UpDateRepair* repair = UpDateRepairDialog;
        QVERIFY(repair);
        QVERIFY(repair->isVisible());
        QCOMPARE(repair->windowModality(), Qt::ApplicationModal);
        const QPoint origin = page.mapToGlobal(QPoint(0, 0));
        // The dialog is centred over the page: a 1000 by 700 page and a 400 by 300 dialog put it
        // 300 right and 200 down from the page's corner.
        QCOMPARE(repair->pos(), origin + QPoint((page.width() - repair->width()) / 2,
                                                (page.height() - repair->height()) / 2));
        // The check request can arrive after the click returns, hence the retrying compare.
        QTRY_COMPARE(recorder.count("SigRepairCheckUpdate"), 1);
        // The check ran: a record of a receiver needs the mouse on its cable.
        QVERIFY(child<QWidget>(repair, "ToolText_2")->isVisible());

        const int calls = control::usbChangeCalls();
        control::plug("r1", false);
        QVERIFY(waitForUsbChange(calls));
        // A USB change while the dialog is shown asks for a second check.
        QTRY_COMPARE(recorder.count("SigRepairCheckUpdate"), 2);

        repair->hide();
        // Enter reopens the hidden dialog because the entry is still offered.
        emit PostMsg::instance()->SigEnterKey();
        QVERIFY(repair->isVisible());
        repair->hide();
        // The record is removed so the entry is not offered after this test.
        FirmwareRegistry::removeUpdateFailInfo();
    }

    void windowButtonsAskTheTopWindow()
    {
        resetAll();
        DialogChange page;
        HubRecorder recorder(PageSignals);
        QTest::mouseClick(child<QToolButton>(&page, "MinButton"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(&page, "CloseButton"), Qt::LeftButton);
        // Minimise asks for size 2 and close for size 3, in click order.
        QCOMPARE(recorder.emitted(), (QStringList{"SigChangeSize(2)", "SigChangeSize(3)"}));
    }
};

QTEST_MAIN(TestDialogChange)
#include "TestDialogChange.moc"
