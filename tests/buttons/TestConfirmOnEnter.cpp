// Enter, the main key or the keypad's, confirms the small dialogs that have one confirming button,
// also while a number field has the focus.
#include "AddDelayTime.h"
#include "ExeIsRun.h"
#include "FireKey.h"
#include "PageTestKit.h"
#include "SameMacro.h"
#include "TestSupport.h"

#include <QApplication>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <memory>

namespace {

struct Run
{
    std::unique_ptr<QDialog> dialog;
    // The field that holds the focus when Enter comes, with the number typed into it; none for a
    // notice.
    QString field;
    QString typed;
    // The answer the dialog leaves for its caller after Enter.
    std::function<bool()> confirmed;
};

Run makeRun(const QString& name)
{
    Run run;
    if (name == "delay") {
        auto* dialog = new AddDelayTime;
        dialog->SetDelay(100);
        run.dialog.reset(dialog);
        run.field = "spinBox";
        run.typed = "250";
        run.confirmed = [dialog] { return dialog->Confirmed && dialog->DelayValue == 250; };
    } else if (name == "rapid fire") {
        auto* dialog = new FireKey;
        dialog->SetInterval(50);
        run.dialog.reset(dialog);
        run.field = "Time";
        run.typed = "120";
        run.confirmed = [dialog] { return dialog->Confirmed && dialog->FireInterval == 120; };
    } else if (name == "same name") {
        run.dialog.reset(new SameMacro);
        run.confirmed = [] { return true; };
    } else {
        run.dialog.reset(new ExeIsRun);
        run.confirmed = [] { return true; };
    }
    return run;
}

} // namespace

class TestConfirmOnEnter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pagetest::setUp(); }

    void enterConfirms_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const int none = Qt::NoModifier;
        const int keypad = Qt::KeypadModifier;
        for (const char* dialog : {"delay", "rapid fire", "same name", "already running"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, Return").arg(dialog)))
                << QString(dialog) << int(Qt::Key_Return) << none;
            QTest::newRow(qPrintable(QStringLiteral("%1, keypad Enter").arg(dialog)))
                << QString(dialog) << int(Qt::Key_Enter) << keypad;
        }
    }

    void enterConfirms()
    {
        QFETCH(QString, dialog);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Run run = makeRun(dialog);
        bool closedByEnter = false;
        testsupport::onNextModal([&](QWidget* modal) {
            modal->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(modal));
            QWidget* target = modal;
            if (!run.field.isEmpty()) {
                auto* field = modal->findChild<QSpinBox*>(run.field);
                field->setFocus();
                field->selectAll();
                QTest::keyClicks(field, run.typed);
                target = field;
            }
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            closedByEnter = !modal->isVisible();
            // A dialog Enter left open is closed here, so that the run ends.
            if (!closedByEnter)
                modal->close();
        });
        run.dialog->exec();
        QVERIFY(closedByEnter);
        QVERIFY(run.confirmed());
    }
};

QTEST_MAIN(TestConfirmOnEnter)
#include "TestConfirmOnEnter.moc"
