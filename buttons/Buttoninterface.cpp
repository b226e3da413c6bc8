#include "Buttoninterface.h"
#include "ui_Buttoninterface.h"

#include "BlockingEmit.h"
#include "Brennic.h"
#include "ButtonPageState.h"
#include "ConfigStore.h"
#include "ContainReset.h"
#include "DebounceTime.h"
#include "DeviceSnapshot.h"
#include "DpiCoding.h"
#include "ExportConfig.h"
#include "FieldSetters.h"
#include "FireKey.h"
#include "FlashData.h"
#include "GroupKey.h"
#include "ImageBounds.h"
#include "KeyCombination.h"
#include "LanguageTable.h"
#include "LeftButtonOnly.h"
#include "MacroFile.h"
#include "MacroKeyTable.h"
#include "MacroName.h"
#include "MakeMacro.h"
#include "MyConmboBox.h"
#include "NoticeFrame.h"
#include "Paths.h"
#include "PostMsg.h"
#include "SensorDefinitions.h"
#include "SessionState.h"
#include "Shell.h"
#include "UpDataParam.h"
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
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

namespace {

constexpr int PageWidth = 883;
constexpr int PageHeight = 605;
// Sleep time shown with the page's defaults, in seconds.
constexpr int DefaultSleepSeconds = 60;
constexpr int DeviceButtonCount = 16;
// The macro list shows at least this many rows; fewer macros get hidden fillers.
constexpr int MacroListRows = 7;
// How far the page's press handling moves a press up to test it against the function list.
constexpr int FunctionListOffset = 340;

// Button function types the page treats apart.
constexpr int KeySequence = 5;
constexpr int MacroFunction = 6;
constexpr int DpiLock = 10;
constexpr int MouseButtonFunction = 1;
constexpr int LeftClick = 1;

const QString ScrollBarSheet = QStringLiteral("QScrollBar {width:10px;}");
const QString TransparentSheet = QStringLiteral("background-color:transparent;border:none;");

// The image keeps the sleep time in units of ten seconds.
int SleepSeconds(const FlashDataMap& image)
{
    return image.sleepTime * 10;
}

using UiButton = QToolButton* Ui::Buttoninterface::*;

// The selector of each device index; index 12 has none.
constexpr UiButton Selectors[] = {&Ui::Buttoninterface::FireKey,
                                  &Ui::Buttoninterface::RightKey,
                                  &Ui::Buttoninterface::BackKey,
                                  &Ui::Buttoninterface::TopMusic,
                                  &Ui::Buttoninterface::StartPause,
                                  &Ui::Buttoninterface::BackMusic,
                                  &Ui::Buttoninterface::Button7,
                                  &Ui::Buttoninterface::Button8,
                                  &Ui::Buttoninterface::Button9,
                                  &Ui::Buttoninterface::Button10,
                                  &Ui::Buttoninterface::Button11,
                                  &Ui::Buttoninterface::Button12,
                                  nullptr,
                                  &Ui::Buttoninterface::Button13};

// The order in which a selected button is looked for.
constexpr int SelectionOrder[] = {0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11, 13};

struct MultimediaKey
{
    int keyByte;
    int usage;
    UiButton choice;
};

// The consumer usages a button can play, by the low byte a key list stores.
constexpr MultimediaKey MultimediaKeys[] = {
    {0x83, 0x183, &Ui::Buttoninterface::Player},        {0xCD, 0x0CD, &Ui::Buttoninterface::StartPause_2},
    {0xB5, 0x0B5, &Ui::Buttoninterface::BackMusic_2},   {0xB6, 0x0B6, &Ui::Buttoninterface::TopMusic_2},
    {0xB7, 0x0B7, &Ui::Buttoninterface::Mute},          {0xE2, 0x0E2, &Ui::Buttoninterface::VolumeUp},
    {0xE9, 0x0E9, &Ui::Buttoninterface::VolumeDown},    {0xEA, 0x0EA, &Ui::Buttoninterface::VolumeDown_4},
    {0x8A, 0x18A, &Ui::Buttoninterface::VolumeDown_5},  {0x92, 0x192, &Ui::Buttoninterface::VolumeDown_6},
    {0x94, 0x194, &Ui::Buttoninterface::VolumeDown_3},  {0x23, 0x223, &Ui::Buttoninterface::VolumeDown_8},
    {0x21, 0x221, &Ui::Buttoninterface::VolumeDown_9},  {0x25, 0x225, &Ui::Buttoninterface::VolumeDown_7},
    {0x24, 0x224, &Ui::Buttoninterface::VolumeDown_10}, {0x26, 0x226, &Ui::Buttoninterface::VolumeDown_12},
    {0x27, 0x227, &Ui::Buttoninterface::VolumeDown_13}, {0x2A, 0x22A, &Ui::Buttoninterface::VolumeDown_11}};

const MultimediaKey* multimediaKeyOf(int keyByte)
{
    const auto* found = std::find_if(std::begin(MultimediaKeys), std::end(MultimediaKeys),
                                     [keyByte](const MultimediaKey& key) { return key.keyByte == keyByte; });
    return found == std::end(MultimediaKeys) ? nullptr : found;
}

QFont macroButtonFont()
{
    QFont font;
    font.setFamily(QStringLiteral("微软雅黑"));
    font.setPointSize(9);
    return font;
}

} // namespace

Buttoninterface::Buttoninterface(QWidget* parent)
    : QWidget(parent), ShadowType(DeviceButtonCount, 0), ShadowParam1(DeviceButtonCount, 0),
      ShadowParam2(DeviceButtonCount, 0), ui(new Ui::Buttoninterface())
{
    ui->setupUi(this);
    // The page fills the configuration window's 883 x 605 place; the form's frame draws nothing.
    setFixedSize(PageWidth, PageHeight);
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             ui->BackMusic, ui->Button13, ui->label_19, ui->Number9, ui->Button12, ui->Button7, ui->Button8,
             ui->label_21, ui->Number10, ui->Number11, ui->Number12})
        hidden->hide();

    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigMouseIndex, this, &Buttoninterface::SlotMouseIndex);

    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Buttoninterface/");
    MainPagePath = platform::userDataDir() + QStringLiteral("/usersetting/MainPage");
    QDir().mkpath(MainPagePath);
    ShowMousePicture();

    PhysicalButtonGroup = new QButtonGroup(this);
    FunctionListGroup = new QButtonGroup(this);
    FunctionChoiceGroup = new QButtonGroup(this);
    HotspotGroup = new QButtonGroup(this);
    for (QButtonGroup* group : {PhysicalButtonGroup, FunctionListGroup, FunctionChoiceGroup, HotspotGroup})
        group->setExclusive(true);
    FillButtonGroups();

    ButtonTextColor =
        ConfigStore::instance()->colour(QStringLiteral("Option"), QStringLiteral("ButtonColor"));
    BuildMacroList();
    ui->DPI_3->hide();
    ui->DPI_9->hide();
    ApplyListStyles();
    ApplyProfileStyle();

    const SensorDefinitions definitions =
        SensorDefinitions::read(platform::appDir() + QStringLiteral("/driver_sensor.h"));
    PageDefineNames = definitions.DefineNames;
    PageDefineValues = definitions.DefineValues;

    const QString label =
        ConfigStore::instance()->colour(QStringLiteral("Option"), QStringLiteral("LabelColor"));
    ui->label_3->setStyleSheet(QStringLiteral("QLabel{color: rgb(") + label + QStringLiteral(";);}"));
    ApplyButtonStyles();

    ConnectBlocking(&PostMsg::SigUpDataLightUIButton, this,
                    [this](const FlashDataMap& image) { SlotUpDataButtonUIButton(image); });
    ConnectBlocking(&PostMsg::SigUpDataConfigUI, this,
                    [this](const int& count, const int& index, const bool& enabled) {
                        SlotUpDataConfigUI(count, index, enabled);
                    });
    connect(hub, &PostMsg::SigUpDataButtonUIC, this, &Buttoninterface::SlotUpDataButtonUIB);
    connect(hub, &PostMsg::SigAddMacroButton, this, &Buttoninterface::SlotAddMacroButton);
    connect(hub, &PostMsg::SigDeleteMacroButton, this, &Buttoninterface::SlotDeleteMacroButton);
    connect(hub, &PostMsg::SigUpDataMacro, this, &Buttoninterface::SlotUpDataMacro);
    connect(hub, &PostMsg::SigMacroRename, this, &Buttoninterface::SlotMacroRename);
    ConnectBlocking(&PostMsg::SigFormReset, this, [this]() { SlotFormResetButton(); });

    WorkerThread = new Worker(this);

    ui->stackedWidget->setCurrentWidget(ui->page);
    // The form opens on page already, so no change raises the button list over the empty page.
    on_stackedWidget_currentChanged(ui->stackedWidget->currentIndex());
    ui->stackedWidget_2->setCurrentWidget(ui->page_9);
    connect(hub, &PostMsg::SigAllLanguage, this, &Buttoninterface::SlotAllLanguage);
    ApplyFrameStyles();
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
        worker->deleteLater();
    }
    StopUsbChanged();
    delete ui;
}

