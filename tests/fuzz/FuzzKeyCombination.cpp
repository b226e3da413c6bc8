// Fuzz target of the button page's key combinations (the key dialog's text, a model's key
// defaults): any text gives a record of at most three keys whose presses and releases pair up, and
// the names read back join to the text; never a crash.
#include "Buttoninterface.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString keys = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const QStringList names = Buttoninterface::SplitKeyCombination(keys);
    if (names.isEmpty() || names.join(QLatin1Char('+')) != keys)
        std::abort();
    const KeyRecord record = Buttoninterface::ParseKeyCombination(keys);
    const int n = record.count / 2;
    if (record.count % 2 != 0 || n < 1 || n > 3 || n != std::min(int(names.size()), 3))
        std::abort();
    for (int i = 0; i < n; ++i) {
        const MacroEvent& press = record.events[i];
        const MacroEvent& release = record.events[2 * n - 1 - i];
        if (press.action != 0 || release.action != 1 || press.code != release.code ||
            press.kind != release.kind)
            std::abort();
    }
    return 0;
}
