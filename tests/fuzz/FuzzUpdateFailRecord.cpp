// Fuzz target of the reader of a failed upgrade's registry record. Besides not crashing it checks
// that only a text of exactly four fields is a record.
#include "FirmwareRegistry.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const UpdateFailRecord record = UpdateFailRecord::parse(text);
    if (record.valid != (text.count(QLatin1Char(',')) == 3))
        std::abort();
    if (!record.valid && (record.kind || record.cid || record.mid || !record.receiverClass.isEmpty()))
        std::abort();
    return 0;
}
