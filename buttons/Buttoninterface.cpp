/*
 * Drives the button configuration page. The user checks a device button's selector, opens the
 * function list and a choice page, and each choice then passes the left-click guard and goes
 * through the button setters or ButtonMacroSync. On success, the choice is recorded in the shadow
 * vectors and shown as the selector's label. The shadow vectors hold each device index's type and
 * two parameters; they preset dialogs, feed the guard and find the buttons that hold a macro.
 * PostMsg hub signals fill the page from a device image, reset it, load profiles and languages,
 * and relay macro deletions, edits and renames. While labels are drawn, Filling defers macro list
 * rebuilds to EndFill.
 */
#include "Buttoninterface.h"
#include "ui_Buttoninterface.h"

#include "BlockingEmit.h"
#include "Brennic.h"
#include "ButtonFunctions.h"
#include "ButtonMacroSync.h"
#include "ButtonPageLook.h"
#include "ButtonPageState.h"
#include "ConfigActions.h"
#include "ConfigStore.h"
#include "DebounceTime.h"
#include "DeviceSnapshot.h"
#include "DpiCoding.h"
#include "ExeIsRun.h"
#include "FieldSetters.h"
#include "FireKey.h"
#include "FlashData.h"
#include "GroupKey.h"
#include "KeyCombination.h"
#include "LanguageTable.h"
#include "LeftButtonOnly.h"
#include "MacroChoiceList.h"
#include "MacroFile.h"
#include "MacroKeyTable.h"
#include "MacroStyles.h"
#include "MacroTexts.h"
#include "MakeMacro.h"
#include "MyConmboBox.h"
#include "NoticeFrame.h"
#include "Paths.h"
#include "PostMsg.h"
#include "SensorDefinitions.h"
#include "SessionState.h"
#include "Shell.h"
#include "UserFolder.h"
#include "Worker.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QListView>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {

constexpr int PageWidth = 883;
constexpr int PageHeight = 605;
// Sleep time shown with the page's defaults, in seconds.
constexpr int DefaultSleepSeconds = 60;
// The notice on a page folder that cannot be made, in the page's language table.
constexpr int FolderMissingEntry = 56;

using namespace ButtonFunctions;
using namespace ButtonPageLook;

// The image keeps the sleep time in units of ten seconds.
int SleepSeconds(const FlashDataMap& image)
{
    // For example, a stored value of 6 shows as 60 seconds, the page's default.
    return image.sleepTime * 10;
}

using UiButton = QToolButton* Ui::Buttoninterface::*;
using UiSelector = ElidedToolButton* Ui::Buttoninterface::*;

// The selector of each device index; index 12 has none.
// clang-format off
constexpr UiSelector Selectors[] = {
    &Ui::Buttoninterface::FireKey,    &Ui::Buttoninterface::RightKey, &Ui::Buttoninterface::BackKey,
    &Ui::Buttoninterface::TopMusic,   &Ui::Buttoninterface::StartPause, &Ui::Buttoninterface::BackMusic,
    &Ui::Buttoninterface::Button7,    &Ui::Buttoninterface::Button8,  &Ui::Buttoninterface::Button9,
    &Ui::Buttoninterface::Button10,   &Ui::Buttoninterface::Button11, &Ui::Buttoninterface::Button12,
    nullptr,                          &Ui::Buttoninterface::Button13};
// clang-format on

} // namespace