// ---- Form ----

void Buttoninterface::FillButtonGroups()
{
    for (QAbstractButton* button :
         {ui->FireKey, ui->RightKey, ui->BackKey, ui->StartPause, ui->TopMusic, ui->BackMusic, ui->Button7,
          ui->Button8, ui->Button9, ui->Button10, ui->Button11, ui->Button12, ui->Button13})
        PhysicalButtonGroup->addButton(button);
    for (QAbstractButton* button :
         {ui->LeftKey_3, ui->RightKey_3, ui->MidKey, ui->BackKey_2, ui->ForWardKey, ui->DPI_2, ui->DPI_3,
          ui->DPI_4, ui->DPI_5, static_cast<QToolButton*>(ui->DPI_6), ui->DPI_7,
          static_cast<QToolButton*>(ui->DPI_8), ui->DPI_9, ui->DPI_10, ui->DPI_11, ui->DPI_12, ui->DPI_13})
        FunctionListGroup->addButton(button);
    for (QAbstractButton* button :
         {ui->Player,        ui->StartPause_2,  ui->BackMusic_2,   ui->TopMusic_2,   ui->Mute,
          ui->VolumeUp,      ui->VolumeDown,    ui->VolumeDown_3,  ui->VolumeDown_4, ui->VolumeDown_5,
          ui->VolumeDown_6,  ui->VolumeDown_7,  ui->VolumeDown_8,  ui->VolumeDown_9, ui->VolumeDown_10,
          ui->VolumeDown_11, ui->VolumeDown_12, ui->VolumeDown_13, ui->VolumeUp_4,   ui->VolumeUp_5,
          ui->VolumeUp_6,    ui->VolumeUp_7,    ui->VolumeUp_11,   ui->VolumeUp_12,  ui->VolumeUp_13,
          ui->VolumeUp_15,   ui->VolumeUp_16,   ui->VolumeUp_18,   ui->VolumeUp_19,  ui->VolumeUp_20,
          ui->VolumeUp_21,   ui->VolumeUp_22,   ui->VolumeUp_23,   ui->VolumeUp_24,  ui->VolumeDown_2,
          ui->VolumeUp_2,    ui->VolumeUp_10,   ui->VolumeUp_8,    ui->VolumeUp_9,   ui->VolumeUp_14,
          ui->VolumeDown_14})
        FunctionChoiceGroup->addButton(button);
    for (QAbstractButton* button :
         {ui->Number1, ui->Number2, ui->Number3, ui->Number4, ui->Number5, ui->Number6, ui->Number7,
          ui->Number8, ui->Number9, ui->Number10, ui->Number11, ui->Number12})
        HotspotGroup->addButton(button);
}

void Buttoninterface::ShowMousePicture()
{
    ui->widget->setStyleSheet(
        QStringLiteral("#widget{border:0px;background-position:center;background-repeat:no-repeat;"
                       "background-image: url(") +
        PictureFolder + QStringLiteral("mouse0.png);}"));
}

void Buttoninterface::ApplyListStyles()
{
    const QString& folder = PictureFolder;
    const QString& colour = ButtonTextColor;
    const QString listPage =
        QStringLiteral("QToolButton{color: rgb(") + colour + QStringLiteral(";);border-image: url(") +
        folder + QStringLiteral("CMenuTitle.png);}QToolButton:checked{color: rgb(") + colour +
        QStringLiteral(";);border-image: url(") + folder + QStringLiteral("CMenuTitleChecked.png); }");
    const std::pair<QWidget*, QWidget*> pages[] = {
        {ui->scrollAreaWidgetContents_3, ui->page_3}, {ui->scrollAreaWidgetContents_4, ui->page_9},
        {ui->scrollAreaWidgetContents_6, ui->page_4}, {ui->scrollAreaWidgetContents_8, ui->page_6},
        {ui->scrollAreaWidgetContents_9, ui->page_7}, {ui->scrollAreaWidgetContents_12, ui->page_10}};
    for (const auto& [contents, page] : pages) {
        contents->setStyleSheet(TransparentSheet);
        page->setStyleSheet(listPage);
    }
    ui->scrollAreaWidgetContents_11->setStyleSheet(
        QStringLiteral(
            "#scrollAreaWidgetContents_11{background-color:transparent;border:none;}"
            "QToolButton{border:0px;background-position:center;background-repeat:no-repeat;color: rgb(") +
        colour + QStringLiteral(";);background-image: url(") + folder +
        QStringLiteral("AMenuTitle.png);}QToolButton:checked{background-image: url(") + folder +
        QStringLiteral("AMenuTitleChecked.png); }QToolButton:unchecked{background-image: url(") + folder +
        QStringLiteral(
            "AMenuTitle.png); }QLabel{color: rgb(255, 255, 255);border:0px;background-position:center;"
            "background-repeat:no-repeat;background-image: url(") +
        folder + QStringLiteral("LabelNumber.png);}"));
    ui->scrollAreaWidgetContents_10->setStyleSheet(TransparentSheet);
    ui->page_8->setStyleSheet(listPage);
    ui->scrollArea_11->setFrameShape(QFrame::NoFrame);
}

void Buttoninterface::ApplyProfileStyle()
{
    ConfigStore* store = ConfigStore::instance();
    const QString option = QStringLiteral("Option");
    const QString text = store->colour(option, QStringLiteral("ComboxTextColor"));
    const QString selection = store->colour(option, QStringLiteral("ComboxSelectColor"));
    const QString dropDown = store->colour(option, QStringLiteral("ComboxBackGroundColor"));
    const QString& folder = PictureFolder;
    ui->ProjectChoose->setStyleSheet(
        QStringLiteral("QComboBox{border: 1px solid gray; color: rgb(") + text +
        QStringLiteral("); border-image: url(") + folder +
        QStringLiteral("ComboboxBack.png);}QComboBox::drop-down:button{border-radius:5px; background:rgb(") +
        dropDown + QStringLiteral(");} QComboBox::down-arrow{image: url(") + folder +
        QStringLiteral("Menu.png); right: 8px; }QComboBox::down-arrow:on{ image: url(") + folder +
        QStringLiteral("MenuClicked.png);}QComboBox QAbstractItemView::item{height:25px;}QComboBox "
                       "QAbstractItemView {outline: 0px solid gray; border: 1px  solid gray;color: rgb(") +
        text + QStringLiteral("); border-image: url(") + folder +
        QStringLiteral("ComboboxTextBack.png);selection-background-color: rgb(") + selection +
        QStringLiteral("); }QComboBox:disabled{color: rgb(0, 0, 0);}"));
    auto* view = new QListView;
    view->setStyleSheet(QStringLiteral("QListView::item:selected{background-color: rgb(") + selection +
                        QStringLiteral(");}QListView::item:hover{background-color: rgb(") + selection +
                        QStringLiteral(");}"));
    ui->ProjectChoose->setView(view);
}

