#ifndef INPUTPIC_H
#define INPUTPIC_H

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QThread>

class QButtonGroup;
class QTimer;

namespace Ui {
class InputPicA;
class InputPicB;
} // namespace Ui

// A thread object the picture-screen dialog holds; nothing starts it. Started, it reports that it
// runs until it is asked to stop.
class MyThread : public QThread
{
public:
    ~MyThread() override;

protected:
    void run() override;
};

// The picture-screen dialog with upright picture slots. It also keeps the screen's clock: once
// started, every ten seconds it sends the local date and time to the first screen device.
class InputPicA : public QDialog
{
    Q_OBJECT

public:
    explicit InputPicA(QWidget* parent = nullptr);
    ~InputPicA() override;

    // Starts the clock synchronisation (nothing for false): the 200 ms tick, and the screen search
    // as the library's USB-change callback.
    void StartScreenSync(bool start);
    // Completes packet with its checksum and exchanges it with the opened device until the reply
    // echoes it (at most five times). Returns the exchange that was accepted, 0 when none was.
    int SendScreenPacket(QByteArray packet);

    // Ticks between two packets (10 s).
    static constexpr int TicksPerPacket = 50;
    static constexpr int TickMs = 200;
    static constexpr int MaxExchanges = 5;

public slots:
    void SlotAllLanguage(int index);
    void on_CloseButton_clicked();
    void onEraseChipTimeTimer();
    void on_Input_clicked();

private:
    Ui::InputPicA* ui;
    QString PictureFolder;
    QButtonGroup* Group;
    QTimer* SyncTimer;
    int TickCount = 0;
    int PacketLength = 40;
    MyThread Thread;
};

// The same dialog with flat picture slots, without the clock.
class InputPicB : public QDialog
{
    Q_OBJECT

public:
    explicit InputPicB(QWidget* parent = nullptr);
    ~InputPicB() override;

public slots:
    void SlotAllLanguage(int index);
    void on_CloseButton_clicked();

private:
    Ui::InputPicB* ui;
    QString PictureFolder;
    QButtonGroup* Group;
};

#endif