// Each shadow vector starts with DeviceButtonCount zero entries; SetShadowCode's range check
// relies on that size.
Buttoninterface::Buttoninterface(QWidget* parent)
    : QWidget(parent), ShadowType(DeviceButtonCount, 0), ShadowParam1(DeviceButtonCount, 0),
      ShadowParam2(DeviceButtonCount, 0), ui(new Ui::Buttoninterface())
{
    ui->setupUi(this);
    // The page fills the configuration window's 883 x 605 place; the form's frame draws nothing.
    setFixedSize(PageWidth, PageHeight);
    // The hidden selectors never count as shown in LeftButtonGuard, which weighs only visible
    // selectors.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             ui->BackMusic, ui->Button13, ui->label_19, ui->Number9, ui->Button12, ui->Button7, ui->Button8,
             ui->label_21, ui->Number10, ui->Number11, ui->Number12})
        hidden->hide();

    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigMouseIndex, this, &Buttoninterface::SlotMouseIndex);

    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Buttoninterface/");
    MainPagePath = platform::userDataDir() + QStringLiteral("/usersetting/MainPage");
    const platform::WriteResult folder = platform::makeUserFolder(MainPagePath);
    // A folder that cannot be made is reported from the event loop, once control returns there
    // after construction, with makeUserFolder's reason filling %1.
    if (!folder)
        QTimer::singleShot(0, this, [this, reason = folder.error] {
            ExeIsRun::tell(ButtoninterfaceLanguageTable
                               .textOr(CurrentLanguage, FolderMissingEntry,
                                       tr("The button page's folder is not available: %1."))
                               .arg(reason),
                           this);
        });
    ShowMousePicture();

    // Each group is exclusive, so checking one member unchecks the rest. ReleaseButtons and
    // ClearFunctionChoice lift this briefly to clear a group entirely.
    PhysicalButtonGroup = new QButtonGroup(this);
    FunctionListGroup = new QButtonGroup(this);
    FunctionChoiceGroup = new QButtonGroup(this);
    HotspotGroup = new QButtonGroup(this);
    for (QButtonGroup* group : {PhysicalButtonGroup, FunctionListGroup, FunctionChoiceGroup, HotspotGroup})
        group->setExclusive(true);
    FillButtonGroups();

    // Read before the macro list is built, because the list's entries take their sheet from this
    // colour.
    ButtonTextColor =
        ConfigStore::instance()->colour(QStringLiteral("Option"), QStringLiteral("ButtonColor"));
    // The callback connects each entry the list makes to slotButtonClicked, so rebuilt entries are
    // wired the same way as the first ones.
    MacroList = std::make_unique<MacroChoiceList>(
        MacroListWidget, MacroListLayout, MacroButtons, macroButtonSheet(PictureFolder, ButtonTextColor),
        FunctionChoiceGroup, [this](QToolButton* entry) {
            connect(entry, &QToolButton::clicked, this, &Buttoninterface::slotButtonClicked);
        });
    connect(MacroList.get(), &MacroChoiceList::laidOut, this, &Buttoninterface::ShowSelectedMacro);
    MacroList->build(this, ui->scrollArea_7);
    // The scroll area deleted the form's empty contents widget.
    ui->scrollAreaWidgetContents_7 = nullptr;
    ui->DPI_3->hide();
    ui->DPI_9->hide();
    ApplyStyles();
    ApplyProfileStyle();

    // The sensor defines feed DpiToCode and CodeToDpi, together with ModelSensorName, which
    // FillFromImage sets later.
    const SensorDefinitions definitions =
        SensorDefinitions::read(platform::appDir() + QStringLiteral("/driver_sensor.h"));
    PageDefineNames = definitions.DefineNames;
    PageDefineValues = definitions.DefineValues;

    const QString label =
        ConfigStore::instance()->colour(QStringLiteral("Option"), QStringLiteral("LabelColor"));
    ui->label_3->setStyleSheet(MacroStyles::labelStyle(label));

    // Image, profile and reset updates arrive through blocking connections, and each of those
    // slots opens a BlockingSlotScope; the other hub signals use ordinary connections.
    ConnectBlocking(&PostMsg::SigUpDataLightUIButton, this,
                    [this](const FlashDataMap& image) { SlotUpDataButtonUIButton(image); });
    ConnectBlocking(&PostMsg::SigUpDataConfigUI, this,
                    [this](const int& count, const int& index, const bool& enabled) {
                        SlotUpDataConfigUI(count, index, enabled);
                    });
    connect(hub, &PostMsg::SigUpDataButtonUIC, this, &Buttoninterface::SlotUpDataButtonUIB);
    connect(hub, &PostMsg::SigAddMacroButton, this, &Buttoninterface::SlotAddMacroButton);
    // Each session offers the macros the folder holds as it opens, whatever page made them since.
    connect(hub, &PostMsg::SigSelectMouseInfo, this, &Buttoninterface::SlotAddMacroButton);
    connect(hub, &PostMsg::SigDeleteMacroButton, this, &Buttoninterface::SlotDeleteMacroButton);
    connect(hub, &PostMsg::SigUpDataMacro, this, &Buttoninterface::SlotUpDataMacro);
    connect(hub, &PostMsg::SigMacroRename, this, &Buttoninterface::SlotMacroRename);
    ConnectBlocking(&PostMsg::SigFormReset, this, [this]() { SlotFormResetButton(); });

    WorkerThread = new Worker(this);

    ui->stackedWidget->setCurrentWidget(ui->page);
    // The form opens on page already, so no change raises the button list over the empty page.
    on_stackedWidget_currentChanged(ui->stackedWidget->currentIndex());
    // The choice stack opens on page_9, which the press logic reads as the debounce time being
    // shown.
    ui->stackedWidget_2->setCurrentWidget(ui->page_9);
    connect(hub, &PostMsg::SigAllLanguage, this, &Buttoninterface::SlotAllLanguage);
}

Buttoninterface::~Buttoninterface()
{
    Worker* worker = WorkerThread;
    if (worker) {
        // The device page and the USB callbacks start the session through this pointer.
        WorkerThread = nullptr;
        StopWorker(worker);
        // A running pass may be inside a blocking emit that waits for this thread: the calls it
        // posted here are delivered while it ends, instead of a bare wait().
        constexpr unsigned long WorkerStopPollMs = 10;
        while (!worker->wait(WorkerStopPollMs))
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        // The worker has stopped by this point; deleteLater leaves its deletion to the event loop.
        worker->deleteLater();
    }
    StopUsbChanged();
    delete ui;
}

// ---- Form ----

void Buttoninterface::FillButtonGroups()
{
    // Members are found by object name through Entry, so each name in the ButtonFunctions lists
    // must match a form widget.
    const auto fill = [this](QButtonGroup* group, const auto& names) {
        for (const char* name : names)
            group->addButton(Entry(name));
    };
    fill(PhysicalButtonGroup, PhysicalButtonNames);
    fill(FunctionListGroup, FunctionListNames);
    fill(FunctionChoiceGroup, FunctionChoiceNames);
    fill(HotspotGroup, HotspotNames);
}

void Buttoninterface::ShowMousePicture()
{
    ui->widget->setStyleSheet(mousePictureSheet(PictureFolder));
}

void Buttoninterface::ApplyStyles()
{
    // Each named widget is looked up among the page's descendants; every name that pageSheets
    // gives must exist in the form.
    for (const NamedSheet& each : pageSheets(PictureFolder, ButtonTextColor))
        findChild<QWidget*>(QLatin1String(each.widget))->setStyleSheet(each.sheet);
    ui->scrollArea_11->setFrameShape(QFrame::NoFrame);
}

void Buttoninterface::ApplyProfileStyle()
{
    ConfigStore* store = ConfigStore::instance();
    const QString option = QStringLiteral("Option");
    const QString selection = store->colour(option, QStringLiteral("ComboxSelectColor"));
    ui->ProjectChoose->setStyleSheet(
        profileBoxSheet(PictureFolder, store->colour(option, QStringLiteral("ComboxTextColor")), selection,
                        store->colour(option, QStringLiteral("ComboxBackGroundColor"))));
    // The view is made without a parent; QComboBox::setView takes ownership of it, and its sheet
    // styles the drop-down entries with the selection colour.
    auto* view = new QListView;
    view->setStyleSheet(profileViewSheet(selection));
    ui->ProjectChoose->setView(view);
}

void Buttoninterface::changeEvent(QEvent* event)
{
    if (event->type() != QEvent::LanguageChange || !ui->ProjectChoose)
        return;
    // retranslateUi resets the form's texts and the profile box's items, so the index is saved
    // first. It is restored with the box's signals blocked, so the restore emits no index-change
    // signals.
    const int profile = ui->ProjectChoose->currentIndex();
    const QSignalBlocker blocker(ui->ProjectChoose);
    ui->retranslateUi(this);
    ui->ProjectChoose->setCurrentIndex(profile);
}

