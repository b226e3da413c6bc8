/*
 * Keeps the device's macro buttons in step with the macro files. holdersOf finds the buttons whose
 * macro carries a label, and the send functions push a file's repeat, a new name or a cleared key
 * record to them. The file side writes repeat lines and keeps files that already hold events, and
 * fallbackOf reads a button's key default from the configuration.
 */
#include "ButtonMacroSync.h"

#include "ButtonFunctions.h"
#include "ConfigStore.h"
#include "FieldSetters.h"
#include "FlashData.h"
#include "ImageBounds.h"
#include "MacroFile.h"
#include "MacroName.h"
#include "PostMsg.h"
#include "SessionState.h"

#include <cstring>

namespace ButtonMacroSync {

namespace {

// Only buttons 0 to 5 have the defaults KeyParam1 to KeyParam6; later buttons get an empty list.
constexpr int KeyDefaultLists = 6;
// A key-sequence default starts with this; its item count tells a multimedia key from a combination.
const QString KeySequenceDefault = QStringLiteral("0x05");
constexpr int MultimediaDefaultItems = 3;
constexpr int CombinationDefaultItems = 4;

} // namespace

QList<int> holdersOf(const QVector<int>& types, const QStringList& labels, const QString& label)
{
    QList<int> holders;
    // SelectionOrder sets the order of the result and leaves out button 12.
    for (const int button : ButtonFunctions::SelectionOrder) {
        QString shown = labels.value(button);
        // Nul characters are removed so that a label padded with them still equals the name.
        shown.remove(QChar(0));
        if (types.value(button) == ButtonFunctions::MacroFunction && shown == label)
            holders << button;
    }
    return holders;
}

bool writeRepeatLine(const QString& name, const QString& text)
{
    const QString path = MacroFile::pathOf(name);
    // An empty path writes nothing and returns false.
    if (path.isEmpty())
        return false;
    QString error;
    if (MacroFile::write(path, (text + QLatin1Char('\n')).toUtf8(), &error))
        return true;
    qWarning("macro file %s not written: %s", qPrintable(path), qPrintable(error));
    return false;
}

bool keepFileOf(const QString& name, int repeat)
{
    const QString path = MacroFile::pathOf(name);
    if (path.isEmpty())
        return false;
    MacroFile::Content existing;
    // A file with events is the user's macro: the device's repeat value does not replace it, nor
    // one that cannot be read.
    if (MacroFile::read(path, &existing) ? existing.events.isEmpty() : !MacroFile::taken(name))
        writeRepeatLine(name, QString::number(repeat));
    // True whenever the name has a path, whether the repeat line was written, skipped or failed.
    return true;
}

bool assign(int button, const QString& name, ButtonCode* code)
{
    bool loaded = false;
    const MacroRecord record = MacroFile::LoadMacroFile(name, button, &loaded);
    if (!loaded)
        return false;
    // The repeat comes from the file through repeatOf, and the code takes the button index as
    // param1. *code is filled before the send, so the caller gets it even when the send fails.
    const int repeat = MacroFile::repeatOf(MacroFile::ReadMacroRepeat(name).toInt());
    *code = ButtonCode{quint8(ButtonFunctions::MacroFunction), quint8(button), quint8(repeat)};
    return SetButtonMacro(button, *code, record);
}

Fallback fallbackOf(int button, const QString& section)
{
    QStringList keyDefault;
    if (button < KeyDefaultLists)
        keyDefault = ConfigStore::instance()->valueList(section, QStringLiteral("KeyParam") +
                                                                     QString::number(button + 1));
    Fallback fallback;
    // An empty list, as for buttons from 6 on, also differs from 0x05 and yields DefaultEntry.
    if (keyDefault.value(0) != KeySequenceDefault) {
        fallback.kind = Fallback::DefaultEntry;
    } else if (keyDefault.size() == MultimediaDefaultItems) {
        bool ok = false;
        // Item 2 is read as hex and only its low byte picks the key, so "183" gives 0x83, Player.
        // A failed parse or an unknown byte leaves the kind as constructed.
        const int usage = keyDefault.at(2).trimmed().toInt(&ok, 16);
        if (ok && ButtonFunctions::multimediaKeyOf(usage & 0xFF)) {
            fallback.kind = Fallback::MultimediaKey;
            fallback.keyByte = usage & 0xFF;
        }
    } else if (keyDefault.size() == CombinationDefaultItems) {
        fallback.kind = Fallback::Combination;
        fallback.keys = keyDefault.at(3);
    }
    return fallback;
}

void clearKeyRecords(const QList<int>& buttons, bool anyHolder)
{
    // With no holder, the records are cleared only when the device answers.
    if (!anyHolder && !CurrentDeviceAnswers())
        return;
    SendFlashDataChange([&buttons](FlashDataMap& image) {
        for (const int button : buttons)
            image.keys[button] = KeyRecord{};
    });
}

void sendRepeat(const QString& name, const QList<int>& holders)
{
    const int repeat = MacroFile::repeatOf(MacroFile::ReadMacroRepeat(name).toInt());
    for (const int button : holders) {
        // Copied inside the loop, so each button's code is read after the previous button's send.
        const FlashDataMap image = FlashData.copy();
        const ButtonCode& code = image.buttons[button];
        SetButtonMacro(button, ButtonCode{code.type, code.param1, quint8(repeat)}, image.macros[button]);
    }
}

void sendName(const QString& newName, const QList<int>& holders)
{
    const QByteArray name = MacroName::localBytes(newName, ImageBounds::MacroNameCapacity);
    for (const int button : holders) {
        const FlashDataMap image = FlashData.copy();
        MacroRecord record = image.macros[button];
        // The old name is zeroed first, so a shorter new name leaves none of the old one behind.
        std::memset(record.name, 0, sizeof record.name);
        std::memcpy(record.name, name.constData(), size_t(name.size()));
        record.nameLength = quint8(name.size());
        // The label follows the new name also when the device does not take it.
        SetButtonMacro(button, image.buttons[button], record);
    }
}

void requestEvents(const QString& name, const QList<int>& holders)
{
    for (const int button : holders)
        emit PostMsg::instance()->SigMacroDownLoadData(name, button);
}

} // namespace ButtonMacroSync
