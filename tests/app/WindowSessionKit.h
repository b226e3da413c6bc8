#ifndef WINDOWSESSIONKIT_H
#define WINDOWSESSIONKIT_H

// What the tests of the real top window share: the notices it shows, the stores read anew as at a
// start, and the device opened as a user opens it.
#include "ConfigStore.h"
#include "DialogMain.h"
#include "ExeIsRun.h"
#include "MacroSettingsStore.h"
#include "RegistryStore.h"
#include "TestSupport.h"
#include "UpDataParam.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace windowsession {

inline QString noticeText(QWidget* notice)
{
    return qobject_cast<ExeIsRun*>(notice)->labelText();
}

// Records the text of every notice that shows and closes it, so that none holds the session.
class NoticeRecorder : public QObject
{
public:
    NoticeRecorder() { qApp->installEventFilter(this); }
    QStringList texts;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<ExeIsRun*>(watched)) {
            texts << noticeText(static_cast<QWidget*>(watched));
            QTimer::singleShot(0, watched, [watched] { static_cast<QWidget*>(watched)->close(); });
        }
        return QObject::eventFilter(watched, event);
    }
};

// The wait dialog's first wait, which lets the session's read start, is not spent here.
inline void expireAtOnce(QTimer* timer, int)
{
    timer->start(0);
}

// The stores read their files anew, as at a start, and a wait dialog does not spend its first wait.
inline void readFilesAsAtStart()
{
    MacroSettingsStore::reload();
    ConfigStore::reload();
    UpDataParam::Waits waits = UpDataParam::RealWaits();
    waits.arm = &expireAtOnce;
    UpDataParam::setDefaultWaits(waits);
}

// The window's device page (0) and the configuration window (1).
inline QWidget* mainPage(DialogMain& window, int index)
{
    return window.findChild<QStackedWidget*>("stackedWidgetMain")->widget(index);
}

// The configuration window's settings page.
inline QWidget* settingsPage(DialogMain& window)
{
    const QList<QWidget*> children = mainPage(window, 1)->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->inherits("FormSetting"))
            return child;
    }
    return nullptr;
}

// Opens the listed mouse as a user does and waits until its version has been recorded, or its
// record refused.
inline void openDevice(DialogMain& window, const QSignalSpy& refusedRecords)
{
    QTRY_VERIFY(window.findChild<QToolButton*>("btn0"));
    QTest::mouseClick(window.findChild<QToolButton*>("btn0"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        refusedRecords.count() > 0 ||
            testsupport::readFile(platform::RegistryStore::filePath()).contains("MouseVer"),
        12000);
}

} // namespace windowsession

#endif
