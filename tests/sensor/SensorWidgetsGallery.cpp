// Shows the option widgets on the built application folder, filled from the emulated mouse's factory
// image as their pages show them, for a look under a virtual display.
// Usage: SensorWidgetsGallery [language row] [alternatives]
// With "alternatives" it shows the slider, step-button and check-box variants and the eight-row editor.
#include "ButtonPageState.h"
#include "DebounceTime.h"
#include "DebouncetimeB.h"
#include "DebouncetimeC.h"
#include "EditorFill.h"
#include "LanguageLoader.h"
#include "LanguageTable.h"
#include "MotionSync.h"
#include "OptionSheets.h"
#include "PageTestKit.h"
#include "RippeControl.h"
#include "SensorDPI.h"
#include "SensorDPIB.h"
#include "SensorEffect.h"
#include "SensorLOD.h"
#include "SensorPageState.h"
#include "SensorRate.h"
#include "SensorRateB.h"
#include "Shell.h"
#include "StopCloseTime.h"
#include "StopCloseTimeB.h"
#include "StraightLine.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>

namespace {

// The text of tag in element of the language files, in the current language.
QString text(const char* element, const char* tag)
{
    // Every loaded element is scanned in order, and the first whose name matches is the only one
    // used.
    for (const LanguageLoader::Element& each : LanguageLoader::elements()) {
        if (each.name != QLatin1String(element))
            continue;
        // The tag's position in the element's tag list is the column passed to the table; if the
        // tag is absent, that position is the tag count, one past the last tag.
        const auto found = std::find(each.tags.cbegin(), each.tags.cend(), QLatin1String(tag));
        return each.table->text(CurrentLanguage, int(found - each.tags.cbegin()));
    }
    // An element name not found in the language files gives an empty string, so the widget shows
    // no text.
    return QString();
}

// The label is parented to parent, which owns it; it is a styled 220 by 34 box at x, y with a
// fixed font at size 11.
QLabel* caption(QWidget* parent, const QString& words, int x, int y)
{
    auto* label = new QLabel(words, parent);
    label->setStyleSheet(OptionSheets::label());
    label->setFont(QFont(QStringLiteral("微软雅黑"), 11));
    label->setGeometry(x, y, 220, 34);
    return label;
}

// The variants no page places, each under its class name.
void showAlternatives(QWidget& window)
{
    // This replaces main's 900 by 500 fixed size so the column reaching y 643 fits.
    window.setFixedSize(860, 700);
    // The eight-row editor sits at the top, and the captions and variants follow from y 460 down.
    auto* levels = new SensorDPIB(&window);
    levels->move(20, 10);
    caption(&window, QStringLiteral("SensorRateB"), 20, 460);
    (new SensorRateB(&window))->move(20, 490);
    caption(&window, QStringLiteral("DebouncetimeB"), 20, 545);
    (new DebouncetimeB(&window))->move(200, 548);
    caption(&window, QStringLiteral("DebouncetimeC"), 20, 590);
    (new DebouncetimeC(&window))->move(200, 588);
    caption(&window, QStringLiteral("StopCloseTimeB"), 20, 640);
    (new StopCloseTimeB(&window))->move(200, 643);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    pagetest::setUp();
    // QString::toInt gives 0 for text that is not a number, so a bad argument falls back to
    // language row 0.
    CurrentLanguage = argc > 1 ? QString(argv[1]).toInt() : 0;
    const FlashDataMap image = pagetest::factoryImage();
    pagetest::holdDeviceImage(image);

    QWidget window;
    window.setObjectName(QStringLiteral("gallery"));
    // The object-name selector gives the dark background to this window only, not to its children.
    window.setStyleSheet(QStringLiteral("#gallery{background-color: rgb(29, 32, 38);}"));
    window.setFixedSize(900, 500);
    // Only an exact second argument "alternatives" switches layouts; anything else shows the page
    // layout.
    if (argc > 2 && QString(argv[2]) == QLatin1String("alternatives")) {
        showAlternatives(window);
        ScaleWidgetFonts(&window, FontScaleFactor());
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.move(20, 20);
        window.show();
        return app.exec();
    }

    // Placed relative to each other as the sensor page places them.
    auto* rate = new SensorRate(&window);
    rate->move(45, 202);
    rate->SetTitle(text("Sensor", "label_3"));
    rate->SetRateRange(1);
    rate->SetIndex(3);

    auto* levels = new SensorDPI(&window);
    levels->move(30, 20);
    levels->SetTitleText(text("Sensor", "label_2"));
    sensortest::fillEditor(*levels, image);

    caption(&window, text("Buttoninterface", "checkBox"), 45, 320);
    auto* debounce = new DebounceTime(&window);
    debounce->move(225, 320);
    // Every debounce item gets the same unit text, taken from Buttoninterface/Config.
    for (int index = 0; index < DebounceTime::ValueCount; ++index)
        debounce->SetItemUnit(index, text("Buttoninterface", "Config"));
    // ButtonUiLoading is raised only around SetIndex, so the call runs as a page fill;
    // TestDebounceTime shows that under this flag a short value is written without the notice.
    ButtonUiLoading = true;
    debounce->SetIndex(image.debounceTime);
    ButtonUiLoading = false;

    caption(&window, text("Light", "label_5"), 415, 320);
    auto* sleep = new StopCloseTime(&window);
    sleep->move(635, 320);
    const char* const sleepTags[] = {"StopCloseTime",  "StopCloseTime1", "StopCloseTime2", "StopCloseTime3",
                                     "StopCloseTime4", "StopCloseTime5", "StopCloseTime6", "StopCloseTime7",
                                     "StopCloseTime8", "StopCloseTime9", "StopCloseTime10"};
    // std::size keeps the loop bound in step with the eleven tags, which name items 0 to 10.
    for (int index = 0; index < int(std::size(sleepTags)); ++index)
        sleep->SetItemText(index, text("Light", sleepTags[index]));
    // The image stores sleep time in units, not as a list index, so it is converted first.
    sleep->SetIndex(SleepTimeIndexOfUnits(image.sleepTime));

    // The options the sensor page builds but keeps hidden, and its DPI light in the steady mode.
    UiLoading = true;
    auto* lod = new SensorLOD(&window);
    lod->move(45, 380);
    lod->SetText(text("Sensor", "label_12"));
    lod->AddItem();
    lod->SetEnabled(true);
    // The stored lift-off distance is one above the list index, so a stored 1 selects the first
    // item.
    lod->SetIndex(image.liftOffDistance - 1);
    SensorSwitch* switches[] = {new RippeControl(&window), new StraightLine(&window),
                                new MotionSync(&window)};
    const char* const switchTags[] = {"label", "label_6", "label_7"};
    for (int index = 0; index < 3; ++index) {
        // The three switches stack 32 px apart at x 215, starting at y 380.
        switches[index]->move(215, 380 + 32 * index);
        switches[index]->SetText(text("Sensor", switchTags[index]));
    }
    // Only the third switch, MotionSync, is checked.
    switches[2]->SetChecked(true);
    auto* effect = new SensorEffect(&window);
    effect->move(450, 380);
    effect->SetText(text("Sensor", "label_4"));
    const char* const modeTags[] = {"Model", "Model1", "Model2"};
    for (int index = 0; index < 3; ++index)
        effect->SetItemText(index, text("Sensor", modeTags[index]));
    effect->SetSpeedText(text("Sensor", "label_14"));
    effect->SetLightText(text("Sensor", "label_15"));
    effect->SetIndex(1);
    // The stored brightness is mapped to a slider position before being set.
    effect->SetLightValue(SensorEffect::BrightnessPosition(image.dpiLed.brightness));
    UiLoading = false;

    ScaleWidgetFonts(&window, FontScaleFactor());
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.move(20, 20);
    window.show();
    return app.exec();
}
