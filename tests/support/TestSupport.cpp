/*
 * Fixture helpers: fresh per-user folders, the application folder from the environment, Base64
 * lists, and answering a modal dialog that opens later. onNextModal must be armed before the
 * dialog's exec is called, because exec blocks and the polling timer then fires inside that
 * dialog's event loop.
 */
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace testsupport {

QString freshUserFolders()
{
    static QTemporaryDir* current = nullptr;
    delete current;
    current = new QTemporaryDir;
    const QString root = current->path();
    QDir().mkpath(root + "/data");
    QDir().mkpath(root + "/config");
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
    return root;
}

QString appDir()
{
    return QString::fromLocal8Bit(qgetenv("MOUSECFG_APP_DIR"));
}

QString encodedList(const QStringList& items)
{
    QStringList out;
    // Each item becomes the Base64 of its UTF-8 bytes, so {"ab"} gives YWI=. The items are joined
    // by a comma and a space.
    for (const QString& item : items)
        out << QString::fromLatin1(item.toUtf8().toBase64());
    return out.join(QStringLiteral(", "));
}

void onNextModal(std::function<void(QWidget*)> action, int timeoutMs)
{
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    // An interval of 0 polls on every turn of the event loop until a visible modal widget shows up
    // or timeoutMs has passed.
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action, timeoutMs]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            // The timer is stopped and its clock freed before action runs, so an action that runs
            // a loop of its own is not polled into again.
            timer->stop();
            timer->deleteLater();
            delete clock;
            action(modal);
            return;
        }
        // On timeout the action never runs and only a warning is left.
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            qWarning("onNextModal: no modal widget appeared");
        }
    });
    timer->start();
}

void clickInNextModal(const QString& buttonName, int timeoutMs)
{
    onNextModal(
        [buttonName](QWidget* modal) {
            // The button is looked up by object name among all of the modal's descendants.
            auto* button = modal->findChild<QAbstractButton*>(buttonName);
            if (!button) {
                qWarning("clickInNextModal: no button %s", qPrintable(buttonName));
                return;
            }
            QTest::mouseClick(button, Qt::LeftButton);
        },
        timeoutMs);
}

} // namespace testsupport
