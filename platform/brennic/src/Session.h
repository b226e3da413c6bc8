#ifndef BRENNIC_SESSION_H
#define BRENNIC_SESSION_H

#include "Brennic.h"

namespace brennic {

class Emulator;
class Mouse;
struct Report;

// The device session: UsbServer_* reads and writes and ProtocolDataUpdate. The calls only queue
// work; the library's thread answers with reports from the mouse that the session's path reaches.
class Session
{
public:
    explicit Session(Emulator& emulator) : m_emulator(emulator) {}

    int start(const char* path, DeviceDataCallback callback);
    void setDriverStatus(int active);
    void exit();

    void readAll();
    void readDpiLed();
    void readBattery();
    void readVersion();
    void readConfig();
    void readCurrentDpi();
    void readReportRate();
    void readLedBar();
    void setProfile(unsigned char profile);
    void factoryReset();
    void setBatteryOptimize(int enable);
    int update(const FlashDataMap* image);

    // On the library's thread: sends the dump, or marks the read as waiting for the mouse.
    void readAllNow();

private:
    using ReportMaker = Report (*)(const Mouse&);
    // Queues a read that the session's mouse answers with one report; dropped while it does not
    // answer.
    void answer(ReportMaker maker);

    Emulator& m_emulator;
};

} // namespace brennic

#endif
