// Shows the device page on the built application folder, for a look under a virtual display.
// Usage: DevicePageGallery [default|four|seven|mixed|duplicate] [language row]
#include "DialogChange.h"
#include "LanguageTable.h"
#include "PostMsg.h"
#include "Shell.h"
#include "TestSupport.h"

#include <QApplication>
#include <QHash>

using namespace testsupport;

namespace {

// Builds every scenario by name; a missing or unknown name gives a default-constructed QByteArray
// from value(), which main passes to loadWorld for the default view. In "mixed" one receiver names
// no mouse and the mouse "mc" has no receiver; in "duplicate" both receivers are given the same
// number.
QByteArray scenarioNamed(const QString& name)
{
    const QHash<QString, QByteArray> scenarios{
        {"four",
         world({receiver("r1", 1, "m1"), receiver("r2", 2, "m2"), receiver("r4", 4, "m4"),
                receiver("r8", 8, "m8")},
               {mouse("m1", 1), mouse("m2", 1, "\"powered\": false"), mouse("m4", 1), mouse("m8", 1)})},
        {"mixed", world({receiver("r4", 4, "m4"), receiver("lonely", 8, "")},
                        {mouse("m4", 1, "\"powered\": false"), mouse("mc", 2, "\"cable\": 3")})},
        {"seven", world({receiver("a1", 1, "ma1"), receiver("a2", 2, "ma2"), receiver("a4", 4, "ma4"),
                         receiver("a8", 8, "ma8"), receiver("b1", 1, "mb1", "\"model\": 2"),
                         receiver("b2", 2, "mb2", "\"model\": 2"), receiver("b4", 4, "mb4", "\"model\": 2")},
                        {mouse("ma1", 1), mouse("ma2", 1), mouse("ma4", 1), mouse("ma8", 1), mouse("mb1", 2),
                         mouse("mb2", 2), mouse("mb4", 2)})},
        {"duplicate",
         world({receiver("r1", 4, "m1"), receiver("r2", 4, "m2")}, {mouse("m1", 1), mouse("m2", 1)})},
    };
    return scenarios.value(name);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    loadShippedLanguages();
    // The second argument picks the language row; a non-numeric argument turns into 0 through
    // toInt.
    CurrentLanguage = args.size() > 2 ? args.at(2).toInt() : 0;
    loadWorld(scenarioNamed(args.value(1)));

    DialogChange page;
    // Fonts are scaled before the language signal goes out, so the texts are laid out at the
    // scaled size.
    ScaleWidgetFonts(&page, FontScaleFactor());
    emit PostMsg::instance()->SigLanguageSameA(CurrentLanguage);
    // Frameless and placed at 20,20 so only the page itself is on screen.
    page.setWindowFlags(Qt::FramelessWindowHint);
    page.move(20, 20);
    page.show();
    return app.exec();
}
