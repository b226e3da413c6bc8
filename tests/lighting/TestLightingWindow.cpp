// The lighting page in the real window against the emulated mouse: opening the mouse shows its
// light bar, and a change on the page reaches the mouse.
#include "BrennicControl.h"
#include "DialogMain.h"
#include "PageTestKit.h"
#include "Shell.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

namespace control = brennic::control;
using namespace testsupport;

namespace {

// The wait dialog holds 2500 ms and then waits for the pages.
constexpr int WaitDialogTimeoutMs = 12000;

} // namespace

// One window serves every test function: initTestCase builds and shows it, and cleanupTestCase
// deletes it.
class TestLightingWindow : public QObject
{
    Q_OBJECT

private:
    DialogMain* window = nullptr;

    // Searches the whole tree under the window by object name. It returns null when no child has
    // that name or the child is not a T.
    template <typename T = QWidget> T* child(const char* name) const
    {
        return window->findChild<T*>(QLatin1String(name));
    }

private slots:
    void initTestCase()
    {
        // The user folders and the emulated world are reset before DialogMain is built, so the
        // window starts from them.
        freshUserFolders();
        control::resetWorld();
        PrepareUserFolders();
        window = new DialogMain();
        window->show();
        // Clicks are sent only after the window is exposed on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void cleanupTestCase() { delete window; }

    void openedMouseShowsAndTakesItsLight()
    {
        // Waits until the first device button exists. Clicking it must switch the main stack to
        // page 1.
        QTRY_VERIFY(child<QToolButton>("btn0"));
        QTest::mouseClick(child<QToolButton>("btn0"), Qt::LeftButton);
        auto* stack = child<QStackedWidget>("stackedWidgetMain");
        QCOMPARE(stack->currentIndex(), 1);
        QTest::mouseClick(child<QToolButton>("LightsButton"), Qt::LeftButton);
        auto* page = child("LampLight");
        QVERIFY(page && page->isVisible());

        const FlashDataMap mouse = pagetest::imageOf(control::deviceImage(QStringLiteral("m1")));
        // Waits up to 12 s for the mode combo box to match the mode in the emulated mouse "m1".
        QTRY_COMPARE_WITH_TIMEOUT(child<QComboBox>("LightMod")->currentIndex(), int(mouse.ledBar.mode),
                                  WaitDialogTimeoutMs);
        // The spin boxes are read only after UiReady is set and the "UpDataParam" window is
        // hidden.
        QTRY_VERIFY_WITH_TIMEOUT(UiReady && !topLevelOfClass("UpDataParam")->isVisible(),
                                 WaitDialogTimeoutMs);
        QCOMPARE(child<QSpinBox>("RSpinBox")->value(), int(mouse.ledBar.red));
        // The page shows brightness plus one: a stored 0 appears as 1.
        QCOMPARE(child<QSpinBox>("LightSpinBox_2")->value(), int(mouse.ledBar.brightness) + 1);

        control::clearCallLog();
        child<QComboBox>("LightMod")->setCurrentIndex(2);
        QTest::mouseClick(child<QToolButton>("toolButtonColorG"), Qt::LeftButton);
        // Reads the image back from the mouse. It must hold mode 2, the bar switched on and colour
        // 0, 0, 255.
        const FlashDataMap changed = pagetest::mouseImage();
        QCOMPARE(int(changed.ledBar.mode), 2);
        QCOMPARE(int(changed.ledBar.on), 1);
        QCOMPARE(QList<int>({changed.ledBar.red, changed.ledBar.green, changed.ledBar.blue}),
                 QList<int>({0, 0, 255}));
    }
};

QTEST_MAIN(TestLightingWindow)
#include "TestLightingWindow.moc"
