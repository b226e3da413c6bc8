/*
 * Parses the sensor definitions file line by line into define name/value pairs and six feature
 * list texts. read(path) loads the whole file into memory within a size limit and reads it through
 * the QIODevice overload. Each line is split at spaces, and its field count picks readTwoFields or
 * readThreeFields; both add defines through append. ParseSensorDefinitions also copies the defines
 * into the global lists.
 */
#include "SensorDefinitions.h"

#include "Paths.h"
#include "RegularFile.h"

#include <QBuffer>

// Only ParseSensorDefinitions appends to these; calling it a second time would add every define
// again.
QStringList SensorDefineNames;
QVector<int> SensorDefineValues;

namespace {

// Indexed by Feature, so the order must follow the enum; the first key word that a field contains
// wins.
const char* const KeyWords[SensorDefinitions::FeatureCount] = {
    "SUPPORT_SENSOR_MODE_SEL", "SUPPORT_LOD_CAL",     "SUPPORT_RIPPLE",
    "SUPPORT_FIXLINE",         "SUPPORT_MOTION_SYNC", "SUPPORT_MOUSEPAD_CAL",
};

const QLatin1String LineBreak("\n");

QStringList tabParts(const QString& field)
{
    return field.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
}

// Qt's conversions ignore white space around the number and give 0 for anything else.
int decimal(const QString& text)
{
    return text.toInt();
}

int hexadecimal(const QString& text)
{
    return text.toInt(nullptr, 16);
}

// Only a lower-case "0x" selects hexadecimal: "0X10" is read as decimal and gives 0.
int number(const QString& text)
{
    return text.contains(QLatin1String("0x")) ? hexadecimal(text) : decimal(text);
}

} // namespace

SensorDefinitions SensorDefinitions::read(const QString& path)
{
    QByteArray bytes;
    // A failed read returns definitions with no defines and empty lists.
    if (!platform::readRegularFile(path, platform::MaxSettingsFileBytes, &bytes))
        return SensorDefinitions();
    QBuffer file(&bytes);
    // Text mode turns CR LF into "\n", which the line-break tests below depend on.
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    return read(file);
}

SensorDefinitions SensorDefinitions::read(QIODevice& device)
{
    SensorDefinitions definitions;
    while (!device.atEnd())
        definitions.readLine(QString::fromUtf8(device.readLine()));
    return definitions;
}

QString SensorDefinitions::keyWord(Feature feature)
{
    return QLatin1String(KeyWords[feature]);
}

bool SensorDefinitions::supports(Feature feature, const QString& sensorName) const
{
    return SensorListed(FeatureLists[feature], sensorName);
}

void SensorDefinitions::readLine(const QString& line)
{
    const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() == 2)
        readTwoFields(fields);
    else if (fields.size() == 3)
        readThreeFields(fields);
}

// A key line never becomes a define, also when its list text is missing.
bool SensorDefinitions::readKeyLine(const QString& field)
{
    for (int feature = 0; feature < FeatureCount; ++feature) {
        if (!field.contains(QLatin1String(KeyWords[feature])))
            continue;
        const QStringList parts = tabParts(field);
        if (parts.size() >= 2)
            FeatureLists[feature] = QString(parts.at(1)).remove(LineBreak);
        return true;
    }
    return false;
}

void SensorDefinitions::readTwoFields(const QStringList& fields)
{
    // The key test runs first, whatever the first field is, so a key line never also becomes a
    // define.
    if (readKeyLine(fields.at(1)) || fields.at(0) != QLatin1String("#define"))
        return;
    const QStringList parts = tabParts(fields.at(1));
    // The last line of a file without a final line break is not taken.
    if (parts.size() < 2 || !parts.at(1).contains(LineBreak))
        return;
    // Example: "#define DPI_MAX<tab>0x3E80" followed by a line break reads as DPI_MAX = 16000.
    append(parts.at(0), number(QString(parts.at(1)).remove(LineBreak)));
}

void SensorDefinitions::readThreeFields(const QStringList& fields)
{
    const QStringList parts = tabParts(fields.at(1));
    const QString& value = fields.at(2);
    // "#define DPI_MIN<tab>100 //min" gives DPI_MIN = 100, always as decimal; "#define DPI_MIN
    // 0x64" followed by a line break gives 100 through number().
    if (value.contains(QLatin1String("//")) || value.contains(LineBreak)) {
        if (parts.size() == 2)
            append(parts.at(0), decimal(parts.at(1)));
        else if (parts.size() == 1)
            append(parts.at(0), number(value));
        return;
    }
    // The file's last line, without comment and line break.
    if (!parts.isEmpty())
        append(parts.at(0), hexadecimal(value));
}

void SensorDefinitions::append(const QString& name, int value)
{
    // Names and values are appended together, so index i in both lists is the same define.
    DefineNames << name;
    DefineValues << value;
}

bool SensorListed(const QString& listText, const QString& sensorName)
{
    // A plain substring test; the list text is not split at commas.
    return listText.contains(sensorName);
}

SensorDefinitions ParseSensorDefinitions()
{
    SensorDefinitions definitions =
        SensorDefinitions::read(platform::appDir() + QStringLiteral("/driver_sensor.h"));
    SensorDefineNames << definitions.DefineNames;
    SensorDefineValues << definitions.DefineValues;
    return definitions;
}
