/*
 * Environment, fixture and statistics helpers for hand-run benchmarks; the environment variables
 * are only set when unset, so a caller's own choice wins.
 */
#include "BenchKit.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace bench {

void useDefaultEnvironment(const char* appDir)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("MOUSECFG_APP_DIR"))
        qputenv("MOUSECFG_APP_DIR", appDir);
}

void fillMacroFolder(const QString& folder, int count)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        // The index is zero-padded to four digits: 7 gives "Macro 0007.ini".
        QFile file(QStringLiteral("%1/Macro %2.ini").arg(folder).arg(i, 4, 10, QLatin1Char('0')));
        if (file.open(QIODevice::WriteOnly))
            file.write("1\n0x04 1 0\n10ms\n0x04 1 1\n");
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // For an even count this is the upper of the two middle values: {4,1,3,2} sorts to {1,2,3,4}
    // and gives 3. values must not be empty.
    return values[values.size() / 2];
}

} // namespace bench
