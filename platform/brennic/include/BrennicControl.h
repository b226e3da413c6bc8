// Control interface of the emulated device library, for tests and the scenario loader only.
// The program itself never includes this header: it sees the devices only through Brennic.h.
//
// Devices are named by their scenario ids ("r1", "m1" in the built-in world). State changes are
// made at once under the library's lock; the reports and USB-change notifications they cause are
// delivered the way a real device would (reports on the library's thread, USB changes through the
// event loop of the thread that called StartUsbChanged). Use waitIdle() before reading state that
// a queued API call changes.
#ifndef BRENNICCONTROL_H
#define BRENNICCONTROL_H

#include "Brennic.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace brennic::control {

// ---- The world ----

// Replaces the world by the built-in default (one 4 kHz receiver "r1" with its model-1 mouse "m1"
// online, battery 60 %, not charging). Ends the session, forgets the registered callbacks' pending
// work, clears the saved state and the call log, and restores the default outcomes and timings.
BRENNIC_API void resetWorld();
// Same with a scenario in the scenario file format. On a malformed scenario the world is left
// empty, false is returned and error receives the message (with the line for syntax errors).
BRENNIC_API bool resetWorld(const QByteArray& scenarioJson, QString* error = nullptr);
// Simulates a new run of the program: rebuilds the world from the current scenario and the saved
// state file (as a first library call does), without clearing either.
BRENNIC_API void restart();
// Writes the saved state now instead of after the usual short delay.
BRENNIC_API void saveState();
// Path of the saved state file.
BRENNIC_API QString stateFilePath();

// ---- Looking at devices ----

struct MouseInfo
{
    bool exists = false;
    int model = 0;
    int cid = 0;
    int mid = 0;
    int version = 0; // major << 8 | minor
    bool powered = false;
    bool inRange = false;
    int cableType = 0; // 0 none, 2 cable, 3 8 kHz-capable cable
    int battery = 0;
    bool charging = false;
    bool hasProfiles = false;
    int profile = 0;
    bool pairingMode = false;
    bool bootMode = false;
    bool batteryOptimize = true;
    QString receiver; // id of the paired receiver, empty when none
    QString cablePath;
    bool answers = false; // reachable through its cable or its plugged receiver
};

struct ReceiverInfo
{
    bool exists = false;
    int model = 0;
    int classKhz = 0;
    int deviceType = 0;
    int version = 0;
    QByteArray address; // 3 bytes
    bool plugged = false;
    bool bootMode = false;
    bool hasLight = false;
    int lightMode = 0;
    int longRange = -1; // -1 no long-range mode, 0 off, 1 on
    QString mouse;      // id of the paired mouse, empty when none
    QString path;
};

BRENNIC_API QStringList receiverIds();
BRENNIC_API QStringList mouseIds();
BRENNIC_API MouseInfo mouse(const QString& id);
BRENNIC_API ReceiverInfo receiver(const QString& id);
// The finder path of a device: a receiver's path, or a mouse's cable path. Empty when unknown.
BRENNIC_API QString pathOf(const QString& id);
// The image a mouse holds (10428 bytes); profile -1 is the current profile. Empty when unknown.
BRENNIC_API QByteArray deviceImage(const QString& mouseId, int profile = -1);
// The factory image of a mouse model (1 or 2).
BRENNIC_API QByteArray factoryImage(int model);

// ---- Plugging, power and range ----

// Plugs or unplugs a receiver (USB change).
BRENNIC_API bool plug(const QString& receiverId, bool plugged);
// Connects a mouse by cable (type 2, or 3 for an 8 kHz-capable cable device) or disconnects it
// (type 0). USB change.
BRENNIC_API bool plugCable(const QString& mouseId, int cableType);
// Mouse switched on or off, in or out of the receiver's range. A full read that waits for the
// mouse is answered when it answers again.
BRENNIC_API bool setPower(const QString& mouseId, bool on);
BRENNIC_API bool setInRange(const QString& mouseId, bool inRange);
// Puts a device into boot mode (it leaves the finder's lists) or back (USB change).
BRENNIC_API bool setBootMode(const QString& id, bool bootMode);
// GetDeviceInfo answers CID and MID 0 for the next calls calls on this device.
BRENNIC_API bool setIdentifyDelay(const QString& id, int calls);

// ---- The mouse's own buttons and state ----

// The mouse's DPI button: next DPI level; reports a status change (event 10, DPI level).
BRENNIC_API bool pressDpiButton(const QString& mouseId);
// The mouse's report-rate button: next rate its connection allows; status change (report rate).
BRENNIC_API bool pressRateButton(const QString& mouseId);
// The mouse's profile button: makes profile 0-3 current; status change (configuration).
BRENNIC_API bool switchProfile(const QString& mouseId, int profile);
// Battery level 0-100 and charging; status change (battery).
BRENNIC_API bool setBattery(const QString& mouseId, int level, bool charging);
// The mouse's pairing mode (left, middle and right button held): it leaves its receiver and pairs
// with a receiver that asks for its CID.
BRENNIC_API bool setPairingMode(const QString& mouseId, bool on);

// ---- Receiver ----

