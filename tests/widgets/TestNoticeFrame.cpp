/*
 * Checks NoticeFrame's shared helpers for notice dialogs: colour lookup from the settings
 * catalogue, style sheets built from those colours and the picture folder, a window fill taken
 * from a background picture, placement over an anchor widget, and font sizes scaled by logical
 * DPI. initTestCase writes a Config.ini with one well-formed and several malformed colour entries
 * into a temporary application folder. It points MOUSECFG_APP_DIR at that folder before anything
 * reads the catalogue, so every later test sees the same damaged values. RePair serves as a
 * concrete notice whose label and OK button carry the styles and fonts under test.
 */
#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "RePair.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

// This test runs against its own application folder: a catalogue with damaged colours.
class TestNoticeFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void colours_data();
    void colours();
    void stylesUseColoursAndPictures();
    void fillBehindFrame_data();
    void fillBehindFrame();
    void placement_data();
    void placement();
    void fontsFollowScreenResolution_data();
    void fontsFollowScreenResolution();

private:
    // Holds the application folder for the whole run; QTemporaryDir removes it when the test
    // object is destroyed, after the last test function.
    QTemporaryDir appFolder;
};

void TestNoticeFrame::initTestCase()
{
    testsupport::freshUserFolders();
    QVERIFY(appFolder.isValid());
    QDir().mkpath(appFolder.path() + "/usersetting");
    QFile config(appFolder.path() + "/usersetting/Config.ini");
    QVERIFY(config.open(QIODevice::WriteOnly));
    // Only LabelColor is a well-formed triple; the other entries have two items, a component above
    // 255, words, and four items with blanks, one for each row of colours_data.
    config.write("[Option]\n"
                 "LabelColor=10,20,30\n"
                 "ButtonColor=1,2\n"
                 "LinEditColor=300,0,0\n"
                 "SliderColor=red,green,blue\n"
                 "ComboxTextColor=7, 8, 9, 10\n");
    config.close();
    // Set before the first use of the catalogue, which keeps the path it was opened on.
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(appFolder.path()));
}

void TestNoticeFrame::colours_data()
{
    // clang-format off
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // Results are three components joined by commas with no blanks; most broken entries and the
    // missing key give 255,255,255, and four items keep their first three.
    QTest::newRow("three numbers") << "LabelColor" << "10,20,30";
    QTest::newRow("two items") << "ButtonColor" << "255,255,255";
    QTest::newRow("out of range") << "LinEditColor" << "232,234,238";
    QTest::newRow("not numbers") << "SliderColor" << "255,255,255";
    QTest::newRow("extra items are ignored") << "ComboxTextColor" << "7,8,9";
    QTest::newRow("missing key") << "NoSuchColor" << "255,255,255";
    // clang-format on
}

void TestNoticeFrame::colours()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(NoticeFrame::colour(key), expected);
}

void TestNoticeFrame::stylesUseColoursAndPictures()
{
    const QString folder = appFolder.path() + "/Picture/WarningDialog/";
    // The folder ends in a slash, so the checks below append picture names to it directly.
    QCOMPARE(NoticeFrame::pictureFolder(), folder);
    // LabelColor is the one valid entry, so the label rule carries its exact numbers.
    QCOMPARE(NoticeFrame::labelStyle(), QStringLiteral("QLabel{color: rgb(10,20,30);}"));
    const QString button =
        NoticeFrame::textButtonStyle(QStringLiteral("ConFirm.png"), QStringLiteral("ConFirmClick.png"));
    // ButtonColor is malformed, so the text colour is the white fallback; the rule has a normal
    // and a pressed border image but no hover state.
    QVERIFY(button.contains("color: rgb(255,255,255)"));
    QVERIFY(button.contains("border-image:url(" + folder + "ConFirm.png)"));
    QVERIFY(button.contains(":pressed{border-image:url(" + folder + "ConFirmClick.png)"));
    QVERIFY(!button.contains(":hover"));
    const QString close = NoticeFrame::closeButtonStyle();
    for (const char* picture : {"Close.png", "CloseHover.png", "CloseClick.png"})
        QVERIFY(close.contains(folder + picture));
    // The frame rule is scoped to the object name passed in, as an ID selector.
    QVERIFY(NoticeFrame::frameStyle("RePairA").startsWith("#RePairA{"));

    // A notice built on the damaged catalogue still gets complete style rules.
    RePair question;
    // Constructing RePair applies the same helpers to its children, so the damaged catalogue must
    // still give it full rules.
    QCOMPARE(question.findChild<QLabel*>("label")->styleSheet(), NoticeFrame::labelStyle());
    QVERIFY(question.findChild<QAbstractButton*>("OK")->styleSheet().contains("rgb(255,255,255)"));
}

void TestNoticeFrame::fillBehindFrame_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QPoint>("edge");
    // Each picture is white except one pixel in edgeColour, and the window colour must come from
    // that pixel: x = width / 2 and y = height - 2, or row 0 for a one-row picture, so 6 x 5 gives
    // (3, 3) and 4 x 1 gives (2, 0).
    QTest::newRow("picture: the middle of its last row but one") << QSize(6, 5) << QPoint(3, 3);
    QTest::newRow("picture of one row") << QSize(4, 1) << QPoint(2, 0);
    // An invalid size writes no BackGround.png, and the palette must stay as it was.
    QTest::newRow("no picture: the palette stays") << QSize() << QPoint();
}

