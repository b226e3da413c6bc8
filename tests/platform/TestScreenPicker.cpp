/*
 * Checks how the colour under the cursor is found: grabPosition scales the cursor by the
 * horizontal factor on both axes and truncates, colourUnderCursor asks the installed ScreenPicker
 * at that point, and the default picker reads what a shown window paints. FixedScreen is installed
 * with a fixed cursor, colour and factor and records each point it is asked for.
 */
#include "ScreenPicker.h"

#include <QWidget>
#include <QtTest>

namespace {

class FixedScreen : public platform::ScreenPicker
{
public:
    // Mutable because pixelAt is const; each call appends the point asked for.
    mutable QList<QPoint> grabs;
    QPoint cursorPosition() const override { return QPoint(-3, 7); }
    std::optional<QColor> pixelAt(int x, int y) const override
    {
        grabs << QPoint(x, y);
        return QColor(1, 2, 3);
    }
    double horizontalFactor() const override { return 1.5; }
};

} // namespace

class TestScreenPicker : public QObject
{
    Q_OBJECT

private slots:
    void grabPositionScalesAndTruncates_data()
    {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QPoint>("grab");
        QTest::newRow("no scaling") << QPoint(100, 201) << 1.0 << QPoint(100, 201);
        QTest::newRow("150 %, y by the horizontal factor") << QPoint(100, 201) << 1.5 << QPoint(150, 301);
        // (-3, 7) × 1.5 is (-4.5, 10.5); truncation toward zero gives (-4, 10), where rounding
        // down would give x = -5.
        QTest::newRow("toward zero left of the primary screen") << QPoint(-3, 7) << 1.5 << QPoint(-4, 10);
        QTest::newRow("200 %") << QPoint(0, 1) << 2.0 << QPoint(0, 2);
    }

    void grabPositionScalesAndTruncates()
    {
        QFETCH(QPoint, cursor);
        QFETCH(double, factor);
        QTEST(platform::grabPosition(cursor, factor), "grab");
    }

    void anInstalledPickerIsAskedAtTheScaledCursor()
    {
        auto fixed = std::make_unique<FixedScreen>();
        // The raw pointer is taken before the move, as fixed is empty afterwards; it lets the test
        // read grabs once the picker is installed.
        FixedScreen* screen = fixed.get();
        platform::setScreenPicker(std::move(fixed));
        QCOMPARE(platform::colourUnderCursor(), std::optional<QColor>(QColor(1, 2, 3)));
        QCOMPARE(screen->grabs, QList<QPoint>{QPoint(-4, 10)});
        // Installing nullptr brings back the default picker, whose factor the next line expects to
        // be 1.0.
        platform::setScreenPicker(nullptr);
        QCOMPARE(platform::screenPicker().horizontalFactor(), 1.0);
    }

    // The real grab reads the pixel a window shows there; the offscreen platform has nothing to
    // show where no window is.
    void realGrabReadsThePixelShown()
    {
        QWidget swatch;
        swatch.setAutoFillBackground(true);
        QPalette palette = swatch.palette();
        palette.setColor(QPalette::Window, QColor(12, 200, 99));
        swatch.setPalette(palette);
        swatch.setGeometry(300, 300, 40, 40);
        swatch.show();
        QVERIFY(QTest::qWaitForWindowExposed(&swatch));
        const QPoint inside = swatch.mapToGlobal(QPoint(10, 10));
        // QTRY_COMPARE retries until it matches or times out, so a first paint that lands after
        // exposure doesn't fail the check.
        QTRY_COMPARE(platform::screenPicker().pixelAt(inside.x(), inside.y()),
                     std::optional<QColor>(QColor(12, 200, 99)));
        QCOMPARE(platform::screenPicker().pixelAt(10, 10), std::nullopt);
    }
};

QTEST_MAIN(TestScreenPicker)
#include "TestScreenPicker.moc"
