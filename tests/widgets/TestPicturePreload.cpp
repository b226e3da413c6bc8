/*
 * Checks PicturePreload, which decodes a picture file on a worker thread once started and hands
 * the image to the GUI thread on take. A take without a start must still decode the file, and a
 * missing file gives a null image. A take uses up what was preloaded, so the next take reads the
 * file again, and two starts for one path share a single decode.
 */
#include "PicturePreload.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

// Pictures decoded ahead on a worker thread and taken on the GUI thread.
class TestPicturePreload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void take_data();
    void take();
    void startedTwiceDecodesOnce();

private:
    QTemporaryDir folder;
    QString picturePath;
    QImage picture;
};

void TestPicturePreload::initTestCase()
{
    QVERIFY(folder.isValid());
    // The odd pixel in the far corner lets the comparison catch a cropped or shifted decode.
    picture = QImage(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(12, 34, 56));
    picture.setPixelColor(39, 29, QColor(200, 100, 0));
    picturePath = folder.filePath("Back.png");
    QVERIFY(picture.save(picturePath));
}

void TestPicturePreload::take_data()
{
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("present");
    QTest::newRow("started, then taken") << true << true;
    QTest::newRow("taken without a start") << false << true;
    QTest::newRow("started on a missing file") << true << false;
    QTest::newRow("missing file without a start") << false << false;
}

void TestPicturePreload::take()
{
    QFETCH(bool, started);
    QFETCH(bool, present);
    const QString path = present ? picturePath : folder.filePath("Missing.png");
    if (started)
        PicturePreload::start(path);
    const QImage taken = PicturePreload::take(path);
    if (!present) {
        QVERIFY(taken.isNull());
        return;
    }
    // Converting to the saved format leaves only size and pixels to compare, whatever format the
    // decoder chose.
    QCOMPARE(taken.convertToFormat(QImage::Format_RGB32), picture);
    // A second take after the first decodes the file again.
    QCOMPARE(PicturePreload::take(path).convertToFormat(QImage::Format_RGB32), picture);
}

void TestPicturePreload::startedTwiceDecodesOnce()
{
    const QString path = folder.filePath("Once.png");
    QVERIFY(picture.save(path));
    PicturePreload::start(path);
    PicturePreload::start(path);
    // The one decode began before the file went: both starts share it.
    const QImage taken = PicturePreload::take(path);
    // The null take after the removal shows the first take used up the shared decode and left no
    // copy behind.
    QVERIFY(QFile::remove(path));
    QCOMPARE(taken.convertToFormat(QImage::Format_RGB32), picture);
    QVERIFY(PicturePreload::take(path).isNull());
}

QTEST_MAIN(TestPicturePreload)
#include "TestPicturePreload.moc"