void Buttoninterface::CloseLists()
{
    // Returns to the button list and the debounce page, with the scroll bar back at its resting
    // width.
    ui->stackedWidget->setCurrentWidget(ui->page);
    ui->scrollArea_11->verticalScrollBar()->setStyleSheet(scrollBarSheet());
    ui->stackedWidget_2->setCurrentWidget(ui->page_9);
}

void Buttoninterface::ReleaseButtons()
{
    // An exclusive group keeps its checked button checked.
    PhysicalButtonGroup->setExclusive(false);
    // Index 12 has no selector and is skipped.
    for (const UiSelector selector : Selectors) {
        if (selector)
            (ui->*selector)->setChecked(false);
    }
    PhysicalButtonGroup->setExclusive(true);
}

void Buttoninterface::ShowFunctionListAtRest()
{
    ui->stackedWidget->setCurrentWidget(ui->page_2);
    ui->scrollArea_11->verticalScrollBar()->setStyleSheet(scrollBarSheet());
    ui->stackedWidget_2->setCurrentWidget(ui->page_9);
}

// Presses that no child took: on labels, group boxes, empty pages and the scroll areas' empty parts.
// The geometries compared are each widget's own, as its parent reports it.
void Buttoninterface::mousePressEvent(QMouseEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || event->button() != Qt::LeftButton)
        return;
    const PressOutcome outcome =
        outcomeOf({event->pos(), ui->stackedWidget->currentIndex() != 0,
                   ui->stackedWidget_2->currentWidget() == ui->page_9, ui->groupBox->geometry(),
                   ui->scrollArea_11->geometry(), ui->stackedWidget->geometry(),
                   ui->stackedWidget_2->geometry(), ui->widget->geometry()});
    if (outcome.releaseAndClose)
        ReleaseButtons();
    if (outcome.closeLists || outcome.releaseAndClose)
        CloseLists();
}

// ---- Device buttons ----

QToolButton* Buttoninterface::SelectorOf(int button) const
{
    if (button < 0 || button >= int(std::size(Selectors)) || !Selectors[button])
        return nullptr;
    return ui->*Selectors[button];
}

int Buttoninterface::DeviceIndexOf(const QToolButton* selector) const
{
    for (int button = 0; button < int(std::size(Selectors)); ++button) {
        if (Selectors[button] && ui->*Selectors[button] == selector)
            return button;
    }
    return -1;
}

int Buttoninterface::CheckedDeviceIndex() const
{
    // The first checked selector in SelectionOrder wins. With none checked the result is -1, which
    // callers test for, and which SetShadowCode and SelectorOf both ignore.
    for (const int button : SelectionOrder) {
        if (SelectorOf(button)->isChecked())
            return button;
    }
    return -1;
}

void Buttoninterface::SetShadowCode(int button, int type, int p1, int p2)
{
    // Indices outside the vectors are ignored, so a -1 from CheckedDeviceIndex writes nothing.
    if (button < 0 || button >= DeviceButtonCount)
        return;
    ShadowType[button] = type;
    ShadowParam1[button] = p1;
    ShadowParam2[button] = p2;
}

// ---- DPI lock codes ----

int Buttoninterface::DpiToCode(int dpi) const
{
    // The mapping depends on ModelSensorName, which FillFromImage reads from the model's section;
    // CodeToDpi inverts it with the same sensor and defines.
    return dpiLockCodeOf(dpi, ModelSensorName, PageDefineNames, PageDefineValues);
}

int Buttoninterface::CodeToDpi(int code) const
{
    return dpiOfLockCode(code, ModelSensorName, PageDefineNames, PageDefineValues);
}

// ---- Assignments ----

void Buttoninterface::AssignKeyCombination(int button, const QString& keys)
{
    // The choice page and the choices are reset before the guard runs. An index without a selector
    // therefore still ends with the lists at rest, and a refusal has shut them inside the guard.
    ui->stackedWidget_2->setCurrentWidget(ui->page_9);
    ClearFunctionChoice();
    QToolButton* selector = SelectorOf(button);
    if (selector) {
        // A refusal has shut the lists already.
        if (!LeftButtonGuard(button, KeySequence))
            return;
        // The parsed combination is stored with code 5, 0, 0. The shadow and the label change only
        // when the setter reports success, and the label is the text as typed.
        if (SetButtonKeys(button, ButtonCode{5, 0, 0}, ParseKeyCombination(keys))) {
            SetShadowCode(button, 5, 0, 0);
            selector->setText(keys);
        }
    }
    ShowFunctionListAtRest();
}

void Buttoninterface::AssignMultimediaKey(int button, int keyByte)
{
    // Returns quietly for a key byte with no multimedia entry, an index with no selector, a
    // refusal or a failed write. ChooseMultimediaKey shuts the lists afterwards, and
    // SlotDeleteMacroButton does so once at its end.
    const MultimediaKey* key = multimediaKeyOf(keyByte);
    QToolButton* selector = SelectorOf(button);
    if (!key || !selector || !LeftButtonGuard(button, KeySequence))
        return;
    if (!SetButtonKeys(button, ButtonCode{5, 0, 0}, consumerKeyRecord(key->usage)))
        return;
    SetShadowCode(button, 5, 0, 0);
    // The label is the text of the choice entry the key belongs to, so it follows the current
    // language.
    selector->setText(Entry(key->choice)->text());
}

void Buttoninterface::ClearFunctionChoice()
{
    // Exclusivity is lifted so the checked choice can be unchecked; MacroList clears its own
    // entries.
    FunctionChoiceGroup->setExclusive(false);
    // The wheel choices keep their state.
    for (QAbstractButton* button : FunctionChoiceGroup->buttons()) {
        if (button != ui->VolumeUp_14 && button != ui->VolumeDown_14)
            button->setChecked(false);
    }
    MacroList->uncheckAll();
    FunctionChoiceGroup->setExclusive(true);
}

// ---- Choices ----

