#ifndef MACROEXPORT_H
#define MACROEXPORT_H

#include "MacroFile.h"

#include <QIcon>
#include <QString>
#include <QVector>
#include <functional>

class QIODevice;
class QWidget;

// The file one macro is exported to and imported from: a data stream (version Qt_5_9, big-endian)
// of three byte blocks (32-bit length, then the bytes) of 12, 48 and 12 bytes: the magic "Tavok",
// the UTF-8 name and the repeat value as decimal text, each NUL-padded; a signed 32-bit event
// count; then per event its text (QString), its icon (QIcon) and, for a key event, its direction
// as a NUL-terminated "0" press or "1" release. A record whose text contains "ms" is a delay.
namespace MacroExport {

constexpr int MagicField = 12;
constexpr int NameField = 48;
constexpr int RepeatField = 12;
struct Row
{
    QString text;
    QIcon icon;
    MacroFile::Event event;
};

struct Macro
{
    QString name;
    int repeat = 1;
    QVector<MacroFile::Event> events;
};

// False when device took not all of it.
bool write(QIODevice& device, const QString& name, int repeat, const QVector<Row>& rows);

// Reads a whole export file and checks every part before anything is taken: field lengths, the
// magic (before the name), a name MacroName accepts, a repeat of 1 to 250 or 253 to 255, each
// record whole, each text a key name of the table, a mouse-button name of any language or
// "<digits>ms", each direction exactly a press or a release, nothing after the last record. The
// count is not capped here (the bounded reader caps the file): the page refuses a macro of more
// than MacroFile::MaxEvents with a notice that says so. Icons are checked as whole small PNG
// pictures by their chunks, never decoded, and dropped. false with why (English) for any other file.
bool read(QIODevice& device, Macro* macro, QString* why);

// Writes the export file of a macro at path whole (platform::writeWholeFile); false with error
// (English) when it could not be encoded or written.
bool writeFile(const QString& path, const QString& name, int repeat, const QVector<Row>& rows,
               QString* error);
// Reads the export file at path through the bounded reader, checked as read() does. opened is false
// when the file could not be read at all.
bool readFile(const QString& path, Macro* macro, QString* why, bool* opened);

// Asks the user for a file: to write when save is set, else to read, in a dialog titled title.
// Starts in the home folder; "" when cancelled. A name to write typed without an extension gets
// the filter's ("File(*.ini)": ".ini"), so that the import's filter finds the file. The button
// page's configuration export asks with "File(*.bin)". Tests replace the dialog with
// setFileChooser; the extension is added to the chooser's answer as well.
using FileChooser = std::function<QString(QWidget* parent, bool save)>;
QString chooseFile(QWidget* parent, bool save, const QString& title,
                   const QString& filter = QStringLiteral("File(*.ini)"));
// path with the filter's extension when the file name has none; path itself otherwise.
QString withFilterSuffix(const QString& path, const QString& filter);
// Replaces the file dialogs; an empty chooser restores them.
void setFileChooser(FileChooser chooser);

} // namespace MacroExport

#endif