// Each row has an application folder of its own, so that no row sees another's picture.
void TestNoticeFrame::fillBehindFrame()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QPoint, edge);
    QTemporaryDir rowFolder;
    QVERIFY(rowFolder.isValid());
    // pictureFolder follows the variable on every call, unlike the catalogue, so each row's
    // picture lands in its own folder; the old value is restored before the checks so later tests
    // see appFolder again.
    const QByteArray appDir = qgetenv("MOUSECFG_APP_DIR");
    qputenv("MOUSECFG_APP_DIR", QFile::encodeName(rowFolder.path()));
    const QColor edgeColour(12, 34, 56);
    if (pictureSize.isValid()) {
        QImage picture(pictureSize, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setPixelColor(edge, edgeColour);
        QVERIFY(QDir().mkpath(NoticeFrame::pictureFolder()));
        QVERIFY(picture.save(NoticeFrame::pictureFolder() + "BackGround.png"));
    }

    // Two dialogs filled one after the other check that a repeated call gives the same colour as
    // the first.
    QDialog first;
    QDialog second;
    // Read before any fill, as the expected colour for the row without a picture.
    const QColor before = first.palette().color(QPalette::Window);
    NoticeFrame::fillBehindFrame(&first);
    NoticeFrame::fillBehindFrame(&second);
    qputenv("MOUSECFG_APP_DIR", appDir);

    const QColor expected = pictureSize.isValid() ? edgeColour : before;
    QCOMPARE(first.palette().color(QPalette::Window), expected);
    QCOMPARE(second.palette().color(QPalette::Window), expected);
}

void TestNoticeFrame::placement_data()
{
    // clang-format off
    QTest::addColumn<QRect>("anchor");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QPoint>("expected");
    // The notice is 300 x 140 and centred on the anchor: x = 100 + (1020 - 300) / 2 = 460, y = 50
    // + (700 - 140) / 2 = 330.
    QTest::newRow("centred") << QRect(100, 50, 1020, 700) << QPoint(0, 0) << QPoint(460, 330);
    // The offset is added after centring and the result is then kept on screen: in the last row x
    // = 500 - 99 - 409 = -8 becomes 0, and y = 400 - 49 + 202 = 553 would push the 140-high notice
    // past 600, so it becomes 460.
    QTest::newRow("button page offset") << QRect(100, 50, 1020, 700) << QPoint(-50, -70) << QPoint(410, 260);
    // (101 - 300) / 2 and (41 - 140) / 2 truncate toward zero: -99 and -49.
    QTest::newRow("anchor smaller than the notice") << QRect(500, 400, 101, 41) << QPoint(-300, -202) << QPoint(500 - 99 - 300, 400 - 49 - 202);
    // A place off the screen's left or bottom edge is moved back onto it (the screen is 800 x 600).
    QTest::newRow("kept on the screen") << QRect(500, 400, 101, 41) << QPoint(-409, 202) << QPoint(0, 600 - 140);
    // clang-format on
}

void TestNoticeFrame::placement()
{
    QFETCH(QRect, anchor);
    QFETCH(QPoint, offset);
    QFETCH(QPoint, expected);
    // The anchor is shown and exposed before placing, so the geometry placeOver reads is the one
    // set here.
    QWidget page;
    page.setGeometry(anchor);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    RePair notice;
    NoticeFrame::placeOver(&notice, &page, offset.x(), offset.y());
    QCOMPARE(notice.pos(), expected);
}

void TestNoticeFrame::fontsFollowScreenResolution_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("dpi");
    QTest::addColumn<double>("labelPoints");
    // Sizes scale by 96 / dpi from 11 points: 96 / 120 = 0.8 gives 8.8, and 96 / 144 gives about
    // 7.33, within the 0.01 tolerance.
    QTest::newRow("96 keeps the sizes") << QByteArray("96") << 11.0;
    QTest::newRow("120 gives four fifths") << QByteArray("120") << 8.8;
    QTest::newRow("144 gives two thirds") << QByteArray("144") << 11.0 * 2 / 3;
    // clang-format on
}

void TestNoticeFrame::fontsFollowScreenResolution()
{
    QFETCH(QByteArray, dpi);
    QFETCH(double, labelPoints);
    // The fonts are checked after the variable is unset, so they must be fixed while RePair is
    // being built; unsetting at once keeps other tests at the default.
    qputenv("MOUSECFG_LOGICAL_DPI", dpi);
    RePair notice;
    qunsetenv("MOUSECFG_LOGICAL_DPI");
    QVERIFY(qAbs(notice.findChild<QLabel*>("label")->font().pointSizeF() - labelPoints) < 0.01);
    QVERIFY(qAbs(notice.findChild<QAbstractButton*>("OK")->font().pointSizeF() - labelPoints) < 0.01);
}

QTEST_MAIN(TestNoticeFrame)
#include "TestNoticeFrame.moc"
