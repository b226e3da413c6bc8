#ifndef STEPPABLETIMER_H
#define STEPPABLETIMER_H

#include <QObject>

class QTimer;

// A single-shot timer of the GUI thread whose time tests step instead of spending it. It runs on
// a QTimer until a test calls useSteppedTime(true); from then on a started timer counts down only
// in step().
class SteppableTimer : public QObject
{
    Q_OBJECT

public:
    explicit SteppableTimer(QObject* parent = nullptr);
    ~SteppableTimer() override;

    void setInterval(int ms);
    int interval() const { return intervalMs; }
    // Starts the countdown of interval() again, or of ms.
    void start();
    void start(int ms);
    void stop();
    bool isActive() const;

    // Timers started after this call count stepped time (true) or real time (false).
    static void useSteppedTime(bool stepped);
    // Advances every running stepped timer by ms; each one that reaches its interval times out.
    static void step(int ms);

signals:
    void timeout();

private:
    QTimer* timer;
    int intervalMs = 0;
    int remainingMs = -1; // the stepped countdown; -1 when none runs
    unsigned starts = 0;  // tells a countdown started during step() from the one it advances
};

#endif
