/*
 * Shows the USB devices found as clickable device buttons and keeps them in step with the bus. On
 * each USB change, OnUsbChangedDevicePage reaches the page through DevicePageInstance, clears
 * ListedDevices and its copy, and enumerates them again. It then calls rebuildDeviceButtons, which
 * discards the old widgets and shows nothing when two devices share connection class and model.
 * Otherwise it drops receivers whose mouse is also on its cable and lays the rest out three to a
 * page in the stacked widget. Each button's name carries its list index back to OpenSelectedDevice
 * on a click, and hub signals refill the page's texts.
 */
#include "DialogChange.h"
#include "ui_DialogChange.h"

#include "Brennic.h"
#include "ConfigStore.h"
#include "DeviceDiscovery.h"
#include "DeviceOpening.h"
#include "DeviceRecords.h"
#include "FirmwareRegistry.h"
#include "FirmwareUpdateState.h"
#include "HoverReset.h"
#include "LanguageTable.h"
#include "LibraryShutdown.h"
#include "MacroSettingsStore.h"
#include "NoticeFrame.h"
#include "Paths.h"
#include "PicturePreload.h"
#include "PostMsg.h"
#include "QuestiondialogB.h"
#include "ReceiverClass.h"
#include "ScreenDevices.h"
#include "SessionState.h"
#include "UpDateRepair.h"
#include "Variant.h"
#include "mytoolButtonEnter.h"

#include <QHash>
#include <QListView>
#include <QPainter>
#include <QPair>
#include <QSignalBlocker>
#include <array>

// Set by the constructor and cleared by the destructor, so the free functions below do nothing
// while no page exists.
DialogChange* DevicePageInstance = nullptr;
QString DevicePagePictureDir;

// Refilled by buildPage and emptied by removeDeviceButtons and the destructor; entry k follows
// ListedDevices entry k as it stands after pruning.
QList<mytoolButtonEnter*> DeviceButtons;
QList<QLabel*> OfflineMarkers;
QList<QLabel*> ConnectionLabels;
QList<QLabel*> ClassBadges;

// Filled by SlotAllLanguage; label_2 switches between ConnectTipText and RepairDeviceText
// depending on whether the repair entry is shown.
QString ConnectTipText;
QString RepairDeviceText;
QString OfflineTips1Text;
QString OfflineTips2Text;
QString MouseIsNewTipText;

