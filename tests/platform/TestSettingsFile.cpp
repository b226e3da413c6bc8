#include "SettingsFile.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

using platform::SettingsValues;

// Macro.ini and registry.ini: QSettings' format, read through the bounded reader, written whole.
class TestSettingsFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir folder;

    QString path() const { return folder.path() + "/Macro.ini"; }
    QStringList entries() const
    {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    void cleanup()
    {
        for (const QString& entry : entries())
            QFile::remove(folder.path() + '/' + entry);
    }

    // What is written reads back, under the keys QSettings gives them: the check of the scratch
    // copy refuses none of these.
    void valuesReadBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("readKey");
        QTest::addColumn<QVariant>("readValue");
        QTest::newRow("text") << "Language/Language" << QVariant("Русский, \"x\"; ") << "Language/Language"
                              << QVariant("Русский, \"x\"; ");
        QTest::newRow("number") << "a/n" << QVariant(42) << "a/n" << QVariant("42");
        QTest::newRow("flag") << "a/f" << QVariant(true) << "a/f" << QVariant("true");
        QTest::newRow("one-item list") << "a/l" << QVariant(QStringList{"x"}) << "a/l" << QVariant("x");
        QTest::newRow("list") << "a/l" << QVariant(QStringList{"x", "y"}) << "a/l"
                              << QVariant(QStringList{"x", "y"});
        QTest::newRow("empty list") << "a/l" << QVariant(QStringList{}) << "a/l" << QVariant();
        QTest::newRow("list of numbers")
            << "a/l" << QVariant(QVariantList{1, 2}) << "a/l" << QVariant(QStringList{"1", "2"});
        QTest::newRow("rectangle") << "a/r" << QVariant(QRect(1, 2, 3, 4)) << "a/r"
                                   << QVariant(QRect(1, 2, 3, 4));
        QTest::newRow("bytes") << "a/b" << QVariant(QByteArray("\x01z")) << "a/b"
                               << QVariant(QByteArray("\x01z"));
        QTest::newRow("no value") << "a/v" << QVariant() << "a/v" << QVariant();
        QTest::newRow("slashes") << "/a//b/" << QVariant("x") << "a/b" << QVariant("x");
        QTest::newRow("General group") << "General/k" << QVariant("x") << "General/k" << QVariant("x");
    }

    void valuesReadBack()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, readKey);
        QFETCH(QVariant, readValue);
        for (const char* codec : {"UTF-8", static_cast<const char*>(nullptr)}) {
            const SettingsValues values{{"Language/Language", "1"}, {key, value}};
            const platform::WriteResult written = platform::writeSettingsFile(path(), values, codec);
            QVERIFY2(written.ok, qPrintable(written.error));
            SettingsValues read;
            QCOMPARE(platform::readSettingsFile(path(), &read, codec), platform::SettingsRead::Read);
            QVERIFY2(read.contains(readKey), qPrintable(QStringList(read.keys()).join(' ')));
            QCOMPARE(read.value(readKey), readValue);
            QCOMPARE(entries(), QStringList{"Macro.ini"});
        }
    }

    // On a nearly full disk QSettings writes its scratch copy short and reports no error: the copy
    // never replaces the file.
    void aShortScratchCopyKeepsTheOldFile()
    {
        const QByteArray old = "[Language]\nLanguage=1\n";
        QVERIFY(testsupport::writeFile(path(), old));
        SettingsValues values{{"Language/Language", "2"}};
        for (int i = 0; i < 200; ++i)
            values.insert(QStringLiteral("Macro/Name%1").arg(i, 3, 10, QLatin1Char('0')), QString(30, 'm'));
        platform::WriteResult written;
        {
            testsupport::FileSizeLimit limit(4096);
            QVERIFY(limit.active());
            written = platform::writeSettingsFile(path(), values, "UTF-8");
        }
        QVERIFY(!written.ok);
        QVERIFY(!written.error.isEmpty());
        QCOMPARE(testsupport::readFile(path()), old);
        QCOMPARE(entries(), QStringList{"Macro.ini"});
    }

    // The file is read once and QSettings parses those bytes: a file replaced by one of the same
    // size and time is read anew, not taken from QSettings' cache of the name.
    void theBytesReadAreParsed()
    {
        QVERIFY(testsupport::writeFile(path(), "[a]\nk=1\n"));
        const QDateTime time = QDateTime::currentDateTime().addSecs(-60);
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime));
        file.close();
        SettingsValues read;
        QCOMPARE(platform::readSettingsFile(path(), &read), platform::SettingsRead::Read);
        QCOMPARE(read.value("a/k"), QVariant("1"));

        QVERIFY(testsupport::writeFile(path(), "[a]\nk=2\n"));
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(platform::readSettingsFile(path(), &read), platform::SettingsRead::Read);
        QCOMPARE(read.value("a/k"), QVariant("2"));
        QCOMPARE(entries(), QStringList{"Macro.ini"});
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "TestSettingsFile.moc"