// Light mode 0-3 of a receiver that has a light; reports it (event 21).
BRENNIC_API bool setReceiverLight(const QString& receiverId, int mode);
// The receiver leaves long-range mode by itself; reports it (event 23).
BRENNIC_API bool longRangeOff(const QString& receiverId);

// ---- Outcomes and timings ----

enum class PairingOutcome
{
    Natural, // a mouse in pairing mode with the asked CID pairs; otherwise failure after the time-out
    Success,
    Failure,
    NoAnswer, // the receiver never reports a pairing status
    Unplug    // the receiver is pulled out as the attempt starts (USB change); it reports nothing
};
BRENNIC_API void setPairingOutcome(PairingOutcome outcome);

enum class UpgradeOutcome
{
    Success,
    Failure,    // fails at once, after the 0 % message
    FailAt,     // fails after the progress message of failPercent
    NeverFinish // reports progress up to 100 and then nothing, until releaseUpgrade()
};
BRENNIC_API void setUpgradeOutcome(UpgradeOutcome outcome, int failPercent = 0);
// Ends an upgrade that never finishes: it fails (the device stays in boot mode) and its finished
// message comes. False when no such upgrade waits.
BRENNIC_API bool releaseUpgrade();
// UsbUpgrade_Start refuses every image, also one that fits a device: it returns 0 (with a finished
// message of failure, as every refusal).
BRENNIC_API void setStartRefused(bool refused);
// What UsbUpgradeC_GetLogs answers from now on, byte for byte (any bytes but 0; at most eight
// lines, the rest empty); an empty list gives the library's own log back.
BRENNIC_API void setUpgradeLogs(const QList<QByteArray>& lines);

// Families of calls a test can make fail. A failing call answers as a device that refuses or is
// gone does and changes nothing; the call is logged as usual.
enum class FailingCall
{
    SessionStart,  // UsbServerC_Start: 0, the session keeps its device and callback
    ImageUpdate,   // ProtocolDataUpdate: 0, the image reaches no mouse
    ReceiverLight, // UsbFinderC_Get4KDongleRGBValue, UsbFinderC_Set4KDongleRGB: 0, nothing read or set
    LongRange,     // UsbFinderC_GetLongRangeMode, UsbFinderC_SetLongRangeMode: 0, nothing read or set
    BootSearch     // UsbUpgradeC_FindBootDevices: -1, the count left as it was
};
// Makes a family fail or answer again. resetWorld() makes every family answer.
BRENNIC_API void setCallFails(FailingCall family, bool fails);

struct Timing
{
    int pairDelayMs = 1500;   // until a pairing attempt succeeds or is refused
    int pairTimeoutMs = 6000; // until an attempt without a mouse fails
    int upgradeStepMs = 120;  // between two upgrade progress messages (10 % each)
};
BRENNIC_API void setTiming(const Timing& timing);
BRENNIC_API Timing timing();

// ---- Picture-screen device ----

// How the screen answers one 40-byte exchange.
enum class ScreenReply
{
    Echo,        // the packet with its checksum: taken
    WrongDay,    // the packet with another day (byte 6), checksum valid
    BadChecksum, // the packet with a wrong checksum
    Silent       // nothing: the reply stays zero
};
// Plugs a picture-screen device with this product id under the library's VID, or unplugs it
// (productId 0). It has its own HID collection: UsbFinderC_FindHidDevicesByDeviceId with usage
// page 1 and room for eight paths asks for screen collections only and lists it (path "screen#1");
// the device queries never see it. USB change.
BRENNIC_API void plugScreen(int productId);
// The screen's answers to the next exchanges, one per exchange; the last one stays.
BRENNIC_API void setScreenReplies(const QList<ScreenReply>& replies);
// The packets the screen received, oldest first.
BRENNIC_API QList<QByteArray> screenPackets();

// ---- Reports and the log ----

// Hands a raw report to the registered device data callback, on the library's thread.
BRENNIC_API bool injectReport(const QByteArray& header, const QByteArray& payload);
// Same with a header built from event, sub-command and status.
BRENNIC_API bool injectEvent(int event, int subCommand, const QByteArray& payload, int status = 0);
// Builds the header the library sends (8 bytes: byte 1 event, byte 3 status, byte 4 sub-command).
BRENNIC_API QByteArray reportHeader(int event, int subCommand, int status, int payloadLength);

// Every C API call with its arguments, e.g. "UsbServer_SetPCDriverStatus(0)", oldest first.
BRENNIC_API QStringList callLog();
// Every image ProtocolDataUpdate was given (10428 bytes each), oldest first; the last 2000 are kept.
BRENNIC_API QList<QByteArray> sentImages();
// Empties the call log and the sent images.
BRENNIC_API void clearCallLog();
// How many times the registered USB-change callbacks have been called since the last reset.
BRENNIC_API int usbChangeCalls();

// Waits until the library's thread has no work that is due (with timers: no work at all) and no
// callback is running. Spins the calling thread's event loop while it waits, so it may be called
// on the GUI thread while a callback waits for it; never from inside a callback. Returns false on
// time-out.
BRENNIC_API bool waitIdle(int timeoutMs = 5000, bool includeTimers = false);

} // namespace brennic::control

#endif
