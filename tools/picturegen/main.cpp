// Draws every picture the style sheets name into <output>/Picture.
#include "PictureKit.h"

#include <QGuiApplication>
#include <QTextStream>

namespace pictures {
// Set once by main before any registered drawing runs.
QString& outputRoot();
}

int main(int argc, char** argv)
{
    // Chosen before QGuiApplication is built, so the tool draws without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exit status 2 is a usage error, apart from 1, which means a drawing failed.
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: picturegen <output folder>\n";
        return 2;
    }
    pictures::outputRoot() = args.at(1);
    int failed = 0;
    // A failing drawing is reported and counted, but the rest still run.
    for (const auto& entry : pictures::registry()) {
        if (!entry.second()) {
            QTextStream(stderr) << "picturegen: could not draw " << entry.first << "\n";
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
