// Public C interface of the device library: discovery, the device session,
// configuration image transfer and firmware upgrade.
#ifndef BRENNIC_H
#define BRENNIC_H

#include <stddef.h>
#include <stdint.h>

#if defined(BRENNIC_BUILD)
#define BRENNIC_API __attribute__((visibility("default")))
#else
#define BRENNIC_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 1)

/* ---- Configuration image (10428 bytes, little-endian) ---- */

typedef struct DpiEntry
{
    uint8_t xCode;
    uint8_t yCode;
    uint8_t flags; /* range mode and the high bits of the codes */
    uint8_t red;
    uint8_t green;
    uint8_t blue;
} DpiEntry;

typedef struct DpiLedBlock
{
    uint8_t mode;
    uint8_t brightness;
    uint8_t speed;
    uint8_t on;
} DpiLedBlock;

typedef struct LedBarBlock
{
    uint8_t mode; /* 1 to 6 */
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t speed;      /* 0 to 9 */
    uint8_t brightness; /* 0 to 9 */
    uint8_t on;
} LedBarBlock;

typedef struct ButtonCode
{
    uint8_t type; /* ButtonFunction */
    uint8_t param1;
    uint8_t param2;
} ButtonCode;

typedef struct MacroEvent
{
    uint8_t action; /* 0 press, 1 release */
    uint8_t kind;   /* 0 modifier bit, 1 keyboard usage, 2 consumer usage, 4 mouse-button bit */
    uint16_t code;
    uint32_t delayMs;
} MacroEvent;

typedef struct KeyRecord
{
    uint8_t count; /* 0 to 6 */
    uint8_t reserved[3];
    MacroEvent events[6];
} KeyRecord;

typedef struct MacroRecord
{
    uint8_t nameLength;
    uint8_t name[30];
    uint8_t count; /* 0 to 70 */
    MacroEvent events[70];
} MacroRecord;

typedef struct FlashDataMap
{
    uint8_t reportRate;          /* 0 */
    uint8_t dpiLevelCount;       /* 1 */
    uint8_t currentDpiLevel;     /* 2 */
    uint8_t option3;             /* 3 */
    uint8_t option4;             /* 4 */
    uint8_t liftOffDistance;     /* 5 */
    uint8_t debounceTime;        /* 6 */
    uint8_t motionSync;          /* 7 */
    uint8_t sleepTime;           /* 8 */
    uint8_t straightLine;        /* 9 */
    uint8_t rippleControl;       /* 10 */
    uint8_t lightOffWhileMoving; /* 11 */
    uint8_t performanceMode;     /* 12 */
    uint8_t performanceTime;     /* 13 */
    uint8_t sensorMode;          /* 14 */
    DpiEntry dpi[8];             /* 15 */
    DpiLedBlock dpiLed;          /* 63 */
    LedBarBlock ledBar;          /* 67 */
    ButtonCode buttons[16];      /* 74 */
    uint8_t reserved[2];         /* 122 */
    KeyRecord keys[16];          /* 124 */
    MacroRecord macros[16];      /* 956 */
} FlashDataMap;

/* ---- Records exchanged with the library ---- */

typedef struct DeviceIdInfo
{
    uint16_t cidMid; /* low byte CID, high byte MID; 0 until the device answers */
    uint8_t type;    /* 0, 4, 1, 5: receivers of 1, 2, 4, 8 kHz; others: on a cable */
} DeviceIdInfo;

typedef struct UsbDeviceAttribute
{
    uint8_t reserved[8];
    uint16_t releaseNumber; /* high byte major, low byte minor */
    uint8_t reserved2[2];
} UsbDeviceAttribute;

typedef struct DongleIdRecord
{
    uint8_t address[3];
    uint8_t zero;
    uint8_t kind; /* 0 for 1 kHz, 1 for 2 and 4 kHz, 4 for 8 kHz receivers */
} DongleIdRecord;

typedef struct DongleRGB
{
    uint8_t mode; /* receiver light mode 0 to 3 */
    uint8_t data[9];
} DongleRGB;

typedef struct BatteryStatus
{
    uint8_t level;
    uint8_t charging;
    uint8_t reserved[2];
} BatteryStatus;

typedef struct StatusChangedFlags
{
    uint8_t dpiLevel;
    uint8_t reportRate;
    uint8_t configuration;
    uint8_t dpiLed;
    uint8_t unused;
    uint8_t ledBar;
    uint8_t battery;
} StatusChangedFlags;

#pragma pack(pop)

enum
{
    BRENNIC_IMAGE_SIZE = 10428,
    BRENNIC_DUMP_SIZE = 6912,
    BRENNIC_STATUS_BUFFER_SIZE = 10,
    BRENNIC_UPGRADE_LOG_LINES = 8
};

/* Device data callback: header byte 1 event, byte 3 status, byte 4 sub-command.
   Called on a library thread, never inside an API call. */
typedef void (*DeviceDataCallback)(const unsigned char* header, int headerLength,
                                   const unsigned char* payload, int payloadLength);
/* USB change: called on the GUI thread through its event loop. */
typedef void (*UsbChangedCallback)(void);
/* Upgrade message of at least three bytes: [7, 1 progress | 2 finished, percent | 1 success]. */
typedef void (*UpgradeCallback)(const unsigned char* message);

/* ---- Finder ---- */
BRENNIC_API const char** UsbFinderC_FindHidDevicesByDeviceId(const char* vid, const char* pid, int usagePage,
                                                             int maxCount, int* count);
