#include "UpDataParam.h"
#include "ui_UpDataParam.h"

#include "Brennic.h"
#include "ButtonPageState.h"
#include "ConfigStore.h"
#include "DeviceReports.h"
#include "DeviceSnapshot.h"
#include "FlashData.h"
#include "InportFail.h"
#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "Paths.h"
#include "PostMsg.h"
#include "RegularFile.h"
#include "SensorPageState.h"
#include "SessionState.h"
#include "Shell.h"

#include <QDebug>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <cstring>
#include <utility>

int ImportInProgress = 0;
const char* const ExportMagic = "Tavok";

namespace {

constexpr int ApplyDelayMs = 2500;
// The pages get twelve rounds of 500 ms to show a new image.
constexpr int PageWaitRounds = 12;
constexpr int PageWaitRoundMs = 500;
constexpr int PageWaitStepMs = 100;
// After a re-read the GUI thread is held, so the pages are not disturbed while the device settles.
constexpr int ReReadHoldMs = 2000;
// After an import the pages get five rounds of 500 ms to show it.
constexpr int ImportShowRounds = 5;
constexpr int MaxDpiLevels = int(sizeof(FlashDataMap::dpi) / sizeof(DpiEntry));

enum ImportAnswer
{
    ImportAccepted = 0,
    ImportUnreadable = 1,
    ImportOtherDevice = 2,
};

// One block of the file at *offset: a big-endian length, then that many bytes. The length is
// checked against what is left before anything is taken.
bool takeBlock(const QByteArray& file, int* offset, QByteArray* block)
{
    if (file.size() - *offset < 4)
        return false;
    const auto* at = reinterpret_cast<const uchar*>(file.constData()) + *offset;
    const quint32 length = qFromBigEndian<quint32>(at);
    if (length > quint32(file.size() - *offset - 4))
        return false;
    *block = file.mid(*offset + 4, int(length));
    *offset += 4 + int(length);
    return true;
}

// A text field of the file: its bytes up to the first NUL, as UTF-8.
QString fieldText(const QByteArray& block)
{
    const int end = block.indexOf('\0');
    return QString::fromUtf8(end < 0 ? block : block.left(end));
}

QString modelSection()
{
    const int modelIndex = CurrentDevice.read([](const DeviceAllInfo& device) { return device.ModelIndex; });
    return ConfigStore::modelSection(modelIndex);
}

// Drive<n>/DPIMaxGrade; a catalogue without it limits nothing beyond the image's eight entries.
int modelDpiLevels()
{
    bool ok = false;
    const int levels =
        ConfigStore::instance()->value(modelSection(), QStringLiteral("DPIMaxGrade")).trimmed().toInt(&ok);
    if (ok)
        return levels;
    qWarning() << "Config.ini has no DPIMaxGrade for" << modelSection();
    return MaxDpiLevels;
}

bool pagesFilled()
{
    return SensorPageFilled && ButtonPageFilled;
}

// Up to twelve rounds: look at the page flags, then wait 500 ms while events are delivered.
bool waitForPages(void (*waitWithEvents)(int ms))
{
    for (int round = 0; round < PageWaitRounds; ++round) {
        if (pagesFilled())
            return true;
        for (int waited = 0; waited < PageWaitRoundMs; waited += PageWaitStepMs)
            waitWithEvents(PageWaitStepMs);
    }
    return false;
}

void holdThread(int ms)
{
    QThread::msleep(ulong(ms));
}

void armTimer(QTimer* timer, int ms)
{
    timer->start(ms);
}

// The waits of the dialogs made next; tests replace them on the GUI thread.
UpDataParam::Waits NextWaits{&WaitWithEvents, &holdThread, &armTimer};

int shownWaits = 0;

struct AfterWait
{
    QPointer<QObject> context;
    std::function<void()> action;
};

QList<AfterWait>& afterWaitActions()
{
    static QList<AfterWait> actions;
    return actions;
}

void emitImageToPages(const FlashDataMap& image)
{
    PostMsg* hub = PostMsg::instance();
    emit hub->SigUpDataLightUIA(image);
    emit hub->SigUpDataSensorUIB(image);
    emit hub->SigUpDataButtonUIC(image);
    emit hub->SigFormB();
}

} // namespace

