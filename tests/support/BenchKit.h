#ifndef BENCHKIT_H
#define BENCHKIT_H

#include <QString>
#include <vector>

// Helpers of the benchmarks, which are run by hand.
namespace bench {

// Before the application object: the offscreen platform and the application folder appDir,
// unless the environment names its own.
void useDefaultEnvironment(const char* appDir);

// Empties folder and fills it with count macro files "Macro 0000.ini" ..., each a press and a
// release of A 10 ms apart.
void fillMacroFolder(const QString& folder, int count);

double median(std::vector<double> values);

} // namespace bench

#endif
