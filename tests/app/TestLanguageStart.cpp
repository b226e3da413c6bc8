// Every page of the real top window speaks the user's language, started as main starts it with Qt's
// own translation installed and the event loop delivering what Qt posts: in either language, after a
// switch at run time either way, and with the device closed and opened again. No widget shows a
// text of its designed form (the forms' placeholders are Chinese) or falls back to a designed
// style sheet.
#include "DialogMain.h"
#include "LanguageTable.h"
#include "MacroSettingsStore.h"
#include "Paths.h"
#include "PostMsg.h"
#include "QtTexts.h"
#include "Shell.h"
#include "TestSupport.h"
#include "WindowSessionKit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>
#include <optional>

using namespace testsupport;
using namespace windowsession;

namespace {

// A text of a designed form: the forms hold Chinese placeholders, which no language row has.
bool isPlaceholder(const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= 0x3000 && u <= 0x303f) || (u >= 0x4e00 && u <= 0x9fff) || (u >= 0xff00 && u <= 0xffef))
            return true;
    }
    return false;
}

// A user reaches the pages of every stack; a widget hidden otherwise is not seen.
bool reachable(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    }
    return true;
}

// The widget's place under the window, the same in every start.
QString pathOf(const QWidget* widget, const QWidget* window)
{
    QStringList parts;
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        QString part = w->objectName();
        if (part.isEmpty()) {
            const QWidget* parent = w->parentWidget();
            const int index = parent ? parent->children().indexOf(const_cast<QWidget*>(w)) : 0;
            part = QStringLiteral("%1#%2").arg(QString::fromLatin1(w->metaObject()->className())).arg(index);
        }
        parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
}

// What a user reads on a widget: its text, title, items, entries and tool tip.
QStringList textsOf(const QWidget* widget)
{
    QStringList texts{widget->toolTip()};
    if (auto* label = qobject_cast<const QLabel*>(widget))
        texts << label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        texts << button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        texts << group->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        texts << edit->text() << edit->placeholderText();
    if (auto* edit = qobject_cast<const QTextEdit*>(widget))
        texts << edit->toPlainText();
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    }
    if (auto* list = qobject_cast<const QListWidget*>(widget)) {
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
    }
    if (auto* table = qobject_cast<const QTableWidget*>(widget)) {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                if (const QTableWidgetItem* item = table->item(row, column))
                    texts << item->text();
            }
        }
    }
    return texts;
}

// The style sheets a designed form gives its widgets, by object name.
QHash<QString, QString> designedSheets(const QString& formClass)
{
    static QHash<QString, QHash<QString, QString>> forms;
    const auto known = forms.constFind(formClass);
    if (known != forms.constEnd())
        return *known;
    QHash<QString, QString> sheets;
    QFile file(QStringLiteral(FORMS_DIR "/%1.ui").arg(formClass));
    if (file.open(QIODevice::ReadOnly)) {
        QXmlStreamReader xml(&file);
        QStringList widgets;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("widget"))
                widgets << xml.attributes().value("name").toString();
            else if (xml.isEndElement() && xml.name() == QLatin1String("widget"))
                widgets.removeLast();
            else if (xml.isStartElement() && xml.name() == QLatin1String("property") && !widgets.isEmpty() &&
                     xml.attributes().value("name") == QLatin1String("styleSheet") &&
                     xml.readNextStartElement() && xml.name() == QLatin1String("string"))
                sheets.insert(widgets.last(), xml.readElementText());
        }
    }
    forms.insert(formClass, sheets);
    return sheets;
}

// The style sheet the widget's designed form gives it: the form of the nearest class, itself or
// above, that has one.
std::optional<QString> designedSheetOf(const QWidget* widget)
{
    for (const QWidget* owner = widget; owner; owner = owner->parentWidget()) {
        const QString formClass = QString::fromLatin1(owner->metaObject()->className());
        if (!QFileInfo::exists(QStringLiteral(FORMS_DIR "/%1.ui").arg(formClass)))
            continue;
        const QHash<QString, QString> sheets = designedSheets(formClass);
        const auto sheet = sheets.constFind(widget->objectName());
        if (sheet == sheets.constEnd())
            return std::nullopt;
        return *sheet;
    }
    return std::nullopt;
}

struct Walk
{
    QStringList placeholders;        // "path: text"
    QMap<QString, QString> sheets;   // path -> style sheet
    QMap<QString, QString> designed; // path -> its designed style sheet, where its form gives one
};

// Every widget of the window a user reaches, the device page's and the configuration window's pages.
Walk walk(DialogMain* window)
{
    Walk result;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (widget->isWindow() || !reachable(widget, window))
            continue;
        const QString path = pathOf(widget, window);
        result.sheets.insert(path, widget->styleSheet());
        if (const std::optional<QString> designed = designedSheetOf(widget))
            result.designed.insert(path, *designed);
        for (const QString& text : textsOf(widget)) {
            if (isPlaceholder(text))
                result.placeholders << path + QStringLiteral(": ") + text;
        }
    }
    return result;
}

