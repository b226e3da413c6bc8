/*
 * Writes test files, failing the current test when one cannot be opened, copies a KeyRecord's raw
 * memory into bytes, finds the page's two stacked widgets by object name, and replaces the page
 * under test, then stops the worker's timer and resets the shared test state.
 */
#include "ButtonTestKit.h"

#include "PageTestKit.h"
#include "SessionState.h"
#include "Worker.h"

#include <QFile>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

namespace buttontest {

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray keyBytes(const KeyRecord& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), int(sizeof record));
}

QStackedWidget* PageHarness::functionStack() const
{
    return child<QStackedWidget>(QStringLiteral("stackedWidget"));
}

QStackedWidget* PageHarness::choiceStack() const
{
    return child<QStackedWidget>(QStringLiteral("stackedWidget_2"));
}

void PageHarness::newPage()
{
    page.reset();
    page = std::make_unique<Buttoninterface>();
    WorkerThread->findChild<QTimer*>()->stop();
    pagetest::reset();
}

} // namespace buttontest