void Buttoninterface::ApplyButtonStyles()
{
    const QString& folder = PictureFolder;
    const QString fileButton =
        QStringLiteral(
            "QToolButton{border:0px;background-position:center;background-repeat:no-repeat;color: rgb(") +
        ButtonTextColor + QStringLiteral(";);border-image: url(") + folder +
        QStringLiteral("Reset.png);}QToolButton:hover{border-image: url(") + folder +
        QStringLiteral("ResetHover.png); }QToolButton:pressed{border-image: url(") + folder +
        QStringLiteral("ResetClick.png); }");
    for (QToolButton* button : {ui->Reset, ui->ImportData, ui->OutputData})
        button->setStyleSheet(fileButton);

    const QString hotspot =
        QStringLiteral("QToolButton{color: rgb(0, 0, 0);border:0px;background-position:center;"
                       "background-repeat:no-repeat;background-image: url(") +
        folder + QStringLiteral("NumberOrigin.png);}QToolButton:hover{background-image: url(") + folder +
        QStringLiteral("NumberHover.png);}QToolButton:pressed{padding-left: 0px;background-image: url(") +
        folder + QStringLiteral("NumberClick.png);}");
    for (QAbstractButton* button : HotspotGroup->buttons())
        button->setStyleSheet(hotspot);

    // Well-formed forms of the function list's rules: the stray braces and declarations after the
    // first rule would make Qt drop the whole sheet.
    const auto entry = [&](const char* picture, const char* checked) {
        return QStringLiteral("QToolButton{border:0px;color: rgb(255,255,255);background-position:center;"
                              "background-repeat:no-repeat;background-image: url(") +
               folder + QLatin1String(picture) +
               QStringLiteral(");}QToolButton:checked{color: rgb(255,255,255);background-image: url(") +
               folder + QLatin1String(checked) + QStringLiteral(");}");
    };
    const QString variantA = entry("BMenuTitle.png", "BMenuTitleChecked.png");
    for (QToolButton* button :
         {ui->LeftKey_3, ui->RightKey_3, ui->MidKey, ui->BackKey_2, ui->ForWardKey, ui->DPI_2, ui->DPI_3,
          static_cast<QToolButton*>(ui->DPI_6), static_cast<QToolButton*>(ui->DPI_8), ui->DPI_5})
        button->setStyleSheet(variantA);
    const QString variantB = entry("BMenuTitleB.png", "BMenuTitleCheckedB.png");
    for (QToolButton* button :
         {ui->DPI_13, ui->DPI_11, ui->DPI_10, ui->DPI_9, ui->DPI_7, ui->DPI_12, ui->DPI_4})
        button->setStyleSheet(variantB);

    ui->label->setStyleSheet(
        QStringLiteral("#label{border:0px;color: rgb(255, 255, 255);background-position:center;"
                       "background-repeat:no-repeat;background-image: url(") +
        folder + QStringLiteral("Config.png);}"));
}

void Buttoninterface::ApplyFrameStyles()
{
    ui->groupBox->setStyleSheet(QStringLiteral("#groupBox {border: 0;background-image: url(") +
                                PictureFolder + QStringLiteral("TiltleBack.png);}"));
    for (QWidget* box : {ui->groupBox_4, ui->groupBox_2})
        box->setStyleSheet(QLatin1Char('#') + box->objectName() + QStringLiteral(" {border: 0;}"));
    for (QWidget* area : {ui->scrollArea_4, ui->scrollArea_3, ui->scrollArea_7, ui->scrollArea_8,
                          ui->scrollArea_10, ui->scrollArea_6, ui->scrollArea_9, ui->scrollArea_12})
        area->setStyleSheet(QLatin1Char('#') + area->objectName() + QStringLiteral("{border: 0;}"));
}

void Buttoninterface::changeEvent(QEvent* event)
{
    if (event->type() != QEvent::LanguageChange || !ui->ProjectChoose)
        return;
    const int profile = ui->ProjectChoose->currentIndex();
    const QSignalBlocker blocker(ui->ProjectChoose);
    ui->retranslateUi(this);
    ui->ProjectChoose->setCurrentIndex(profile);
}

void Buttoninterface::CloseLists()
{
    ui->stackedWidget->setCurrentWidget(ui->page);
    ui->scrollArea_11->verticalScrollBar()->setStyleSheet(ScrollBarSheet);
    ui->stackedWidget_2->setCurrentWidget(ui->page_9);
}

void Buttoninterface::ReleaseButtons()
{
    // An exclusive group keeps its checked button checked.
    PhysicalButtonGroup->setExclusive(false);
    for (const UiButton selector : Selectors) {
        if (selector)
            (ui->*selector)->setChecked(false);
    }
    PhysicalButtonGroup->setExclusive(true);
}

void Buttoninterface::ShowFunctionListAtRest()
{
    ui->stackedWidget->setCurrentWidget(ui->page_2);
    ui->scrollArea_11->verticalScrollBar()->setStyleSheet(ScrollBarSheet);
    ui->stackedWidget_2->setCurrentWidget(ui->page_9);
}

// Presses that no child took: on labels, group boxes, empty pages and the scroll areas' empty parts.
// The geometries compared are each widget's own, as its parent reports it.
void Buttoninterface::mousePressEvent(QMouseEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->pos();
    const QPoint moved(p.x(), p.y() - FunctionListOffset);
    const QRect box = ui->groupBox->geometry();
    const QRect buttonList = ui->scrollArea_11->geometry();
    const QRect functionList = ui->stackedWidget->geometry();
    const QRect choices = ui->stackedWidget_2->geometry();
    const auto listOpen = [this] { return ui->stackedWidget->currentIndex() != 0; };
    const auto debounceShown = [this] { return ui->stackedWidget_2->currentWidget() == ui->page_9; };
    const auto releaseAndClose = [this] {
        ReleaseButtons();
        CloseLists();
    };

    if (listOpen()) {
        if (!debounceShown() && !box.contains(p))
            CloseLists();
        else if (debounceShown() && !buttonList.contains(p) && !functionList.contains(moved))
            CloseLists();
    }

    if (!listOpen() && debounceShown()) {
        if (!(buttonList.contains(p) && !functionList.contains(moved)))
            releaseAndClose();
    } else if (listOpen() && debounceShown()) {
        if (!box.contains(p))
            releaseAndClose();
    } else if (listOpen()) {
        if (!buttonList.contains(p) && !functionList.contains(p) && !choices.contains(p))
            releaseAndClose();
    }

    if (ui->widget->geometry().contains(p))
        releaseAndClose();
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
    for (const int button : SelectionOrder) {
        if (SelectorOf(button)->isChecked())
            return button;
    }
    return -1;
}

void Buttoninterface::SetShadowCode(int button, int type, int p1, int p2)
{
    if (button < 0 || button >= DeviceButtonCount)
        return;
    ShadowType[button] = type;
    ShadowParam1[button] = p1;
    ShadowParam2[button] = p2;
}

// ---- DPI lock codes ----

int Buttoninterface::DpiToCode(int dpi) const
{
    const QString prefix = QStringLiteral("SENSOR_") + ModelSensorName + QStringLiteral("_DPI");
    const bool hasDefines = std::any_of(PageDefineNames.cbegin(), PageDefineNames.cend(),
                                        [&prefix](const QString& name) { return name.contains(prefix); });
    if (!hasDefines)
        return dpi / 50 - 1;
    const QString exact = prefix + QLatin1Char('_') + QString::number(dpi);
    const int count = std::min(PageDefineNames.size(), PageDefineValues.size());
    for (int i = 0; i < count; ++i) {
        if (PageDefineNames.at(i) == exact)
            return PageDefineValues.at(i);
    }
    return dpi / 50;
}

int Buttoninterface::CodeToDpi(int code) const
{
    const QString prefix = QStringLiteral("SENSOR_") + ModelSensorName + QStringLiteral("_DPI");
    bool hasDefines = false;
    const int count = std::min(PageDefineNames.size(), PageDefineValues.size());
    for (int i = 0; i < count; ++i) {
        const QString& name = PageDefineNames.at(i);
        const int at = name.indexOf(prefix);
        if (at < 0)
            continue;
        hasDefines = true;
        // The value is the number after "SENSOR_<sensor>_DPI_", whatever letters the sensor's name holds.
        if (PageDefineValues.at(i) == code)
            return name.mid(at + prefix.size() + 1).toInt();
    }
    return hasDefines ? 0 : (code + 1) * 50;
}

// ---- Assignments ----

void Buttoninterface::AssignKeyCombination(int button, const QString& keys)
{
    ui->stackedWidget_2->setCurrentWidget(ui->page_9);
    ClearFunctionChoice();
    QToolButton* selector = SelectorOf(button);
    if (selector) {
        // A refusal has shut the lists already.
        if (!LeftButtonGuard(button, KeySequence))
            return;
        if (SetButtonKeys(button, ButtonCode{5, 0, 0}, ParseKeyCombination(keys))) {
            SetShadowCode(button, 5, 0, 0);
            selector->setText(keys);
        }
    }
    ShowFunctionListAtRest();
}

void Buttoninterface::AssignMultimediaKey(int button, int keyByte)
{
    const MultimediaKey* key = multimediaKeyOf(keyByte);
    QToolButton* selector = SelectorOf(button);
    if (!key || !selector || !LeftButtonGuard(button, KeySequence))
        return;
    KeyRecord record{};
    record.count = 2;
    for (int event = 0; event < 2; ++event) {
        record.events[event].action = quint8(event);
        record.events[event].kind = MacroKeyTable::ConsumerKind;
        record.events[event].code = quint16(key->usage);
        record.events[event].delayMs = KeyEventDelayMs;
    }
    if (!SetButtonKeys(button, ButtonCode{5, 0, 0}, record))
        return;
    SetShadowCode(button, 5, 0, 0);
    selector->setText((ui->*(key->choice))->text());
}

