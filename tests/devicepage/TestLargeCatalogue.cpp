// The device page with a catalogue of more models than the page's duplicate count ever had
// columns for: models past the fifteenth and unidentified devices are counted like any other.
#include "BrennicControl.h"
#include "DevicePageKit.h"
#include "DeviceRecords.h"
#include "DialogChange.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace devicepagetest;
using namespace testsupport;
namespace control = brennic::control;

namespace {

// Both the number of sections the test catalogue declares and the ModelTotal the page must report
// in every row.
constexpr int Models = 17;
// The last section's MID; a scenario mouse with this MID is model index 16.
constexpr int LastModelMid = 19;

// The shipped catalogue with models 3 to 17 added.
QByteArray largeCatalogue()
{
    QByteArray text = readFile(shippedAppDir() + "/usersetting/Config.ini");
    // An empty read counts as no catalogue, and qFatal stops the whole run, because every row
    // depends on the catalogue.
    if (text.isEmpty())
        qFatal("no shipped catalogue in %s", qPrintable(shippedAppDir()));
    // If the shipped text has no "DeviceTotal=2", replace changes nothing and the total stays as
    // shipped.
    text.replace("DeviceTotal=2", "DeviceTotal=" + QByteArray::number(Models));
    for (int n = 3; n <= Models; ++n) {
        // Sections 3 to 16 get MID 27 + n (for example [Drive3] has MID=30); section 17 gets
        // LastModelMid, 19.
        const int mid = n == Models ? LastModelMid : 27 + n;
        text += QStringLiteral("\n[Drive%1]\nMID=%2\n").arg(n).arg(mid).toUtf8();
    }
    return text;
}

QString lastModelMouse(const QString& id, const QString& extra = QString())
{
    const QString mid = QStringLiteral("\"mid\": %1").arg(LastModelMid);
    // Extra fields follow the MID after a comma; for example lastModelMouse("ma", "\"cable\": 2")
    // passes "\"mid\": 19, \"cable\": 2".
    return mouse(id, 1, extra.isEmpty() ? mid : mid + ", " + extra);
}

} // namespace

class TestLargeCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        appFolder.writeCatalogue(largeCatalogue());
        loadShippedLanguages();
    }

    void countsEveryModel_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<bool>("notice");
        QTest::addColumn<int>("buttons");

        QTest::newRow("two identical receivers of the last model")
            << world({receiver("a", 4, "ma"), receiver("b", 4, "mb")},
                     {lastModelMouse("ma"), lastModelMouse("mb")})
            << true << 0;
        QTest::newRow("last model on two classes") << world({receiver("a", 4, "ma"), receiver("b", 8, "mb")},
                                                            {lastModelMouse("ma"), lastModelMouse("mb")})
                                                   << false << 2;
        QTest::newRow("last model on its cable and its receiver")
            << world({receiver("a", 4, "ma")}, {lastModelMouse("ma", "\"cable\": 2")}) << false << 1;
        QTest::newRow("unidentified devices beside the last model")
            << world({receiver("a", 4, "ma"), receiver("lonely", 4, "")},
                     {lastModelMouse("ma"), mouse("silent", 2, "\"cable\": 2, \"identifyAfter\": 1000")})
            << false << 3;
        QTest::newRow("two unidentified cables")
            << world({}, {mouse("x", 1, "\"cable\": 2, \"identifyAfter\": 1000"),
                          mouse("y", 2, "\"cable\": 2, \"identifyAfter\": 1000")})
            << true << 0;
    }

    void countsEveryModel()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(bool, notice);
        resetAll(scenario);
        std::unique_ptr<DialogChange> page;
        QStringList seen;
        if (notice) {
            // The answer is set up before the page is built, because the notice is shown during
            // construction. It is closed with CloseButton and recorded in seen.
            answerModals({"QuestiondialogB:CloseButton"}, &seen);
            page.reset(new DialogChange);
        } else {
            QVERIFY(noModalDuring([&page] { page.reset(new DialogChange); }));
        }
        QCOMPARE(ModelTotal, Models);
        // seen holds one entry per answered modal, so exactly one notice appears when one is
        // expected and none otherwise.
        QCOMPARE(seen.size(), notice ? 1 : 0);
        QTEST(int(DeviceButtons.size()), "buttons");
    }

private:
    AppFolder appFolder;
};

QTEST_MAIN(TestLargeCatalogue)
#include "TestLargeCatalogue.moc"
