#include "FormSetting.h"

#include "BlockingEmit.h"
#include "FirmwareUpdateState.h"
#include "LanguageTable.h"
#include "PostMsg.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {

constexpr int PageWidth = 883;
constexpr int PageHeight = 605;
// FormSetting language entry of the update warning's text (`WiredMode`).
constexpr int UpdateWarningEntry = 14;

} // namespace

FormSetting::FormSetting(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormSetting"));
    resize(PageWidth, PageHeight);
    SettingPage = new QFrame(this);
    SettingPage->setObjectName(QStringLiteral("SettingPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SettingPage);

    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigLabelText, this, &FormSetting::SlotLabelText);
    connect(hub, &PostMsg::SigLabelTextB, this, &FormSetting::SlotLabelTextB);
    connect(hub, &PostMsg::SigLanguageSameB, this, &FormSetting::SlotLanguageSameB);
    connect(hub, &PostMsg::SigSetver, this, &FormSetting::SetVer);
    ConnectBlocking(&PostMsg::SigRGBValue, this, [this](DongleRGB* const& rgb) { SlotRGBValue(rgb); });
    ConnectBlocking(&PostMsg::SigLongRangeMode, this, [this](const bool& on) { SlotLongRangeMode(on); });
    ConnectBlocking(&PostMsg::SigForm, this, [this]() { SlotForm(); });
    connect(hub, &PostMsg::SigFormB, this, &FormSetting::SlotFormB);
    ConnectBlocking(&PostMsg::SigFormReset, this, [this]() { SlotFormResetForm(); });
    connect(hub, &PostMsg::SigContinue, this, &FormSetting::SlotContinue);
    connect(hub, &PostMsg::SigUpdateStart, this, &FormSetting::on_Start);
    connect(hub, &PostMsg::SigCheckUpdate, this, &FormSetting::SlotCheckUpdate);
    connect(hub, &PostMsg::SigSetNewVer, this, &FormSetting::SetVerText);
    connect(hub, &PostMsg::SigLightToFrom, this, &FormSetting::SlotLightToFrom);
    connect(hub, &PostMsg::SigAllLanguage, this, &FormSetting::SlotAllLanguage);
    connect(hub, &PostMsg::SigUpdateFrame, this, &FormSetting::SlotUpdateFrame);
    SlotAllLanguage(CurrentLanguage);
}

void FormSetting::SlotAllLanguage(int index)
{
    UpdateWarningText = FormSettingLanguageTable.text(index, UpdateWarningEntry);
}

void FormSetting::SlotRGBValue(DongleRGB* const& rgb)
{
    BlockingSlotScope scope;
    Q_UNUSED(rgb);
}

void FormSetting::SlotLongRangeMode(const bool& on)
{
    BlockingSlotScope scope;
    Q_UNUSED(on);
}

void FormSetting::SlotForm()
{
    BlockingSlotScope scope;
}

void FormSetting::SlotFormResetForm()
{
    BlockingSlotScope scope;
}

void FormSetting::SlotLabelText(int index, QString text)
{
    Q_UNUSED(index);
    Q_UNUSED(text);
}

void FormSetting::SlotLabelTextB(QString version, QString newer)
{
    Q_UNUSED(version);
    Q_UNUSED(newer);
}

void FormSetting::SlotLanguageSameB(int index)
{
    Q_UNUSED(index);
}

void FormSetting::SetVer(int index)
{
    Q_UNUSED(index);
}

void FormSetting::SlotFormB() {}

void FormSetting::SlotContinue(int index)
{
    Q_UNUSED(index);
}

void FormSetting::on_Start() {}

void FormSetting::SlotCheckUpdate() {}

void FormSetting::SetVerText() {}

void FormSetting::SlotLightToFrom(int seconds)
{
    Q_UNUSED(seconds);
}

void FormSetting::SlotUpdateFrame(bool visible)
{
    Q_UNUSED(visible);
}