void Buttoninterface::ClearFunctionChoice()
{
    FunctionChoiceGroup->setExclusive(false);
    // The wheel choices keep their state.
    for (QAbstractButton* button : FunctionChoiceGroup->buttons()) {
        if (button != ui->VolumeUp_14 && button != ui->VolumeDown_14)
            button->setChecked(false);
    }
    for (QToolButton* button : qAsConst(MacroButtons))
        button->setChecked(false);
    FunctionChoiceGroup->setExclusive(true);
}

// ---- Choices ----

namespace {

// The entries that give the selected button a fixed code; main-list entries clear the choices.
struct FixedCode
{
    const char* entry;
    int type;
    int p1;
    bool mainList;
};
constexpr FixedCode FixedCodes[] = {
    {"LeftKey_3", 1, 1, true},     {"RightKey_3", 1, 2, true},    {"MidKey", 1, 4, true},
    {"ForWardKey", 1, 16, true},   {"BackKey_2", 1, 8, true},     {"DPI_2", 7, 0, true},
    {"DPI_3", 9, 0, true},         {"DPI_5", 0, 0, true},         {"VolumeUp_8", 2, 1, false},
    {"VolumeUp_9", 2, 2, false},   {"VolumeUp_10", 2, 3, false},  {"VolumeUp_2", 3, 1, false},
    {"VolumeDown_2", 3, 2, false}, {"VolumeUp_14", 11, 1, false}, {"VolumeDown_14", 11, 2, false},
    {"VolumeUp_4", 8, 0, false},   {"VolumeUp_5", 8, 1, false},   {"VolumeUp_6", 8, 3, false},
    {"VolumeUp_7", 8, 4, false}};

constexpr int RapidFire = 4;
constexpr int FireIntervalDefault = 10;
constexpr int FireCountDefault = 3;

// Where the button page places its dialogs: key dialogs and notices, and the reset and import ones.
constexpr int DialogDx = -50;
constexpr int DialogDy = -70;
constexpr int WaitDialogDx = -75;
constexpr int WaitDialogDy = -65;

} // namespace

void Buttoninterface::ChooseFixedCode(const char* entry, bool checked)
{
    const auto* code =
        std::find_if(std::begin(FixedCodes), std::end(FixedCodes),
                     [entry](const FixedCode& each) { return qstrcmp(each.entry, entry) == 0; });
    if (code == std::end(FixedCodes))
        return;
    if (code->type == MouseButtonFunction && code->p1 == LeftClick)
        ui->stackedWidget_2->setCurrentWidget(ui->page_9);
    if (!checked)
        return;
    if (code->mainList)
        ClearFunctionChoice();
    const int button = CheckedDeviceIndex();
    if (button >= 0) {
        // A refusal has shut the lists already.
        if (!LeftButtonGuard(button, code->type, code->p1))
            return;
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
    if (index == 0)
        ui->scrollArea_11->raise();
    else
        ui->stackedWidget->raise();
}

// clang-format off
void Buttoninterface::on_LeftKey_3_clicked(bool checked) { ChooseFixedCode("LeftKey_3", checked); }
void Buttoninterface::on_RightKey_3_clicked(bool checked) { ChooseFixedCode("RightKey_3", checked); }
void Buttoninterface::on_MidKey_clicked(bool checked) { ChooseFixedCode("MidKey", checked); }
void Buttoninterface::on_ForWardKey_clicked(bool checked) { ChooseFixedCode("ForWardKey", checked); }
void Buttoninterface::on_BackKey_2_clicked(bool checked) { ChooseFixedCode("BackKey_2", checked); }
void Buttoninterface::on_DPI_2_clicked(bool checked) { ChooseFixedCode("DPI_2", checked); }
void Buttoninterface::on_DPI_3_clicked(bool checked) { ChooseFixedCode("DPI_3", checked); }
void Buttoninterface::on_DPI_5_clicked(bool checked) { ChooseFixedCode("DPI_5", checked); }
void Buttoninterface::on_VolumeUp_8_clicked(bool checked) { ChooseFixedCode("VolumeUp_8", checked); }
void Buttoninterface::on_VolumeUp_9_clicked(bool checked) { ChooseFixedCode("VolumeUp_9", checked); }
void Buttoninterface::on_VolumeUp_10_clicked(bool checked) { ChooseFixedCode("VolumeUp_10", checked); }
void Buttoninterface::on_VolumeUp_2_clicked(bool checked) { ChooseFixedCode("VolumeUp_2", checked); }
void Buttoninterface::on_VolumeDown_2_clicked(bool checked) { ChooseFixedCode("VolumeDown_2", checked); }
void Buttoninterface::on_VolumeUp_14_clicked(bool checked) { ChooseFixedCode("VolumeUp_14", checked); }
void Buttoninterface::on_VolumeDown_14_clicked(bool checked) { ChooseFixedCode("VolumeDown_14", checked); }
void Buttoninterface::on_VolumeUp_4_clicked(bool checked) { ChooseFixedCode("VolumeUp_4", checked); }
void Buttoninterface::on_VolumeUp_5_clicked(bool checked) { ChooseFixedCode("VolumeUp_5", checked); }
void Buttoninterface::on_VolumeUp_6_clicked(bool checked) { ChooseFixedCode("VolumeUp_6", checked); }
void Buttoninterface::on_VolumeUp_7_clicked(bool checked) { ChooseFixedCode("VolumeUp_7", checked); }

void Buttoninterface::on_DPI_7_clicked() { OpenChoiceList(ui->page_7); }
void Buttoninterface::on_DPI_11_clicked() { OpenChoiceList(ui->page_4); }
void Buttoninterface::on_DPI_13_clicked() { OpenChoiceList(ui->page_10); }
void Buttoninterface::on_DPI_9_clicked() { OpenChoiceList(ui->page_6); }
void Buttoninterface::on_DPI_4_clicked() { OpenChoiceList(ui->page_8); }
void Buttoninterface::on_DPI_12_clicked() { OpenChoiceList(ui->page_3); }

void Buttoninterface::on_VolumeUp_11_clicked(bool checked) { ChooseDpiLock("VolumeUp_11", 100, checked); }
void Buttoninterface::on_VolumeUp_12_clicked(bool checked) { ChooseDpiLock("VolumeUp_12", 200, checked); }
void Buttoninterface::on_VolumeUp_13_clicked(bool checked) { ChooseDpiLock("VolumeUp_13", 300, checked); }
void Buttoninterface::on_VolumeUp_16_clicked(bool checked) { ChooseDpiLock("VolumeUp_16", 400, checked); }
void Buttoninterface::on_VolumeUp_15_clicked(bool checked) { ChooseDpiLock("VolumeUp_15", 500, checked); }
void Buttoninterface::on_VolumeUp_19_clicked(bool checked) { ChooseDpiLock("VolumeUp_19", 600, checked); }
void Buttoninterface::on_VolumeUp_20_clicked(bool checked) { ChooseDpiLock("VolumeUp_20", 700, checked); }
void Buttoninterface::on_VolumeUp_22_clicked(bool checked) { ChooseDpiLock("VolumeUp_22", 800, checked); }
void Buttoninterface::on_VolumeUp_18_clicked(bool checked) { ChooseDpiLock("VolumeUp_18", 900, checked); }
void Buttoninterface::on_VolumeUp_24_clicked(bool checked) { ChooseDpiLock("VolumeUp_24", 1000, checked); }
void Buttoninterface::on_VolumeUp_23_clicked(bool checked) { ChooseDpiLock("VolumeUp_23", 1100, checked); }
void Buttoninterface::on_VolumeUp_21_clicked(bool checked) { ChooseDpiLock("VolumeUp_21", 1200, checked); }

void Buttoninterface::on_Player_clicked(bool checked) { ChooseMultimediaKey(0x83, checked); }
void Buttoninterface::on_StartPause_2_clicked(bool checked) { ChooseMultimediaKey(0xCD, checked); }
void Buttoninterface::on_BackMusic_2_clicked(bool checked) { ChooseMultimediaKey(0xB5, checked); }
void Buttoninterface::on_TopMusic_2_clicked(bool checked) { ChooseMultimediaKey(0xB6, checked); }
void Buttoninterface::on_Mute_clicked(bool checked) { ChooseMultimediaKey(0xB7, checked); }
void Buttoninterface::on_VolumeUp_clicked(bool checked) { ChooseMultimediaKey(0xE2, checked); }
void Buttoninterface::on_VolumeDown_clicked(bool checked) { ChooseMultimediaKey(0xE9, checked); }
void Buttoninterface::on_VolumeDown_4_clicked(bool checked) { ChooseMultimediaKey(0xEA, checked); }
void Buttoninterface::on_VolumeDown_5_clicked(bool checked) { ChooseMultimediaKey(0x8A, checked); }
void Buttoninterface::on_VolumeDown_6_clicked(bool checked) { ChooseMultimediaKey(0x92, checked); }
void Buttoninterface::on_VolumeDown_3_clicked(bool checked) { ChooseMultimediaKey(0x94, checked); }
void Buttoninterface::on_VolumeDown_8_clicked(bool checked) { ChooseMultimediaKey(0x23, checked); }
void Buttoninterface::on_VolumeDown_9_clicked(bool checked) { ChooseMultimediaKey(0x21, checked); }
void Buttoninterface::on_VolumeDown_7_clicked(bool checked) { ChooseMultimediaKey(0x25, checked); }
void Buttoninterface::on_VolumeDown_10_clicked(bool checked) { ChooseMultimediaKey(0x24, checked); }
void Buttoninterface::on_VolumeDown_12_clicked(bool checked) { ChooseMultimediaKey(0x26, checked); }
void Buttoninterface::on_VolumeDown_13_clicked(bool checked) { ChooseMultimediaKey(0x27, checked); }
void Buttoninterface::on_VolumeDown_11_clicked(bool checked) { ChooseMultimediaKey(0x2A, checked); }
// clang-format on

void Buttoninterface::on_DPI_6_clicked(bool checked)
{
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
        dialog.SetInterval(FireIntervalDefault);
        dialog.SetCount(FireCountDefault);
    }
    NoticeFrame::placeOver(&dialog, this, DialogDx, DialogDy);
    dialog.exec();
    if (!dialog.Confirmed)
        return;
    FireKeyCount = dialog.FireCount;
    FireKeyInterval = dialog.FireInterval;
    on_DPI_6_clicked(true);
}