namespace {

// Pages hold at most this many buttons; seven devices give pages starting at list indexes 0, 3 and
// 6, the last holding one.
constexpr int DevicesPerPage = 3;
// Offsets into the status buffer read in updateDeviceButtonImage: the byte at 6 is 1 for an online
// device, and the three bytes from 7 are the receiver address.
constexpr int StatusOnline = 6;
constexpr int StatusAddress = 7;

// Hub values of the page's window buttons: minimise to the tray, end the program.
constexpr int MinimiseToTray = 2;
constexpr int CloseProgram = 3;

// Entries of the page's language element.
enum TextEntry
{
    ConnectTipEntry = 0,
    ClickTipEntry = 1,
    RepairDeviceEntry = 2,
    OfflineTips1Entry = 5,
    OfflineTips2Entry = 6,
    MouseIsNewEntry = 8,
    RepairTipEntry = 9,
};

// Where the widgets of one device stand on its page: the button at (button, 0), the offline marker
// and the connection label at (marker, 20), the class badge at (badge, 10).
struct DevicePlace
{
    int button;
    int marker;
    int badge;
};
constexpr int ButtonY = 0;
constexpr int MarkerY = 20;
constexpr int BadgeY = 10;

// One layout per page size: a full page spreads three buttons 300 pixels apart, while a last page
// of one or two uses its own slots instead of the full-page ones.
constexpr std::array<DevicePlace, 3> FullPagePlaces{{{0, 225, 7}, {300, 525, 307}, {600, 825, 607}}};
constexpr std::array<DevicePlace, 1> LastPageOfOnePlaces{{{305, 530, 312}}};
constexpr std::array<DevicePlace, 2> LastPageOfTwoPlaces{{{135, 360, 142}, {445, 665, 452}}};

// Chooses the layout by the number of devices on the page; any count other than 1 or 2 gets the
// three-slot layout, so the count must not exceed 3.
const DevicePlace* placesFor(int devicesOnPage)
{
    switch (devicesOnPage) {
    case 1:
        return LastPageOfOnePlaces.data();
    case 2:
        return LastPageOfTwoPlaces.data();
    default:
        return FullPagePlaces.data();
    }
}

struct Badge
{
    uint8_t deviceType;
    const char* picture;
};
// A device of type 3 is on a cable but can report at 8 kHz, so it shows the 8 kHz badge too.
constexpr std::array<Badge, 5> Badges{{
    {0, "1KHz.png"},
    {4, "2KHz.png"},
    {1, "4KHz.png"},
    {5, "8KHz.png"},
    {3, "8KHz.png"},
}};

// Returns the first badge whose type matches, or an empty string for a type in no entry, which
// buildPage takes as no badge.
QString badgePicture(uint8_t deviceType)
{
    for (const Badge& badge : Badges) {
        if (badge.deviceType == deviceType)
            return QString::fromLatin1(badge.picture);
    }
    return QString();
}

QString backgroundPath()
{
    return platform::appDir() + QStringLiteral("/Picture/DialogChange/") + DevicePageBackPicture;
}

// Builds a rule for a widget type that shows a picture from the page's picture folder, centred,
// unrepeated and with white text; DevicePagePictureDir must already be set.
QString pictureRule(const char* widget, const QString& picture)
{
    return QStringLiteral("%1{border:0px;background-position:center;background-repeat:no-repeat;"
                          "background-image: url(%2);color: rgb(255, 255, 255);}")
        .arg(QLatin1String(widget), DevicePagePictureDir + picture);
}

// Three pictures per window button: base.png normally, baseHover.png under the pointer and
// baseClick.png while pressed, so Close uses Close.png, CloseHover.png and CloseClick.png.
QString windowButtonStyle(const QString& base)
{
    const QString dir = DevicePagePictureDir;
    return QStringLiteral("QToolButton{border:0px;background-image: url(%1);background-position:center;"
                          "background-repeat:no-repeat;}QToolButton:hover{background-image: url(%2);}"
                          "QToolButton:pressed{background-image: url(%3);}")
        .arg(dir + base + ".png", dir + base + "Hover.png", dir + base + "Click.png");
}

QString arrowStyle(const QString& base)
{
    return QStringLiteral("QToolButton{border-image: url(%1);}QToolButton:hover{border-image: url(%2);}")
        .arg(DevicePagePictureDir + base + ".png", DevicePagePictureDir + base + "Click.png");
}

// The colours are placed inside rgb(), so each must be three comma-separated components; %1 is
// used twice, for the closed box and for the drop-down list.
QString comboStyle(const QString& text, const QString& selection, const QString& arrowBack)
{
    const QString dir = DevicePagePictureDir;
    return QStringLiteral("QComboBox{border: 1px solid gray; color: rgb(%1); border-image: url(%2);}"
                          "QComboBox::drop-down:button{border-radius:5px; background:rgb(%3);} "
                          "QComboBox::down-arrow{image: url(%4); right: 8px; }"
                          "QComboBox::down-arrow:on{ image: url(%5);}"
                          "QComboBox QAbstractItemView::item{height:25px;}"
                          "QComboBox QAbstractItemView {outline: 0px solid gray; border: 1px  solid gray;"
                          "color: rgb(%1); border-image: url(%6);selection-background-color: rgb(%7); }")
        .arg(text, dir + "ComboboxBack.png", arrowBack, dir + "Menu.png", dir + "MenuClicked.png",
             dir + "ComboboxTextBack.png", selection);
}

// Connection class of a listed device for the duplicate count: 0 on a cable, otherwise the receiver
// class in kHz; -1 for a receiver whose class is unknown (not identified), which is not counted.
int connectionClass(const DeviceAllInfo& device)
{
    // A cable device counts as class 0 whatever its type, so a cable mouse and its receiver never
    // share a key in the duplicate count.
    if (device.Wired)
        return 0;
    const int kHz = ReceiverKHzOf(device.DeviceType);
    return kHz > 0 ? kHz : -1;
}

// True when any listed cable device has this model index.
bool cableOfModelListed(int model)
{
    for (const DeviceAllInfo& device : ListedDevices) {
        if (device.Wired && device.ModelIndex == model)
            return true;
    }
    return false;
}

// A mouse on its cable while its receiver is also plugged in is listed once, as the cable device.
void pruneReceiversOfCabledMice()
{
    // Only models below ModelTotal are checked, so entries whose model index equals ModelTotal are
    // never removed here.
    for (int model = 0; model < ModelTotal; ++model) {
        if (!cableOfModelListed(model))
            continue;
        // Runs backwards, so removing entry i leaves the indexes still to be visited unchanged.
        for (int i = ListedDevices.size() - 1; i >= 0; --i) {
            if (ListedDevices.at(i).ModelIndex == model && !ListedDevices.at(i).Wired)
                ListedDevices.removeAt(i);
        }
    }
}

// The pruned list and the full copy no longer share indexes: the copy's entries of a device are
// found by its path.
void storeInCopy(const DeviceAllInfo& record)
{
    // Every copy entry with the same path is replaced, not just the first.
    for (DeviceAllInfo& entry : ListedDevicesCopy) {
        if (entry.DevicePath == record.DevicePath)
            entry = record;
    }
}

// Empties a widget list after hiding each widget and scheduling its deletion, so no pointer to a
// dying widget stays reachable through the list.
template <typename T> void discardWidgets(QList<T*>& widgets)
{
    // Deferred: the button whose click opened a dialog is still on the stack when a USB change
    // arriving during that dialog rebuilds the page.
    for (T* widget : widgets) {
        widget->hide();
        widget->deleteLater();
    }
    widgets.clear();
}

} // namespace

