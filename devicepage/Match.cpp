/*
 * Runs the dialog that asks a wireless receiver to pair. InitPairDialog picks the device and
 * starts a 100 ms check that enables the button only for a device not on a cable. A press suspends
 * an open session, starts the USB server on the device's path with OnPairReport as callback, and
 * sends the pairing command. A one-second poll asks for the status and fails the attempt once the
 * receiver's path is gone, while a half-second timer animates the text. Reports reach the dialog
 * through the atomics and the hub's SigTimerStop and SigButtonEnable.
 */
#include "Match.h"
#include "ui_Match.h"

#include "Brennic.h"
#include "ConfigStore.h"
#include "DeviceRecords.h"
#include "DialogChange.h"
#include "LanguageTable.h"
#include "LibraryShutdown.h"
#include "NoticeFrame.h"
#include "Paths.h"
#include "PostMsg.h"
#include "SessionState.h"
#include "Shell.h"
#include "ThreadHandOver.h"
#include "UsbChanges.h"

#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>

std::atomic<bool> PairingActive{false};
// 0 idle, 1 pairing requested, 2 paired, 3 failed; a 2 makes further presses do nothing until
// InitPairDialog resets it.
std::atomic<int> PairResult{0};
// True only while a press has switched an active device session off; the first of a report, a
// failure or closing the dialog switches it back on, once.
std::atomic<bool> SessionSuspended{false};
// Index into PairTextDots for the next animation step.
int PairTextStep = 0;

// QPointer globals, so they read as null once the dialog that owns the timers is destroyed.
QPointer<QTimer> UsbCheckTimer;
QPointer<QTimer> PairPollTimer;
QPointer<QTimer> PairTextTimer;

QString MatchButtonColor;
QString MatchPictureDir;

// Makes InitPairDialog take SelectedDevice when no session is open.
bool PairFromDevicePage = false;

// Modal: exec returns only when the dialog closes, and the dialog is destroyed on leaving this
// scope; with a null over it is not placed.
void RunPairingDialog(QWidget* over, int dx, int dy)
{
    Match pairing(nullptr);
    pairing.InitPairDialog();
    if (over)
        NoticeFrame::placeOver(&pairing, over, dx, dy);
    pairing.exec();
}

namespace {

constexpr int UsbCheckIntervalMs = 100;
constexpr int PairPollIntervalMs = 1000;
constexpr int PairTextIntervalMs = 500;
constexpr int ButtonTextMargin = 6;
constexpr qreal MinButtonPointSize = 7;
// The finder is asked for at most this many paths when the poll looks for the receiver.
constexpr int PairSearchCount = 5;

// Event and status values of the receiver's pairing report.
constexpr uint8_t PairStatusEvent = 6;
// Values of payload[0] in a report whose header[1] is PairStatusEvent; other statuses are ignored.
constexpr uint8_t PairStatusFailed = 2;
constexpr uint8_t PairStatusPaired = 3;

// Language entries of the dialog, in the order of the language element's tags.
enum MatchText
{
    WiredNoticeText = 0,
    InstructionsText = 1,
    IdleButtonText = 2,
    PairingButtonText = 3,
    FailButtonText = 4,
    SuccessButtonText = 5,
};

// Dots the button text gets at each animation step.
constexpr const char* PairTextDots[] = {"", ".", "..", "...", ""};

void restoreSuspendedSession()
{
    // exchange clears the flag and returns its old value, so of several callers only the first
    // sets DeviceSessionActive back to 1.
    if (SessionSuspended.exchange(false))
        DeviceSessionActive = 1;
}

// The state a pairing report leaves: the request has ended and a suspended session goes on.
void finishReportedAttempt(int result)
{
    // Stops the dialog's poll and dot timers through the hub before the attempt is marked as
    // ended.
    emit PostMsg::instance()->SigTimerStop();
    PairingActive = false;
    PairResult = result;
}

// MatchPictureDir ends in a slash, so the picture name is appended straight after it.
QString pictureRule(const QString& picture)
{
    return QStringLiteral(
               "background-image:url(%1%2);background-position:center;background-repeat:no-repeat;")
        .arg(MatchPictureDir, picture);
}

} // namespace

