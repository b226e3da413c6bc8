#include "Buttoninterface.h"

#include "BlockingEmit.h"
#include "ButtonPageState.h"
#include "ConfigStore.h"
#include "PostMsg.h"
#include "Worker.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {

constexpr int PageWidth = 883;
constexpr int PageHeight = 605;
// Sleep time shown with the page's defaults, in seconds.
constexpr int DefaultSleepSeconds = 60;

// The image keeps the sleep time in units of ten seconds.
int SleepSeconds(const FlashDataMap& image)
{
    return image.sleepTime * 10;
}

} // namespace

Buttoninterface::Buttoninterface(QWidget* parent) : QWidget(parent)
{
    ConfigStore::instance();
    PostMsg* hub = PostMsg::instance();
    WorkerThread = new Worker(this);

    setObjectName(QStringLiteral("Buttoninterface"));
    resize(PageWidth, PageHeight);
    ButtonPage = new QFrame(this);
    ButtonPage->setObjectName(QStringLiteral("ButtonPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ButtonPage);

    ConnectBlocking(&PostMsg::SigUpDataConfigUI, this,
                    [this](const int& count, const int& index, const bool& enabled) {
                        SlotUpDataConfigUI(count, index, enabled);
                    });
    ConnectBlocking(&PostMsg::SigUpDataLightUIButton, this,
                    [this](const FlashDataMap& image) { SlotUpDataButtonUIButton(image); });
    connect(hub, &PostMsg::SigUpDataButtonUIC, this, &Buttoninterface::SlotUpDataButtonUIB);
    connect(hub, &PostMsg::SigAddMacroButton, this, &Buttoninterface::SlotAddMacroButton);
    connect(hub, &PostMsg::SigDeleteMacroButton, this, &Buttoninterface::SlotDeleteMacroButton);
    connect(hub, &PostMsg::SigUpDataMacro, this, &Buttoninterface::SlotUpDataMacro);
    connect(hub, &PostMsg::SigMacroRename, this, &Buttoninterface::SlotMacroRename);
    ConnectBlocking(&PostMsg::SigFormReset, this, [this]() { SlotFormResetButton(); });
    connect(hub, &PostMsg::SigMouseIndex, this, &Buttoninterface::SlotMouseIndex);
    connect(hub, &PostMsg::SigAllLanguage, this, &Buttoninterface::SlotAllLanguage);
}

void Buttoninterface::SlotUpDataButtonUIButton(const FlashDataMap& image)
{
    BlockingSlotScope scope;
    ButtonPageFilled = false;
    // The page's controls are filled while ButtonUiLoading is set, so that they send nothing back.
    ButtonUiLoading = true;
    const int sleepSeconds = SleepSeconds(image);
    ButtonUiLoading = false;
    ButtonPageFilled = true;
    emit PostMsg::instance()->SigLightToFrom(sleepSeconds);
}

void Buttoninterface::SlotUpDataButtonUIB(FlashDataMap image)
{
    ButtonUiLoading = true;
    const int sleepSeconds = SleepSeconds(image);
    ButtonUiLoading = false;
    emit PostMsg::instance()->SigLightToFrom(sleepSeconds);
}

void Buttoninterface::SlotFormResetButton()
{
    BlockingSlotScope scope;
    ButtonUiLoading = true;
    ButtonUiLoading = false;
    PostMsg* hub = PostMsg::instance();
    emit hub->SigLightToFrom(DefaultSleepSeconds);
    emit hub->SigMouseIndex(0);
}

void Buttoninterface::SlotUpDataConfigUI(const int& count, const int& index, const bool& enabled)
{
    BlockingSlotScope scope;
    Q_UNUSED(count);
    Q_UNUSED(index);
    Q_UNUSED(enabled);
}

void Buttoninterface::SlotMouseIndex(int index)
{
    Q_UNUSED(index);
}

void Buttoninterface::SlotAddMacroButton() {}

void Buttoninterface::SlotDeleteMacroButton(QString MacroName)
{
    Q_UNUSED(MacroName);
}

void Buttoninterface::SlotUpDataMacro(QString MacroName, int index)
{
    Q_UNUSED(MacroName);
    Q_UNUSED(index);
}

void Buttoninterface::SlotMacroRename(QString OldName, QString NewName)
{
    Q_UNUSED(OldName);
    Q_UNUSED(NewName);
}

void Buttoninterface::SlotAllLanguage(int language)
{
    Q_UNUSED(language);
}
