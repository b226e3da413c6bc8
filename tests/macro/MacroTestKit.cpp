/*
 * Helpers for the macro page tests: they load the language tables, write and clear macro files,
 * and turn an event list into a short text notation and back. They also send key events through
 * the window handle and drive the next modal dialog with a 5 s guard. notationOf and fill share
 * the MouseTokens table, so mouse-button rows survive a round trip. PageHarness owns a host window
 * holding one Macro page; its accessors search under that page, so showPage must run first.
 */
#include "MacroTestKit.h"

#include "LanguageLoader.h"
#include "LanguageTable.h"
#include "Macro.h"
#include "MacroEventList.h"
#include "MacroKeyTable.h"
#include "TestSupport.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace macrotest {

namespace {

struct MouseToken
{
    const char* token;
    MouseButton button;
};

// One table of the five mouse tokens serves both directions of the notation.
const MouseToken MouseTokens[] = {
    {"L", MouseButton::Left},    {"R", MouseButton::Right}, {"M", MouseButton::Middle},
    {"F", MouseButton::Forward}, {"B4", MouseButton::Back},
};

} // namespace

void loadLanguages()
{
    // Loads only while the macro table is still empty, so repeated calls do not reload the files.
    if (MacroLanguageTable.rowCount() == 0)
        LanguageLoader().LoadLanguageFiles();
    // Copies columns 4 to 8 of row 0 into the five mouse-button names.
    for (int i = 0; i < 5; ++i)
        MouseButtonNames[i] = ButtoninterfaceLanguageTable.text(0, 4 + i);
}

void writeMacroFile(const QString& name, const QByteArray& content)
{
    QFile file(macroFolder() + QLatin1Char('/') + name + QStringLiteral(".ini"));
    // On failure QVERIFY records it and returns, and nothing is written.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void emptyMacroFolder()
{
    QDir(macroFolder()).removeRecursively();
    macroFolder();
}

QString notationOf(const QListWidget* list)
{
    QStringList tokens;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        // A delay row becomes its millisecond count, for example "10".
        if (MacroEventList::isDelay(item)) {
            tokens << QString::number(MacroEventList::delayOf(item));
            continue;
        }
        // An empty name is written as "?", which fill reads back as keyboard code 0.
        QString name = item->text().isEmpty() ? QStringLiteral("?") : item->text();
        if (MacroEventList::kindOf(item) == MacroKeyTable::MouseKind) {
            // A mouse row whose code equals a token's button bit takes that token, so a
            // left-button press reads "L+".
            for (const MouseToken& mouse : MouseTokens) {
                if (MacroKeyTable::MouseButtonBit(mouse.button) == MacroEventList::codeOf(item))
                    name = QLatin1String(mouse.token);
            }
        }
        tokens << name + (MacroEventList::isPress(item) ? QLatin1Char('+') : QLatin1Char('-'));
    }
    return tokens.join(QLatin1Char(' '));
}

void fill(QListWidget* list, const MacroEventList& rows, const QString& notation)
{
    list->clear();
    for (const QString& token : notation.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool isNumber = false;
        // Only an all-digit token parses, so "10" becomes a 10 ms delay and "A+" does not.
        const uint delay = token.toUInt(&isNumber);
        if (isNumber) {
            list->addItem(rows.newDelayRow(delay));
            continue;
        }
        // Drops the last character. Anything other than '+' counts as a release: "A-" gives name
        // "A", released.
        const QString name = token.chopped(1);
        const bool press = token.endsWith(QLatin1Char('+'));
        int kind = MacroKeyTable::KeyboardKind;
        int code = 0;
        bool mouse = false;
        for (const MouseToken& entry : MouseTokens) {
            if (name == QLatin1String(entry.token)) {
                kind = MacroKeyTable::MouseKind;
                code = MacroKeyTable::MouseButtonBit(entry.button);
                mouse = true;
            }
        }
        // An unknown keyboard name fails the test, with the token as the message.
        if (!mouse && name != QLatin1String("?"))
            QVERIFY2(MacroKeyTable::EventOfName(name, &kind, &code), qPrintable(token));
        list->addItem(rows.newKeyRow(kind, code, press));
    }
}

bool alternates(const QListWidget* list)
{
    for (int row = 0; row < list->count(); ++row) {
        // Even rows must be key rows and odd rows delay rows.
        if (MacroEventList::isDelay(list->item(row)) != (row % 2 == 1))
            return false;
    }
    // The list must also end on a key row, so "A+ 10 A-" passes but "A+ 10" fails.
    return list->count() % 2 == 1 || list->count() == 0;
}

void sendKey(QWidget* widget, QEvent::Type type, int key, bool autoRepeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    // The event goes to the top-level QWindow, and Qt routes it from there to the focus widget.
    QCoreApplication::sendEvent(widget->window()->windowHandle(), &event);
}

void typeKey(QWidget* widget, int key)
{
    sendKey(widget, QEvent::KeyPress, key);
    sendKey(widget, QEvent::KeyRelease, key);
}

void onNextDialog(std::function<void(QDialog*)> action)
{
    testsupport::onNextModal([action](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        // The guard timer has the dialog as context, so it is dropped if the dialog goes away
        // first.
        QTimer::singleShot(5000, dialog, [dialog] { dialog->done(QDialog::Rejected); });
        action(dialog);
    });
}

bool PageHarness::showPage(QWidget* newHost)
{
    // Resetting deletes any earlier host, and the earlier page with it as its child.
    host.reset(newHost);
    page = new Macro(host.get());
    host->resize(page->size());
    host->show();
    return QTest::qWaitForWindowExposed(host.get());
}

QListWidget* PageHarness::macros() const
{
    return child<QListWidget>("listWidgetHong");
}

QListWidget* PageHarness::events() const
{
    return child<QListWidget>("listWidgetKey");
}

QToolButton* PageHarness::save() const
{
    return child<QToolButton>("Save");
}

QStringList PageHarness::macroNames() const
{
    QStringList names;
    for (int row = 0; row < macros()->count(); ++row)
        names << macros()->item(row)->text();
    return names;
}

void PageHarness::clickMacro(int row, Qt::MouseButton button) const
{
    QListWidget* list = macros();
    QTest::mouseClick(list->viewport(), button, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace macrotest
