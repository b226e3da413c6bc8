/*
 * Tests LanguageLoader, which reads 0-English.xml, 4-Russia.xml and then Net.xml from a folder and
 * fills global LanguageTable objects, one row per recognised element. Before each test, init()
 * clears every table that LanguageLoader::elements() lists; load() then writes the files into a
 * fresh temporary folder and runs the loader. The cases fix how rows are built: entries kept in
 * document order, a row pushed only when its last entry closes, and unknown elements skipped with
 * all their children. Others show how a missing file, a wrong root or a parse error limits what
 * the later files add.
 */
#include "LanguageLoader.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Files = QMap<QString, QByteArray>;

// A complete Question element, with its four entries in the order the table keeps them.
const QByteArray Question = "<Question><label>Name</label><label_2>Rename</label_2>"
                            "<NewHong>OK</NewHong><NewHong_2>Cancel</NewHong_2></Question>";
// A four-entry element that fills CompanyInfoTable, whichever file it appears in.
const QByteArray Company =
    "<English><CompanyName>Tavok Devices</CompanyName><CompanyNameCn>Tavok</CompanyNameCn>"
    "<CompanyWebcn>https://tavok.example</CompanyWebcn>"
    "<CompanyWeben>https://tavok.example/en</CompanyWeben></English>";

// Wraps a body in the Total root that the language files use.
QByteArray total(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Total>\n" + body + "\n</Total>\n";
}

// Wraps a body in the Profile root; wrongRootContributesNothing shows that Net.xml with a Total
// root adds nothing.
QByteArray profile(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Profile>" + body + "</Profile>\n";
}

// Returns row r as a list, so that a whole row can be compared at once.
QStringList row(const LanguageTable& table, int r)
{
    return table.row(r);
}

} // namespace

class TestLanguageLoader : public QObject
{
    Q_OBJECT

private:
    // Kept as a member so the written files last until the next load() replaces the folder.
    std::unique_ptr<QTemporaryDir> folder;

    // Writes each name and content pair into a new folder, then runs the loader on it; the tables
    // are globals, so rows add to whatever init() left.
    void load(const Files& files)
    {
        folder = std::make_unique<QTemporaryDir>();
        for (auto it = files.begin(); it != files.end(); ++it) {
            QFile file(folder->path() + '/' + it.key());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(it.value());
        }
        LanguageLoader(folder->path()).LoadLanguageFiles();
    }

private slots:
    // Runs before every test; without it, rows from earlier tests would stay in the global tables.
    void init()
    {
        for (const LanguageLoader::Element& element : LanguageLoader::elements())
            element.table->clear();
    }

    void oneRowPerFileInFileOrder()
    {
        load({{"0-English.xml", total(Question)},
              {"4-Russia.xml", total("<Question><label>Имя</label><label_2>Новое имя</label_2>"
                                     "<NewHong>ОК</NewHong><NewHong_2>Отмена</NewHong_2></Question>")},
              {"Net.xml", profile(Company)}});
        // One Question row from each language file, in file order.
        QCOMPARE(QuestionLanguageTable.rowCount(), 2);
        QCOMPARE(row(QuestionLanguageTable, 0), QStringList({"Name", "Rename", "OK", "Cancel"}));
        // text(row, column): column 3 of the second row is the Russian NewHong_2.
        QCOMPARE(QuestionLanguageTable.text(1, 3), QStringLiteral("Отмена"));
        QCOMPARE(CompanyInfoTable.rowCount(), 1);
        QCOMPARE(CompanyInfoTable.text(0, 3), QStringLiteral("https://tavok.example/en"));
        QCOMPARE(DialogMainLanguageTable.rowCount(), 0);
    }

    // Entries go into the row in the order they appear in the XML, not into a fixed column per
    // tag.
    void entriesFollowDocumentOrder()
    {
        load({{"0-English.xml", total("<Question><label_2>Second</label_2><label>First</label>"
                                      "<NewHong>OK</NewHong><NewHong_2>Cancel</NewHong_2></Question>")}});
        QCOMPARE(row(QuestionLanguageTable, 0), QStringList({"Second", "First", "OK", "Cancel"}));
    }

    void closingTagPushesTheRow()
    {
        // NewHong after the closing tag is read but never reaches the table.
        load({{"0-English.xml", total("<Question><label>A</label><label_2>B</label_2>"
                                      "<NewHong_2>Cancel</NewHong_2><NewHong>OK</NewHong></Question>"
                                      "<Question><label>X</label><NewHong_2>1</NewHong_2>"
                                      "<NewHong_2>2</NewHong_2></Question>")}});
        // A row is pushed each time the last entry, NewHong_2, closes, and is not reset
        // afterwards: the second Question pushes {X,1} and then {X,1,2}.
        QCOMPARE(QuestionLanguageTable.rowCount(), 3);
        QCOMPARE(row(QuestionLanguageTable, 0), QStringList({"A", "B", "Cancel"}));
        QCOMPARE(row(QuestionLanguageTable, 1), QStringList({"X", "1"}));
        QCOMPARE(row(QuestionLanguageTable, 2), QStringList({"X", "1", "2"}));
    }

    // Without NewHong_2 the English Question never pushes a row, so only the Russian one counts.
    void elementWithoutClosingTagAddsNoRow()
    {
        load({{"0-English.xml",
               total("<Question><label>A</label><label_2>B</label_2><NewHong>OK</NewHong></Question>")},
              {"4-Russia.xml", total(Question)}});
        QCOMPARE(QuestionLanguageTable.rowCount(), 1);
        QCOMPARE(QuestionLanguageTable.text(0, 0), QStringLiteral("Name"));
    }

