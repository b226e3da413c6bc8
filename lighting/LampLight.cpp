#include "LampLight.h"

#include "BlockingEmit.h"
#include "PostMsg.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {

constexpr int PageWidth = 883;
constexpr int PageHeight = 605;

} // namespace

LampLight::LampLight(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LampLight"));
    resize(PageWidth, PageHeight);
    LightPage = new QFrame(this);
    LightPage->setObjectName(QStringLiteral("LightPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LightPage);

    PostMsg* hub = PostMsg::instance();
    ConnectBlocking(&PostMsg::SigUpDataLightLight, this,
                    [this](const FlashDataMap& image) { SlotUpDataLightUILight(image); });
    connect(hub, &PostMsg::SigUpDataLightUIA, this, &LampLight::SlotUpDataLightUIA);
    ConnectBlocking(&PostMsg::SigFormReset, this, [this]() { SlotFormResetLight(); });
    connect(hub, &PostMsg::SigAllLanguage, this, &LampLight::SlotAllLanguage);
}

void LampLight::SlotUpDataLightUILight(const FlashDataMap& image)
{
    BlockingSlotScope scope;
    Q_UNUSED(image);
}

void LampLight::SlotUpDataLightUIA(FlashDataMap image)
{
    Q_UNUSED(image);
}

void LampLight::SlotFormResetLight()
{
    BlockingSlotScope scope;
}

void LampLight::SlotAllLanguage(int index)
{
    Q_UNUSED(index);
}
