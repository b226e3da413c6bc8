#include "DpiCoding.h"

#include "ConfigStore.h"
#include "FieldSetters.h"
#include "FlashData.h"
#include "Paths.h"
#include "RegularFile.h"
#include "SensorDefinitions.h"
#include "SessionState.h"

#include <QBuffer>
#include <algorithm>
#include <limits>
#include <vector>

QString SensorName;
int DPIRangeCount = 0;
int DPIRangeMode = 0;
QList<int> DPIRangeStarts;
QList<int> DPIRangeEnds;
DpiRangeTexts DPIRangeTexts;

namespace {

constexpr int DpiEntryCount = 8;
constexpr int DpiUnit = 50;           // one code step at multiplier 1
constexpr int HighestCode = 0x3FF;    // ten code bits: eight in the X code, two copied into the flags
constexpr uint8_t DoubledUnit = 0x22; // the code counts in 100 DPI instead of 50
constexpr uint8_t Doubled = 0x11;     // the decoded value is doubled once more
constexpr uint8_t HighCodeBits = 0xC0;

// The sensors whose flags carry code bits 8 and 9 (twice: bits 2-3 and 6-7).
bool hasHighCodeBits()
{
    return SensorName == QLatin1String("3395") || SensorName == QLatin1String("3950");
}

// Defines named "SENSOR_<sensor>_DPI_<dpi>" replace the formula for that sensor.
QString tablePrefix()
{
    return QStringLiteral("SENSOR_") + SensorName + QStringLiteral("_DPI");
}

bool codesByTable()
{
    const QString prefix = tablePrefix();
    return std::any_of(SensorDefineNames.cbegin(), SensorDefineNames.cend(),
                       [&](const QString& name) { return name.contains(prefix); });
}

std::optional<int> tableCode(int dpi)
{
    const QString name = tablePrefix() + QLatin1Char('_') + QString::number(dpi);
    const int count = std::min(SensorDefineNames.size(), SensorDefineValues.size());
    for (int i = 0; i < count; ++i) {
        if (SensorDefineNames.at(i) == name)
            return SensorDefineValues.at(i);
    }
    return std::nullopt;
}

// The DPI a table define stands for: the number after "SENSOR_<sensor>_DPI" and the one character
// (the "_") that follows it.
int tableDpi(uint8_t code)
{
    const QString prefix = tablePrefix();
    const int count = std::min(SensorDefineNames.size(), SensorDefineValues.size());
    for (int i = 0; i < count; ++i) {
        const QString& name = SensorDefineNames.at(i);
        const int at = name.indexOf(prefix);
        if (at >= 0 && SensorDefineValues.at(i) == code)
            return name.mid(at + prefix.size() + 1).toInt();
    }
    return 0;
}

struct Multiplier
{
    int factor;
    int flags;
};

// Mode 0x33 picks the factor by the highest range the value reaches; modes 0x11 and 0x22 double
// everything above the end of the first range.
Multiplier multiplierFor(int dpi)
{
    if (DPIRangeMode == 0x33) {
        static constexpr Multiplier byRange[MaxDpiRanges] = {{1, 0}, {2, 0x22}, {2, 0x11}, {4, 0x33}};
        for (int k = std::min(DPIRangeCount, int(DPIRangeStarts.size())) - 1; k >= 0; --k) {
            if (k < MaxDpiRanges && dpi >= DPIRangeStarts.at(k))
                return byRange[k];
        }
        return {1, 0};
    }
    if ((DPIRangeMode == 0x11 || DPIRangeMode == 0x22) && !DPIRangeEnds.isEmpty() &&
        dpi > DPIRangeEnds.first())
        return {2, DPIRangeMode};
    return {1, 0};
}

struct Range
{
    int from;
    int to;
    int step;
};

// The usable ranges of the texts: a step of 0 or less would divide by zero or never move.
std::vector<Range> rangesOf(int rangeCount, const DpiRangeTexts& texts)
{
    std::vector<Range> ranges;
    if (rangeCount < 1 || rangeCount > MaxDpiRanges)
        return ranges;
    for (int k = 0; k < rangeCount; ++k) {
        const Range range{texts[3 * k].toInt(), texts[3 * k + 1].toInt(), texts[3 * k + 2].toInt()};
        if (range.step > 0)
            ranges.push_back(range);
    }
    return ranges;
}

} // namespace

QString CurrentModelSection()
{
    return ConfigStore::modelSection(CurrentDevice.copy().ModelIndex);
}

