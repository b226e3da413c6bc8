#ifndef BUTTONTESTKIT_H
#define BUTTONTESTKIT_H

#include "Buttoninterface.h"
#include "FlashDataMap.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QString>
#include <QToolButton>
#include <memory>

class QStackedWidget;

// Helpers of the button page's tests.
namespace buttontest {

void writeFile(const QString& path, const QByteArray& content);
QByteArray keyBytes(const KeyRecord& record);

// A button page under test and its named parts.
class PageHarness
{
protected:
    std::unique_ptr<Buttoninterface> page;

    template <typename T = QToolButton> T* child(const QString& name) const
    {
        return testsupport::namedChild<T>(page.get(), name);
    }
    QStackedWidget* functionStack() const; // stackedWidget
    QStackedWidget* choiceStack() const;   // stackedWidget_2

    // A new page, the worker's timer stopped. The page creates the session object, which forgets
    // the open device, so the session is reset after it; the tests hold their own.
    void newPage();
};

} // namespace buttontest

#endif
