// Fuzz target of the macro file readers: any bytes read as a macro file give events whose kind and
// code are a row of the key table (or the empty name), and a device record whose name and event
// count stay within their fields; never a crash.
#include "MacroFile.h"
#include "MacroKeyTable.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const MacroFile::Content content = MacroFile::read(buffer);
    for (const MacroFile::Event& event : content.events) {
        if (event.delay)
            continue;
        const bool emptyName = event.kind == MacroKeyTable::KeyboardKind && event.code == 0;
        int code = 0;
        if (!emptyName && !MacroKeyTable::CodeOfHex(MacroKeyTable::HexText(event.code), event.kind, &code))
            std::abort();
    }
    QBuffer again(&bytes);
    if (!again.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const MacroRecord record = MacroFile::readRecord(again, QStringLiteral("Macro1"));
    if (record.count > 70 || record.nameLength != 6)
        std::abort();
    return 0;
}