void Buttoninterface::on_DPI_8_clicked()
{
    GroupKey dialog;
    NoticeFrame::placeOver(&dialog, this, DialogDx, DialogDy);
    dialog.exec();
    if (!dialog.Confirmed)
        return;
    AssignKeyCombination(CheckedDeviceIndex(), dialog.KeyText);
}

void Buttoninterface::on_DPI_10_clicked()
{
    if (!MacroButtons.isEmpty()) {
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
    FlashDataMap image;
    if (!TakeExportImage(this, &image))
        return;
    const QString path = ChooseConfigFile(this, true, ui->OutputData->text());
    if (!path.isEmpty() && !ExportDeviceImage(path, image))
        ShowExportFailed(this, path);
}

void Buttoninterface::on_ImportData_clicked()
{
    // The check tells the user when the mouse does not answer.
    if (!FlashDataDeviceAnswers())
        return;
    ApplyingParams = true;
    const QString path = ChooseConfigFile(this, false, ui->ImportData->text());
    if (!path.isEmpty()) {
        // The wait dialog takes its import text from this flag when it is made.
        ImportInProgress = 1;
        {
            UpDataParam wait;
            wait.StartApplyTimer();
            wait.ImportPending = true;
            wait.ImportFileName = path;
            NoticeFrame::placeOver(&wait, this, WaitDialogDx, WaitDialogDy);
            wait.exec();
        }
        ImportInProgress = 0;
    }
    ApplyingParams = false;
}

void Buttoninterface::on_Reset_clicked()
{
    if (!FlashDataDeviceAnswers())
        return;
    {
        ContainReset question;
        NoticeFrame::placeOver(&question, this, WaitDialogDx, WaitDialogDy);
        question.exec();
        if (!question.IsOk)
            return;
    }
    ApplyingParams = true;
    if (OnlinePollTimer)
        OnlinePollTimer->stop();
    UsbServer_SetBatteryOptimizeEnable(0);
    // The image goes once as it is, then the mouse restores its factory settings.
    SendFlashDataChange([](FlashDataMap&) {});
    UsbServer_SetClearSetting();
    UpDataParam wait;
    wait.StartApplyTimer();
    wait.WaitForPages = true;
    RequestSessionPass();
    NoticeFrame::placeOver(&wait, this, WaitDialogDx, WaitDialogDy);
    wait.exec();
    ApplyingParams = false;
    if (OnlinePollTimer)
        OnlinePollTimer->start();
}

void Buttoninterface::on_ProjectChoose_activated(int index)
{
    if (CurrentDeviceAnswers() || ButtonUiLoading) {
        UsbServer_SetCurrentConfig(static_cast<unsigned char>(index));
        return;
    }
    MyConmboBox* profiles = ui->ProjectChoose;
    profiles->setCurrentIndex(profiles->PressIndex);
    emit PostMsg::instance()->SigMouseOffLineo(0);
}

// ---- Macro list ----

QString Buttoninterface::MacroButtonSheet() const
{
    return QStringLiteral("QToolButton{color: rgb(") + ButtonTextColor +
           QStringLiteral(";);border-image: url(") + PictureFolder +
           QStringLiteral("CMenuTitle.png);}QToolButton:hover{background-image: none;}"
                          "QToolButton:checked{border-image: url(") +
           PictureFolder + QStringLiteral("CMenuTitleChecked.png);}");
}

void Buttoninterface::BuildMacroList()
{
    MacroListLayout = new QVBoxLayout;
    MacroListLayout->setSizeConstraint(QLayout::SetFixedSize);
    MacroListWidget = new QWidget(this);
    MacroListWidget->setMinimumSize(205, 220);
    MacroListWidget->setMaximumSize(205, 220);
    MacroListWidget->setStyleSheet(TransparentSheet);
    MacroListWidget->setLayout(MacroListLayout);
    // The scroll area deletes the form's empty contents widget.
    ui->scrollArea_7->setWidget(MacroListWidget);
    ui->scrollAreaWidgetContents_7 = nullptr;
    FillMacroList(false);
}

QToolButton* Buttoninterface::MakeMacroButton(const QString& text, const QFont& font)
{
    auto* button = new QToolButton(MacroListWidget);
    button->setText(text);
    button->setStyleSheet(MacroButtonSheet());
    button->setFont(font);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    MacroListLayout->addWidget(button);
    MacroButtons.append(button);
    return button;
}

// The list shows the macros the macro page lists; one to six macros are padded with hidden rows.
void Buttoninterface::FillMacroList(bool rebuild)
{
    QFont font = macroButtonFont();
    if (rebuild)
        font.setPointSizeF(font.pointSizeF() * FontScaleFactor());
    const QStringList names = MacroFile::names();
    for (const QString& name : names) {
        QToolButton* button = MakeMacroButton(name, font);
        button->setMinimumSize(174, 22);
        FunctionChoiceGroup->addButton(button);
        connect(button, &QToolButton::clicked, this, &Buttoninterface::slotButtonClicked);
    }
    if (names.isEmpty() || names.size() >= MacroListRows)
        return;
    for (int filler = names.size(); filler < MacroListRows; ++filler) {
        QToolButton* button = MakeMacroButton(QString(), font);
        button->setMinimumSize(174, 23);
        button->setEnabled(false);
        button->hide();
    }
}

void Buttoninterface::SlotAddMacroButton()
{
    if (Filling) {
        MacroListStale = true;
        return;
    }
    for (QToolButton* button : qAsConst(MacroButtons))
        delete button;
    MacroButtons.clear();
    FillMacroList(true);
}

void Buttoninterface::slotButtonClicked(bool checked)
{
    if (!checked)
        return;
    auto* clicked = qobject_cast<QToolButton*>(sender());
    if (!clicked)
        return;
    const QString name = clicked->text();
    const int button = CheckedDeviceIndex();
    if (button >= 0 && LeftButtonGuard(button, MacroFunction)) {
        bool loaded = false;
        const MacroRecord record = MacroFile::LoadMacroFile(name, button, &loaded);
        if (loaded) {
            const int repeat = MacroFile::ReadMacroRepeat(name).toInt();
            const ButtonCode code{6, quint8(button), quint8(repeat)};
            if (SetButtonMacro(button, code, record)) {
                SelectorOf(button)->setText(MacroLabelPrefix + name);
                SetShadowCode(button, 6, button, code.param2);
            }
        }
    }
    CloseLists();
}

bool Buttoninterface::WriteMacroFile(const QString& name, const QString& text)
{
    const QString path = MacroFile::pathOf(name);
    if (path.isEmpty())
        return false;
    // Runs inside a blocking fill, where no notice may open: a failed write keeps the old file and
    // is warned about.
    QString error;
    if (MacroFile::write(path, (text + QLatin1Char('\n')).toUtf8(), &error))
        return true;
    qWarning("macro file %s not written: %s", qPrintable(path), qPrintable(error));
    return false;
}

// ---- Labels ----

namespace {

// The label of a code: the current text of the function or choice entry that assigns it.
struct LabelRow
{
    int type;
    int p1; // -1: any
    const char* entry;
};
constexpr LabelRow LabelRows[] = {
    {0, -1, "DPI_5"},      {1, 1, "LeftKey_3"},   {1, 2, "RightKey_3"},   {1, 4, "MidKey"},
    {1, 8, "BackKey_2"},   {1, 16, "ForWardKey"}, {2, 1, "VolumeUp_8"},   {2, 2, "VolumeUp_9"},
    {2, 3, "VolumeUp_10"}, {3, 1, "VolumeUp_2"},  {3, 2, "VolumeDown_2"}, {4, -1, "DPI_6"},
    {7, -1, "DPI_2"},      {8, 0, "VolumeUp_4"},  {8, 1, "VolumeUp_5"},   {8, 3, "VolumeUp_6"},
    {8, 4, "VolumeUp_7"},  {9, -1, "DPI_3"},      {11, 1, "VolumeUp_14"}, {11, 2, "VolumeDown_14"}};

} // namespace

QAbstractButton* Buttoninterface::Entry(const char* name) const
{
    return findChild<QAbstractButton*>(QLatin1String(name));
}

void Buttoninterface::ShowButtonFunction(int button, int type, int p1, int p2, FlashDataMap image)
{
    QToolButton* selector = SelectorOf(button);
    if (!selector)
        return;
    if (type == KeySequence) {
        const KeyRecord& keys = image.keys[button];
        if (keys.events[0].kind == MacroKeyTable::ConsumerKind) {
            if (const MultimediaKey* key = multimediaKeyOf(keys.events[0].code & 0xFF))
                selector->setText((ui->*(key->choice))->text());
            return;
        }
        // Six events fit a record: a larger count names no more than three keys.
        const int pressed = std::min<int>(keys.count, int(std::size(keys.events))) / 2;
        QStringList names;
        for (int event = 0; event < pressed; ++event)
            names << KeyNameOf(keys.events[event].code & 0xFF, keys.events[event].kind);
        selector->setText(names.join(QLatin1Char('+')));
        return;
    }
    if (type == DpiLock) {
        selector->setText(ui->DPI_4->text() + QLatin1Char('-') + QString::number(CodeToDpi(p1)));
        return;
    }
    if (type == MacroFunction) {
        const QString name = MacroFile::nameOf(image.macros[button]);
        selector->setText(MacroLabelPrefix + name);
        // A name that could leave the macro folder or hide its file has no file.
        const QString path = MacroFile::pathOf(name);
        if (path.isEmpty())
            return;
        MacroFile::Content existing;
        // A file with events is the user's macro: the device's repeat value does not replace it.
        if (!MacroFile::read(path, &existing) || existing.events.isEmpty())
            WriteMacroFile(name, QString::number(p2));
        emit PostMsg::instance()->SigButtonToMacro(image, button);
        return;
    }
    for (const LabelRow& row : LabelRows) {
        if (row.type == type && (row.p1 < 0 || row.p1 == p1)) {
            selector->setText(Entry(row.entry)->text());
            return;
        }
    }
}

void Buttoninterface::DrawLabels(const FlashDataMap& image)
{
    const int keyNumber =
        std::clamp(ConfigStore::instance()->value(CurrentModelSection(), QStringLiteral("KeyNumber")).toInt(),
                   0, DeviceButtonCount);
    ShadowType.fill(0);
    ShadowParam1.fill(0);
    ShadowParam2.fill(0);
    for (int button = 0; button < keyNumber; ++button)
        SetShadowCode(button, image.buttons[button].type, image.buttons[button].param1,
                      image.buttons[button].param2);
    Filling = true;
    for (int button = 0; button < keyNumber; ++button)
        ShowButtonFunction(button, ShadowType[button], ShadowParam1[button], ShadowParam2[button], image);
    Filling = false;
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
    if (fromSession) {
        ButtonPageFilled = false;
        emit PostMsg::instance()->SigLightToFrom(SleepSeconds(image));
    }
    ButtonUiLoading = true;
    ModelSensorName = ConfigStore::instance()->value(CurrentModelSection(), QStringLiteral("Sensor"));
    if (!fromSession)
        emit PostMsg::instance()->SigLightToFrom(SleepSeconds(image));
    DrawLabels(image);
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
    // Factory codes of device buttons 0 to 13.
    static constexpr int FactoryTypes[] = {1, 1, 1, 1, 1, 4, 2, 2, 7, 2, 2, 0, 0, 0};
    static constexpr int FactoryParams[] = {1, 2, 4, 8, 16, 10, 2, 3, 0, 2, 3, 0, 0, 0};
    ButtonUiLoading = true;
    ShowMousePicture();
    PostMsg* hub = PostMsg::instance();
    emit hub->SigMouseIndex(0);
    CloseLists();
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
    {
        const QSignalBlocker blocker(profiles);
        const int items = count == 0 ? 1 : count;
        for (int item = 1; item <= items; ++item)
            profiles->addItem(ProfileLabelPrefix + QString::number(item));
    }
    profiles->setEnabled(enabled);
    if (count > 0)
        profiles->setCurrentIndex(index);
}

void Buttoninterface::SlotMouseIndex(int index)
{
    Q_UNUSED(index);
    ShowMousePicture();
}

// ---- Macro changes ----

namespace {

// What a button gets when the macro it holds is deleted: the entry checked and the handler run.
struct DeletionDefault
{
    int button;
    UiButton entry;
    void (Buttoninterface::*handler)(bool);
};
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

// Config.ini KeyParam1..6 describe device buttons 0..5; a key-sequence default starts with "0x05".
constexpr int KeyDefaultLists = 6;
const QString KeySequenceDefault = QStringLiteral("0x05");
constexpr int MultimediaDefaultItems = 3;
constexpr int CombinationDefaultItems = 4;

constexpr int MacroUpdateWaitMs = 1500;
constexpr int MacroEventsChanged = 0;
constexpr int MacroRepeatChanged = 1;

QString cleanLabel(const QToolButton* button)
{
    QString label = button->text();
    label.remove(QChar(0));
    return label;
}

} // namespace

QList<int> Buttoninterface::ButtonsHoldingMacro(const QString& label) const
{
    QList<int> holders;
    for (const int button : SelectionOrder) {
        if (ShadowType.value(button) == MacroFunction && cleanLabel(SelectorOf(button)) == label)
            holders << button;
    }
    return holders;
}

void Buttoninterface::SlotDeleteMacroButton(QString MacroName)
{
    const QList<int> holders = ButtonsHoldingMacro(MacroName);
    ConfigStore* store = ConfigStore::instance();
    const QString section = CurrentModelSection();
    QList<int> recordsToClear;
    for (const int button : holders) {
        const auto* fallback =
            std::find_if(std::begin(DeletionDefaults), std::end(DeletionDefaults),
                         [button](const DeletionDefault& each) { return each.button == button; });
        SelectorOf(button)->setChecked(true);
        if (fallback->entry)
            (ui->*(fallback->entry))->setChecked(true);
        else
            static_cast<QToolButton*>(ui->DPI_6)->setChecked(true);

        QStringList keyDefault;
        if (button < KeyDefaultLists)
            keyDefault = store->valueList(section, QStringLiteral("KeyParam") + QString::number(button + 1));
        if (keyDefault.value(0) != KeySequenceDefault) {
            recordsToClear << button;
            (this->*(fallback->handler))(true);
        } else if (keyDefault.size() == MultimediaDefaultItems) {
            bool ok = false;
            const int usage = keyDefault.at(2).trimmed().toInt(&ok, 16);
            if (ok && multimediaKeyOf(usage & 0xFF))
                AssignMultimediaKey(button, usage & 0xFF);
            else
                recordsToClear << button;
        } else if (keyDefault.size() == CombinationDefaultItems) {
            AssignKeyCombination(button, keyDefault.at(3));
        } else {
            recordsToClear << button;
        }
    }
    ReleaseButtons();
    CloseLists();
    // The macro's record is gone from the buttons that took no key default; the image goes once.
    if (!holders.isEmpty() || CurrentDeviceAnswers()) {
        SendFlashDataChange([&recordsToClear](FlashDataMap& image) {
            for (const int button : recordsToClear)
                image.keys[button] = KeyRecord{};
        });
    }
}

void Buttoninterface::SlotUpDataMacro(QString MacroName, int index)
{
    if (index == MacroEventsChanged) {
        // The macro page writes its file first.
        WaitWithEvents(MacroUpdateWaitMs);
        for (const int button : ButtonsHoldingMacro(MacroLabelPrefix + MacroName))
            emit PostMsg::instance()->SigMacroDownLoadData(MacroName, button);
    } else if (index == MacroRepeatChanged) {
        const int repeat = MacroFile::ReadMacroRepeat(MacroName).toInt();
        for (const int button : ButtonsHoldingMacro(MacroLabelPrefix + MacroName)) {
            const FlashDataMap image = FlashData.copy();
            const ButtonCode& code = image.buttons[button];
            SetButtonMacro(button, ButtonCode{code.type, code.param1, quint8(repeat)}, image.macros[button]);
        }
    }
}

void Buttoninterface::SlotMacroRename(QString OldName, QString NewName)
{
    for (const int button : ButtonsHoldingMacro(MacroLabelPrefix + OldName)) {
        SelectorOf(button)->setText(MacroLabelPrefix + NewName);
        const FlashDataMap image = FlashData.copy();
        MacroRecord record = image.macros[button];
        const QByteArray name = MacroName::localBytes(NewName, ImageBounds::MacroNameCapacity);
        std::memset(record.name, 0, sizeof record.name);
        std::memcpy(record.name, name.constData(), size_t(name.size()));
        record.nameLength = quint8(name.size());
        // The label follows the new name also when the device does not take it.
        SetButtonMacro(button, image.buttons[button], record);
    }
}

namespace {

// Language entries of the page's texts; a list of widgets takes its entries in order.
struct TextEntry
{
    const char* widget;
    int entry;
};
constexpr TextEntry TextEntries[] = {
    {"Reset", 1},          {"ImportData", 2},     {"OutputData", 3},     {"FireKey", 4},
    {"RightKey", 5},       {"BackKey", 6},        {"StartPause", 7},     {"TopMusic", 8},
    {"BackMusic", 9},      {"Button7", 28},       {"Button8", 29},       {"Button9", 12},
    {"Button13", 13},      {"VolumeUp_8", 9},     {"LeftKey_3", 4},      {"RightKey_3", 5},
    {"MidKey", 6},         {"BackKey_2", 8},      {"ForWardKey", 7},     {"DPI_2", 10},
    {"DPI_3", 11},         {"DPI_6", 12},         {"DPI_8", 13},         {"DPI_5", 14},
    {"DPI_13", 15},        {"DPI_11", 16},        {"DPI_10", 17},        {"DPI_9", 18},
    {"DPI_7", 19},         {"DPI_12", 20},        {"DPI_4", 21},         {"Player", 22},
    {"StartPause_2", 23},  {"BackMusic_2", 24},   {"TopMusic_2", 25},    {"Mute", 26},
    {"VolumeUp", 27},      {"VolumeDown", 28},    {"VolumeDown_4", 29},  {"VolumeDown_5", 30},
    {"VolumeDown_6", 31},  {"VolumeDown_3", 32},  {"VolumeDown_8", 51},  {"VolumeDown_9", 33},
    {"VolumeDown_7", 34},  {"VolumeDown_10", 35}, {"VolumeDown_12", 36}, {"VolumeDown_13", 37},
    {"VolumeDown_11", 38}, {"VolumeUp_4", 39},    {"VolumeUp_5", 40},    {"VolumeUp_6", 41},
    {"VolumeUp_7", 42},    {"VolumeUp_2", 44},    {"VolumeDown_2", 45},  {"VolumeUp_14", 46},
    {"VolumeDown_14", 47}};
constexpr int LabelCaptionEntry = 43;
constexpr int MacroPrefixEntry = 48;
constexpr int ProfilePrefixEntry = 49;
constexpr int DebounceUnitEntry = 50;
// The row whose file and export buttons show their texts as tool tips too.
constexpr int ToolTipRow = 5;
constexpr int SmallFontRow = 4;

constexpr const char* FunctionListEntries[] = {
    "LeftKey_3", "RightKey_3", "MidKey", "BackKey_2", "ForWardKey", "DPI_2", "DPI_3",  "DPI_6", "DPI_8",
    "DPI_5",     "DPI_13",     "DPI_11", "DPI_4",     "DPI_9",      "DPI_7", "DPI_12", "DPI_10"};

} // namespace

void Buttoninterface::SetLanguageTexts(int row)
{
    const QStringList texts = ButtoninterfaceLanguageTable.row(row).isEmpty()
                                  ? ButtoninterfaceLanguageTable.row(0)
                                  : ButtoninterfaceLanguageTable.row(row);
    // An entry the language file lacks leaves the widget's text as it is.
    const auto has = [&texts](int entry) { return entry < texts.size(); };
    for (const TextEntry& text : TextEntries) {
        if (has(text.entry))
            Entry(text.widget)->setText(texts.at(text.entry));
    }
    ui->Button10->setText(QStringLiteral("DPI+"));
    ui->Button11->setText(QStringLiteral("DPI-"));
    ui->Button12->setText(QStringLiteral("DPI+"));
    if (has(LabelCaptionEntry))
        ui->label_3->setText(texts.at(LabelCaptionEntry));
    ui->ImportData->setToolTip(row == ToolTipRow ? ui->ImportData->text() : QString());
    ui->OutputData->setToolTip(row == ToolTipRow ? ui->OutputData->text() : QString());
    if (has(MacroPrefixEntry))
        MacroLabelPrefix = texts.at(MacroPrefixEntry);
    if (has(ProfilePrefixEntry))
        ProfileLabelPrefix = texts.at(ProfilePrefixEntry);
    if (has(DebounceUnitEntry)) {
        for (int item = 0; item < DebounceTime::ValueCount; ++item)
            ui->DebunceButton->SetItemUnit(item, texts.at(DebounceUnitEntry));
    }
}

void Buttoninterface::SlotAllLanguage(int language)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSizeF(language == SmallFontRow ? 7 : 9);
    // The first run comes before the start-up code scales every widget's font.
    if (LanguageAppliedOnce)
        font.setPointSizeF(font.pointSizeF() * FontScaleFactor());
    for (const char* name : FunctionListEntries)
        Entry(name)->setFont(font);
    LanguageAppliedOnce = 1;

    QStringList labels;
    for (const UiButton selector : Selectors)
        labels << (selector ? (ui->*selector)->text() : QString());
    SetLanguageTexts(language);

    FlashDataMap image{};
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
    DrawLabels(image);
    EndFill();

    MyConmboBox* profiles = ui->ProjectChoose;
    const int count = profiles->count();
    const int current = profiles->currentIndex();
    const QSignalBlocker blocker(profiles);
    profiles->clear();
    for (int item = 1; item <= count; ++item)
        profiles->addItem(ProfileLabelPrefix + QString::number(item));
    profiles->setCurrentIndex(current);
}

