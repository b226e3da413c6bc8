// Fuzz target of the macro import: any bytes are refused or give a macro whose name can name a file,
// whose repeat value the page knows and whose events are keys of the table or delays, no more than
// the bytes hold.
#include "MacroExport.h"
#include "MacroKeyTable.h"
#include "MacroName.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool named = [] {
        const char* names[] = {"Left", "Right", "Middle", "Forward", "Back"};
        for (int i = 0; i < 5; ++i)
            MouseButtonNames[i] = QString::fromLatin1(names[i]);
        return true;
    }();
    Q_UNUSED(named);
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    MacroExport::Macro macro;
    QString why;
    if (!MacroExport::read(buffer, &macro, &why))
        return 0;
    const bool repeatKnown =
        (macro.repeat >= 1 && macro.repeat <= 250) || (macro.repeat >= 253 && macro.repeat <= 255);
    // Every event is a record of its own bytes: a count beyond them gives none.
    if (!MacroName::isValid(macro.name) || !repeatKnown || qint64(macro.events.size()) * 8 > qint64(size))
        std::abort();
    for (const MacroFile::Event& event : macro.events) {
        int code = 0;
        if (!event.delay && !MacroKeyTable::CodeOfHex(MacroKeyTable::HexText(event.code), event.kind, &code))
            std::abort();
    }
    return 0;
}
