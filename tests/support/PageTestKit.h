#ifndef PAGETESTKIT_H
#define PAGETESTKIT_H

#include "FlashDataMap.h"

#include <QByteArray>
#include <QDialog>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QWidget;

// What a page test needs around the page: an application folder of its own, the languages, the
// emulated mouse open with an image the page can change, and a watch on the notices it raises.
//
//     void initTestCase() { pagetest::AppFolder folder; folder.catalogue["Drive1/DPIRange"] = "...";
//                           pagetest::setUp(folder); }
//     void init() { pagetest::reset(); pagetest::holdDeviceImage(pagetest::factoryImage()); }
namespace pagetest {

struct AppFolder
{
    // Config.ini entries over the shipped catalogue, "Section/Key" -> the value as the file writes
    // it (Base64 keys already encoded, see testsupport::encodedList). New sections are appended.
    QMap<QString, QString> catalogue;

    enum class SensorFile
    {
        Shipped, // the shipped driver_sensor.h
        Own,     // sensorFileText
        None     // no driver_sensor.h at all
    };
    SensorFile sensorFile = SensorFile::Shipped;
    QByteArray sensorFileText;
};

// Once per test program, before anything reads the catalogue (the store keeps the first folder
// it sees): a temporary application folder with the shipped data and folder's changes, fresh
// per-user folders, the language files loaded once, row 0 current. Then reset().
void setUp(const AppFolder& folder = AppFolder());
// The application folder setUp made.
QString appFolder();

// Before each test: the default emulated world, no image, every page and session flag at rest,
// UiReady set, and model modelIndex (Drive<modelIndex + 1>) open on CurrentDevice with the path
// of the default receiver "r1".
void reset(int modelIndex = 0);
// Makes model modelIndex the open device's model, keeping everything else.
void openModel(int modelIndex);

// FlashData holds image as the open device's image and the mouse "m1" holds it too (as after an
// accepted import); the library's call log is cleared afterwards.
void holdDeviceImage(const FlashDataMap& image);
// The factory image of mouse model 1 or 2 (what a fresh emulated mouse holds).
FlashDataMap factoryImage(int model = 1);
// The image the emulated mouse holds once the library has done the work queued so far.
FlashDataMap mouseImage(const QString& mouseId = QStringLiteral("m1"));
// Library calls since the last clear whose text starts with name ("ProtocolDataUpdate").
int callsTo(const QString& name);

QByteArray bytesOf(const FlashDataMap& image);
FlashDataMap imageOf(const QByteArray& bytes);

// Pictures named by url(...) in the style sheets of widget and its children that the application
// folder does not hold.
QStringList missingPictures(const QWidget* widget);

// <user>/usersetting/MacroPage, created when missing.
QString macroFolder();

// A macro file whose name holds placeholders of the notices' texts ("%1", "%2"): bytes the pages
// refuse, and the notice that names the file in language row language. Rows of both pages' tables.
struct PlaceholderNamedMacro
{
    const char* row;
    QString name;
    QByteArray file;
    int language;
    QString notice;
};
QVector<PlaceholderNamedMacro> placeholderNamedMacros();

// Records every modal dialog that opens while it lives (class names, in order) and answers it at
// once: with answer when given, else by rejecting it. No waiting: a dialog is seen when it shows.
class ModalWatcher : public QObject
{
    Q_OBJECT
public:
    explicit ModalWatcher(std::function<void(QDialog*)> answer = nullptr);
    ~ModalWatcher() override;

    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QDialog*)> answer;
};

} // namespace pagetest

#endif