// The wait dialog and the notices close as they come; none holds the session.
void waitUntilSettled(DialogMain& window)
{
    QTRY_COMPARE(mainPage(window, 1)->isVisible(), true);
    // What Qt posted with its translation (a language change to every window) is delivered.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The top window started as main starts it, in the given language, with the device opened.
std::unique_ptr<DialogMain> startAsMainDoes(int language)
{
    freshUserFolders();
    resetSession();
    PrepareUserFolders();
    writeFile(platform::userDataDir() + "/Macro.ini",
              "[Language]\nLanguage=" + QByteArray::number(language) + "\n");
    readFilesAsAtStart();
    auto window = std::make_unique<DialogMain>();
    ScaleWidgetFonts(window.get(), FontScaleFactor());
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    const QSignalSpy refusedRecords(PostMsg::instance(), &PostMsg::SigRecordNotWritten);
    openDevice(*window, refusedRecords);
    waitUntilSettled(*window);
    return window;
}

// A language picked on the settings page, as a user picks it with the keyboard.
void pickOnSettingsPage(DialogMain& window, int language)
{
    auto* chooser = settingsPage(window)->findChild<QComboBox*>("comboBox");
    chooser->setFocus();
    QTest::keyClick(chooser, language > chooser->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
}

// Back to the device page with the configuration window's arrow, and the device opened again.
void closeAndOpenAgain(DialogMain& window)
{
    QTest::mouseClick(mainPage(window, 1)->findChild<QAbstractButton*>("UpArrow"), Qt::LeftButton);
    QTRY_COMPARE(window.findChild<QStackedWidget*>("stackedWidgetMain")->currentIndex(), 0);
    const QSignalSpy refusedRecords(PostMsg::instance(), &PostMsg::SigRecordNotWritten);
    openDevice(window, refusedRecords);
    waitUntilSettled(window);
}

} // namespace

class TestLanguageStart : public QObject
{
    Q_OBJECT

private:
    // The style sheets of an English start, the reference of every other.
    QMap<QString, QString> englishSheets;

    void takeEnglishSheets()
    {
        if (!englishSheets.isEmpty())
            return;
        NoticeRecorder notices;
        const std::unique_ptr<DialogMain> window = startAsMainDoes(0);
        QVERIFY(window);
        englishSheets = walk(window.get()).sheets;
        QVERIFY(!englishSheets.isEmpty());
    }

private slots:
    // Without it no language change is sent, and a fault of its order could not be seen here.
    void initTestCase()
    {
        const QString translation = QtTextsFile(1);
        QVERIFY2(QFileInfo(translation).isFile(),
                 qPrintable(translation + " is missing: Qt's Russian translation (qttranslations5-l10n, "
                                          "tools/install-deps.sh) is needed"));
    }

    void cleanup() { CurrentLanguage = 0; }

    void everyPageSpeaksTheLanguage_data()
    {
        QTest::addColumn<int>("startLanguage");
        QTest::addColumn<QString>("then");
        QTest::addColumn<int>("language");
        QTest::newRow("English start") << 0 << "" << 0;
        QTest::newRow("Russian start") << 1 << "" << 1;
        QTest::newRow("Russian start, English picked") << 1 << "pick" << 0;
        QTest::newRow("English start, Russian picked") << 0 << "pick" << 1;
        QTest::newRow("Russian start, device opened again") << 1 << "reopen" << 1;
        QTest::newRow("English start, Russian picked, device opened again") << 0 << "pick, reopen" << 1;
    }

    void everyPageSpeaksTheLanguage()
    {
        QFETCH(int, startLanguage);
        QFETCH(QString, then);
        QFETCH(int, language);
        takeEnglishSheets();
        if (QTest::currentTestFailed())
            return;

        NoticeRecorder notices;
        const std::unique_ptr<DialogMain> window = startAsMainDoes(startLanguage);
        QVERIFY(window);
        if (then.contains("pick")) {
            pickOnSettingsPage(*window, language);
            waitUntilSettled(*window);
        }
        if (then.contains("reopen"))
            closeAndOpenAgain(*window);
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(CurrentLanguage, language);
        // Both language choosers show the language the pages speak.
        QCOMPARE(settingsPage(*window)->findChild<QComboBox*>("comboBox")->currentIndex(), language);
        QCOMPARE(mainPage(*window, 0)->findChild<QComboBox*>("comboBox")->currentIndex(), language);

        const Walk seen = walk(window.get());
        QVERIFY2(seen.placeholders.isEmpty(), qPrintable(seen.placeholders.join("\n")));
        // A widget whose designed style sheet an English start replaces shows the replacement too.
        // Only these are compared: others show the device's state (its entries, the battery).
        QStringList fallenBack;
        int replaced = 0;
        for (auto it = seen.designed.cbegin(); it != seen.designed.cend(); ++it) {
            const auto english = englishSheets.constFind(it.key());
            if (english == englishSheets.constEnd() || *english == it.value())
                continue;
            ++replaced;
            if (seen.sheets.value(it.key()) == it.value())
                fallenBack << it.key() + ": " + it.value() + "\n    English start: " + *english;
        }
        QVERIFY(replaced > 0);
        QVERIFY2(fallenBack.isEmpty(),
                 qPrintable("designed style sheets in place of the program's:\n" + fallenBack.join("\n")));
        QVERIFY(notices.texts.isEmpty());
    }
};

QTEST_MAIN(TestLanguageStart)
#include "TestLanguageStart.moc"