BRENNIC_API const char** UsbFinderC_FindHidDevicesByDefaultDeviceId(const char* vid, const char* pid,
                                                                    int* count);
BRENNIC_API DeviceIdInfo UsbFinderC_GetDeviceInfo(const char* path);
BRENNIC_API int UsbFinderC_GetUsbDeviceAttribute(const char* path, UsbDeviceAttribute* attribute);
BRENNIC_API int UsbFinderC_GetDeviceOnLine(const char* path);
BRENNIC_API int UsbFinderC_GetDeviceOnLineWithUsbAddress(const char* path, unsigned char* status);
BRENNIC_API int UsbFinderC_SetDongleIDToMouse(const char* path, const DongleIdRecord* record);
BRENNIC_API int UsbFinderC_GetVersion(const char* path);
BRENNIC_API int UsbFinderC_GetSlaveVersion(const char* path, int* version);
BRENNIC_API int UsbFinderC_Get4KDongleRGBValue(const char* path, DongleRGB* rgb);
BRENNIC_API int UsbFinderC_Set4KDongleRGB(const char* path, DongleRGB* rgb);
BRENNIC_API int UsbFinderC_GetLongRangeMode(const char* path, char* state);
BRENNIC_API int UsbFinderC_SetLongRangeMode(const char* path, int on);
/* Picture-screen devices: found by UsbFinderC_FindHidDevicesByDeviceId with usage page 1 and room for
   eight paths; open one, then exchange a 40-byte packet with it (reply of the same length). */
BRENNIC_API int UsbFinderC_OpenDevice(const char* path);
BRENNIC_API int UsbFinderC_ReadWriteDeviceData(const unsigned char* packet, unsigned char* reply,
                                               unsigned char length);

/* ---- Session ---- */
BRENNIC_API int UsbServerC_Start(const char* path, const char* samePath, DeviceDataCallback callback);
BRENNIC_API void UsbServer_SetPCDriverStatus(int active);
BRENNIC_API void UsbServer_ReadAllFlashData(void);
BRENNIC_API void UsbServer_ReadDPILed(void);
BRENNIC_API void UsbServer_ReadBatteryLevel(void);
BRENNIC_API void UsbServer_ReadVersion(void);
BRENNIC_API void UsbServer_ReadConfig(void);
BRENNIC_API void UsbServer_ReadCurrentDPI(void);
BRENNIC_API void UsbServer_ReadReportRate(void);
BRENNIC_API void UsbServer_ReadLedBar(void);
BRENNIC_API void UsbServer_SetCurrentConfig(unsigned char profile);
BRENNIC_API void UsbServer_SetClearSetting(void);
BRENNIC_API void UsbServer_SetBatteryOptimizeEnable(int enable);
BRENNIC_API void UsbServer_EnterDonglePairOnlyCid(unsigned char cid);
BRENNIC_API void UsbServer_ReadDonglePairStatus(void);
BRENNIC_API void UsbServer_Exit(void);
BRENNIC_API void StartUsbChanged(UsbChangedCallback callback, int interval);
BRENNIC_API void StopUsbChanged(void);

/* ---- Data ---- */
/* Turns a 6912-byte full-read dump into the image: non-zero when the whole image was restored,
   0 otherwise: the dump is not one this library produced (the image is left untouched), or it
   carried an image too dense to compress that this process no longer holds (the image then holds
   its first 6880 bytes and zeros: incomplete). The dump format is described in src/DumpCodec.h. */
BRENNIC_API int ProtocolDataParser(const unsigned char* dump, FlashDataMap* image);
BRENNIC_API int ProtocolDataUpdate(const FlashDataMap* image);
BRENNIC_API void BufferToDPILed(const unsigned char* payload, unsigned char* target);
BRENNIC_API void BufferToLedBar(const unsigned char* payload, unsigned char* target);
BRENNIC_API void GetDeviceBatteryStatus(const unsigned char* payload, BatteryStatus* status);
BRENNIC_API void GetDeviceStatusChanged(const unsigned char* payload, StatusChangedFlags* flags);

/* ---- Firmware upgrade: the image is the whole firmware file as bytes ----
   UsbUpgrade_Start reads the image until the upgrade's finished message: keep it until then. Every
   call is answered by exactly one finished message to its callback, also a call it refuses (0), after
   the call has returned; nothing more comes for that call afterwards. A caller may free what it bound
   to the callback on that message, and only then. */
BRENNIC_API unsigned char UsbUpgrade_Start(const unsigned char* image, int length, UpgradeCallback callback,
                                           int timeoutMs);
/* The number of devices in boot mode the image fits, also written to count; -1 when the search
   failed (count is left as it was). */
BRENNIC_API int UsbUpgradeC_FindBootDevices(const unsigned char* image, int length, int* count);
BRENNIC_API const char** UsbUpgradeC_GetLogs(void);

#ifdef __cplusplus
}

static_assert(sizeof(FlashDataMap) == BRENNIC_IMAGE_SIZE, "configuration image must be 10428 bytes");
static_assert(sizeof(KeyRecord) == 52 && sizeof(MacroRecord) == 592 && sizeof(MacroEvent) == 8,
              "record sizes");
static_assert(sizeof(DeviceIdInfo) == 3 && sizeof(UsbDeviceAttribute) == 12 && sizeof(DongleIdRecord) == 5 &&
                  sizeof(DongleRGB) == 10 && sizeof(BatteryStatus) == 4 && sizeof(StatusChangedFlags) == 7,
              "library record sizes");
#endif

#endif
