/*
 * Connects a PageStandIn to the PostMsg signals the pages take and records each emission in a
 * public list or counter for the test to read. clear() empties them between steps. The image,
 * form, DPI, report-rate, config, battery, RGB and long-range signals go through ConnectBlocking,
 * so the emitting thread waits until the lambda here has stored the value. The parameter, offline,
 * version and close-offline signals use a plain connect on the PostMsg instance. order names only
 * the image and form signals, so a test can check their sequence across the three image kinds.
 */
#include "PageStandIn.h"

#include "BlockingEmit.h"
#include "ButtonPageState.h"
#include "PostMsg.h"
#include "SensorPageState.h"

namespace testsupport {

PageStandIn::PageStandIn()
{
    // Blocking-queued receivers take their arguments by reference and mark the hand-over, so that
    // the ThreadSanitizer build sees it (see ConnectBlocking).
    ConnectBlocking(&PostMsg::SigUpDataLightUIButton, this, [this](const FlashDataMap& image) {
        BlockingSlotScope scope;
        buttonImages << image;
        order << "button";
        // The flag is set only while fillPages holds, so a test can clear fillPages to have the
        // session behave as if the button page had shown nothing.
        if (fillPages)
            ButtonPageFilled = true;
    });
    ConnectBlocking(&PostMsg::SigUpDataLightLight, this, [this](const FlashDataMap& image) {
        BlockingSlotScope scope;
        lightImages << image;
        // The light image sets no filled flag here, unlike the button and sensor images.
        order << "light";
    });
    ConnectBlocking(&PostMsg::SigUpDataLightSensor, this, [this](const FlashDataMap& image) {
        BlockingSlotScope scope;
        sensorImages << image;
        order << "sensor";
        // As with the button page, the sensor page's flag is set only while fillPages holds.
        if (fillPages)
            SensorPageFilled = true;
    });
    ConnectBlocking(&PostMsg::SigForm, this, [this]() {
        BlockingSlotScope scope;
        ++forms;
        order << "form";
    });
    ConnectBlocking(&PostMsg::SigFormReset, this, [this]() {
        BlockingSlotScope scope;
        ++formResets;
        order << "reset";
    });
    ConnectBlocking(&PostMsg::SigUpDataDPILed, this, [this](const FlashDataMap& image) {
        BlockingSlotScope scope;
        dpiLedImages << image;
    });
    ConnectBlocking(&PostMsg::SigUpDataReportRate, this, [this](const int& rate) {
        BlockingSlotScope scope;
        reportRates << rate;
    });
    ConnectBlocking(&PostMsg::SigUpDataDPI, this, [this](const int& level) {
        BlockingSlotScope scope;
        dpiLevels << level;
    });
    ConnectBlocking(&PostMsg::SigUpDataConfigUI, this,
                    [this](const int& count, const int& index, const bool& on) {
                        BlockingSlotScope scope;
                        // The bool is stored as 0 or 1, so each entry reads {count, index, on},
                        // for example {5, 2, 1}.
                        configUi << QList<int>{count, index, int(on)};
                    });
    ConnectBlocking(&PostMsg::SigBattery, this,
                    [this](const bool& charging, const int& level, const bool& text) {
                        BlockingSlotScope scope;
                        batteries << QList<int>{int(charging), level, int(text)};
                    });
    ConnectBlocking(&PostMsg::SigRGBValue, this, [this](DongleRGB* const& rgb) {
        BlockingSlotScope scope;
        // Only the mode byte is kept, read while the emitter waits; the DongleRGB pointer is not
        // stored, so later changes to that object don't show here.
        rgbModes << rgb->mode;
    });
    ConnectBlocking(&PostMsg::SigLongRangeMode, this, [this](const bool& on) {
        BlockingSlotScope scope;
        longRange << on;
    });
    PostMsg* hub = PostMsg::instance();
    // These use an automatic connection: when emitted from another thread they are queued, so
    // their values appear only once the GUI thread processes events.
    connect(hub, &PostMsg::SigUpDataParam, this, [this](int kind) { paramKinds << kind; });
    connect(hub, &PostMsg::SigMouseOffLineo, this, [this](int kind) { offlineKinds << kind; });
    connect(hub, &PostMsg::SigSetver, this, [this](int kind) { setverKinds << kind; });
    connect(hub, &PostMsg::SigCloseOffOnline, this, [this]() { ++closeOffline; });
}

void PageStandIn::clear()
{
    for (auto* images : {&buttonImages, &lightImages, &sensorImages, &dpiLedImages})
        images->clear();
    for (auto* values : {&reportRates, &dpiLevels, &paramKinds, &offlineKinds, &setverKinds, &rgbModes})
        values->clear();
    configUi.clear();
    batteries.clear();
    longRange.clear();
    order.clear();
    // fillPages keeps its value across clear().
    forms = formResets = closeOffline = 0;
}

} // namespace testsupport
