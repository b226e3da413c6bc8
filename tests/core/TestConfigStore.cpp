/*
 * Tests the process-wide ConfigStore singleton against a catalogue written once into a temporary
 * application folder before the first instance() call. Test functions run in declaration order, so
 * concurrent first use comes before anything else creates the store. The last test swaps the
 * catalogue for a pipe, a folder or an oversized file and reloads, then restores the fixture and
 * reloads again so the store ends valid. Data-driven rows check how value() decodes, how
 * valueList() splits, and which defaults colour() and item() give. One test reads from several
 * threads while the main thread reads too.
 */
#include "ConfigStore.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>
#include <atomic>
#include <sys/stat.h>
#include <vector>

namespace {

// Sensor "3395\n", MM "VK M1", CID "42", VID "7F3A", PIDs "F101", "F201", "F140" in Base64.
const char Fixture[] = "[Option]\n"
                       "CID=NDI=\n"
                       "VID=N0YzQQ==\n"
                       "USB_PID=RjEwMQ==, RjIwMQ==\n"
                       "Wireless4_PID=RjE0MA==\n"
                       "LabelColor=230,232,238\n"
                       "ButtonColor=10,20\n"
                       "DeviceTotal=2\n"
                       "[Drive1]\n"
                       "MID=17\n"
                       "Sensor=MzM5NQo=\n"
                       "MM=VksgTTE=\n"
                       "CID=NDI=\n"
                       "Note=NDI=\n"
                       "DPIRange=50,26000,50,11\n"
                       "Adveanced=0\n"
                       "Quoted=\"a,b\"\n"
                       "[Broken]\n"
                       "CID=#N$D%I=!\n";

// Owns the temporary application folder for the whole run; initTestCase fills it, and
// catalogueThatIsNoFileReadsEmpty replaces the catalogue inside it.
std::unique_ptr<testsupport::AppFolder> Folder;

} // namespace

class TestConfigStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Before the first instance(): the store reads the folder once.
        Folder = std::make_unique<testsupport::AppFolder>();
        // Writes the fixture to usersetting/Config.ini, the path the last test removes and
        // rewrites.
        Folder->writeCatalogue(QByteArray(Fixture));
    }

    // Runs first: nothing has created the store yet.
    void concurrentFirstUseCreatesOneStore()
    {
        // One atomic slot per thread, so each thread's store and the later load need no lock;
        // eight threads race on the first instance() call.
        std::vector<std::atomic<ConfigStore*>> seen(8);
        std::vector<QThread*> threads;
        for (auto& slot : seen)
            threads.push_back(QThread::create([&slot]() { slot = ConfigStore::instance(); }));
        // All threads are created before any starts, so their first calls overlap as much as the
        // scheduler allows.
        for (QThread* t : threads)
            t->start();
        for (QThread* t : threads) {
            // A thread still running after 10 s fails the test instead of hanging it, and a
            // QThread must not be deleted while it runs, so wait comes before delete.
            QVERIFY(t->wait(10000));
            delete t;
        }
        // Every thread must have got the pointer a later call returns, so only one store reached
        // the callers.
        for (auto& slot : seen)
            QCOMPARE(slot.load(), ConfigStore::instance());
    }

    // Each row gives section, key and the expected result. The rows cover decoding of Base64 keys,
    // keys taken as plain text, and the empty results of missing or non-matching lookups.
    void value_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Per the fixture comment Sensor holds "3395\n"; the line feed must be stripped, giving
        // "3395".
        QTest::newRow("line feed removed") << "Drive1"
                                           << "Sensor"
                                           << "3395";
        // MM holds "VK M1"; the expected "VKM1" shows that the inner space is removed as well.
        QTest::newRow("space removed") << "Drive1"
                                       << "MM"
                                       << "VKM1";
        QTest::newRow("CID in Option") << "Option"
                                       << "CID"
                                       << "42";
        QTest::newRow("CID in a model section") << "Drive1"
                                                << "CID"
                                                << "42";
        // Note holds the same text as CID but comes back as stored, so whether a value is decoded
        // depends on its key, not on how it looks.
        QTest::newRow("plain key not decoded") << "Drive1"
                                               << "Note"
                                               << "NDI=";
        QTest::newRow("plain number") << "Drive1"
                                      << "MID"
                                      << "17";
        // The Broken CID is full of characters outside the Base64 alphabet; the store must skip
        // them and still give "42".
        QTest::newRow("lenient Base64") << "Broken"
                                        << "CID"
                                        << "42";
        // DPIRange holds comma-separated items that the INI reader takes as a list; value() gives
        // an empty string for it rather than joining them.
        QTest::newRow("list read as one value") << "Drive1"
                                                << "DPIRange"
                                                << "";
        // The quotes keep the comma inside a single value, so value() returns a,b without them.
        QTest::newRow("quoted comma is text") << "Drive1"
                                              << "Quoted"
                                              << "a,b";
        QTest::newRow("missing key") << "Drive1"
                                     << "XIn1"
                                     << "";
        QTest::newRow("missing section") << "Drive9"
                                         << "MID"
                                         << "";
        // Lookup is case-sensitive: "sensor" does not find Sensor.
        QTest::newRow("keys are case-sensitive") << "Drive1"
                                                 << "sensor"
                                                 << "";
    }

    void value()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(ConfigStore::instance()->value(section, key), expected);
    }

    // valueList() decodes Base64 items one by one, splits plain lists, wraps a single value in a
    // one-item list, and gives an empty list for a missing key.
    void valueList_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("items decoded one by one") << "Option"
                                                  << "USB_PID" << QStringList{"F101", "F201"};
        QTest::newRow("one item") << "Option"
                                  << "Wireless4_PID" << QStringList{"F140"};
        QTest::newRow("plain list") << "Drive1"
                                    << "DPIRange" << QStringList{"50", "26000", "50", "11"};
        QTest::newRow("single value") << "Drive1"
                                      << "MID" << QStringList{"17"};
        QTest::newRow("missing") << "Option"
                                 << "Wireless8_PID" << QStringList();
    }

    void valueList()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QStringList, expected);
        QCOMPARE(ConfigStore::instance()->valueList(section, key), expected);
    }

    // colour() returns a three-part list as stored. With two parts, as in ButtonColor, it gives
    // "255,255,255", and for a missing key it gives its third argument. item() picks one list
    // element by index and falls back to its fourth argument.
    void shortListsGiveSafeDefaults()
    {
        ConfigStore* store = ConfigStore::instance();
        QCOMPARE(store->colour("Option", "LabelColor"), QStringLiteral("230,232,238"));
        QCOMPARE(store->colour("Option", "ButtonColor"), QStringLiteral("255,255,255"));
        QCOMPARE(store->colour("Option", "SliderColor", "0,0,0"), QStringLiteral("0,0,0"));
        // Adveanced holds the single item "0": index 0 returns it, and index 1 is past the end, so
        // the given "-1" comes back.
        QCOMPARE(store->item("Drive1", "Adveanced", 0), QStringLiteral("0"));
        QCOMPARE(store->item("Drive1", "Adveanced", 1, "-1"), QStringLiteral("-1"));
        // KeyParam7 is missing and no default is passed, so item() gives a null QString.
        QCOMPARE(store->item("Drive1", "KeyParam7", 0), QString());
    }

    // Four workers make 500 rounds of value and valueList reads on the shared instance; every
    // wrong result is counted in an atomic and checked once after the join.
    void readsFromManyThreadsAtOnce()
    {
        std::atomic<int> wrong{0};
        std::vector<QThread*> threads;
        for (int t = 0; t < 4; ++t) {
            threads.push_back(QThread::create([&wrong]() {
                for (int i = 0; i < 500; ++i) {
                    if (ConfigStore::instance()->value("Drive1", "Sensor") != QLatin1String("3395"))
                        ++wrong;
                    if (ConfigStore::instance()->valueList("Option", "USB_PID").size() != 2)
                        ++wrong;
                }
            }));
        }
        for (QThread* t : threads)
            t->start();
        // The main thread's reads run while the workers are busy, so all three kinds of read
        // overlap.
        for (int i = 0; i < 500; ++i)
            QCOMPARE(ConfigStore::instance()->value("Option", "CID"), QStringLiteral("42"));
        for (QThread* t : threads) {
            QVERIFY(t->wait(20000));
            delete t;
        }
        QCOMPARE(wrong.load(), 0);
    }

    // Three catalogues the store must refuse: a named pipe, a directory, and a file of 2 MiB.
    void catalogueThatIsNoFileReadsEmpty_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("folder") << "folder";
        QTest::newRow("larger than any catalogue") << "large";
    }

    // Not read at all (a pipe would block the start for good), and the next good file is read.
    void catalogueThatIsNoFileReadsEmpty()
    {
        QFETCH(QString, kind);
        const QString path = Folder->path() + "/usersetting/Config.ini";
        // The fixture must exist here; removing it frees the path for the pipe or the folder.
        QVERIFY(QFile::remove(path));
        if (kind == "pipe") {
            // mkfifo makes a named pipe; opening it to read would wait for a writer that never
            // comes.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else {
            // The fixture is written again and grown to 2 MiB (2 << 20 bytes) by resize. The CID
            // line is still at its start, so an empty result can only come from the size.
            Folder->writeCatalogue(QByteArray(Fixture));
            QFile file(path);
            QVERIFY(file.resize(qint64(2) << 20));
        }
        // reload() makes the store read the catalogue again; without it, the instance would keep
        // the fixture it read first.
        ConfigStore::reload();
        QCOMPARE(ConfigStore::instance()->value("Option", "CID"), QString());

        // The path is now either a file or pipe (QFile::remove) or a directory
        // (removeRecursively); the call that does not apply finds nothing to do.
        QFile::remove(path);
        QDir(path).removeRecursively();
        Folder->writeCatalogue(QByteArray(Fixture));
        // Reading a good file afterwards shows that a refused catalogue leaves the store able to
        // read again, and leaves the fixture in place.
        ConfigStore::reload();
        QCOMPARE(ConfigStore::instance()->value("Option", "CID"), QStringLiteral("42"));
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication, so the store runs with no GUI.
QTEST_GUILESS_MAIN(TestConfigStore)
#include "TestConfigStore.moc"