namespace {

constexpr int FireIntervalDefault = 10;
constexpr int FireCountDefault = 3;

// Where the button page places its key dialogs and notices.
constexpr int DialogDx = -50;
constexpr int DialogDy = -70;

} // namespace

void Buttoninterface::ChooseFixedCode(const char* entry, bool checked)
{
    const FixedCode* code = fixedCodeOf(entry);
    if (!code)
        return;
    // A left-click choice returns the choice stack to page_9 even when its entry is being
    // unchecked.
    if (code->type == MouseButtonFunction && code->p1 == LeftClick)
        ui->stackedWidget_2->setCurrentWidget(ui->page_9);
    if (!checked)
        return;
    // Main-list entries clear every other choice first; other entries leave the choice group as it
    // is.
    if (code->mainList)
        ClearFunctionChoice();
    const int button = CheckedDeviceIndex();
    if (button >= 0) {
        // A refusal has shut the lists already.
        if (!LeftButtonGuard(button, code->type, code->p1))
            return;
        // The label and the shadow follow only a mapping that the setter accepts; every call that
        // gets past the guard shuts the lists.
        if (SetButtonMapping(button, code->type, code->p1, 0)) {
            SelectorOf(button)->setText(Entry(code->entry)->text());
            SetShadowCode(button, code->type, code->p1, 0);
        }
    }
    CloseLists();
}

void Buttoninterface::ChooseDpiLock(const char* entry, int dpi, bool checked)
{
    if (!checked)
        return;
    const int code = DpiToCode(dpi);
    const int button = CheckedDeviceIndex();
    // A refusal still falls through to CloseLists, which the guard has already run. The label
    // joins the DPI_4 text, a dash and the chosen entry's text; ShowButtonFunction later rebuilds
    // it with the number that CodeToDpi gives.
    if (button >= 0 && LeftButtonGuard(button, DpiLock)) {
        if (SetButtonMapping(button, DpiLock, code, 0)) {
            SelectorOf(button)->setText(ui->DPI_4->text() + QLatin1Char('-') + Entry(entry)->text());
            SetShadowCode(button, DpiLock, code, 0);
        }
    }
    CloseLists();
}

void Buttoninterface::ChooseMultimediaKey(int keyByte, bool checked)
{
    if (!checked)
        return;
    const int button = CheckedDeviceIndex();
    if (button >= 0)
        AssignMultimediaKey(button, keyByte);
    CloseLists();
}

void Buttoninterface::OpenChoiceList(QWidget* choicePage)
{
    ui->stackedWidget_2->setCurrentWidget(choicePage);
}

void Buttoninterface::on_stackedWidget_currentChanged(int index)
{
    // Index 0 is the resting page, and the button list is raised above the stack so its selectors
    // take presses; any other index raises the open function list.
    if (index == 0)
        ui->scrollArea_11->raise();
    else
        ui->stackedWidget->raise();
}

// clang-format off
void Buttoninterface::on_DPI_7_clicked() { OpenChoiceList(ui->page_7); }
// These entries only open their choice pages; the assignment follows when an entry on that page is
// checked.
void Buttoninterface::on_DPI_11_clicked() { OpenChoiceList(ui->page_4); }
void Buttoninterface::on_DPI_13_clicked() { OpenChoiceList(ui->page_10); }
void Buttoninterface::on_DPI_9_clicked() { OpenChoiceList(ui->page_6); }
void Buttoninterface::on_DPI_4_clicked() { OpenChoiceList(ui->page_8); }
void Buttoninterface::on_DPI_12_clicked() { OpenChoiceList(ui->page_3); }

// clang-format on

void Buttoninterface::on_DPI_6_clicked(bool checked)
{
    // Assigns rapid fire with the interval and count last confirmed in the dialog overload; an
    // unchecked toggle does nothing.
    if (!checked)
        return;
    ClearFunctionChoice();
    const int button = CheckedDeviceIndex();
    if (button >= 0) {
        if (!LeftButtonGuard(button, RapidFire))
            return;
        if (SetButtonMapping(button, RapidFire, FireKeyInterval, FireKeyCount)) {
            SelectorOf(button)->setText(ui->DPI_6->text());
            SetShadowCode(button, RapidFire, FireKeyInterval, FireKeyCount);
        }
    }
    CloseLists();
}

// The dialog opens only while the device answers or the page is loading; otherwise the lists shut
// and nothing changes.
void Buttoninterface::on_DPI_6_clicked()
{
    if (!CurrentDeviceAnswers() && !ButtonUiLoading) {
        CloseLists();
        return;
    }
    const int button = CheckedDeviceIndex();
    FireKey dialog;
    // Only a button whose recorded code is rapid fire presets its values.
    if (button >= 0 && ShadowType.value(button) == RapidFire) {
        dialog.SetInterval(ShadowParam1.value(button));
        dialog.SetCount(ShadowParam2.value(button));
    } else {
        // Otherwise the dialog starts at an interval of 10 and a count of 3.
        dialog.SetInterval(FireIntervalDefault);
        dialog.SetCount(FireCountDefault);
    }
    NoticeFrame::placeOver(&dialog, this, DialogDx, DialogDy);
    dialog.exec();
    if (!dialog.Confirmed)
        return;
    // The confirmed values are kept in members so that the checked overload, called next, sends
    // them.
    FireKeyCount = dialog.FireCount;
    FireKeyInterval = dialog.FireInterval;
    on_DPI_6_clicked(true);
}

void Buttoninterface::on_DPI_8_clicked()
{
    // The dialog's text goes to the checked device button. With none checked, AssignKeyCombination
    // gets -1 and only resets the lists.
    GroupKey dialog;
    NoticeFrame::placeOver(&dialog, this, DialogDx, DialogDy);
    dialog.exec();
    if (!dialog.Confirmed)
        return;
    AssignKeyCombination(CheckedDeviceIndex(), dialog.KeyText);
}