// ---- Selection ----

bool Buttoninterface::LeftButtonGuard(int button, int type, int p1)
{
    if (type == MouseButtonFunction && p1 == LeftClick)
        return true;
    int leftButtons = 0;
    bool targetIsLeft = false;
    for (int index = 0; index < int(std::size(Selectors)); ++index) {
        QToolButton* selector = SelectorOf(index);
        if (!selector || selector->isHidden() || index >= ShadowType.size())
            continue;
        if (ShadowType[index] == MouseButtonFunction && ShadowParam1[index] == LeftClick) {
            ++leftButtons;
            targetIsLeft = targetIsLeft || index == button;
        }
    }
    if (leftButtons != 1 || !targetIsLeft)
        return true;
    CloseLists();
    ReleaseButtons();
    LeftButtonOnly notice;
    NoticeFrame::placeOver(&notice, this, -50, -70);
    notice.exec();
    return false;
}

namespace {

struct ChoiceByParam
{
    int p1;
    const char* entry;
};

// What a selected button's recorded code shows: the choice page, the function list entry (by p1
// for mouse buttons) and its scroll position, the option entry by p1.
struct SelectionRow
{
    int type;
    const char* choicePage;
    const char* function; // nullptr: by p1
    int listPosition;
    std::vector<ChoiceByParam> choices;
};

const std::vector<SelectionRow>& SelectionRows()
{
    static const std::vector<SelectionRow> rows = {
        {0, "page_9", "DPI_5", 135, {}},
        {1, "page_9", nullptr, 0, {}},
        {2, "page_7", "DPI_7", 195, {{1, "VolumeUp_8"}, {2, "VolumeUp_9"}, {3, "VolumeUp_10"}}},
        {3, "page_4", "DPI_11", 150, {{1, "VolumeUp_2"}, {2, "VolumeDown_2"}}},
        {4, "page_9", "DPI_6", 105, {}},
        {6, "page_5", "DPI_10", 225, {}},
        {7, "page_9", "DPI_2", 75, {}},
        {8,
         "page_6",
         "DPI_9",
         180,
         {{0, "VolumeUp_4"}, {1, "VolumeUp_5"}, {3, "VolumeUp_6"}, {4, "VolumeUp_7"}}},
        {9, "page_9", "DPI_3", 90, {}},
        {10, "page_8", "DPI_4", 225, {}},
        {11, "page_10", "DPI_13", 150, {{1, "VolumeUp_14"}, {2, "VolumeDown_14"}}}};
    return rows;
}

struct MouseFunction
{
    int p1;
    const char* entry;
    int listPosition;
};
constexpr MouseFunction MouseFunctions[] = {{1, "LeftKey_3", 0},
                                            {2, "RightKey_3", 15},
                                            {4, "MidKey", 30},
                                            {8, "BackKey_2", 45},
                                            {16, "ForWardKey", 60}};

// The DPI-lock entries by value, in list order.
constexpr const char* DpiLockEntries[] = {"VolumeUp_11", "VolumeUp_12", "VolumeUp_13", "VolumeUp_16",
                                          "VolumeUp_15", "VolumeUp_19", "VolumeUp_20", "VolumeUp_22",
                                          "VolumeUp_18", "VolumeUp_24", "VolumeUp_23", "VolumeUp_21"};
constexpr int DpiLockStep = 100;
constexpr int RowHeight = 15;

// The lists' positions step by RowHeight and their rows do not: a position inside a row goes to
// that row's top, so that a list never opens with its top row cut.
void scrollListTo(QScrollArea* area, int position)
{
    QScrollBar* bar = area->verticalScrollBar();
    int top = std::min(position, bar->maximum());
    for (const QWidget* row : area->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!row->isHidden() && row->y() < top && top <= row->geometry().bottom())
            top = row->y();
    }
    bar->setValue(top);
}

} // namespace

