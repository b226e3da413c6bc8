#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

// What the fuzz targets share: folders of their own, set up before Qt reads a path, and a check
// that stops the run with the rule that was broken.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// <tmp>/app is the application folder (usersetting, Language, bin), <tmp>/data and <tmp>/config
// the user's folders, <tmp>/state the device library's state.
inline QString folder()
{
    static const QString path = [] {
        static QTemporaryDir dir;
        const QString root = dir.path();
        for (const char* sub :
             {"/app/usersetting", "/app/Language", "/app/bin", "/data", "/config", "/state"})
            QDir().mkpath(root + QLatin1String(sub));
        qputenv("MOUSECFG_APP_DIR", QFile::encodeName(root + "/app"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
        qputenv("BRENNIC_STATE_DIR", QFile::encodeName(root + "/state"));
        qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        return root;
    }();
    return path;
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

inline void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        std::abort();
}

inline void require(bool holds, const char* rule)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz rule broken: %s\n", rule);
        std::abort();
    }
}

} // namespace fuzz

#endif