DialogChange::DialogChange(QWidget* parent, FirstDiscovery first) : QWidget(parent), ui(new Ui::DialogChange)
{
    ui->setupUi(this);
    DevicePageInstance = this;
    // Must be set before applyStyleSheets, whose rules are all built from this folder.
    DevicePagePictureDir = platform::appDir() + QStringLiteral("/Picture/DialogChange/");
    applyStyleSheets();
    ui->FindVer->hide();

    ui->label_2->show();
    ui->label_3->show();
    ui->RightButton->hide();
    ui->LeftButton->hide();
    ui->Repair->hide();

    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigLanguageSameA, this, &DialogChange::SlotSameLanguageA);
    connect(hub, &PostMsg::SigUpDateButton, this, &DialogChange::SlotUpDateButton);
    connect(hub, &PostMsg::SigEnterKey, this, &DialogChange::SlotEnterKey);
    connect(hub, &PostMsg::SigAllLanguage, this, &DialogChange::SlotAllLanguage);

    // Set before SlotAllLanguage below, which gives label_2 the repair text or the connect tip
    // depending on whether this button is hidden.
    ui->Repair->setVisible(!FirmwareRegistry::readUpdateFailInfo().isEmpty());
    // Read before any discovery, because pruning and the unknown-model check in
    // updateDeviceButtonImage compare model indexes with it.
    ModelTotal =
        ConfigStore::instance()->value(QStringLiteral("Option"), QStringLiteral("DeviceTotal")).toInt();
    SlotAllLanguage(CurrentLanguage);
    // With Later, nothing is enumerated until startDiscovery is called.
    if (first == FirstDiscovery::Now)
        startDiscovery();
}

void DialogChange::startDiscovery()
{
    // The callback returns at once unless DevicePageInstance is set, which the constructor has
    // already done.
    StartUsbChanged(OnUsbChangedDevicePage, UsbChangedInterval);
}

DialogChange::~DialogChange()
{
    // The global is cleared only while it still names this page.
    if (DevicePageInstance == this)
        DevicePageInstance = nullptr;
    // The widgets die with the page; the lists must not keep them.
    DeviceButtons.clear();
    OfflineMarkers.clear();
    ConnectionLabels.clear();
    ClassBadges.clear();
    delete ui;
}

