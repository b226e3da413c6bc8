#ifndef MACROTESTKIT_H
#define MACROTESTKIT_H

#include "Macro.h"
#include "PageTestKit.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QEvent>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <memory>

class MacroEventList;
class QDialog;
class QListWidget;
class QToolButton;
class QWidget;

// Helpers of the macro page's tests.
namespace macrotest {

// Loads the shipped language files once (row 0 English, row 1 Russian) and sets the mouse-button
// names of row 0.
void loadLanguages();

using pagetest::macroFolder;
void writeMacroFile(const QString& name, const QByteArray& content);
// Removes every entry of the macro folder.
void emptyMacroFolder();

// A list in a short notation: "A+" press of A, "A-" its release, "10" a 10 ms delay, "L+" a press
// of the left mouse button (R right, M middle, F forward, B4 back), "?+" the empty name.
QString notationOf(const QListWidget* list);
// Fills a list from the notation.
void fill(QListWidget* list, const MacroEventList& rows, const QString& notation);
// Whether the list alternates key row, delay row, ..., key row.
bool alternates(const QListWidget* list);

// Sends a key event to the window of widget, the way the window system delivers it.
void sendKey(QWidget* widget, QEvent::Type type, int key, bool autoRepeat = false);
// Press and release.
void typeKey(QWidget* widget, int key);

// Runs exec() on the next modal dialog: action drives it, a guard closes it after 5 s.
void onNextDialog(std::function<void(QDialog*)> action);

// A macro page shown in a window of its own, and its named parts.
class PageHarness
{
protected:
    std::unique_ptr<QWidget> host;
    Macro* page = nullptr;

    // Builds the page in newHost (taken over) and shows it; false when the window never shows.
    bool showPage(QWidget* newHost);

    template <typename T> T* child(const char* name) const { return testsupport::namedChild<T>(page, name); }
    QListWidget* macros() const;
    QListWidget* events() const;
    QToolButton* save() const;
    // The names the macro list shows, top to bottom.
    QStringList macroNames() const;
    void clickMacro(int row, Qt::MouseButton button = Qt::LeftButton) const;
};

} // namespace macrotest

#endif