void Buttoninterface::on_DPI_10_clicked()
{
    // With macros listed, the macro choice page opens. With none, a notice tells the user to make
    // one, and the choice stack stays on page_9.
    if (!MacroList->isEmpty()) {
        ui->stackedWidget_2->setCurrentWidget(ui->page_5);
        return;
    }
    ui->stackedWidget_2->setCurrentWidget(ui->page_9);
    MakeMacro notice;
    NoticeFrame::placeOver(&notice, this, DialogDx, DialogDy);
    notice.exec();
}

// ---- Export, import, defaults, profile ----

void Buttoninterface::on_OutputData_clicked()
{
    ConfigActions::exportConfig(this, ui->OutputData->text());
}

void Buttoninterface::on_ImportData_clicked()
{
    ConfigActions::importConfig(this, ui->ImportData->text());
}

void Buttoninterface::on_Reset_clicked()
{
    ConfigActions::restoreFactorySettings(this);
}

void Buttoninterface::on_ProjectChoose_activated(int index)
{
    // While the device answers or the page is loading, the chosen index goes to the device as one
    // byte. Otherwise the box returns to its PressIndex, and SigMouseOffLineo is emitted with 0.
    if (CurrentDeviceAnswers() || ButtonUiLoading) {
        UsbServer_SetCurrentConfig(static_cast<unsigned char>(index));
        return;
    }
    MyConmboBox* profiles = ui->ProjectChoose;
    profiles->setCurrentIndex(profiles->PressIndex);
    emit PostMsg::instance()->SigMouseOffLineo(0);
}

// ---- Macro list ----

void Buttoninterface::SlotAddMacroButton()
{
    // During a fill the rebuild is only marked; EndFill performs it once, after all labels are
    // drawn.
    if (Filling) {
        MacroListStale = true;
        return;
    }
    MacroList->rebuild();
}

void Buttoninterface::slotButtonClicked(bool checked)
{
    if (!checked)
        return;
    auto* clicked = qobject_cast<QToolButton*>(sender());
    if (!clicked)
        return;
    // The entry's text is the macro name. On the selector, the name follows MacroLabelPrefix,
    // which is the form ButtonsHoldingMacro later matches.
    const QString name = clicked->text();
    const int button = CheckedDeviceIndex();
    ButtonCode code{};
    bool unreadable = false;
    MacroFile::Refusal why;
    if (button >= 0 && LeftButtonGuard(button, MacroFunction)) {
        if (ButtonMacroSync::assign(button, name, &code)) {
            SelectorOf(button)->setText(MacroLabelPrefix + name);
            // A macro button's shadow keeps type 6, its own index as p1, and as p2 the param2 that
            // assign returned.
            SetShadowCode(button, 6, button, code.param2);
        } else {
            // Only an unreadable file gets a notice; a device refusal of a readable file shows
            // nothing, and the button keeps its function.
            unreadable = MacroFile::unreadable(name, &why);
        }
    }
    CloseLists();
    // Listed as the macro page lists it and told about when chosen: the button keeps its function.
    if (unreadable)
        ExeIsRun::tell(MacroTexts::unreadableNotice(CurrentLanguage, name, why), this);
}

bool Buttoninterface::WriteMacroFile(const QString& name, const QString& text)
{
    return ButtonMacroSync::writeRepeatLine(name, text);
}

// ---- Labels ----

QAbstractButton* Buttoninterface::Entry(const char* name) const
{
    // Looks up any descendant by object name; a name that is not in the form yields null.
    return findChild<QAbstractButton*>(QLatin1String(name));
}

void Buttoninterface::ShowButtonFunction(int button, int type, int p1, int p2, FlashDataMap image)
{
    QToolButton* selector = SelectorOf(button);
    if (!selector)
        return;
    // The first event of the button's key record tells key sequences apart. A consumer event shows
    // the multimedia choice for its low byte; for example, a code of 0x01E9 looks up 0xE9, and an
    // unknown byte leaves the label as it was. Any other event shows the combination's label.
    if (type == KeySequence) {
        const KeyRecord& keys = image.keys[button];
        if (keys.events[0].kind != MacroKeyTable::ConsumerKind)
            selector->setText(combinationLabelOf(keys));
        else if (const MultimediaKey* key = multimediaKeyOf(keys.events[0].code & 0xFF))
            selector->setText(Entry(key->choice)->text());
    } else if (type == DpiLock) {
        selector->setText(ui->DPI_4->text() + QLatin1Char('-') + QString::number(CodeToDpi(p1)));
    } else if (type == MacroFunction) {
        // The name comes from the image's macro record; SigButtonToMacro goes out only when
        // keepFileOf returns true for it.
        const QString name = MacroFile::nameOf(image.macros[button]);
        selector->setText(MacroLabelPrefix + name);
        if (ButtonMacroSync::keepFileOf(name, p2))
            emit PostMsg::instance()->SigButtonToMacro(image, button);
    } else if (const char* entry = labelEntryOf(type, p1)) {
        selector->setText(Entry(entry)->text());
    }
}

void Buttoninterface::DrawLabels(const FlashDataMap& image)
{
    // KeyNumber from the model's section bounds how many buttons are read, clamped to
    // 0..DeviceButtonCount. For example, a KeyNumber of 8 shadows buttons 0 to 7 from the image
    // and leaves the rest at zero.
    const int keyNumber =
        std::clamp(ConfigStore::instance()->value(CurrentModelSection(), QStringLiteral("KeyNumber")).toInt(),
                   0, DeviceButtonCount);
    ShadowType.fill(0);
    ShadowParam1.fill(0);
    ShadowParam2.fill(0);
    // Every shadow is set before any label is drawn.
    for (int button = 0; button < keyNumber; ++button)
        SetShadowCode(button, image.buttons[button].type, image.buttons[button].param1,
                      image.buttons[button].param2);
    // Filling marks the label pass, so rebuild requests arriving during it only mark the list
    // stale for EndFill.
    Filling = true;
    for (int button = 0; button < keyNumber; ++button)
        ShowButtonFunction(button, ShadowType[button], ShadowParam1[button], ShadowParam2[button], image);
    Filling = false;
    // Lets SlotAllLanguage put the old labels back later when it has no image to draw from.
    LabelsDrawn = true;
}

