#include "Macro.h"

#include "PostMsg.h"

#include <QFrame>
#include <QVBoxLayout>

bool MacroRecording = false;

namespace {

constexpr int PageWidth = 883;
constexpr int PageHeight = 605;
// The page area begins under the header strip; the panel leaves it and the window's edges free.
const QMargins PanelMargins(0, 28, 16, 12);

} // namespace

Macro::Macro(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Macro"));
    resize(PageWidth, PageHeight);
    MacroPage = new QFrame(this);
    MacroPage->setObjectName(QStringLiteral("MacroPage"));
    MacroPage->setStyleSheet(
        QStringLiteral("#MacroPage{background-color: rgb(42, 46, 55); border-radius: 8px;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(PanelMargins);
    layout->addWidget(MacroPage);

    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigButtonToMacro, this, &Macro::SlotButtonToMacro);
    connect(hub, &PostMsg::SigMacroDownLoadData, this, &Macro::SlotMacroDownLoadData);
    connect(hub, &PostMsg::SigSetMacroPage, this, &Macro::SlotSetMacroPage);
    connect(hub, &PostMsg::SigAllLanguage, this, &Macro::SlotAllLanguage);
}

// Leaving the configuration window ends a recording that is still running.
void Macro::SlotSetMacroPage()
{
    if (!MacroRecording)
        return;
    MacroRecording = false;
    emit PostMsg::instance()->SigStartRecord(1);
}

void Macro::SlotButtonToMacro(FlashDataMap image, int button)
{
    Q_UNUSED(image);
    Q_UNUSED(button);
}

void Macro::SlotMacroDownLoadData(QString name, int button)
{
    Q_UNUSED(name);
    Q_UNUSED(button);
}

void Macro::SlotAllLanguage(int index)
{
    Q_UNUSED(index);
}