void OnPairReport(const unsigned char* header, int headerLength, const unsigned char* payload,
                  int payloadLength)
{
    // Reports that the library guard does not admit are dropped before anything is read.
    const LibraryCallback callback;
    if (!callback.admitted())
        return;
    // header[1] is read only when the header has at least two bytes; otherwise the event is 0 and
    // the report is ignored.
    const int event = header && headerLength > 1 ? header[1] : 0;
    qDebug() << "in2" << event;
    if (event != PairStatusEvent || !payload || payloadLength < 1)
        return;
    // A failure sets PairResult to 3 and asks for the fail look (SigButtonEnable 0); a success
    // sets 2 and asks for the success look (1).
    switch (payload[0]) {
    case PairStatusFailed:
        finishReportedAttempt(3);
        qDebug() << "fail";
        emit PostMsg::instance()->SigButtonEnable(0);
        break;
    case PairStatusPaired:
        finishReportedAttempt(2);
        qDebug() << "success";
        emit PostMsg::instance()->SigButtonEnable(1);
        break;
    default:
        // Any other status leaves the attempt running and the session suspended.
        return;
    }
    restoreSuspendedSession();
}

Match::Match(QWidget* parent) : QDialog(parent), ui(new Ui::Match)
{
    ui->setupUi(this);
    ScaleWidgetFonts(this, FontScaleFactor());
    // Taken after font scaling, so setButtonText shrinks from the scaled size.
    ButtonFont = ui->MatchButton->font();
    MatchPictureDir = platform::appDir() + QStringLiteral("/Picture/Setting/");

    NoticeFrame::applyWindowFlags(this);
    setFixedSize(size());
    setAttribute(Qt::WA_TranslucentBackground);

    const QString labelColor = NoticeFrame::colour(QStringLiteral("LabelColor"));
    MatchButtonColor = NoticeFrame::colour(QStringLiteral("ButtonColor"));
    ui->MatchA->setStyleSheet(
        QStringLiteral("#MatchA{border:none;%1}").arg(pictureRule("BackSecondPage.png")));
    ui->toolButton_2->setStyleSheet(
        QStringLiteral("QToolButton{border:none;color:rgb(255,255,255);%1}").arg(pictureRule("Picture.png")));
    ui->CloseButton->setStyleSheet(QStringLiteral("QToolButton{border:none;%1}"
                                                  "QToolButton:hover{%2}QToolButton:pressed{%3}")
                                       .arg(pictureRule("CloseSecondPage.png"),
                                            pictureRule("CloseSecondPageHover.png"),
                                            pictureRule("CloseSecondPageClick.png")));
    ui->toolButton_3->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    ui->textEdit->setStyleSheet(
        QStringLiteral("QTextEdit{border:none;background:transparent;color:rgb(%1);}").arg(labelColor));
    ui->label->setStyleSheet(QStringLiteral("QLabel{color: rgb(%1);}").arg(labelColor));
    setButtonLook(QStringLiteral("Pair.png"));
    ui->label->hide();
    ui->label->setWordWrap(true);
    // The designer height of the wired notice, which is the least height SlotAllLanguage gives it.
    NoticeHeight = ui->label->height();
    ui->MatchButton->installEventFilter(this);

    // The open session's path is captured once here; InitPairDialog uses it when a session is
    // active.
    OpenDevicePath = CurrentDevice.copy().DevicePath;

    // Parented to the dialog; each new dialog points the globals at its own timers.
    UsbCheckTimer = new QTimer(this);
    PairPollTimer = new QTimer(this);
    PairTextTimer = new QTimer(this);
    connect(PairPollTimer, &QTimer::timeout, this, &Match::onPairTimeupDestroy);
    connect(UsbCheckTimer, &QTimer::timeout, this, &Match::onUSBTimeupDestroy);
    connect(PairTextTimer, &QTimer::timeout, this, &Match::onTextTimeupDestroy);
    UsbCheckTimer->setInterval(UsbCheckIntervalMs);
    PairPollTimer->setInterval(PairPollIntervalMs);
    PairTextTimer->setInterval(PairTextIntervalMs);

    connect(ui->CloseButton, &QToolButton::clicked, this, &Match::WindowClosedSet);
    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigTimerStop, this, &Match::SlotStopTimer);
    connect(hub, &PostMsg::SigButtonEnable, this, &Match::SlotButtonenable);
    connect(hub, &PostMsg::SigAllLanguage, this, &Match::SlotAllLanguage);
    connect(hub, &PostMsg::SigMainPageChange, this, &Match::SlotSessionEnded);
    SlotAllLanguage(CurrentLanguage);
}

Match::~Match()
{
    delete ui;
}

