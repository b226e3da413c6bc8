#include "Sensor.h"

#include "BlockingEmit.h"
#include "PostMsg.h"
#include "SensorPageState.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {

constexpr int PageWidth = 883;
constexpr int PageHeight = 605;
// The page area begins under the header strip; the panel leaves it and the window's edges free.
const QMargins PanelMargins(0, 28, 16, 12);

} // namespace

Sensor::Sensor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Sensor"));
    resize(PageWidth, PageHeight);
    SenSorPage = new QFrame(this);
    SenSorPage->setObjectName(QStringLiteral("SenSorPage"));
    SenSorPage->setStyleSheet(
        QStringLiteral("#SenSorPage{background-color: rgb(42, 46, 55); border-radius: 8px;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(PanelMargins);
    layout->addWidget(SenSorPage);

    PostMsg* hub = PostMsg::instance();
    ConnectBlocking(&PostMsg::SigUpDataLightSensor, this,
                    [this](const FlashDataMap& image) { SlotUpDataSenSorUISensor(image); });
    ConnectBlocking(&PostMsg::SigFormReset, this, [this]() { SlotFormReset(); });
    ConnectBlocking(&PostMsg::SigUpDataReportRate, this,
                    [this](const int& index) { SlotUpDataReportRate(index); });
    ConnectBlocking(&PostMsg::SigUpDataDPI, this, [this](const int& index) { SlotUpDataDPI(index); });
    ConnectBlocking(&PostMsg::SigUpDataDPILed, this,
                    [this](const FlashDataMap& image) { SlotUpDataDPILed(image); });
    connect(hub, &PostMsg::SigUpDataSensorUIB, this, &Sensor::SlotUpDataSenSorUIB);
    connect(hub, &PostMsg::SigHideModel, this, &Sensor::SlotHideModel);
    connect(hub, &PostMsg::SigAllLanguage, this, &Sensor::SlotAllLanguage);
}

// Only a fill from the device or from the session's snapshot tells the wait dialog that the page
// shows the device's image.
void Sensor::SlotUpDataSenSorUISensor(const FlashDataMap& image)
{
    BlockingSlotScope scope;
    SensorPageFilled = false;
    ShowImage(image);
    SensorPageFilled = true;
}

void Sensor::SlotUpDataSenSorUIB(FlashDataMap image)
{
    ShowImage(image);
}

// The page's controls are filled while UiLoading is set, so that they send nothing back.
void Sensor::ShowImage(const FlashDataMap& image)
{
    Q_UNUSED(image);
    UiLoading = true;
    UiLoading = false;
}

void Sensor::SlotFormReset()
{
    BlockingSlotScope scope;
    UiLoading = true;
    UiLoading = false;
}

void Sensor::SlotUpDataReportRate(const int& index)
{
    BlockingSlotScope scope;
    Q_UNUSED(index);
}

void Sensor::SlotUpDataDPI(const int& index)
{
    BlockingSlotScope scope;
    Q_UNUSED(index);
}

void Sensor::SlotUpDataDPILed(const FlashDataMap& image)
{
    BlockingSlotScope scope;
    Q_UNUSED(image);
}

void Sensor::SlotHideModel(int index)
{
    Q_UNUSED(index);
}

void Sensor::SlotAllLanguage(int index)
{
    Q_UNUSED(index);
}
