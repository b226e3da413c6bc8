// The second program's configuration window: four pages, no lighting page or button.
#include "BrennicControl.h"
#include "Dialog.h"
#include "DialogChange.h"
#include "Paths.h"
#include "PostMsg.h"
#include "TestSupport.h"
#include "Variant.h"

#include <QFrame>
#include <QImage>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

// The slots run in their declared order against one shared Dialog, so the page selected by
// settingsButtonTakesTheLightingPlace is still current when recordingLocksThePageButtons runs.
class TestDialogTarnel : public QObject
{
    Q_OBJECT

private:
    QWidget* topWindow = nullptr;
    Dialog* dialog = nullptr;

private slots:
    void initTestCase()
    {
        // The page and button expectations below hold only for the Tarnel build, so the run stops
        // at once under any other product name.
        QCOMPARE(ProductName, QString("Tarnel"));
        testsupport::freshUserFolders();
        brennic::control::resetWorld();
        // The Dialog is created as a child of topWindow, so deleting topWindow in cleanupTestCase
        // also deletes the dialog.
        topWindow = new QWidget;
        dialog = new Dialog(topWindow);
        topWindow->resize(dialog->size());
        topWindow->show();
        // Waiting for the window to be exposed lets the later mouse clicks reach visible buttons.
        QVERIFY(QTest::qWaitForWindowExposed(topWindow));
    }

    void cleanupTestCase() { delete topWindow; }

    void hasNoLightingPage()
    {
        auto* stack = dialog->findChild<QStackedWidget*>("stackedWidgetDialog");
        QStringList pages;
        // The class names are collected in index order, so the compare checks the order of the
        // pages as well as which pages exist; the later index 3 relies on this.
        for (int i = 0; i < stack->count(); ++i)
            pages << QString::fromLatin1(stack->widget(i)->metaObject()->className());
        QCOMPARE(pages, QStringList({"Buttoninterface", "Sensor", "Macro", "FormSetting"}));
        QVERIFY(dialog->findChild<QToolButton*>("LightsButton")->isHidden());
        QVERIFY(dialog->findChild<QFrame*>("line_6")->isHidden());
    }

    // Side by side the two programs can be told apart: the notification icon and the device page's
    // header carry this program's own mark.
    void hasItsOwnMark()
    {
        const QString pictures = platform::appDir() + QStringLiteral("/Picture/");
        const QImage logo(pictures + "Dialog/" + LogoPicture);
        const QImage back(pictures + "DialogChange/" + DevicePageBackPicture);
        QVERIFY(!logo.isNull() && !back.isNull());
        // This check fails if the program ships the default logo file instead of its own picture.
        QVERIFY(logo != QImage(pictures + "Dialog/Logo.png"));

        DialogChange page;
        const QImage shown = page.grab().toImage();
        // (30, 24) lies in the mark, where the two programs' pictures differ.
        const QImage other(pictures + "DialogChange/MainBack.png");
        // Pixel (30, 24) must differ between the two backgrounds, or the loop below could pass
        // with the other program's picture shown.
        QVERIFY(other.pixel(30, 24) != back.pixel(30, 24));
        for (const QPoint& at : {QPoint(30, 24), QPoint(5, 690), QPoint(510, 120), QPoint(1010, 400)})
            QCOMPARE(QColor(shown.pixel(at)), QColor(back.pixel(at)));
    }

    void settingsButtonTakesTheLightingPlace()
    {
        auto* settings = dialog->findChild<QToolButton*>("FormSetting");
        QCOMPARE(settings->pos(), QPoint(470, 60));
        QTest::mouseClick(settings, Qt::LeftButton);
        auto* stack = dialog->findChild<QStackedWidget*>("stackedWidgetDialog");
        QCOMPARE(QString::fromLatin1(stack->currentWidget()->metaObject()->className()),
                 QString("FormSetting"));
        // Index 3 is FormSetting, the fourth entry in the page list checked in hasNoLightingPage.
        QCOMPARE(stack->currentIndex(), 3);
    }

    // Recording a macro locks the page buttons; the hidden lighting button stays hidden throughout.
    void recordingLocksThePageButtons()
    {
        const char* const buttons[] = {"ButtonMain", "SensorButton", "MacroButton", "FormSetting"};
        auto* lights = dialog->findChild<QToolButton*>("LightsButton");
        // The buttons are checked right after the emit, so the dialog's reaction must take place
        // during the emit itself. Argument 0 locks the buttons and 1 unlocks them.
        emit PostMsg::instance()->SigStartRecord(0);
        for (const char* name : buttons)
            QVERIFY2(!dialog->findChild<QToolButton*>(name)->isEnabled(), name);
        QVERIFY(lights->isHidden());
        emit PostMsg::instance()->SigStartRecord(1);
        for (const char* name : buttons)
            QVERIFY2(dialog->findChild<QToolButton*>(name)->isEnabled(), name);
        QVERIFY(lights->isHidden());
    }
};

QTEST_MAIN(TestDialogTarnel)
#include "TestDialogTarnel.moc"
