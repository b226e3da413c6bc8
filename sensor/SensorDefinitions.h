#ifndef SENSORDEFINITIONS_H
#define SENSORDEFINITIONS_H

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

class QIODevice;

// What <appdir>/driver_sensor.h says: the #define lines in file order (duplicates kept) and the
// six feature lists, each the text of its key line ("3395,3950"). The file is a C header written
// for another tool; only the line shapes below are read, everything else is skipped.
//
// A line is cut at spaces into fields (runs of spaces are one separator; tabs stay inside fields).
// - Two fields: a second field holding a feature key word is a key line, whose list text is the
//   second tab-separated part of that field; otherwise "#define NAME<tab>VALUE" is a define when the
//   line ends with a line break. Numbers with "0x" are hexadecimal, others decimal.
// - Three fields (whatever the first): "… NAME<tab>VALUE //…" or "… NAME VALUE" with a line break;
//   on the last line without a line break, "… NAME VALUE" with VALUE read as hexadecimal.
// Text that is not a number reads as 0; lines of any other shape are skipped.
class SensorDefinitions
{
public:
    // The feature key words, in the order a line is tested against them.
    enum Feature
    {
        SensorModeSel, // "SUPPORT_SENSOR_MODE_SEL"
        LodCal,        // "SUPPORT_LOD_CAL"
        Ripple,        // "SUPPORT_RIPPLE"
        FixLine,       // "SUPPORT_FIXLINE"
        MotionSync,    // "SUPPORT_MOTION_SYNC"
        MousepadCal,   // "SUPPORT_MOUSEPAD_CAL"
        FeatureCount
    };

    QStringList DefineNames;
    QVector<int> DefineValues; // entry i belongs to DefineNames[i]
    std::array<QString, FeatureCount> FeatureLists;

    // Reads the file at path; a file that cannot be opened reads as empty.
    static SensorDefinitions read(const QString& path);
    // Reads device from its position to its end; open it in text mode so that CR LF reads as "\n".
    static SensorDefinitions read(QIODevice& device);

    static QString keyWord(Feature feature);

    // True when the feature's list names sensorName (see SensorListed).
    bool supports(Feature feature, const QString& sensorName) const;

private:
    void readLine(const QString& line);
    bool readKeyLine(const QString& field);
    void readTwoFields(const QStringList& fields);
    void readThreeFields(const QStringList& fields);
    void append(const QString& name, int value);
};

// A sensor is in a feature list when the list text contains its name, case-sensitive: "3395,3950"
// lists "3950" and also "395". An empty name is in every list, even an empty one.
bool SensorListed(const QString& listText, const QString& sensorName);

// The defines of <appdir>/driver_sensor.h that the DPI coding reads: filled once, by
// ParseSensorDefinitions, and never cleared.
extern QStringList SensorDefineNames;
extern QVector<int> SensorDefineValues;

// Reads <appdir>/driver_sensor.h, appends its defines to SensorDefineNames and SensorDefineValues
// and returns what it read (the sensor page keeps the feature lists). The sensor page calls it once.
SensorDefinitions ParseSensorDefinitions();

#endif
