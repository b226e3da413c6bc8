// Fuzz target of the notice's own reading of a language file (ExeIsRun, shown before the language
// tables exist): any bytes read without a crash, and the same bytes read again give the same text.
// Run with QT_QPA_PLATFORM=offscreen.
#include "ExeIsRun.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir home;
    static ExeIsRun* notice = [] {
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
        qputenv("MOUSECFG_APP_DIR", QFile::encodeName(home.path() + "/app"));
        qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
        static int argc = 1;
        static char name[] = "FuzzExeIsRunTexts";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        return new ExeIsRun;
    }();
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    notice->readLanguageFile(bytes);
    const QString first = notice->labelText();
    notice->readLanguageFile(bytes);
    if (notice->labelText() != first)
        std::abort();
    return 0;
}
