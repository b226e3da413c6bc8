#ifndef DPICODING_H
#define DPICODING_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// How a DPI value becomes the code bytes of a DpiEntry and back, for the model that is open.
// The state below is the sensor page's: it sets SensorName and calls LoadDpiRanges on every fill;
// the DPI editors read it. GUI thread only.

// Sensor of the open model (Drive<n>/Sensor); empty until the first fill.
extern QString SensorName;

// The model's DPIRange: "from, to, step" for each of 1 to 4 ranges, then the mode in hexadecimal.
constexpr int MaxDpiRanges = 4;
extern int DPIRangeCount; // (items - 1) / 3; a count outside 1..4 leaves the lists empty
extern int DPIRangeMode;  // 0x11, 0x22 or 0x33: how far ranges above the first multiply the code
extern QList<int> DPIRangeStarts;
extern QList<int> DPIRangeEnds;
// From, To and Step of ranges 1 to 4 as Config.ini writes them; texts of ranges above the count
// keep what they held before.
using DpiRangeTexts = std::array<QString, 3 * MaxDpiRanges>;
extern DpiRangeTexts DPIRangeTexts;

// Drive<n> of the open model (n = ModelIndex + 1).
QString CurrentModelSection();

// The model's lowest and highest DPI, the bounds of the DPI slider.
struct DpiBounds
{
    QString MinDpiText;
    QString MaxDpiText;
};

// Sets up the range state from Drive<n>/DPIRange. No bounds when the range count is outside 1..4.
std::optional<DpiBounds> LoadDpiRanges();

// Codes dpi for level 0..7 and writes it with SetDpiValue (sent when the device answers). Level -1
// (no level selected) and other levels outside the image do nothing.
void SendDpiValue(int level, int dpi);

// The DPI value an entry's X code and flags stand for.
int DecodeDpiEntry(uint8_t xCode, uint8_t flags);

// The DPI level count of <user>/usersetting/SensorPage/Level.ini: its first line in decimal (0 when
// that is not a number); 1 when the file or the line is missing, or the file is no regular file of
// a sane size.
int LoadLevelIni();
// The same of the bytes of such a file.
int LevelOfIni(QByteArray bytes);

// The DPI editors' value rules over the ranges (count 1..4 and DPIRangeTexts). A range whose step
// is 0 or less is left out, as if the model did not have it.
struct DpiSnap
{
    int value;
    int pageStep; // the slider's new page step; 0 keeps it
};
// A value inside a range drops to a multiple of its step; one in the gap below a range rises to
// that range's start. Values outside every range stay.
DpiSnap SnapDpiValue(int value, int rangeCount, const DpiRangeTexts& texts);
// The "+" and "-" step buttons: one step within a range, or on to the start of the next range.
int StepDpiUp(int value, int rangeCount, const DpiRangeTexts& texts);
int StepDpiDown(int value, int rangeCount, const DpiRangeTexts& texts);

#endif