// The macro page announces each device macro it takes over; the list is built once at the end.
void Buttoninterface::EndFill()
{
    if (!MacroListStale)
        return;
    MacroListStale = false;
    SlotAddMacroButton();
}

void Buttoninterface::FillFromImage(const FlashDataMap& image, bool fromSession)
{
    // A session fill clears ButtonPageFilled while it runs and sends the sleep time first; a plain
    // update sends the sleep time after reading the sensor name.
    if (fromSession) {
        ButtonPageFilled = false;
        emit PostMsg::instance()->SigLightToFrom(SleepSeconds(image));
    }
    // While this is set, the rapid-fire dialog and the profile box act even if the device does not
    // answer.
    ButtonUiLoading = true;
    ModelSensorName = ConfigStore::instance()->value(CurrentModelSection(), QStringLiteral("Sensor"));
    if (!fromSession)
        emit PostMsg::instance()->SigLightToFrom(SleepSeconds(image));
    DrawLabels(image);
    // The debounce control takes the image's stored index directly.
    ui->DebunceButton->SetIndex(image.debounceTime);
    EndFill();
    if (fromSession)
        ButtonPageFilled = true;
    ButtonUiLoading = false;
}

// ---- Hub slots ----

void Buttoninterface::SlotUpDataButtonUIButton(const FlashDataMap& image)
{
    BlockingSlotScope scope;
    FillFromImage(image, true);
}

void Buttoninterface::SlotUpDataButtonUIB(FlashDataMap image)
{
    FillFromImage(image, false);
}

void Buttoninterface::SlotFormResetButton()
{
    BlockingSlotScope scope;
    ButtonUiLoading = true;
    ShowMousePicture();
    PostMsg* hub = PostMsg::instance();
    emit hub->SigMouseIndex(0);
    CloseLists();
    // The shadows take the factory codes with p2 at zero, but no labels are redrawn here. The
    // debounce control goes to index 8, and the sleep time to DefaultSleepSeconds.
    ShadowType.fill(0);
    ShadowParam1.fill(0);
    ShadowParam2.fill(0);
    for (int button = 0; button < int(std::size(FactoryTypes)); ++button)
        SetShadowCode(button, FactoryTypes[button], FactoryParams[button], 0);
    ui->DebunceButton->SetIndex(8);
    emit hub->SigLightToFrom(DefaultSleepSeconds);
    ButtonUiLoading = false;
}

void Buttoninterface::SlotUpDataConfigUI(const int& count, const int& index, const bool& enabled)
{
    BlockingSlotScope scope;
    MyConmboBox* profiles = ui->ProjectChoose;
    profiles->clear();
    // A count of zero still offers one profile and keeps the current index; otherwise the given
    // index is selected.
    FillProfiles(count == 0 ? 1 : count);
    profiles->setEnabled(enabled);
    if (count > 0)
        profiles->setCurrentIndex(index);
}

void Buttoninterface::SlotMouseIndex(int index)
{
    // The index is not used; the picture is always redrawn from the same sheet.
    Q_UNUSED(index);
    ShowMousePicture();
}

// ---- Macro changes ----

namespace {

// What a button gets when the macro it holds is deleted and no key default replaces it: the entry
// checked and the handler run.
struct DeletionDefault
{
    int button;
    UiButton entry;
    void (Buttoninterface::*handler)(bool);
};
// Looked up by device index in SlotDeleteMacroButton, not by position. A row without an entry
// checks DPI_6 instead.
const DeletionDefault DeletionDefaults[] = {
    {0, &Ui::Buttoninterface::LeftKey_3, &Buttoninterface::on_LeftKey_3_clicked},
    {1, &Ui::Buttoninterface::RightKey_3, &Buttoninterface::on_RightKey_3_clicked},
    {2, &Ui::Buttoninterface::MidKey, &Buttoninterface::on_MidKey_clicked},
    {4, &Ui::Buttoninterface::ForWardKey, &Buttoninterface::on_ForWardKey_clicked},
    {3, &Ui::Buttoninterface::BackKey_2, &Buttoninterface::on_BackKey_2_clicked},
    {5, &Ui::Buttoninterface::VolumeUp_8, &Buttoninterface::on_VolumeUp_8_clicked},
    {6, &Ui::Buttoninterface::VolumeDown, &Buttoninterface::on_VolumeDown_clicked},
    {7, &Ui::Buttoninterface::VolumeDown_4, &Buttoninterface::on_VolumeDown_4_clicked},
    {8, &Ui::Buttoninterface::DPI_2, &Buttoninterface::on_DPI_2_clicked},
    {9, &Ui::Buttoninterface::DPI_2, &Buttoninterface::on_DPI_2_clicked},
    {10, nullptr, &Buttoninterface::on_DPI_6_clicked},
    {11, &Ui::Buttoninterface::DPI_5, &Buttoninterface::on_DPI_5_clicked},
    {13, &Ui::Buttoninterface::DPI_5, &Buttoninterface::on_DPI_6_clicked}};

// How long an events change waits, with events processed, before the holders are asked to resend.
constexpr int MacroUpdateWaitMs = 1500;
// The values of SigUpDataMacro's index; SlotUpDataMacro ignores any other value.
constexpr int MacroEventsChanged = 0;
constexpr int MacroRepeatChanged = 1;

} // namespace

QList<int> Buttoninterface::ButtonsHoldingMacro(const QString& label) const
{
    // One label per device index, empty where no selector exists, so that holdersOf can index the
    // labels by device index.
    QStringList labels;
    for (int button = 0; button < DeviceButtonCount; ++button)
        labels << (SelectorOf(button) ? SelectorOf(button)->text() : QString());
    return ButtonMacroSync::holdersOf(ShadowType, labels, label);
}

