/*
 * Two screen-info dialogs, InputPicA and InputPicB, whose forms share widget names, so the
 * templates in the anonymous namespace style both, group their four slot buttons and set their
 * captions for a language. InputPicA also runs a time sync. After StartScreenSync, its timer
 * counts ticks, and every TicksPerPacket ticks it opens the first listed screen and sends it a
 * time packet. That packet gets a checksum and is retried up to MaxExchanges times. A USB-change
 * callback re-enumerates screens unless library shutdown has begun. MyThread loops until
 * interruption is requested, and its destructor requests interruption and then waits.
 */
#include "InputPic.h"
#include "ui_InputPicA.h"
#include "ui_InputPicB.h"

#include "Brennic.h"
#include "LanguageTable.h"
#include "LibraryShutdown.h"
#include "NoticeFrame.h"
#include "Paths.h"
#include "PostMsg.h"
#include "ScreenDevices.h"

#include <QButtonGroup>
#include <QDebug>
#include <QTimer>

namespace {

// Handed to StartUsbChanged together with screenUsbChanged.
constexpr int ScreenUsbChangeInterval = 600;

// The enumerator values are the entry indices passed to NoticeFrame::setText, so inserting an
// entry shifts every later caption.
enum ScreenInfoEntry
{
    ScreenOffEntry,
    PreviewEntry,
    BrightnessEntry,
    ImportEntry,
    ExportEntry,
};

// Registered by StartScreenSync; once library shutdown has begun it returns, so no enumeration
// runs during teardown.
void screenUsbChanged()
{
    if (LibraryShutDownBegun())
        return;
    EnumerateScreenDevices();
}

// The look both dialogs share; the widgets have the same names in both forms.
template <typename Form> void styleForm(Form* ui, const QString& pic)
{
    // Each colour is fetched once and inserted as rgb(%1); in the button sheets %2 is the picture
    // folder, so a folder ending in "ScreeInfo/" gives "ScreeInfo/Pic.png".
    const QString label = NoticeFrame::colour(QStringLiteral("LabelColor"));
    const QString button = NoticeFrame::colour(QStringLiteral("ButtonColor"));
    const QString slider = NoticeFrame::colour(QStringLiteral("SliderColor"));
    for (QLabel* caption :
         {ui->label, ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label_6, ui->label_7})
        caption->setStyleSheet(QStringLiteral("QLabel{color: rgb(%1);}").arg(label));
    for (QToolButton* slot : {ui->toolButtonA, ui->toolButtonB, ui->toolButtonC, ui->toolButtonD})
        slot->setStyleSheet(
            QStringLiteral("QToolButton{border:none;color: rgb(%1);border-image:url(%2Pic.png);}"
                           "QToolButton:checked{border-image:url(%2PicHover.png);}")
                .arg(button, pic));
    for (QToolButton* action : {ui->Input, ui->Output})
        action->setStyleSheet(
            QStringLiteral("QToolButton{border:none;color: rgb(%1);border-image:url(%2Button.png);}"
                           "QToolButton:hover{border-image:url(%2ButtonHover.png);}")
                .arg(button, pic));
    ui->CheckButton->setStyleSheet(
        QStringLiteral("#CheckButton{color:white;border:none;background-image:url(%1Close.png);"
                       "background-position:center;background-repeat:no-repeat;}"
                       "#CheckButton:checked{background-image:url(%1Open.png);}")
            .arg(pic));
    ui->SpeedH->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal{height:5px;border-radius:2px;background:white;}"
                       "QSlider::handle:horizontal{width:6px;height:18px;border-radius:2px;margin:-9px -1px;"
                       "border-image:url(%1Slider.png);}"
                       "QSlider::sub-page:horizontal{background: rgb(%2);border-radius:2px;}"
                       "QSlider::add-page:horizontal{background:white;border-radius:2px;}")
            .arg(pic, slider));
    ui->CloseButton->setStyleSheet(
        QStringLiteral("QToolButton{border:none;background-image:url(%1CloseButton.png);"
                       "background-position:center;background-repeat:no-repeat;}"
                       "QToolButton:hover{background-image:url(%1CloseHover.png);}"
                       "QToolButton:pressed{background-image:url(%1CloseClick.png);}")
            .arg(pic));
    ui->InputPicAFrame->setStyleSheet(
        QStringLiteral("#InputPicAFrame{border:none;background-image:url(%1Back.png);"
                       "background-position:center;background-repeat:no-repeat;}")
            .arg(pic));
}

template <typename Form> QButtonGroup* slotGroup(Form* ui, QObject* parent)
{
    // Parented to the dialog, so it is deleted with it; exclusive, so checking one slot unchecks
    // the other three.
    auto* group = new QButtonGroup(parent);
    group->setExclusive(true);
    for (QToolButton* slot : {ui->toolButtonA, ui->toolButtonB, ui->toolButtonC, ui->toolButtonD})
        group->addButton(slot);
    return group;
}

