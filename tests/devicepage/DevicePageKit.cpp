#include "DevicePageKit.h"

#include "BrennicControl.h"
#include "ButtonPageState.h"
#include "DeviceRecords.h"
#include "FirmwareUpdateState.h"
#include "LanguageLoader.h"
#include "LanguageTable.h"
#include "Match.h"
#include "PostMsg.h"
#include "SessionState.h"
#include "Shell.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace devicepagetest {

QString receiver(const QString& id, int kHz, const QString& mouse, const QString& extra)
{
    QString text = QStringLiteral("{\"id\": \"%1\", \"class\": %2").arg(id).arg(kHz);
    if (!mouse.isEmpty())
        text += QStringLiteral(", \"mouse\": \"%1\"").arg(mouse);
    if (!extra.isEmpty())
        text += QStringLiteral(", ") + extra;
    return text + QLatin1Char('}');
}

QString mouse(const QString& id, int model, const QString& extra)
{
    QString text = QStringLiteral("{\"id\": \"%1\", \"model\": %2").arg(id).arg(model);
    if (!extra.isEmpty())
        text += QStringLiteral(", ") + extra;
    return text + QLatin1Char('}');
}

QByteArray world(const QStringList& receivers, const QStringList& mice)
{
    return QStringLiteral("{\"receivers\": [%1], \"mice\": [%2]}")
        .arg(receivers.join(QStringLiteral(", ")), mice.join(QStringLiteral(", ")))
        .toUtf8();
}

void resetAll(const QByteArray& scenario)
{
    testsupport::freshUserFolders();
    if (DialogChangeLanguageTable.rowCount() == 0)
        LanguageLoader().LoadLanguageFiles();
    CurrentLanguage = 0;
    if (scenario.isEmpty()) {
        brennic::control::resetWorld();
    } else {
        QString error;
        if (!brennic::control::resetWorld(scenario, &error))
            qFatal("bad scenario: %s", qPrintable(error));
    }
    ListedDevices.clear();
    ListedDevicesCopy.clear();
    SelectedDevice = DeviceAllInfo{};
    CurrentDevice.set(DeviceAllInfo{});
    SetCurrentDevicePath(QByteArray());
    PairFromDevicePage = false;
    DongleFirmwareNewer = false;
    WorkerStartRequested = false;
    DeviceSessionActive = 0;
    WorkerThread = nullptr;
    brennic::control::clearCallLog();
}

bool waitForUsbChange(int calls)
{
    return QTest::qWaitFor([calls] { return brennic::control::usbChangeCalls() > calls; }, 5000);
}

QString pictureOf(const QWidget* widget)
{
    static const QRegularExpression picture(QStringLiteral("url\\([^)]*/([^/)]+)\\)"));
    return picture.match(widget->styleSheet()).captured(1);
}

namespace {

void answerStep(QStringList steps, QStringList* seen)
{
    if (steps.isEmpty())
        return;
    const QStringList step = steps.takeFirst().split(QLatin1Char(':'));
    testsupport::onNextModal([step, steps, seen](QWidget* modal) {
        seen->append(QString::fromLatin1(modal->metaObject()->className()));
        auto* button = modal->findChild<QAbstractButton*>(step.value(1));
        if (seen->last() != step.value(0) || !button) {
            // Not what the test expected: end it so that the test goes on and reports.
            modal->close();
            return;
        }
        // The next dialog opens from inside this one's answer.
        answerStep(steps, seen);
        QTest::mouseClick(button, Qt::LeftButton);
    });
}

} // namespace

void answerModals(const QStringList& steps, QStringList* seen)
{
    answerStep(steps, seen);
}

bool noModalDuring(const std::function<void()>& action)
{
    constexpr int WatchMs = 300;
    auto seen = std::make_shared<bool>(false);
    testsupport::onNextModal(
        [seen](QWidget* modal) {
            *seen = true;
            modal->close();
        },
        WatchMs);
    action();
    // Let the watch run out, so that it cannot take a later test's dialog.
    QTest::qWait(WatchMs + 100);
    return !*seen;
}

HubRecorder::HubRecorder()
{
    PostMsg* hub = PostMsg::instance();
    connect(hub, &PostMsg::SigSetver, this,
            [this](int i) { emitted << QStringLiteral("SigSetver(%1)").arg(i); });
    connect(hub, &PostMsg::SigMouseIndex, this,
            [this](int i) { emitted << QStringLiteral("SigMouseIndex(%1)").arg(i); });
    connect(hub, &PostMsg::SigSelectMouseInfo, this, [this](DeviceAllInfo device) {
        emitted << QStringLiteral("SigSelectMouseInfo(%1)").arg(device.DevicePath);
    });
    connect(hub, &PostMsg::SigLabelTextB, this, [this](QString version, QString newer) {
        emitted << QStringLiteral("SigLabelTextB(%1,%2)").arg(version, newer);
    });
    connect(hub, &PostMsg::SigChangeMainDialog, this,
            [this](int i) { emitted << QStringLiteral("SigChangeMainDialog(%1)").arg(i); });
    connect(hub, &PostMsg::SigAllLanguage, this,
            [this](int i) { emitted << QStringLiteral("SigAllLanguage(%1)").arg(i); });
    connect(hub, &PostMsg::SigLanguageSameB, this,
            [this](int i) { emitted << QStringLiteral("SigLanguageSameB(%1)").arg(i); });
    connect(hub, &PostMsg::SigChangeSize, this,
            [this](int i) { emitted << QStringLiteral("SigChangeSize(%1)").arg(i); });
}

} // namespace devicepagetest