void Buttoninterface::SlotDeleteMacroButton(QString MacroName)
{
    const QList<int> holders = ButtonsHoldingMacro(MacroName);
    const QString section = CurrentModelSection();
    QList<int> recordsToClear;
    for (const int button : holders) {
        const auto* fallback =
            std::find_if(std::begin(DeletionDefaults), std::end(DeletionDefaults),
                         [button](const DeletionDefault& each) { return each.button == button; });
        // Each holder becomes the checked button, with its default entry as the choice, so that a
        // default handler run below acts on it through CheckedDeviceIndex.
        SelectorOf(button)->setChecked(true);
        if (fallback->entry)
            (ui->*(fallback->entry))->setChecked(true);
        else
            static_cast<QToolButton*>(ui->DPI_6)->setChecked(true);

        // The model's key lists decide what follows. A default entry reruns that entry's handler
        // with checked true, a multimedia key or a combination is assigned directly, and Nothing
        // leaves the button as it is. DefaultEntry and Nothing both clear the macro's key record.
        const ButtonMacroSync::Fallback next = ButtonMacroSync::fallbackOf(button, section);
        if (next.clearsRecord())
            recordsToClear << button;
        if (next.kind == ButtonMacroSync::Fallback::DefaultEntry)
            (this->*(fallback->handler))(true);
        else if (next.kind == ButtonMacroSync::Fallback::MultimediaKey)
            AssignMultimediaKey(button, next.keyByte);
        else if (next.kind == ButtonMacroSync::Fallback::Combination)
            AssignKeyCombination(button, next.keys);
    }
    // Selection and lists are reset once, after all holders, rather than once per button.
    ReleaseButtons();
    CloseLists();
    // The macro's record is gone from the buttons that took no key default; the image goes once.
    ButtonMacroSync::clearKeyRecords(recordsToClear, !holders.isEmpty());
}

void Buttoninterface::SlotUpDataMacro(QString MacroName, int index)
{
    if (index == MacroEventsChanged) {
        // The macro page writes its file first.
        WaitWithEvents(MacroUpdateWaitMs);
        // Holders are found by the prefixed label, in the form slotButtonClicked wrote it.
        ButtonMacroSync::requestEvents(MacroName, ButtonsHoldingMacro(MacroLabelPrefix + MacroName));
    } else if (index == MacroRepeatChanged) {
        ButtonMacroSync::sendRepeat(MacroName, ButtonsHoldingMacro(MacroLabelPrefix + MacroName));
    }
}

void Buttoninterface::SlotMacroRename(QString OldName, QString NewName)
{
    const QList<int> holders = ButtonsHoldingMacro(MacroLabelPrefix + OldName);
    // The label follows the new name also when the device does not take it.
    for (const int button : holders)
        SelectorOf(button)->setText(MacroLabelPrefix + NewName);
    ButtonMacroSync::sendName(NewName, holders);
}

void Buttoninterface::SetLanguageTexts(int row)
{
    // A language row with no entries falls back to row 0.
    const QStringList texts = ButtoninterfaceLanguageTable.row(row).isEmpty()
                                  ? ButtoninterfaceLanguageTable.row(0)
                                  : ButtoninterfaceLanguageTable.row(row);
    // An entry the language file lacks leaves the widget's text as it is.
    const auto has = [&texts](int entry) { return entry < texts.size(); };
    // Several widgets share an entry; for example, entry 9 names both BackMusic and VolumeUp_8.
    for (const TextEntry& text : TextEntries) {
        if (has(text.entry))
            Entry(text.widget)->setText(texts.at(text.entry));
    }
    // These selectors keep the same fixed texts in every language.
    ui->Button10->setText(QStringLiteral("DPI+"));
    ui->Button11->setText(QStringLiteral("DPI-"));
    ui->Button12->setText(QStringLiteral("DPI+"));
    if (has(LabelCaptionEntry))
        ui->label_3->setText(texts.at(LabelCaptionEntry));
    // Only row 5 shows the import and export texts as tool tips; every other row clears them.
    ui->ImportData->setToolTip(row == ToolTipRow ? ui->ImportData->text() : QString());
    ui->OutputData->setToolTip(row == ToolTipRow ? ui->OutputData->text() : QString());
    if (has(MacroPrefixEntry))
        MacroLabelPrefix = texts.at(MacroPrefixEntry);
    if (has(ProfilePrefixEntry))
        ProfileLabelPrefix = texts.at(ProfilePrefixEntry);
    // Every debounce value takes the same unit text.
    if (has(DebounceUnitEntry)) {
        for (int item = 0; item < DebounceTime::ValueCount; ++item)
            ui->DebunceButton->SetItemUnit(item, texts.at(DebounceUnitEntry));
    }
}

void Buttoninterface::SlotAllLanguage(int language)
{
    QFont font(QStringLiteral("微软雅黑"));
    // Row 4 gets 7 points, every other row 9, before any scaling.
    font.setPointSizeF(language == SmallFontRow ? 7 : 9);
    // The first run comes before the start-up code scales every widget's font.
    if (LanguageAppliedOnce)
        font.setPointSizeF(font.pointSizeF() * FontScaleFactor());
    // Only the function list's entries take this font.
    for (const char* name : FunctionListEntries)
        Entry(name)->setFont(font);
    LanguageAppliedOnce = 1;

    // The labels are saved first because SetLanguageTexts overwrites several selectors with plain
    // entry texts; they are put back when no image is at hand.
    QStringList labels;
    for (const UiSelector selector : Selectors)
        labels << (selector ? (ui->*selector)->text() : QString());
    SetLanguageTexts(language);

    FlashDataMap image{};
    // The live image is used only while the device is online and the image belongs to it;
    // otherwise the saved snapshot is loaded.
    const bool online = DeviceOnline && FlashDataBelongsToCurrentDevice();
    if (online)
        image = FlashData.copy();
    if (!online && !LoadDeviceSnapshot(LoadSnapshotName.copy(), image)) {
        // Nothing to draw from: the labels stay what they were.
        if (LabelsDrawn) {
            for (int button = 0; button < int(std::size(Selectors)); ++button) {
                if (Selectors[button])
                    (ui->*Selectors[button])->setText(labels.at(button));
            }
        }
        return;
    }
    // With an image, the labels are drawn again with the new language's prefixes and entries.
    DrawLabels(image);
    EndFill();

    // The profile list is refilled with the same count and current index so that its items carry
    // the new ProfileLabelPrefix, with signals blocked meanwhile.
    MyConmboBox* profiles = ui->ProjectChoose;
    const int current = profiles->currentIndex();
    const QSignalBlocker blocker(profiles);
    const int count = profiles->count();
    profiles->clear();
    FillProfiles(count);
    profiles->setCurrentIndex(current);
}