void Match::InitPairDialog()
{
    ui->MatchButton->setShortcut(QKeySequence(Qt::Key_Space));
    // One press, one attempt: a held key does not repeat the request.
    ui->MatchButton->setShortcutAutoRepeat(false);
    PairTextStep = 0;
    PairResult = 0;
    ui->MatchButton->setEnabled(true);
    setButtonLook(QStringLiteral("Pair.png"));
    setButtonText(IdleText);

    DeviceAllInfo device;
    // Device priority: the open session, then the device page's selection, then the first listed
    // device; with none, the fields come from a default-constructed DeviceAllInfo.
    if (DeviceSessionActive == 1) {
        device = CurrentDevice.copy();
        device.DevicePath = OpenDevicePath;
    } else if (PairFromDevicePage) {
        device = SelectedDevice;
    } else if (!ListedDevices.isEmpty()) {
        device = ListedDevices.first();
    }
    PairDevicePath = device.DevicePath;
    PairVid = device.Vid;
    PairPid = device.Pid;
    PairDeviceWired = device.Wired ? 1 : 0;
    // The CID option is cut to 8 bits.
    PairCid =
        uint8_t(ConfigStore::instance()->value(QStringLiteral("Option"), QStringLiteral("CID")).toInt());

    // The check starts here and runs until reject stops it.
    UsbCheckTimer->start(UsbCheckIntervalMs);
}

void Match::on_MatchButton_clicked()
{
    // No new attempt after a success, or while the device may not pair.
    if (PairResult == 2 || !PairAllowed)
        return;
    PairResult = 1;
    PairTextTimer->start();
    setButtonText(PairingText);
    setButtonLook(QStringLiteral("Pair.png"));
    int active = 1;
    // Only an active session (1) is switched to 0 and marked as suspended; a closed session is
    // left alone.
    if (DeviceSessionActive.compare_exchange_strong(active, 0))
        SessionSuspended = true;
    PairingActive = false;
    StartPairing();
}

void Match::StartPairing()
{
    qDebug() << "Enter";
    // Set before the poll starts, so a poll that finds the receiver missing fails this attempt.
    PairingActive = true;
    PairPollTimer->start();
    const QByteArray path = PairDevicePath.toUtf8();
    // Replaces the session's data callback: while pairing, every other report is ignored.
    if (!UsbServerC_Start(path.constData(), path.constData(), OnPairReport)) {
        // No receiver to ask: the attempt fails now instead of waiting for a report.
        showPairingFailed();
        return;
    }
    UsbServer_EnterDonglePairOnlyCid(PairCid);
}

void Match::onPairTimeupDestroy()
{
    // Asks the receiver for its pairing status on every tick.
    UsbServer_ReadDonglePairStatus();
    // count goes in as the most paths wanted; the loop is bounded by the value the call leaves in
    // it.
    int count = PairSearchCount;
    const char** paths = UsbFinderC_FindHidDevicesByDefaultDeviceId(PairVid.toLatin1().constData(),
                                                                    PairPid.toLatin1().constData(), &count);
    const QByteArray wanted = PairDevicePath.toUtf8();
    // Finding the pairing path among the results means the receiver is still there, so the attempt
    // goes on.
    for (int i = 0; paths && i < count; ++i) {
        if (paths[i] && wanted == OwnCopy(paths[i]))
            return;
    }
    // A missing receiver fails only an attempt that is running.
    if (PairingActive)
        showPairingFailed();
}

void Match::showPairingFailed()
{
    // The receiver is gone: no report will end this attempt, so it ends here.
    endAttempt();
    PairResult = 3;
    setButtonText(FailText);
    setButtonLook(QStringLiteral("PairFail.png"));
    // endAttempt has already restored the session, so the callback chosen follows the restored
    // state.
    restoreUsbCallback();
}

void Match::onUSBTimeupDestroy()
{
    if (!PairingActive) {
        // Read only while no attempt runs; a cable device shows the wired notice instead of the
        // instructions.
        PairAllowed = PairDeviceWired == 0;
        ui->label->setVisible(!PairAllowed);
        ui->textEdit->setVisible(PairAllowed);
    }
    ui->MatchButton->setEnabled(PairAllowed);
    if (!PairAllowed)
        setButtonLook(QStringLiteral("Pair.png"), true);
}

void Match::onTextTimeupDestroy()
{
    // At step 4 the text loses its dots and the step goes back to 1, so after the first tick the
    // dots cycle through one, two, three and none.
    setButtonText(PairingText + QLatin1String(PairTextDots[PairTextStep]));
    if (PairTextStep == 4)
        PairTextStep = 0;
    ++PairTextStep;
}