void DialogChange::applyStyleSheets()
{
    ConfigStore* config = ConfigStore::instance();
    const QString option = QStringLiteral("Option");
    const QString text = config->colour(option, QStringLiteral("ComboxTextColor"));
    const QString selection = config->colour(option, QStringLiteral("ComboxSelectColor"));
    const QString arrowBack = config->colour(option, QStringLiteral("ComboxBackGroundColor"));

    // The background is drawn by the page (eventFilter), from a picture decoded off the GUI thread
    // when preloadPictures ran; the rule keeps the frame's own border from being drawn over it.
    Background = QPixmap::fromImage(PicturePreload::take(backgroundPath()));
    ui->frameChange->installEventFilter(this);
    ui->frameChange->setStyleSheet(QStringLiteral("#frameChange{border: none;}"));
    ui->CloseButton->setStyleSheet(windowButtonStyle(QStringLiteral("Close")));
    ui->MinButton->setStyleSheet(windowButtonStyle(QStringLiteral("Min")));
    ui->Repair->setStyleSheet(QStringLiteral("#Repair{border:0px;background-image: url(%1);"
                                             "background-position:center;background-repeat:no-repeat;}")
                                  .arg(DevicePagePictureDir + "Repair.png"));
    ui->RightButton->setStyleSheet(arrowStyle(QStringLiteral("Right")));
    ui->LeftButton->setStyleSheet(arrowStyle(QStringLiteral("Left")));
    // Each of these hides under the pointer that clicks it.
    for (QWidget* button : {static_cast<QWidget*>(ui->MinButton), static_cast<QWidget*>(ui->LeftButton),
                            static_cast<QWidget*>(ui->RightButton)})
        HoverReset::install(button);
    ui->comboBox->setStyleSheet(comboStyle(text, selection, arrowBack));

    // The combo box takes ownership of this parentless view; its rule paints selected and hovered
    // items in the configured selection colour.
    auto* view = new QListView;
    view->setStyleSheet(QStringLiteral("QListView::item:selected{background-color: rgb(%1);}"
                                       "QListView::item:hover{background-color: rgb(%1);}")
                            .arg(selection));
    ui->comboBox->setView(view);
    ui->comboBox->setMaxVisibleItems(5);
}

void DialogChange::preloadPictures()
{
    // Needs no page: it only starts decoding the file that applyStyleSheets takes later, so it can
    // run before the constructor.
    PicturePreload::start(backgroundPath());
}

// Paints the background under the frame, as a border image would: stretched over the frame.
bool DialogChange::eventFilter(QObject* watched, QEvent* event)
{
    // The filter returns the base result, so the frame's own painting still follows; when no
    // picture was decoded, nothing is drawn.
    if (watched == ui->frameChange && event->type() == QEvent::Paint && !Background.isNull()) {
        QPainter painter(ui->frameChange);
        painter.drawPixmap(ui->frameChange->rect(), Background);
    }
    return QWidget::eventFilter(watched, event);
}

QString DialogChange::offlineTip() const
{
    // The two offline tip texts joined on two lines; the line break stays even when a part is
    // empty.
    return OfflineTips1Text + QLatin1Char('\n') + OfflineTips2Text;
}

void DialogChange::placeDialog(QWidget* dialog, int dx) const
{
    NoticeFrame::placeOver(dialog, this, dx, 0);
}

void DialogChange::showRepairState()
{
    // The stored failure record is read on each call, so a failure recorded since the page was
    // built shows the repair entry at the next USB change.
    const bool failedUpdate = !FirmwareRegistry::readUpdateFailInfo().isEmpty();
    ui->Repair->setVisible(failedUpdate);
    ui->label_2->setText(failedUpdate ? RepairDeviceText : ConnectTipText);
}

void DialogChange::removeDeviceButtons()
{
    discardWidgets(DeviceButtons);
    discardWidgets(OfflineMarkers);
    discardWidgets(ClassBadges);
    discardWidgets(ConnectionLabels);
    // Pages are taken off index 0 until none remain, and their child widgets go with them; the
    // lists were emptied above.
    while (ui->stackedWidget->count() > 0) {
        QWidget* page = ui->stackedWidget->widget(0);
        ui->stackedWidget->removeWidget(page);
        page->hide();
        page->deleteLater();
    }
}

// The connect tip replaces the click tip and both arrows, which leaves an empty stacked widget
// after removeDeviceButtons.
void DialogChange::showConnectTip()
{
    ui->label_2->show();
    ui->label_3->hide();
    ui->LeftButton->hide();
    ui->RightButton->hide();
}

