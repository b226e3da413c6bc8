#ifndef FIELDSETTERS_H
#define FIELDSETTERS_H

#include "FlashDataMap.h"

// Every change a page makes reaches the mouse through one of these setters. Each asks whether the
// open device answers; if it does (and FlashData is its image) the field is written into FlashData
// and the whole image is sent: true. Otherwise nothing is written, the user is told unless a page is
// filling itself (SendFlashDataChange: offline, or the image refused), and the result is false. Integer
// values are stored as their low byte. An index outside the image (DPI level 0..7, button 0..15) writes
// nothing and returns false.

bool SetReportRate(int code);           // byte 0
bool SetDpiLevel(int level);            // byte 2
bool SetLiftOffDistance(int code);      // byte 5
bool SetDebounceTime(int position);     // byte 6
bool SetMotionSync(int on);             // byte 7
bool SetSleepTime(int value);           // byte 8, units of 10 s
bool SetStraightLine(int on);           // byte 9
bool SetRippleControl(int on);          // byte 10
bool SetLightToggle(int on);            // byte 11
bool SetPerformanceMode(int on);        // byte 12
bool SetPerformanceLevel(int timeCode); // byte 13
bool SetSensorMode(int mode);           // byte 14

bool SetDpiValue(int level, int xCode, int yCode, int flags); // 15 + 6 level, three bytes
bool SetDpiColor(int level, int red, int green, int blue);    // 18 + 6 level, three bytes
// Entry a into index A, entry b into index B, current level = level, level count = level + 1.
bool SetDpiEntries(DpiEntry a, DpiEntry b, int indexB, int indexA, int level);

// Mode 0 only clears the on flag (byte 66) and keeps the last mode; any other mode sets byte 63 and the flag.
bool SetDpiEffectMode(int mode);
bool SetDpiEffectBrightness(int value); // byte 64
bool SetDpiEffectSpeed(int value);      // byte 65

// Mode 0 only clears the on flag (byte 73) and keeps the last mode; any other mode sets byte 67 and the flag.
bool SetLightMode(int mode);
bool SetLightColor(int red, int green, int blue); // bytes 68 to 70
bool SetLightSpeed(int value);                    // byte 71
bool SetLightBrightness(int value);               // byte 72

bool SetButtonMapping(int button, int type, int param1, int param2);  // 74 + 3 button
bool SetButtonKeys(int button, ButtonCode code, KeyRecord record);    // code and 52-byte key record
bool SetButtonMacro(int button, ButtonCode code, MacroRecord record); // code and 592-byte macro record

// The setters' online check without a write: true when the open device answers and FlashData is its
// image; otherwise as a failed setter.
bool IsDeviceOnline();

#endif
