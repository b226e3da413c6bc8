#include "Modals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace testsupport {

QPointer<QTimer> onNextModal(std::function<void(QWidget*)> action, int timeoutMs)
{
    auto* timer = new QTimer;
    // Owned by the connection, so that a caller may delete the watch before it has run. The time
    // counts from the first poll: what the caller does before its event loop runs (building a
    // window on a loaded machine) is no time the modal had to appear.
    auto clock = std::make_shared<QElapsedTimer>();
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action, timeoutMs]() {
        if (!clock->isValid())
            clock->start();
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            qWarning("onNextModal: no modal widget appeared");
        }
    });
    timer->start();
    return timer;
}

void clickInNextModal(const QString& buttonName, int timeoutMs)
{
    onNextModal(
        [buttonName](QWidget* modal) {
            auto* button = modal->findChild<QAbstractButton*>(buttonName);
            if (!button) {
                qWarning("clickInNextModal: no button %s", qPrintable(buttonName));
                return;
            }
            QTest::mouseClick(button, Qt::LeftButton);
        },
        timeoutMs);
}

void answerModals(const QStringList& steps, QStringList* seen)
{
    if (steps.isEmpty())
        return;
    QStringList rest = steps;
    const QStringList step = rest.takeFirst().split(QLatin1Char(':'));
    onNextModal([step, rest, seen](QWidget* modal) {
        seen->append(QString::fromLatin1(modal->metaObject()->className()));
        auto* button = modal->findChild<QAbstractButton*>(step.value(1));
        if (seen->last() != step.value(0) || !button) {
            // Not what the test expected: end it so that the test goes on and reports.
            modal->close();
            return;
        }
        // The next dialog opens from inside this one's answer.
        answerModals(rest, seen);
        QTest::mouseClick(button, Qt::LeftButton);
    });
}

bool noModalDuring(const std::function<void()>& action)
{
    constexpr int WatchMs = 300;
    auto seen = std::make_shared<bool>(false);
    const QPointer<QTimer> watch = onNextModal(
        [seen](QWidget* modal) {
            *seen = true;
            modal->close();
        },
        WatchMs);
    action();
    // Let the watch run out, so that it cannot take a later test's dialog.
    if (!QTest::qWaitFor([&watch] { return watch.isNull(); }, WatchMs + 10000))
        qWarning("noModalDuring: the watch did not end");
    return !*seen;
}

QWidget* topLevelOfClass(const char* className)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits(className))
            return widget;
    }
    return nullptr;
}

} // namespace testsupport