std::optional<DpiBounds> LoadDpiRanges()
{
    const QStringList items =
        ConfigStore::instance()->valueList(CurrentModelSection(), QStringLiteral("DPIRange"));
    DPIRangeMode = items.isEmpty() ? 0 : items.last().toInt(nullptr, 16);
    DPIRangeStarts.clear();
    DPIRangeEnds.clear();
    DPIRangeCount = items.isEmpty() ? 0 : (int(items.size()) - 1) / 3;
    if (DPIRangeCount < 1 || DPIRangeCount > MaxDpiRanges)
        return std::nullopt;
    for (int k = 0; k < DPIRangeCount; ++k) {
        for (int part = 0; part < 3; ++part)
            DPIRangeTexts[3 * k + part] = items.at(3 * k + part);
        DPIRangeStarts << items.at(3 * k).toInt();
        DPIRangeEnds << items.at(3 * k + 1).toInt();
    }
    return DpiBounds{items.first(), items.at(3 * (DPIRangeCount - 1) + 1)};
}

void SendDpiValue(int level, int dpi)
{
    if (level < 0 || level >= DpiEntryCount)
        return;
    const uint8_t storedFlags =
        FlashData.read([level](const FlashDataMap& image) { return image.dpi[level].flags; });
    const int fallback = (storedFlags & DoubledUnit) ? dpi / (2 * DpiUnit) : dpi / DpiUnit;
    const Multiplier multiplier = multiplierFor(dpi);
    int flags = multiplier.flags;
    int code = 0;
    if (codesByTable()) {
        code = tableCode(dpi / multiplier.factor).value_or(fallback);
    } else {
        // Codes beyond ten bits would spill into the multiplier marks; below 0 they would set every flag.
        code = std::clamp(dpi / (multiplier.factor * DpiUnit) - 1, 0, HighestCode);
        if (hasHighCodeBits()) {
            const int high = code >> 8;
            flags |= high << 2 | high << 6;
        }
    }
    SetDpiValue(level, code, code, flags);
}

int DecodeDpiEntry(uint8_t xCode, uint8_t flags)
{
    // Wide enough for a table's number doubled twice.
    qint64 dpi = 0;
    if (codesByTable()) {
        dpi = tableDpi(xCode);
        if (flags & DoubledUnit)
            dpi *= 2;
    } else {
        int code = xCode;
        if (hasHighCodeBits())
            code |= (flags & HighCodeBits) << 2;
        dpi = (code + 1) * ((flags & DoubledUnit) ? 2 * DpiUnit : DpiUnit);
    }
    if (flags & Doubled)
        dpi *= 2;
    return int(std::clamp<qint64>(dpi, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int LoadLevelIni()
{
    // Through the bounded reader: a pipe or an endless file in its place would hold the GUI thread.
    QByteArray bytes;
    if (!platform::readRegularFile(platform::userDataDir() +
                                       QStringLiteral("/usersetting/SensorPage/Level.ini"),
                                   platform::MaxSettingsFileBytes, &bytes))
        return 1;
    return LevelOfIni(bytes);
}

int LevelOfIni(QByteArray bytes)
{
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    QString line = QString::fromUtf8(file.readLine());
    line.remove(QLatin1Char('\n'));
    return line.isEmpty() ? 1 : line.toInt();
}

DpiSnap SnapDpiValue(int value, int rangeCount, const DpiRangeTexts& texts)
{
    const std::vector<Range> ranges = rangesOf(rangeCount, texts);
    for (size_t k = 0; k < ranges.size(); ++k) {
        const Range& range = ranges[k];
        if (k > 0 && value > ranges[k - 1].to && value < range.from)
            return {range.from, range.step};
        if (value >= range.from && value <= range.to)
            return {value - value % range.step, range.step};
    }
    return {value, 0};
}

int StepDpiUp(int value, int rangeCount, const DpiRangeTexts& texts)
{
    const std::vector<Range> ranges = rangesOf(rangeCount, texts);
    for (size_t k = 0; k < ranges.size(); ++k) {
        const Range& range = ranges[k];
        if (k + 1 == ranges.size())
            return value >= range.from && value <= range.to ? value + range.step : value;
        if (value >= range.from && value < range.to)
            return value + range.step;
        if (value >= range.to && value < ranges[k + 1].from)
            return ranges[k + 1].from;
    }
    return value;
}

int StepDpiDown(int value, int rangeCount, const DpiRangeTexts& texts)
{
    const std::vector<Range> ranges = rangesOf(rangeCount, texts);
    for (size_t k = 0; k < ranges.size(); ++k) {
        const Range& range = ranges[k];
        if (value >= range.from && value <= range.to)
            return value - range.step;
        // Between two ranges "-" also moves on to the start of the next one.
        if (k + 1 < ranges.size() && value > range.to && value < ranges[k + 1].from)
            return ranges[k + 1].from;
    }
    return value;
}
