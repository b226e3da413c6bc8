#ifndef MATCH_H
#define MATCH_H

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QString>
#include <atomic>
#include <cstdint>

class QTimer;

namespace Ui {
class Match;
}

// Pairing state shared with the library's thread (OnPairReport).
extern std::atomic<bool> PairingActive;    // a pairing request is outstanding
extern std::atomic<int> PairResult;        // 0 idle, 1 pairing, 2 paired, 3 failed
extern std::atomic<bool> SessionSuspended; // pairing took DeviceSessionActive from 1 to 0
extern int PairTextStep;                   // step of the button-text animation, 0 to 4

// The timers of the most recently constructed dialog: 100 ms device check, 1000 ms status poll,
// 500 ms button animation.
extern QPointer<QTimer> UsbCheckTimer;
extern QPointer<QTimer> PairPollTimer;
extern QPointer<QTimer> PairTextTimer;

extern QString MatchButtonColor; // Option/ButtonColor as "r,g,b"
extern QString MatchPictureDir;  // <appdir>/Picture/Setting/

// Set by the callers just before InitPairDialog: when true and no device is open, the device to
// pair is SelectedDevice. GUI thread only.
extern bool PairFromDevicePage;

// The library's data callback while a pairing request runs: takes the pairing status (event 6).
void OnPairReport(const unsigned char* header, int headerLength, const unsigned char* payload,
                  int payloadLength);

// The one way a window runs the pairing dialog: prepared with InitPairDialog, centred over `over`
// (when given) and shifted by dx, dy, run modally. The caller sets PairFromDevicePage (and
// SelectedDevice) first where it chooses the device, and restores the library's callbacks
// afterwards as its flow requires.
void RunPairingDialog(QWidget* over, int dx = 0, int dy = 0);

// Modal dialog that pairs the mouse with its receiver. Created without a parent for one exec();
// the caller calls InitPairDialog first and gives the session its data callback back afterwards.
class Match : public QDialog
{
    Q_OBJECT

public:
    explicit Match(QWidget* parent = nullptr);
    ~Match() override;

    // Chooses the device to pair and resets the dialog to its idle look.
    void InitPairDialog();
    // Registers OnPairReport and asks the receiver to pair with our CID.
    void StartPairing();

    // Escape, the close button and a window close all end here: the attempt is ended cleanly
    // before the dialog closes.
    void reject() override;

private slots:
    void WindowClosedSet();
    void on_MatchButton_clicked();
    void onPairTimeupDestroy();
    void onUSBTimeupDestroy();
    void onTextTimeupDestroy();
    void SlotStopTimer();
    void SlotButtonenable(int index);
    void SlotAllLanguage(int index);
    void SlotSessionEnded();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setButtonText(const QString& text);
    void setButtonLook(const QString& picture, bool blackText = false);
    void showPairingFailed();
    void endAttempt();
    void restoreUsbCallback();

    Ui::Match* ui;
    bool PairAllowed = false;
    QString OpenDevicePath;
    uint8_t PairCid = 0;
    QString PairDevicePath;
    QString PairVid;
    QString PairPid;
    uint8_t PairDeviceWired = 0;
    QString IdleText;
    QString PairingText;
    QString FailText;
    QString SuccessText;
    QFont ButtonFont;     // the button's designed font, scaled for the screen
    int NoticeHeight = 0; // the wired notice's designed height
};

#endif