int ReadConfigFile(QString fileName, FlashDataMap& out)
{
    // The file is exactly one export: anything else (a folder, a pipe, a file of another size) is
    // refused before a byte of it is taken.
    QByteArray bytes;
    if (!platform::readRegularFile(fileName, sizeof(ExportedConfig), &bytes) ||
        bytes.size() != int(sizeof(ExportedConfig))) {
        qDebug() << "import refused, not a configuration file:" << fileName;
        return ImportUnreadable;
    }
    QByteArray magic, sensor, image;
    int offset = 0;
    if (!takeBlock(bytes, &offset, &magic) || !takeBlock(bytes, &offset, &sensor) ||
        !takeBlock(bytes, &offset, &image)) {
        qDebug() << "import refused, file cut short:" << fileName;
        return ImportUnreadable;
    }
    if (fieldText(magic) != QLatin1String(ExportMagic))
        return ImportUnreadable;
    if (image.size() != int(sizeof(FlashDataMap))) {
        qDebug() << "import refused, image block of" << image.size() << "bytes:" << fileName;
        return ImportUnreadable;
    }
    // The writer keeps the first 12 bytes of a longer sensor name: compare in that form.
    const QByteArray modelSensor = ConfigStore::instance()
                                       ->value(modelSection(), QStringLiteral("Sensor"))
                                       .toUtf8()
                                       .left(ExportedConfig::FieldSize);
    const int sensorEnd = sensor.indexOf('\0');
    if ((sensorEnd < 0 ? sensor : sensor.left(sensorEnd)) != modelSensor)
        return ImportOtherDevice;
    FlashDataMap read;
    std::memcpy(&read, image.constData(), sizeof read);
    // An image without a DPI level is no configuration of this mouse.
    if (read.dpiLevelCount == 0 || read.dpiLevelCount > modelDpiLevels())
        return ImportOtherDevice;
    out = read;
    return ImportAccepted;
}

UpDataParam::Waits UpDataParam::RealWaits()
{
    return Waits{&WaitWithEvents, &holdThread, &armTimer};
}

UpDataParam::Waits UpDataParam::DefaultWaits()
{
    return NextWaits;
}

void UpDataParam::setDefaultWaits(const Waits& waits)
{
    NextWaits = waits;
}

UpDataParam::UpDataParam(QWidget* parent) : QDialog(parent), ui(new Ui::UpDataParam)
{
    PictureDir = platform::appDir() + QStringLiteral("/Picture/WarningDialog/");
    ui->setupUi(this);
    NoticeFrame::applyWindowFlags(this);
    NoticeFrame::fillBehindFrame(this);

    ApplyTimer = new QTimer(this);
    ApplyTimer->setSingleShot(true);
    // A coarse timer may end this wait up to 125 ms early or late.
    ApplyTimer->setTimerType(Qt::PreciseTimer);
    connect(ApplyTimer, &QTimer::timeout, this, &UpDataParam::onTimeupDestroy);

    ui->label->setStyleSheet(NoticeFrame::labelStyle());
    ui->UpDataParamA->setStyleSheet(
        QStringLiteral("#UpDataParamA{border:0px;background-position:center;background-repeat:no-repeat;"
                       "background-image: url(%1BackGround.png);}")
            .arg(PictureDir));

    connect(PostMsg::instance(), &PostMsg::SigAllLanguage, this, &UpDataParam::SlotAllLanguage);
    SlotAllLanguage(CurrentLanguage);
    ScaleWidgetFonts(this, FontScaleFactor());
}

UpDataParam::~UpDataParam()
{
    if (Counted)
        --shownWaits;
    delete ui;
}