// Refreshes every listed device and tells whether two of them share connection class and model.
bool DialogChange::refreshAndFindDuplicates()
{
    // Keyed by connection class and model, so that no model index can fall outside the table.
    QHash<QPair<int, int>, int> counts;
    bool duplicate = false;
    for (int i = 0; i < ListedDevices.size(); ++i) {
        const DeviceAllInfo& device = ListedDevices.at(i);
        const int connection = connectionClass(device);
        // Receivers of unknown class (-1) are skipped. Two model-2 receivers both at 4 kHz bring
        // key (4, 2) to 2. A cable mouse and its receiver fall under (0, m) and (kHz, m), pass
        // this check and are pruned later.
        if (connection >= 0 && ++counts[qMakePair(connection, int(device.ModelIndex))] >= 2)
            duplicate = true;
        // Every device is refreshed, even after a duplicate has been found.
        RefreshDeviceState(i);
    }
    return duplicate;
}

void DialogChange::showDuplicateNotice()
{
    QuestiondialogB notice;
    placeDialog(&notice);
    notice.exec();
}

void DialogChange::rebuildDeviceButtons()
{
    // The old widgets go first, so every return below leaves no stale button behind.
    removeDeviceButtons();
    if (ListedDevices.isEmpty()) {
        showConnectTip();
        return;
    }
    if (refreshAndFindDuplicates()) {
        // No buttons until the next USB change.
        showConnectTip();
        // Blocks in the notice's own event loop until the notice is closed.
        showDuplicateNotice();
        return;
    }

    // Pruning comes after the duplicate check, so the check sees both the cable entry and the
    // receiver entry of a mouse.
    pruneReceiversOfCabledMice();
    ui->label_2->hide();
    ui->label_3->show();
    const int total = ListedDevices.size();
    // Seven devices build pages (0, 3), (3, 3) and (6, 1); the one-device page uses its own single
    // slot.
    for (int first = 0; first < total; first += DevicesPerPage)
        buildPage(first, qMin(DevicesPerPage, total - first));
    ui->stackedWidget->setCurrentIndex(0);
    // The right arrow shows only when there is a second page; the first page never needs the left
    // one.
    ui->RightButton->setVisible(total > DevicesPerPage);
    ui->LeftButton->hide();

    // Walks a copy of the list, so the loop does not depend on DeviceButtons staying unchanged
    // during the refresh calls; each index is read back from the button's name, so btn4 gives 4.
    for (mytoolButtonEnter* button : QList<mytoolButtonEnter*>(DeviceButtons)) {
        updateDeviceButtonImage(ListIndexFromName(button->objectName(), QStringLiteral("btn")));
        connect(button, &QToolButton::clicked, this, &DialogChange::slotButtonClicked);
    }
}

void DialogChange::buildPage(int first, int count)
{
    auto* page = new QWidget;
    const DevicePlace* places = placesFor(count);
    const QFont tipFont = ui->NoApear->font();
    for (int slot = 0; slot < count; ++slot) {
        // The widgets are named by the list index, not by the slot, so btn4 is the second button
        // of the second page.
        const int index = first + slot;
        const DeviceAllInfo& device = ListedDevices.at(index);
        const DevicePlace& place = places[slot];

        auto* button = new mytoolButtonEnter(page);
        button->setObjectName(QStringLiteral("btn%1").arg(index));
        button->setFixedSize(284, 360);
        button->setFocusPolicy(Qt::NoFocus);
        button->move(place.button, ButtonY);

        auto* marker = new QLabel(page);
        marker->setObjectName(QStringLiteral("label%1").arg(index));
        marker->resize(32, 32);
        marker->setFocusPolicy(Qt::NoFocus);
        marker->setStyleSheet(pictureRule("QLabel", QStringLiteral("DisOnline.png")));
        marker->setToolTip(offlineTip());
        marker->setFont(tipFont);
        marker->move(place.marker, MarkerY);
        // The marker and the connection label share one place and start hidden;
        // updateDeviceButtonImage shows one of them.
        marker->hide();

        auto* connection = new QLabel(page);
        connection->setObjectName(QStringLiteral("UsbWifi%1").arg(index));
        connection->resize(32, 32);
        connection->setFocusPolicy(Qt::NoFocus);
        connection->setStyleSheet(pictureRule("QLabel", device.Wired ? QStringLiteral("OnLineUsb.png")
                                                                     : QStringLiteral("OnLineWifi.png")));
        // The connection label gets the offline tip as well only on a page holding a single
        // device.
        if (count == 1) {
            connection->setToolTip(offlineTip());
            connection->setFont(tipFont);
        }
        connection->move(place.marker, MarkerY);
        connection->hide();

        auto* badge = new QLabel(page);
        badge->setFixedSize(42, 26);
        badge->setFocusPolicy(Qt::NoFocus);
        const QString picture = badgePicture(device.DeviceType);
        // A type with no badge entry keeps its label hidden and without a picture.
        if (picture.isEmpty())
            badge->hide();
        else
            badge->setStyleSheet(
                QStringLiteral("QLabel{background-image: url(%1);}").arg(DevicePagePictureDir + picture));
        badge->move(place.badge, BadgeY);

        DeviceButtons.append(button);
        OfflineMarkers.append(marker);
        ConnectionLabels.append(connection);
        ClassBadges.append(badge);
    }
    // Pages are appended in order, so page p starts at list index 3p.
    ui->stackedWidget->addWidget(page);
}