// Only these five widgets are localised; label_4 to label_7 keep their form texts.
template <typename Form> void setTexts(Form* ui, int index)
{
    const LanguageTable& table = ScreenInfoLanguageTable;
    NoticeFrame::setText(ui->label, table, index, ScreenOffEntry);
    NoticeFrame::setText(ui->label_2, table, index, PreviewEntry);
    NoticeFrame::setText(ui->label_3, table, index, BrightnessEntry);
    NoticeFrame::setText(ui->Input, table, index, ImportEntry);
    NoticeFrame::setText(ui->Output, table, index, ExportEntry);
}

QString screenPictureFolder()
{
    return platform::appDir() + QStringLiteral("/Picture/ScreeInfo/");
}

} // namespace

MyThread::~MyThread()
{
    // Interruption must come before wait(): run() only leaves its loop when interruption is
    // requested, so wait() alone would block.
    requestInterruption();
    wait();
}

void MyThread::run()
{
    // The check runs every 100 ms, so the destructor can wait up to about that long.
    while (!isInterruptionRequested()) {
        qDebug("Thread is running");
        msleep(100);
    }
}

InputPicA::InputPicA(QWidget* parent) : QDialog(parent), ui(new Ui::InputPicA)
{
    ui->setupUi(this);
    // The folder must be set before styleForm, which builds every image URL from it.
    PictureFolder = screenPictureFolder();
    NoticeFrame::applyWindowFlags(this);
    styleForm(ui, PictureFolder);
    Group = slotGroup(ui, this);
    // Created stopped; only StartScreenSync starts it.
    SyncTimer = new QTimer(this);
    SyncTimer->setInterval(TickMs);
    connect(SyncTimer, &QTimer::timeout, this, &InputPicA::onEraseChipTimeTimer);
    NoticeFrame::scaleFonts(this);
}

InputPicA::~InputPicA()
{
    delete ui;
}

void InputPicA::StartScreenSync(bool start)
{
    // Passing false does nothing, and it does not stop a timer already running.
    if (!start)
        return;
    // Resetting makes the first packet wait a full TicksPerPacket ticks.
    TickCount = 0;
    SyncTimer->start();
    StartUsbChanged(screenUsbChanged, ScreenUsbChangeInterval);
}

void InputPicA::onEraseChipTimeTimer()
{
    // Only every TicksPerPacket-th tick does work: were it 5, ticks 1 to 4 return and the fifth
    // resets the count and goes on.
    if (++TickCount < TicksPerPacket)
        return;
    TickCount = 0;
    // No screen found yet: this cycle has nobody to talk to.
    if (ScreenPathList.isEmpty())
        return;
    // Only the first listed screen gets the time; a failed open skips the cycle and the next cycle
    // tries again.
    if (!UsbFinderC_OpenDevice(ScreenPathList.first().toLatin1().constData()))
        return;
    QByteArray packet = ScreenTimePacket(QDateTime::currentDateTime());
    // The packet is cut or zero-padded to PacketLength here, then resized again to
    // ScreenPacketLength by SendScreenPacket.
    packet.resize(PacketLength);
    SendScreenPacket(packet);
}

int InputPicA::SendScreenPacket(QByteArray packet)
{
    packet.resize(ScreenPacketLength);
    // The checksum is computed over the resized packet before its last byte is overwritten with
    // the result.
    packet[ScreenPacketLength - 1] = char(ScreenChecksum(packet));
    QByteArray reply(ScreenPacketLength, '\0');
    // Returns the 1-based attempt that got an accepted reply, or 0 after MaxExchanges failures;
    // clearing reply each time keeps an earlier attempt's bytes from passing the check.
    for (int exchange = 1; exchange <= MaxExchanges; ++exchange) {
        reply.fill('\0');
        const bool exchanged =
            UsbFinderC_ReadWriteDeviceData(reinterpret_cast<const unsigned char*>(packet.constData()),
                                           reinterpret_cast<unsigned char*>(reply.data()),
                                           static_cast<unsigned char>(ScreenPacketLength)) != 0;
        if (exchanged && ScreenReplyAccepted(packet, reply))
            return exchange;
    }
    return 0;
}

void InputPicA::SlotAllLanguage(int index)
{
    setTexts(ui, index);
}

void InputPicA::on_CloseButton_clicked()
{
    // The shared PostMsg instance emits SigButtonCheck before the dialog closes.
    emit PostMsg::instance()->SigButtonCheck();
    close();
}

void InputPicA::on_Input_clicked() {}

InputPicB::InputPicB(QWidget* parent) : QDialog(parent), ui(new Ui::InputPicB)
{
    ui->setupUi(this);
    PictureFolder = screenPictureFolder();
    NoticeFrame::applyWindowFlags(this);
    styleForm(ui, PictureFolder);
    // InputPicB has no sync timer; only InputPicA sends time packets.
    Group = slotGroup(ui, this);
    NoticeFrame::scaleFonts(this);
}

InputPicB::~InputPicB()
{
    delete ui;
}

void InputPicB::SlotAllLanguage(int index)
{
    setTexts(ui, index);
}

void InputPicB::on_CloseButton_clicked()
{
    emit PostMsg::instance()->SigButtonCheck();
    close();
}