void Buttoninterface::SelectDeviceButton(int button, int scrollBarWidth)
{
    if (!LeftButtonGuard(button))
        return;
    ui->scrollArea_11->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar {width:%1px;}").arg(scrollBarWidth));
    const int type = ShadowType.value(button);
    const int p1 = ShadowParam1.value(button);
    QScrollArea* list = ui->scrollArea_4;
    QScrollBar* locks = ui->scrollArea_10->verticalScrollBar();

    if (type == KeySequence) {
        ui->stackedWidget->setCurrentWidget(ui->page_2);
        ShowKeySequenceFunction(button);
        return;
    }
    const auto& rows = SelectionRows();
    const auto row = std::find_if(rows.cbegin(), rows.cend(),
                                  [type](const SelectionRow& each) { return each.type == type; });
    if (row == rows.cend()) {
        scrollListTo(list, 0);
        locks->setValue(0);
        return;
    }
    ui->stackedWidget->setCurrentWidget(ui->page_2);
    ui->stackedWidget_2->setCurrentWidget(findChild<QWidget*>(QLatin1String(row->choicePage)));
    if (row->function) {
        Entry(row->function)->setChecked(true);
        scrollListTo(list, row->listPosition);
    } else {
        const auto* mouse = std::find_if(std::begin(MouseFunctions), std::end(MouseFunctions),
                                         [p1](const MouseFunction& each) { return each.p1 == p1; });
        if (mouse != std::end(MouseFunctions))
            Entry(mouse->entry)->setChecked(true);
        scrollListTo(list, mouse != std::end(MouseFunctions) ? mouse->listPosition : 0);
    }
    for (const ChoiceByParam& choice : row->choices) {
        if (choice.p1 == p1)
            Entry(choice.entry)->setChecked(true);
    }
    locks->setValue(0);
    if (type == MacroFunction)
        ShowMacroFunction(button);
    else if (type == DpiLock)
        ShowDpiLockFunction(p1);
}