void DialogChange::updateDeviceButtonImage(int index)
{
    // An out-of-range index, such as the -1 from an unreadable button name, changes nothing.
    if (index < 0 || index >= ListedDevices.size())
        return;
    // Works on a copy, so the stored entry changes only at the single write below, after both the
    // status read and the identification.
    DeviceAllInfo record = ListedDevices.at(index);
    const QByteArray path = record.DevicePath.toLatin1();
    // Zeroed, so bytes the read leaves untouched count as 0.
    unsigned char status[BRENNIC_STATUS_BUFFER_SIZE] = {};
    const bool read = UsbFinderC_GetDeviceOnLineWithUsbAddress(path.constData(), status) != 0;
    IdentifyListedDevice(record);
    // A failed read shows the device offline and keeps the address it had.
    record.Online = read && status[StatusOnline] == 1;
    if (read)
        record.DongleAddress = {status[StatusAddress], status[StatusAddress + 1], status[StatusAddress + 2]};
    ListedDevices[index] = record;
    // The full copy is kept in step by path, because pruning may have shifted the list indexes.
    storeInCopy(record);

    // The stored state is updated even for an index that has no button; only the widget update is
    // skipped.
    if (index >= DeviceButtons.size())
        return;
    mytoolButtonEnter* button = DeviceButtons.at(index);
    QLabel* marker = OfflineMarkers.at(index);
    QLabel* connection = ConnectionLabels.at(index);
    // A model index equal to ModelTotal, one past the configured models, gets the Unknow picture.
    if (record.ModelIndex == ModelTotal) {
        // The offline marker shares the connection label's place; only one of them shows. A
        // receiver whose mouse does not answer is not shown as connected.
        marker->setVisible(!record.Online);
        connection->setVisible(record.Online);
        button->setStyleSheet(pictureRule("QToolButton", QStringLiteral("Unknow.png")));
    } else if (record.Online) {
        connection->show();
        marker->hide();
        button->setStyleSheet(pictureRule("QToolButton", QStringLiteral("OnLine0.png")));
    } else {
        button->setStyleSheet(pictureRule("QToolButton", QStringLiteral("DisOnlin0.png")));
        marker->show();
        connection->hide();
    }
}

void DialogChange::on_MinButton_clicked()
{
    emit PostMsg::instance()->SigChangeSize(MinimiseToTray);
}

void DialogChange::on_CloseButton_clicked()
{
    emit PostMsg::instance()->SigChangeSize(CloseProgram);
}

void DialogChange::on_RightButton_clicked()
{
    ui->label_2->hide();
    ui->label_3->show();
    const int current = ui->stackedWidget->currentIndex();
    // Only the step onto the last page swaps the arrows: with two pages, current 0 equals count -
    // 2, so the click shows the left arrow and hides the right one.
    if (current == ui->stackedWidget->count() - 2) {
        ui->LeftButton->show();
        ui->RightButton->hide();
    }
    ui->stackedWidget->setCurrentIndex(current + 1);
}

void DialogChange::on_LeftButton_clicked()
{
    ui->label_2->hide();
    ui->label_3->show();
    const int current = ui->stackedWidget->currentIndex();
    // Arriving at the first page hides the left arrow and shows the right one.
    if (current == 1) {
        ui->LeftButton->hide();
        ui->RightButton->show();
    }
    ui->stackedWidget->setCurrentIndex(current - 1);
}

void DialogChange::on_Repair_clicked()
{
    UpDateRepair* dialog = EnsureUpDateRepairDialog();
    placeDialog(dialog);
    dialog->ResetView();
    // Application-modal, so the rest of the program takes no input while it is open; show does not
    // block, unlike exec.
    dialog->setWindowModality(Qt::ApplicationModal);
    // The update check is requested before the dialog appears.
    emit PostMsg::instance()->SigRepairCheckUpdate();
    dialog->show();
}

