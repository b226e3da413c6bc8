/*
 * Checks the platform screen helpers: the scale-factor text picked for a desktop width, the
 * MOUSECFG_DESKTOP_WIDTH and MOUSECFG_LOGICAL_DPI environment overrides and what happens when they
 * don't parse, and how skipOpenGlIntegration treats QT_XCB_GL_INTEGRATION. Tests that set a
 * variable unset it at their end so the next test sees the real screen again.
 */
#include "ScreenMetrics.h"

#include <QTest>

class TestScreenMetrics : public QObject
{
    Q_OBJECT

private slots:
    void scaleFactorForWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("factor");
        // Widths up to 1920 give an empty factor; the rows above fit width / 1920 rounded down,
        // e.g. 3839 gives 1 and 5760 gives 3.
        QTest::newRow("unknown") << 0 << QString();
        QTest::newRow("1280") << 1280 << QString();
        QTest::newRow("1920") << 1920 << QString();
        QTest::newRow("1921") << 1921 << "1";
        QTest::newRow("2560") << 2560 << "1";
        QTest::newRow("3839") << 3839 << "1";
        QTest::newRow("3840") << 3840 << "2";
        QTest::newRow("5760") << 5760 << "3";
    }

    void scaleFactorForWidth()
    {
        QFETCH(int, width);
        QFETCH(QString, factor);
        QCOMPARE(platform::scaleFactorForWidth(width), factor);
    }

    void overridesWinOverTheScreen()
    {
        qputenv("MOUSECFG_DESKTOP_WIDTH", "3840");
        QCOMPARE(platform::desktopWidth(), 3840);
        qputenv("MOUSECFG_LOGICAL_DPI", "144");
        QCOMPARE(platform::logicalDpi(), 144);
        qunsetenv("MOUSECFG_LOGICAL_DPI");
        qunsetenv("MOUSECFG_DESKTOP_WIDTH");
    }

    void openGlIntegrationSkippedUnlessChosen_data()
    {
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("nothing chosen") << QByteArray() << QByteArray("none");
        QTest::newRow("chosen by the user") << QByteArray("xcb_egl") << QByteArray("xcb_egl");
    }

    void openGlIntegrationSkippedUnlessChosen()
    {
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, expected);
        // isNull, not isEmpty, tells the unset row apart, so the variable is removed rather than
        // set to an empty value.
        if (chosen.isNull())
            qunsetenv("QT_XCB_GL_INTEGRATION");
        else
            qputenv("QT_XCB_GL_INTEGRATION", chosen);
        platform::skipOpenGlIntegration();
        // With nothing chosen the call leaves "none" behind; a value the user set is kept as it
        // was.
        QCOMPARE(qgetenv("QT_XCB_GL_INTEGRATION"), expected);
        qunsetenv("QT_XCB_GL_INTEGRATION");
    }

    void unusableOverridesAreIgnored()
    {
        qputenv("MOUSECFG_LOGICAL_DPI", "zero");
        // A value that doesn't parse as a number, or a negative width, is passed over, and the
        // results stay in range.
        QVERIFY(platform::logicalDpi() > 0);
        qputenv("MOUSECFG_DESKTOP_WIDTH", "-5");
        QVERIFY(platform::desktopWidth() >= 0);
        qunsetenv("MOUSECFG_LOGICAL_DPI");
        qunsetenv("MOUSECFG_DESKTOP_WIDTH");
    }
};

QTEST_MAIN(TestScreenMetrics)
#include "TestScreenMetrics.moc"
