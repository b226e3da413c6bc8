// The order of the start: the top window is on screen with the device page before the
// configuration window is built and before the first discovery, whose notices come over it.
#include "DeviceRecords.h"
#include "DialogChange.h"
#include "DialogMain.h"
#include "Shell.h"
#include "TestSupport.h"

#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

using namespace testsupport;

namespace {

// A font factor of one half shows whether the configuration window, built after the rest was
// scaled, has its fonts scaled once from their designed sizes.
constexpr int LogicalDpi = 192;
constexpr double FontFactor = 0.5;

struct NoticeSeen
{
    QString className;
    bool windowVisible = false;
    bool configWindowBuilt = false;
    QPoint centre;
};

} // namespace

class TestStartOrder : public QObject
{
    Q_OBJECT

private:
    DialogMain* window = nullptr;

    QWidget* configWindow() const { return window->findChild<QWidget*>("Dialog"); }

    // A function run alone starts the program itself, as the first one does.
    void startAlone()
    {
        if (window)
            return;
        bool noticeSeen = false;
        onNextModal([&noticeSeen](QWidget* notice) {
            noticeSeen = true;
            notice->close();
        });
        window = new DialogMain();
        ScaleWidgetFonts(window, FontScaleFactor());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(noticeSeen);
    }

private slots:
    void initTestCase()
    {
        qputenv("MOUSECFG_LOGICAL_DPI", QByteArray::number(LogicalDpi));
        freshUserFolders();
        // Two receivers of one class with mice of one model: the "identical devices" notice.
        loadWorld(world({receiver("r1", 4, "m1", "\"model\": 1"), receiver("r2", 4, "m2", "\"model\": 1")},
                        {mouse("m1", 1), mouse("m2", 1)}));
        PrepareUserFolders();
    }

    void cleanupTestCase() { delete window; }

    void identicalDevicesNoticeComesOverTheShownWindow()
    {
        NoticeSeen seen;
        onNextModal([this, &seen](QWidget* notice) {
            seen.className = QString::fromLatin1(notice->metaObject()->className());
            seen.windowVisible = window && window->isVisible();
            seen.configWindowBuilt = window && configWindow();
            seen.centre = notice->geometry().center();
            notice->close();
        });

        // As main does, minus the single-instance check.
        window = new DialogMain();
        QVERIFY(seen.className.isEmpty());
        QVERIFY(!configWindow());
        QVERIFY(!topLevelOfClass("UpDataParam"));
        QVERIFY(ListedDevices.isEmpty());

        ScaleWidgetFonts(window, FontScaleFactor());
        // Far enough from the offscreen screen's edges (800 x 600) for a centred notice to fit.
        window->move(40, 30);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QTRY_COMPARE(seen.className, QStringLiteral("QuestiondialogB"));
        QVERIFY(seen.windowVisible);
        QVERIFY(seen.configWindowBuilt);
        const QWidget* devicePage = window->findChild<DialogChange*>();
        const QPoint pageCentre = devicePage->mapToGlobal(devicePage->rect().center());
        QVERIFY2((seen.centre - pageCentre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("notice centred at %1,%2, page at %3,%4")
                                .arg(seen.centre.x())
                                .arg(seen.centre.y())
                                .arg(pageCentre.x())
                                .arg(pageCentre.y())));
        QCOMPARE(ListedDevices.size(), 2);
        QVERIFY(DeviceButtons.isEmpty());
    }

    void configurationWindowFollowsInTheStack()
    {
        startAlone();
        auto* stack = window->findChild<QStackedWidget*>("stackedWidgetMain");
        QCOMPARE(stack->count(), 2);
        QCOMPARE(stack->indexOf(configWindow()), 1);
        QCOMPARE(stack->currentIndex(), 0);
        QVERIFY(topLevelOfClass("UpDataParam"));
    }

    // Widgets of the configuration window end at their designed size times the factor, as if
    // main had scaled them with the rest: one that inherits its font, one with a size of its own,
    // and ones whose font their page's language slot sets.
    void configurationWindowFontsScaledOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("designedPointSize");
        QTest::newRow("inherited") << "label" << QApplication::font().pointSizeF();
        QTest::newRow("own size (form: 10)") << "label_2" << 10.0;
        QTest::newRow("button page's function list (language: 9)") << "DPI_10" << 9.0;
        QTest::newRow("settings page's update button (language: 10)") << "Receive_2" << 10.0;
    }

    void configurationWindowFontsScaledOnce()
    {
        QFETCH(QString, name);
        QFETCH(double, designedPointSize);
        startAlone();
        auto* widget = configWindow()->findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->font().pointSizeF(), designedPointSize * FontFactor);
    }
};

QTEST_MAIN(TestStartOrder)
#include "TestStartOrder.moc"