    void elementTwiceInOneFileAddsTwoRows()
    {
        load({{"0-English.xml", total(Question + Question)},
              {"4-Russia.xml",
               total("<DialogMain><MainForm>Open</MainForm><Exit>Quit</Exit>"
                     "<UpdateRunning>Busy</UpdateRunning><SettingsNotSaved>Unsaved</SettingsNotSaved>"
                     "<FileRefused>Refused</FileRefused><FileUnparsed>Unparsed</FileUnparsed>"
                     "</DialogMain>")}});
        // Question twice in one file pushes two rows; DialogMain, whose last entry is
        // FileUnparsed, pushes one.
        QCOMPARE(QuestionLanguageTable.rowCount(), 2);
        QCOMPARE(DialogMainLanguageTable.rowCount(), 1);
        QCOMPARE(row(DialogMainLanguageTable, 0),
                 QStringList({"Open", "Quit", "Busy", "Unsaved", "Refused", "Unparsed"}));
    }

    void unknownElementsAreSkippedWhole()
    {
        load({{"0-English.xml",
               total("<Unknown><Question><label>inside</label><NewHong_2>x</NewHong_2></Question></Unknown>"
                     "<!-- comment --><Question><label>A</label><Extra><deep><label>no</label></deep>"
                     "<NewHong_2>no</NewHong_2></Extra><label_2>B</label_2><NewHong>OK</NewHong>"
                     "<NewHong_2>Cancel</NewHong_2></Question>")}});
        // The Question inside Unknown adds nothing, and entries nested in Extra neither join the
        // row nor push it.
        QCOMPARE(QuestionLanguageTable.rowCount(), 1);
        QCOMPARE(row(QuestionLanguageTable, 0), QStringList({"A", "B", "OK", "Cancel"}));
    }

    void deepNestingIsSkippedSafely()
    {
        // 200000 nested unknown elements inside a Question; the Question after them must still be
        // read, so skipping them must not exhaust the stack.
        const int depth = 200000;
        const QByteArray deep = QByteArray("<n>").repeated(depth) + QByteArray("</n>").repeated(depth);
        load({{"0-English.xml", total("<Question>" + deep + "</Question>" + Question)}});
        QCOMPARE(QuestionLanguageTable.rowCount(), 1);
    }

    void textIsTakenUnchanged()
    {
        load({{"0-English.xml", total("<DialogMain><MainForm>  Show &amp; tell "
                                      "</MainForm><Exit/><UpdateRunning/><SettingsNotSaved/><FileRefused/>"
                                      "<FileUnparsed/></DialogMain>")}});
        // Leading and trailing spaces are kept, the entity becomes &, and empty elements give
        // empty strings.
        QCOMPARE(row(DialogMainLanguageTable, 0), QStringList({"  Show & tell ", "", "", "", "", ""}));
    }

    void missingEnglishFileLeavesEveryTableEmpty()
    {
        // Without 0-English.xml loading stops at once, so the Russian and Net files add nothing.
        load({{"4-Russia.xml", total(Question)}, {"Net.xml", profile(Company)}});
        for (const LanguageLoader::Element& element : LanguageLoader::elements())
            QCOMPARE(element.table->rowCount(), 0);
    }

    void missingRussianFileEndsBeforeNetXml()
    {
        // A missing 4-Russia.xml ends the load, so Net.xml is never read.
        load({{"0-English.xml", total(Question)}, {"Net.xml", profile(Company)}});
        QCOMPARE(QuestionLanguageTable.rowCount(), 1);
        QCOMPARE(CompanyInfoTable.rowCount(), 0);
    }

    void wrongRootContributesNothing()
    {
        // A Labels root makes the English file add nothing, yet loading goes on to the Russian
        // file; a Total root in Net.xml adds nothing.
        load({{"0-English.xml", "<Labels>" + Question + "</Labels>"},
              {"4-Russia.xml", total(Question)},
              {"Net.xml", total(Company)}});
        QCOMPARE(QuestionLanguageTable.rowCount(), 1);
        QCOMPARE(CompanyInfoTable.rowCount(), 0);
    }

    void parseErrorEndsOnlyThatFile()
    {
        load({{"0-English.xml", total(Question + "<DialogMain><MainForm>Open</Exit></DialogMain>")},
              {"4-Russia.xml",
               total(Question +
                     "<DialogMain><MainForm>Open<b>bold</b></MainForm><Exit>Quit</Exit></DialogMain>" +
                     Question)},
              {"Net.xml", profile(Company)}});
        // The stray end tag stops the English file after its Question. An element inside entry
        // text stops the Russian file at <b>, so its second Question adds nothing, but Net.xml is
        // still read.
        QCOMPARE(QuestionLanguageTable.rowCount(), 2);
        QCOMPARE(DialogMainLanguageTable.rowCount(), 0);
        QCOMPARE(CompanyInfoTable.rowCount(), 1);
    }

    void dispatchDoesNotDependOnTheFile()
    {
        load({{"0-English.xml", total(Company)},
              {"4-Russia.xml", total(QByteArray())},
              {"Net.xml", profile(Question)}});
        // The table an element fills depends only on its name: Company in the English file and
        // Question in Net.xml both land in their tables, and an empty Total adds nothing.
        QCOMPARE(CompanyInfoTable.rowCount(), 1);
        QCOMPARE(QuestionLanguageTable.rowCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLanguageLoader)
#include "TestLanguageLoader.moc"