bool UpDataParam::anyShown()
{
    return shownWaits > 0;
}

void UpDataParam::afterWaits(QObject* context, std::function<void()> action)
{
    if (!anyShown()) {
        action();
        return;
    }
    afterWaitActions().append({QPointer<QObject>(context), std::move(action)});
}

void UpDataParam::showEvent(QShowEvent* event)
{
    if (!Counted) {
        Counted = true;
        ++shownWaits;
    }
    QDialog::showEvent(event);
}

void UpDataParam::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!Counted)
        return;
    Counted = false;
    if (--shownWaits > 0)
        return;
    // After the dialog's own event loop has returned.
    for (const AfterWait& waiting : std::exchange(afterWaitActions(), {})) {
        if (waiting.context)
            QTimer::singleShot(0, waiting.context.data(), waiting.action);
    }
}

void UpDataParam::StartApplyTimer()
{
    Waiting = true;
    waits.arm(ApplyTimer, ApplyDelayMs);
}

void UpDataParam::SlotAllLanguage(int language)
{
    NoticeFrame::setText(ui->label, UpDataParamLanguageTable, language, ImportInProgress == 1 ? 1 : 0);
}

void UpDataParam::onTimeupDestroy()
{
    // The work below delivers events: a wait asked for meanwhile joins this one until it ends.
    const auto ended = qScopeGuard([this] { Waiting = false; });
    emit PostMsg::instance()->SigSetver(4);
    if (WaitForPages) {
        finishPageWait();
        return;
    }
    if (ImportPending) {
        applyImport();
        return;
    }
    if (SessionOnline) {
        finishOnlineStart();
        return;
    }
    showOfflineSnapshot();
}

void UpDataParam::finishPageWait()
{
    const bool filled = waitForPages(waits.waitWithEvents);
    waits.hold(ReReadHoldMs);
    close();
    WaitForPages = false;
    if (!filled)
        emit PostMsg::instance()->SigMouseOffLineo(0);
}

void UpDataParam::applyImport()
{
    FlashDataMap image;
    ImportResult = ReadConfigFile(ImportFileName, image);
    if (ImportResult != ImportAccepted) {
        InportFail notice;
        NoticeFrame::placeOver(&notice, this);
        notice.exec();
    } else if (!CurrentDeviceAnswers()) {
        // Applied only to a device that answers now; otherwise the user hears that it is offline.
        emit PostMsg::instance()->SigMouseOffLineo(0);
    } else if (!ReplaceFlashData(image)) {
        // The mouse did not take the image: the pages keep showing what it holds.
        emit PostMsg::instance()->SigDeviceRefused();
    } else {
        emitImageToPages(FlashData.copy());
        for (int round = 0; round < ImportShowRounds; ++round)
            waits.waitWithEvents(PageWaitRoundMs);
    }
    ImportPending = false;
    close();
}

void UpDataParam::finishOnlineStart()
{
    const bool filled = waitForPages(waits.waitWithEvents);
    if (filled) {
        SensorPageFilled = false;
        ButtonPageFilled = false;
    }
    close();
    if (!filled)
        emit PostMsg::instance()->SigMouseOffLineo(1);
    if (!DeviceOnline)
        return;
    FlashDataMap existing;
    if (LoadDeviceSnapshot(LoadSnapshotName.copy(), existing))
        return;
    // Only the open device's own image may become its snapshot.
    const QString name = SnapshotFileName.copy();
    if (name.isEmpty() || !FlashDataBelongsToCurrentDevice())
        return;
    SaveDeviceSnapshot(name, FlashData.copy());
}

void UpDataParam::showOfflineSnapshot()
{
    FlashDataMap snapshot;
    if (LoadDeviceSnapshot(LoadSnapshotName.copy(), snapshot))
        emitImageToPages(snapshot);
    emit PostMsg::instance()->SigMouseOffLineo(0);
    close();
}