void Buttoninterface::FillProfiles(int count)
{
    const QSignalBlocker blocker(ui->ProjectChoose);
    // Items are numbered from 1: a count of 3 adds the prefix followed by 1, then 2, then 3.
    for (int item = 1; item <= count; ++item)
        ui->ProjectChoose->addItem(ProfileLabelPrefix + QString::number(item));
}

// ---- Selection ----

bool Buttoninterface::LeftButtonGuard(int button, int type, int p1)
{
    QList<int> shown;
    // Only selectors on view count, so hidden buttons never enter the left-click rule.
    for (int index = 0; index < int(std::size(Selectors)); ++index) {
        if (SelectorOf(index) && !SelectorOf(index)->isHidden())
            shown << index;
    }
    // takesTheOnlyLeftClick decides from the visible buttons and the shadow types and p1s. When it
    // returns true, the change is refused: the lists shut, the selection is released, and the
    // notice is shown modally.
    if (!takesTheOnlyLeftClick(button, type, p1, shown, ShadowType, ShadowParam1))
        return true;
    CloseLists();
    ReleaseButtons();
    LeftButtonOnly notice;
    // The same offsets as DialogDx and DialogDy.
    NoticeFrame::placeOver(&notice, this, -50, -70);
    notice.exec();
    return false;
}

namespace {

// The lists' positions step by RowHeight and their rows do not: a position inside a row goes to
// that row's top, so that a list never opens with its top row cut.
void scrollListTo(QScrollArea* area, int position, const QList<QWidget*>& rows)
{
    const QWidget* list = area->widget();
    QScrollBar* bar = area->verticalScrollBar();
    // The position is first capped at the bar's maximum. For example, with a row spanning 100 to
    // 139, a position of 120 becomes 100, while 100 or 140 stay as they are.
    int top = std::min(position, bar->maximum());
    for (const QWidget* row : rows) {
        const QRect geometry(row->mapTo(list, QPoint(0, 0)), row->size());
        if (!row->isHidden() && geometry.top() < top && top <= geometry.bottom())
            top = geometry.top();
    }
    bar->setValue(top);
}

// A list whose rows are its widget's children.
void scrollListTo(QScrollArea* area, int position)
{
    // Direct children only, so widgets nested inside a row do not count as rows.
    scrollListTo(area, position,
                 area->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

} // namespace

void Buttoninterface::SelectDeviceButton(int button, int scrollBarWidth)
{
    // The guard runs before anything is shown, so a refused selection opens nothing.
    if (!LeftButtonGuard(button))
        return;
    // The button list's scroll bar takes the caller's width while the function list is open;
    // CloseLists restores the resting width.
    ui->scrollArea_11->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar {width:%1px;}").arg(scrollBarWidth));
    const int type = ShadowType.value(button);
    const int p1 = ShadowParam1.value(button);
    // The first event of the stored key record, read from a copy of FlashData, tells a multimedia
    // key from a combination; other types pass an empty event.
    const MacroEvent first = type == KeySequence ? FlashData.copy().keys[button].events[0] : MacroEvent{};
    const int dpi = type == DpiLock ? CodeToDpi(p1) : 0;
    // selectionStepsOf turns the recorded code into steps, which are run in the order given.
    for (const SelectionStep& step : selectionStepsOf(type, p1, first.kind, first.code, dpi)) {
        switch (step.kind) {
        case SelectionStep::OpenFunctionList:
            ui->stackedWidget->setCurrentWidget(ui->page_2);
            break;
        case SelectionStep::ShowChoicePage:
            ui->stackedWidget_2->setCurrentWidget(findChild<QWidget*>(QLatin1String(step.name)));
            break;
        case SelectionStep::Check:
            Entry(step.name)->setChecked(true);
            break;
        case SelectionStep::Scroll:
            scrollListTo(findChild<QScrollArea*>(QLatin1String(step.name)), step.position);
            break;
        case SelectionStep::TopOfLocks:
            ui->scrollArea_10->verticalScrollBar()->setValue(0);
            break;
        case SelectionStep::CheckMacro:
            ShowMacroFunction(button);
            break;
        }
    }
}

void Buttoninterface::ShowMacroFunction(int button)
{
    QString label = SelectorOf(button)->text();
    // NULs are removed before matching, as holdersOf also ignores them.
    label.remove(QChar(0));
    const QList<int> rows = MacroList->checkLabelled(label, MacroLabelPrefix);
    // The macro list's rows lie in blocks of it.
    const QList<QWidget*> entries(MacroButtons.cbegin(), MacroButtons.cend());
    // Each matching row is scrolled to one RowHeight past its index; for example, row 2 asks for
    // three RowHeights, which then settles on the top of the entry it lands in.
    for (const int row : rows)
        scrollListTo(ui->scrollArea_7, RowHeight * (row + 1), entries);
}

// A list laid out anew shows the selected button's macro as choosing the button does; otherwise it
// stays at its top.
void Buttoninterface::ShowSelectedMacro()
{
    const int button = CheckedDeviceIndex();
    if (button >= 0 && ShadowType.value(button) == MacroFunction)
        ShowMacroFunction(button);
}

// ---- Hotspots ----

void Buttoninterface::SelectByHotspot(int number)
{
    IsDeviceOnline();
    // Hotspots are numbered from 1, so number 1 reads HotspotButtons[0].
    const int button = HotspotButtons[number - 1];
    // The hotspot selects without showing the function; the left button keeps its guard.
    if (!LeftButtonGuard(button))
        return;
    SelectorOf(button)->setChecked(true);
    constexpr int HotspotScrollStep = 20;
    // The button list scrolls 20 pixels per hotspot number; for example, number 3 scrolls to 40.
    ui->scrollArea_11->verticalScrollBar()->setValue((number - 1) * HotspotScrollStep);
}