void DialogChange::slotButtonClicked()
{
    // A call that no signal made has no sender and passes an empty name.
    OpenSelectedDevice(sender() ? sender()->objectName() : QString());
}

void DialogChange::on_comboBox_activated(int index)
{
    // Stored as text under Language/Language and then broadcast; this page's own SlotAllLanguage
    // runs through the same SigAllLanguage connection.
    MacroSettingsStore::instance()->setValue(QStringLiteral("Language"), QStringLiteral("Language"),
                                             QString::number(index));
    CurrentLanguage = index;
    emit PostMsg::instance()->SigAllLanguage(index);
    emit PostMsg::instance()->SigLanguageSameB(index);
}

void DialogChange::SlotSameLanguageA(int index)
{
    // Blocks the combo's signals while it follows a language chosen elsewhere.
    const QSignalBlocker blocker(ui->comboBox);
    ui->comboBox->setCurrentIndex(index);
}

void DialogChange::SlotUpDateButton(bool done)
{
    // A done of true hides the repair entry and restores the connect tip; false shows the entry
    // with the repair text.
    ui->Repair->setVisible(!done);
    ui->label_2->setText(done ? ConnectTipText : RepairDeviceText);
}

void DialogChange::SlotEnterKey()
{
    // Enter starts the repair only while the repair entry is shown.
    if (!ui->Repair->isHidden())
        on_Repair_clicked();
}

void DialogChange::SlotAllLanguage(int index)
{
    const LanguageTable& table = DialogChangeLanguageTable;
    ConnectTipText = table.text(index, ConnectTipEntry);
    // label_2 takes the text that matches the state of the repair entry, here and again below.
    if (ui->Repair->isHidden())
        ui->label_2->setText(ConnectTipText);
    ui->label_3->setText(table.text(index, ClickTipEntry));
    OfflineTips1Text = table.text(index, OfflineTips1Entry);
    OfflineTips2Text = table.text(index, OfflineTips2Entry);
    RepairDeviceText = table.text(index, RepairDeviceEntry);
    if (!ui->Repair->isHidden())
        ui->label_2->setText(RepairDeviceText);
    MouseIsNewTipText = table.text(index, MouseIsNewEntry);
    ui->Repair->setToolTip(table.text(index, RepairTipEntry));
    for (QLabel* marker : OfflineMarkers) {
        marker->setToolTip(offlineTip());
        marker->setFont(ui->NoApear->font());
    }
}

void OnUsbChangedDevicePage()
{
    // Nothing runs once the library shutdown has begun or while no page exists.
    if (LibraryShutDownBegun())
        return;
    DialogChange* page = DevicePageInstance;
    if (!page)
        return;
    page->showRepairState();
    const QString vid = ConfigStore::instance()->value(QStringLiteral("Option"), QStringLiteral("VID"));
    // Both lists start empty, so devices that left the bus disappear instead of lingering.
    ListedDevices.clear();
    ListedDevicesCopy.clear();
    ReadWirelessPidLists();
    const QStringList pids = DeviceSearchPids();
    // A picture screen is searched with the same ids.
    ScreenVid = vid;
    ScreenPidList.assign(pids.begin(), pids.end());
    EnumerateListedDevices(vid, pids);
    // Goes through the global, which reaches this same page.
    RebuildDeviceButtons();

    // An open repair dialog that is not running a repair is asked to check again against the new
    // set of devices.
    if (UpDateRepairDialog && UpDateRepairDialog->isVisible() && !RepairRunning)
        emit PostMsg::instance()->SigRepairCheckUpdate();
}

void RebuildDeviceButtons()
{
    if (DevicePageInstance)
        DevicePageInstance->rebuildDeviceButtons();
}

void UpdateDeviceButtonImage(int index)
{
    if (DevicePageInstance)
        DevicePageInstance->updateDeviceButtonImage(index);
}

int ListIndexFromName(const QString& name, const QString& prefix)
{
    bool ok = false;
    // Removes every occurrence of the prefix and parses the rest: "btn12" gives 12, while "btn" or
    // "btnx" fail to parse and give -1, as does a negative number.
    const int index = QString(name).remove(prefix).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}