void Match::SlotStopTimer()
{
    PairPollTimer->stop();
    PairTextTimer->stop();
}

void Match::SlotButtonenable(int index)
{
    // 1 is success and disables the button, so no further press is possible; 0 is failure and
    // leaves the button enabled for another try; other values change nothing.
    if (index == 1) {
        setButtonText(SuccessText);
        setButtonLook(QStringLiteral("PairSuccess.png"));
        ui->MatchButton->setEnabled(false);
    } else if (index == 0) {
        setButtonText(FailText);
        setButtonLook(QStringLiteral("PairFail.png"));
    } else {
        return;
    }
    restoreUsbCallback();
}

void Match::WindowClosedSet()
{
    // The close button is ignored while an attempt runs.
    if (PairingActive)
        return;
    close();
}

void Match::reject()
{
    // Escape and closing end any running attempt, stop the 100 ms check and put the USB-change
    // callback back before the dialog ends.
    endAttempt();
    UsbCheckTimer->stop();
    restoreUsbCallback();
    QDialog::reject();
}

void Match::SlotSessionEnded()
{
    // The top window went back to the device page: the session pairing suspended is over.
    SessionSuspended = false;
}

void Match::endAttempt()
{
    PairPollTimer->stop();
    PairTextTimer->stop();
    PairingActive = false;
    restoreSuspendedSession();
}

void Match::restoreUsbCallback()
{
    // The callback follows whether a device session is open at the moment of the call.
    if (DeviceSessionActive == 1)
        StartUsbChanged(OnUsbChanged, UsbChangedInterval);
    else
        StartUsbChanged(OnUsbChangedDevicePage, UsbChangedInterval);
}

void Match::SlotAllLanguage(int index)
{
    NoticeFrame::setText(ui->label, MatchLanguageTable, index, WiredNoticeText);
    // A longer translation wraps and grows into the room of the instructions it replaces.
    ui->label->resize(ui->label->width(), qMax(NoticeHeight, ui->label->heightForWidth(ui->label->width())));
    const QString instructions = MatchLanguageTable.text(index, InstructionsText);
    // An empty translation keeps the text already shown; an empty idle text falls back to the
    // button's designer text.
    if (!instructions.isEmpty())
        ui->textEdit->setPlainText(instructions);
    const QString idle = MatchLanguageTable.text(index, IdleButtonText);
    IdleText = idle.isEmpty() ? ui->MatchButton->text() : idle;
    PairingText = MatchLanguageTable.text(index, PairingButtonText);
    FailText = MatchLanguageTable.text(index, FailButtonText);
    SuccessText = MatchLanguageTable.text(index, SuccessButtonText);
    setButtonText(IdleText);
}

void Match::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

bool Match::eventFilter(QObject* watched, QEvent* event)
{
    // Space is the button's shortcut, which clicks on the press; the focused button would click
    // again on the release.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (watched == ui->MatchButton && key && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
        return true;
    return QDialog::eventFilter(watched, event);
}

void Match::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window manager is bypassed, so the dialog takes the keyboard itself (Space, Escape).
    activateWindow();
    raise();
}

void Match::setButtonText(const QString& text)
{
    // Longer translations shrink to fit the fixed button instead of being cut off.
    QFont font = ButtonFont;
    const int room = ui->MatchButton->width() - 2 * ButtonTextMargin;
    // Shrinks in 0.5 pt steps while the text is wider than the button less 6 pixels on each side,
    // stopping at 7 pt; a 10 pt text that first fits at 8.5 pt takes three steps.
    while (font.pointSizeF() > MinButtonPointSize && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    ui->MatchButton->setFont(font);
    ui->MatchButton->setText(text);
}

void Match::setButtonLook(const QString& picture, bool blackText)
{
    // Black text is used only for the wired look that onUSBTimeupDestroy sets.
    const QString color = blackText ? QStringLiteral("0,0,0") : MatchButtonColor;
    const QString style =
        QStringLiteral("QPushButton{border:none;%1color:rgb(%2);}").arg(pictureRule(picture), color) +
        NoticeFrame::disabledButtonRule(QStringLiteral("QPushButton"));
    // The 100 ms check sets the wired look again and again; an unchanged style is not applied twice.
    if (ui->MatchButton->styleSheet() != style)
        ui->MatchButton->setStyleSheet(style);
}