void Buttoninterface::ShowKeySequenceFunction(int button)
{
    // The record on the device decides between a multimedia key and a combination.
    const MacroEvent first = FlashData.copy().keys[button].events[0];
    const MultimediaKey* key =
        first.kind == MacroKeyTable::ConsumerKind ? multimediaKeyOf(first.code & 0xFF) : nullptr;
    if (key) {
        (ui->*(key->choice))->setChecked(true);
        ui->DPI_12->setChecked(true);
        ui->stackedWidget_2->setCurrentWidget(ui->page_3);
        scrollListTo(ui->scrollArea_3, RowHeight * int(key - std::begin(MultimediaKeys)));
        scrollListTo(ui->scrollArea_4, 240);
        return;
    }
    static_cast<QToolButton*>(ui->DPI_8)->setChecked(true);
    ui->stackedWidget_2->setCurrentWidget(ui->page_9);
    scrollListTo(ui->scrollArea_3, 0);
    scrollListTo(ui->scrollArea_4, 120);
}

void Buttoninterface::ShowMacroFunction(int button)
{
    QString label = SelectorOf(button)->text();
    label.remove(QChar(0));
    for (int k = 0; k < MacroButtons.size(); ++k) {
        QToolButton* macro = MacroButtons.at(k);
        if (macro->isEnabled() && MacroLabelPrefix + macro->text() == label) {
            macro->setChecked(true);
            scrollListTo(ui->scrollArea_7, RowHeight * (k + 1));
        }
    }
}

void Buttoninterface::ShowDpiLockFunction(int p1)
{
    const int dpi = CodeToDpi(p1);
    const int position = dpi / DpiLockStep - 1;
    QScrollArea* locks = ui->scrollArea_10;
    if (dpi % DpiLockStep != 0 || position < 0 || position >= int(std::size(DpiLockEntries))) {
        scrollListTo(locks, 0);
        return;
    }
    Entry(DpiLockEntries[position])->setChecked(true);
    scrollListTo(locks, RowHeight * position);
}

void Buttoninterface::on_FireKey_clicked()
{
    SelectDeviceButton(0, 10);
}
void Buttoninterface::on_RightKey_clicked()
{
    SelectDeviceButton(1, 0);
}
void Buttoninterface::on_BackKey_clicked()
{
    SelectDeviceButton(2, 0);
}
void Buttoninterface::on_TopMusic_clicked()
{
    SelectDeviceButton(3, 0);
}
void Buttoninterface::on_StartPause_clicked()
{
    SelectDeviceButton(4, 0);
}
void Buttoninterface::on_BackMusic_clicked()
{
    SelectDeviceButton(5, 0);
}
void Buttoninterface::on_Button7_clicked()
{
    SelectDeviceButton(6, 0);
}
void Buttoninterface::on_Button8_clicked()
{
    SelectDeviceButton(7, 0);
}
void Buttoninterface::on_Button9_clicked()
{
    SelectDeviceButton(8, 10);
}
void Buttoninterface::on_Button10_clicked()
{
    SelectDeviceButton(9, 10);
}
void Buttoninterface::on_Button11_clicked()
{
    SelectDeviceButton(10, 10);
}
void Buttoninterface::on_Button12_clicked()
{
    SelectDeviceButton(11, 10);
}
void Buttoninterface::on_Button13_clicked()
{
    SelectDeviceButton(13, 0);
}

// ---- Hotspots ----

namespace {

// The device button each hotspot selects.
constexpr int HotspotButtons[] = {0, 1, 2, 4, 3, 9, 10, 8, 13, 9, 10, 11};
constexpr int HotspotScrollStep = 20;

} // namespace

void Buttoninterface::SelectByHotspot(int number)
{
    IsDeviceOnline();
    const int button = HotspotButtons[number - 1];
    // The hotspot selects without showing the function; the left button keeps its guard.
    if (!LeftButtonGuard(button))
        return;
    SelectorOf(button)->setChecked(true);
    ui->scrollArea_11->verticalScrollBar()->setValue((number - 1) * HotspotScrollStep);
}

void Buttoninterface::on_Number1_clicked()
{
    SelectByHotspot(1);
}
void Buttoninterface::on_Number2_clicked()
{
    SelectByHotspot(2);
}
void Buttoninterface::on_Number3_clicked()
{
    SelectByHotspot(3);
}
void Buttoninterface::on_Number4_clicked()
{
    SelectByHotspot(4);
}
void Buttoninterface::on_Number5_clicked()
{
    SelectByHotspot(5);
}
void Buttoninterface::on_Number6_clicked()
{
    SelectByHotspot(6);
}
void Buttoninterface::on_Number7_clicked()
{
    SelectByHotspot(7);
}
void Buttoninterface::on_Number8_clicked()
{
    SelectByHotspot(8);
}
void Buttoninterface::on_Number9_clicked()
{
    SelectByHotspot(9);
}
void Buttoninterface::on_Number10_clicked()
{
    SelectByHotspot(10);
}
void Buttoninterface::on_Number11_clicked()
{
    SelectByHotspot(11);
}
void Buttoninterface::on_Number12_clicked()
{
    SelectByHotspot(12);
}
