/*
 * Tests the light-mode dialog on its own: which widgets each mode shows, that plus and minus stay
 * within 0 to 255 and repaint the preview, that a press on the board picks the screen colour, and
 * that closing hides the dialog. Each test gets a newly shown dialog; cleanup removes whatever
 * screen picker a test installed.
 */
#include "LightModeSet.h"
#include "PostMsg.h"
#include "ScreenPicker.h"
#include "TestSupport.h"

#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace testsupport;

namespace {

// Every grab returns the same pixel, or none, with the cursor at the origin.
class OnePixelScreen : public platform::ScreenPicker
{
public:
    std::optional<QColor> pixel;
    QPoint cursorPosition() const override { return {}; }
    std::optional<QColor> pixelAt(int, int) const override { return pixel; }
};

// The exact style sheet expected on the preview, double space included.
QString previewOf(int r, int g, int b)
{
    return QStringLiteral("QLabel{background-color: rgb(%1,%2,%3);border: 2px solid  rgb(220,220,220);}")
        .arg(r)
        .arg(g)
        .arg(b);
}

} // namespace

// The light-mode dialog edits only its own widgets.
class TestLightModeSet : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LightModeSet> dialog;
    template <typename T = QWidget> T* child(const char* name) { return dialog->findChild<T*>(name); }
    // One digit per widget, 1 for visible, in the order line, line_2, label_6, horizontalLight,
    // horizontalSpeed.
    QString shownGroups()
    {
        QString shown;
        for (const char* name : {"line", "line_2", "label_6", "horizontalLight", "horizontalSpeed"})
            shown += child(name)->isVisible() ? QLatin1Char('1') : QLatin1Char('0');
        return shown;
    }

private slots:
    void initTestCase() { freshUserFolders(); }

    void init()
    {
        dialog.reset(new LightModeSet);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    void cleanup()
    {
        dialog.reset();
        platform::setScreenPicker(nullptr);
    }

    // line, line_2, colour group, brightness, speed.
    void modeShowsItsWidgets_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("shown");
        // -2 makes no call and so gives the dialog as built; -1 and 7 must keep that same pattern.
        QTest::newRow("built: off") << -2 << "11000";
        QTest::newRow("colour flow") << 1 << "00011";
        QTest::newRow("single colour") << 2 << "00111";
        QTest::newRow("mixed steady") << 3 << "01110";
        QTest::newRow("static") << 6 << "01010";
        QTest::newRow("-1 changes nothing") << -1 << "11000";
        QTest::newRow("7 changes nothing") << 7 << "11000";
    }

    void modeShowsItsWidgets()
    {
        QFETCH(int, mode);
        if (mode != -2)
            dialog->on_LightMod_currentIndexChanged(mode);
        QTEST(shownGroups(), "shown");
    }

    // Preset A paints 255,0,0; plus at 255 keeps the value and the style sheet; minus on blue at 0
    // stays 0; minus on red repaints with 254.
    void stepsStayInRangeAndPresetsPaint()
    {
        auto* red = child<QSpinBox>("RSpinBox");
        auto* preview = child<QLabel>("labelPreView");
        QTest::mouseClick(child<QToolButton>("toolButtonColorA"), Qt::LeftButton);
        QCOMPARE(preview->styleSheet(), previewOf(255, 0, 0));
        const QString before = preview->styleSheet();
        dialog->on_AddR_clicked();
        QCOMPARE(red->value(), 255);
        QCOMPARE(preview->styleSheet(), before);
        dialog->on_ReduceB_clicked();
        QCOMPARE(child<QSpinBox>("BSpinBox")->value(), 0);
        dialog->on_ReduceR_clicked();
        QCOMPARE(preview->styleSheet(), previewOf(254, 0, 0));
    }

    // The board picks even while the colour group is hidden (mode 0).
    void boardPicksTheScreenColour()
    {
        auto screen = std::make_unique<OnePixelScreen>();
        screen->pixel = QColor(10, 20, 30);
        platform::setScreenPicker(std::move(screen));
        QWidget* board = child("label_7");
        QVERIFY(!board->isVisible());
        // The click goes to the dialog at the board's centre, since the hidden board receives no
        // events itself.
        const QPoint at = board->mapTo(dialog.get(), board->rect().center());
        QTest::mouseClick(dialog.get(), Qt::LeftButton, {}, at);
        QCOMPARE(child<QLabel>("labelPreView")->styleSheet(), previewOf(10, 20, 30));
    }

    void closeHidesAndAnnounces()
    {
        QSignalSpy checks(PostMsg::instance(), &PostMsg::SigButtonCheck);
        QTest::mouseClick(child<QToolButton>("CloseButton"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        // Closing hides the dialog and emits SigButtonCheck exactly once.
        QCOMPARE(checks.size(), 1);
    }
};

QTEST_MAIN(TestLightModeSet)
#include "TestLightModeSet.moc"
