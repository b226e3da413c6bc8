/*
 * Drives each notice dialog through Qt Test: makers builds a fresh notice from its class name,
 * fillTables loads two-row language tables (row 0 English, row 1 Russian), and init resets the
 * shared globals CurrentLanguage, OfflineNoticeKind and ImportResult before every test function.
 * Tests that need a notice running modally go through execWith, which hands an action to the next
 * modal window and bounds exec() with a timer, so a notice that never closes fails the test
 * instead of hanging it. The other tests read labels and buttons by object name, emit PostMsg
 * signals, or grab the shown notice as an image and scan its pixels for the text colour and the
 * frame picture's colours.
 */
#include "ContainReset.h"
#include "DeleteConfirm.h"
#include "ExeIsRun.h"
#include "InportFail.h"
#include "LanguageTable.h"
#include "LeftButtonOnly.h"
#include "LessThree.h"
#include "MouseOffLine.h"
#include "NoticeFrame.h"
#include "PictureFile.h"
#include "PostMsg.h"
#include "QuestiondialogB.h"
#include "RePair.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using Maker = std::function<QDialog*()>;

// Maps each class name to a factory for a new notice built without a parent; the _data functions
// name their rows by these keys, and the tests own each result through QScopedPointer. The hash is
// built once, on the first call.
const QHash<QString, Maker>& makers()
{
    static const QHash<QString, Maker> all = {
        {"QuestiondialogB", [] { return new QuestiondialogB; }},
        {"MouseOffLine", [] { return new MouseOffLine; }},
        {"LeftButtonOnly", [] { return new LeftButtonOnly; }},
        {"ContainReset", [] { return new ContainReset; }},
        {"RePair", [] { return new RePair; }},
        {"DeleteConfirm", [] { return new DeleteConfirm; }},
        {"InportFail", [] { return new InportFail; }},
        {"LessThree", [] { return new LessThree; }},
    };
    return all;
}

// Only the three questions carry IsOk, and every other notice reads as false, which is why answers
// expects false for all of them.
bool answerOf(QDialog* notice)
{
    if (auto* question = qobject_cast<ContainReset*>(notice))
        return question->IsOk;
    if (auto* question = qobject_cast<RePair*>(notice))
        return question->IsOk;
    if (auto* question = qobject_cast<DeleteConfirm*>(notice))
        return question->IsOk;
    return false;
}

// Refills every table from scratch, so a test that cleared or shortened one leaves nothing behind.
// Row 0 is English and row 1 Russian, matching CurrentLanguage 0 and 1. QuestionLanguageTable
// columns 2 and 3 give the Confirm and Cancel texts, and column 4 of DialogChangeLanguageTable is
// the text the texts test expects on ContainReset's OK button.
void fillTables()
{
    QuestionLanguageTable.clear();
    QuestionLanguageTable.appendRow({"Name:", "New name:", "Confirm", "Cancel"});
    QuestionLanguageTable.appendRow({"Имя:", "Новое имя:", "Готово", "Отмена"});
    DialogChangeLanguageTable.clear();
    DialogChangeLanguageTable.appendRow({"", "", "", "", "Restore", "", "", "", ""});
    DialogChangeLanguageTable.appendRow({"", "", "", "", "Сбросить", "", "", "", ""});
    const QList<QPair<LanguageTable*, QStringList>> single = {
        {&QuestionBLanguageTable, {"Same device twice", "Одно устройство дважды"}},
        {&ButtonOnlyLanguageTable, {"Keep the left button", "Левая кнопка нужна"}},
        {&ContainResetLanguageTable, {"Restore defaults?", "Сбросить настройки?"}},
        {&RePairLanguageTable, {"Pair again?", "Связать снова?"}},
        {&DeleteConfirmLanguageTable, {"Delete the macro?", "Удалить макрос?"}},
        {&LessThreeLanguageTable, {"Short debounce", "Короткое время"}},
    };
    // Each of these tables holds one column per row: the notice's label text.
    for (const auto& entry : single) {
        entry.first->clear();
        entry.first->appendRow({entry.second.at(0)});
        entry.first->appendRow({entry.second.at(1)});
    }
    // Two columns per row, the texts that OfflineNoticeKind 0 and 1 select.
    MouseOffLineLanguageTable.clear();
    MouseOffLineLanguageTable.appendRow({"Mouse offline", "No answer"});
    MouseOffLineLanguageTable.appendRow({"Мышь не в сети", "Нет ответа"});
    // Two columns per row, the texts that ImportResult 1 and 2 select.
    InportFailLanguageTable.clear();
    InportFailLanguageTable.appendRow({"Unreadable file", "Other sensor"});
    InportFailLanguageTable.appendRow({"Файл не читается", "Другой сенсор"});
}

// Every notice names its text label "label", and the lookup goes by that object name, not by type.
QString labelOf(QDialog* notice)
{
    return notice->findChild<QLabel*>(QStringLiteral("label"))->text();
}

QString buttonText(QDialog* notice, const QString& name)
{
    return notice->findChild<QAbstractButton*>(name)->text();
}

// Runs exec() on notice while action drives it; fails instead of hanging when it stays open.
bool execWith(QDialog* notice, std::function<void(QWidget*)> action)
{
    bool timedOut = false;
    QTimer guard;
    guard.setSingleShot(true);
    // The guard fires after 5000 ms, marks the run as timed out and rejects the notice, which ends
    // exec(); a false return therefore means the action never closed the notice.
    QObject::connect(&guard, &QTimer::timeout, notice, [&] {
        timedOut = true;
        notice->done(QDialog::Rejected);
    });
    guard.start(5000);
    // The action is handed over before exec() because exec() blocks until the notice ends. The
    // timer lives on this stack frame, so it cannot fire after the function returns.
    testsupport::onNextModal(action);
    notice->exec();
    return !timedOut;
}

} // namespace

// Each private slot is one Qt Test function; initTestCase runs once and init before each of them.
class TestNoticeDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void answers_data();
    void answers();
    void containResetKeypadEnterIsNoShortcut();
    void texts_data();
    void texts();
    void textsFollowLanguageChange();
    void incompleteTablesKeepBuiltInTexts();
    void offlineWording_data();
    void offlineWording();
    void importWording_data();
    void importWording();
    void offlineNoticeClosesWhenDeviceAnswers();
    void offlineTextKeepsOffTheFrame_data();
    void offlineTextKeepsOffTheFrame();
    void underscoreStaysWithItsLine();
    void tallNoticeKeepsItsFrameAtItsEdges();
    void noticesArePlacedWhole();
    void frameLayout();
    void stylePicturesExist_data();
    void stylePicturesExist();
};

void TestNoticeDialogs::initTestCase()
{
    // Runs once, before any test function builds a notice.
    testsupport::freshUserFolders();
}

void TestNoticeDialogs::init()
{
    // Rows and earlier tests change these globals; resetting them here starts each test function
    // from English, offline kind 0 and import result 0.
    fillTables();
    CurrentLanguage = 0;
    OfflineNoticeKind = 0;
    ImportResult = 0;
}

void TestNoticeDialogs::answers_data()
{
    // clang-format off
    QTest::addColumn<QString>("notice");
    // action is either a button's object name, which is clicked with the mouse, or the key name
    // Escape or Return.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("expectedOk");

    QTest::newRow("RePair OK") << "RePair" << "OK" << true;
    QTest::newRow("RePair Cancel") << "RePair" << "Cancel" << false;
    QTest::newRow("RePair close") << "RePair" << "CloseButton" << false;
    QTest::newRow("RePair Escape") << "RePair" << "Escape" << false;
    QTest::newRow("ContainReset OK") << "ContainReset" << "OK" << true;
    QTest::newRow("ContainReset Cancel") << "ContainReset" << "Cancel" << false;
    QTest::newRow("ContainReset close") << "ContainReset" << "CloseButton" << false;
    QTest::newRow("ContainReset Escape") << "ContainReset" << "Escape" << false;
    QTest::newRow("ContainReset Return") << "ContainReset" << "Return" << true;
    QTest::newRow("DeleteConfirm text button") << "DeleteConfirm" << "NewHong" << true;
    QTest::newRow("DeleteConfirm close") << "DeleteConfirm" << "CloseButton" << false;
    QTest::newRow("DeleteConfirm Escape") << "DeleteConfirm" << "Escape" << false;
    // Return accepts ContainReset but not DeleteConfirm; the test then closes DeleteConfirm
    // through CloseButton, so its IsOk stays false.
    QTest::newRow("DeleteConfirm Return") << "DeleteConfirm" << "Return" << false;
    QTest::newRow("QuestiondialogB close") << "QuestiondialogB" << "CloseButton" << false;
    QTest::newRow("QuestiondialogB Escape") << "QuestiondialogB" << "Escape" << false;
    // These notices have no IsOk, so their rows check only that the action ends exec() and hides
    // the notice.
    QTest::newRow("MouseOffLine text button") << "MouseOffLine" << "NewHong" << false;
    QTest::newRow("MouseOffLine close") << "MouseOffLine" << "CloseButton" << false;
    QTest::newRow("LeftButtonOnly close") << "LeftButtonOnly" << "CloseButton" << false;
    QTest::newRow("InportFail text button") << "InportFail" << "NewHong" << false;
    QTest::newRow("InportFail close") << "InportFail" << "CloseButton" << false;
    QTest::newRow("LessThree text button") << "LessThree" << "NewHong" << false;
    QTest::newRow("LessThree close") << "LessThree" << "CloseButton" << false;
    // clang-format on
}

void TestNoticeDialogs::answers()
{
    QFETCH(QString, notice);
    QFETCH(QString, action);
    QFETCH(bool, expectedOk);

    // A fresh notice for each row, which QScopedPointer deletes when the row ends, whether it
    // passes or fails.
    QScopedPointer<QDialog> dialog(makers().value(notice)());
    // The lambda runs while exec() is blocking. A QVERIFY inside it returns only from the lambda,
    // so a failure there leaves the notice open until the guard ends it and ended turns false.
    const bool ended = execWith(dialog.data(), [action](QWidget* modal) {
        // Keys reach a notice once it is the active window.
        QVERIFY(QTest::qWaitForWindowActive(modal));
        if (action == QLatin1String("Escape"))
            QTest::keyClick(modal, Qt::Key_Escape);
        else if (action == QLatin1String("Return"))
            QTest::keyClick(modal, Qt::Key_Return);
        else
            QTest::mouseClick(modal->findChild<QAbstractButton*>(action), Qt::LeftButton);
        // A shortcut clicks its button after a short animation; keys that end nothing leave
        // the notice open, so close it for the test to go on.
        if (action == QLatin1String("Return") &&
            !QTest::qWaitFor([modal] { return !modal->isVisible(); }, 500))
            QTest::mouseClick(modal->findChild<QAbstractButton*>(QStringLiteral("CloseButton")),
                              Qt::LeftButton);
    });
    // ended is false only when the five-second guard closed the notice.
    QVERIFY(ended);
    QVERIFY(!dialog->isVisible());
    // IsOk is read after exec() has returned, so it shows how the notice ended.
    QCOMPARE(answerOf(dialog.data()), expectedOk);
}

void TestNoticeDialogs::containResetKeypadEnterIsNoShortcut()
{
    // Keypad Enter must not act as ContainReset's Return shortcut.
    ContainReset question;
    bool stayedOpen = false;
    const bool ended = execWith(&question, [&](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal));
        QTest::keyClick(modal, Qt::Key_Enter, Qt::KeypadModifier);
        // The notice must still be visible 500 ms after keypad Enter; Escape then ends it so that
        // exec() returns without waiting for the guard.
        stayedOpen = !QTest::qWaitFor([modal] { return !modal->isVisible(); }, 500);
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QVERIFY(ended);
    QVERIFY(stayedOpen);
    // Escape leaves IsOk false, and so does a keypad Enter that did nothing.
    QVERIFY(!question.IsOk);
}

void TestNoticeDialogs::texts_data()
{
    // clang-format off
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("buttons"); // object name, text, object name, text, ...

    QTest::newRow("QuestiondialogB") << "QuestiondialogB" << 1 << "Одно устройство дважды" << QStringList();
    QTest::newRow("MouseOffLine") << "MouseOffLine" << 1 << "Мышь не в сети" << QStringList{"NewHong", "Готово" // clang-format on
                                     };
    QTest::newRow("LeftButtonOnly") << "LeftButtonOnly" << 1 << "Левая кнопка нужна" << QStringList();
    QTest::newRow("ContainReset") << "ContainReset" << 1 << "Сбросить настройки?"
                                  << QStringList{"OK", "Сбросить", "Cancel", "Отмена"};
    QTest::newRow("RePair") << "RePair" << 1 << "Связать снова?"
                            << QStringList{"OK", "Готово", "Cancel", "Отмена"};
    QTest::newRow("DeleteConfirm") << "DeleteConfirm" << 1 << "Удалить макрос?"
                                   << QStringList{"NewHong", "Готово"};
    QTest::newRow("LessThree") << "LessThree" << 1 << "Короткое время" << QStringList{"NewHong", "Готово"};
    // Row 7 has no table row, so the texts fall back to row 0: the English label and
    // QuestionLanguageTable's Confirm and Cancel.
    QTest::newRow("row without texts falls back to row 0")
        << "RePair" << 7 << "Pair again?" << QStringList{"OK", "Confirm", "Cancel", "Cancel"};
}

void TestNoticeDialogs::texts()
{
    QFETCH(QString, notice);
    QFETCH(int, row);
    QFETCH(QString, label);
    QFETCH(QStringList, buttons);

    // The language is set before the maker runs, because the notice takes its texts when it is
    // built.
    CurrentLanguage = row;
    QScopedPointer<QDialog> dialog(makers().value(notice)());
    QCOMPARE(labelOf(dialog.data()), label);
    // buttons holds pairs of object name and text, so the loop steps by two; an odd last entry
    // would be skipped.
    for (int i = 0; i + 1 < buttons.size(); i += 2)
        QCOMPARE(buttonText(dialog.data(), buttons.at(i)), buttons.at(i + 1));
    // The close button carries no text in any language, and every notice keeps the window title
    // "Dialog".
    QVERIFY(buttonText(dialog.data(), QStringLiteral("CloseButton")).isEmpty());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Dialog"));
}

void TestNoticeDialogs::textsFollowLanguageChange()
{
    RePair question;
    QCOMPARE(labelOf(&question), QStringLiteral("Pair again?"));
    // The language signal reaches notices that are already built, so both the label and the
    // buttons change without a new notice.
    emit PostMsg::instance()->SigAllLanguage(1);
    QCOMPARE(labelOf(&question), QStringLiteral("Связать снова?"));
    QCOMPARE(buttonText(&question, "Cancel"), QStringLiteral("Отмена"));

    // A caller's own question gives way to the table's text on a language change.
    ContainReset reset;
    reset.SetText(QStringLiteral("Update the firmware?"));
    QCOMPARE(labelOf(&reset), QStringLiteral("Update the firmware?"));
    emit PostMsg::instance()->SigAllLanguage(0);
    QCOMPARE(labelOf(&reset), QStringLiteral("Restore defaults?"));
}

void TestNoticeDialogs::incompleteTablesKeepBuiltInTexts()
{
    // With RePairLanguageTable empty and QuestionLanguageTable cut to two columns, the notice must
    // keep the label and button texts its form was built with, not read past the end of a row.
    RePairLanguageTable.clear();
    QuestionLanguageTable.clear();
    QuestionLanguageTable.appendRow({"Name:", "New name:"}); // entries 2 and 3 missing
    RePair question;
    QCOMPARE(labelOf(&question), QStringLiteral("        Do you need to pair again"));
    QCOMPARE(buttonText(&question, "OK"), QStringLiteral("确定"));
    QCOMPARE(buttonText(&question, "Cancel"), QStringLiteral("取消"));
}

void TestNoticeDialogs::offlineWording_data()
{
    // clang-format off
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    // OfflineNoticeKind 0 and 1 pick columns 0 and 1 of MouseOffLineLanguageTable; 2 and -1 fall
    // outside both and keep the form's label.
    QTest::newRow("change while offline") << 0 << "Mouse offline";
    QTest::newRow("wait gave up") << 1 << "No answer";
    QTest::newRow("other kind keeps the form's text") << 2 << "   The mouse is offline. Please move first";
    QTest::newRow("negative kind") << -1 << "   The mouse is offline. Please move first";
    // clang-format on
}

void TestNoticeDialogs::offlineWording()
{
    QFETCH(int, kind);
    QFETCH(QString, label);
    // Set before construction, because the notice picks its wording when it is built.
    OfflineNoticeKind = kind;
    MouseOffLine notice;
    QCOMPARE(labelOf(&notice), label);
}

void TestNoticeDialogs::importWording_data()
{
    // clang-format off
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("label");
    // ImportResult 1 and 2 pick columns 0 and 1 of InportFailLanguageTable; 0 and 3 leave the
    // form's own label.
    QTest::newRow("unreadable or wrong magic") << 1 << "Unreadable file";
    QTest::newRow("sensor or level count differ") << 2 << "Other sensor";
    QTest::newRow("no failure keeps the form's text") << 0 << "Config does not match the device";
    QTest::newRow("unknown result keeps the form's text") << 3 << "Config does not match the device";
    // clang-format on
}

void TestNoticeDialogs::importWording()
{
    QFETCH(int, result);
    QFETCH(QString, label);
    ImportResult = result;
    InportFail notice;
    QCOMPARE(labelOf(&notice), label);
    // Whatever the result, the button takes "Confirm" from QuestionLanguageTable row 0, column 2.
    QCOMPARE(buttonText(&notice, "NewHong"), QStringLiteral("Confirm"));
}

void TestNoticeDialogs::offlineNoticeClosesWhenDeviceAnswers()
{
    // With no notice open the signal is harmless.
    emit PostMsg::instance()->SigCloseOffOnline();

    MouseOffLine notice;
    // The signal is emitted from inside exec(), once the notice is the modal window; ended shows
    // that the signal closed it and not the guard.
    const bool ended = execWith(&notice, [](QWidget*) { emit PostMsg::instance()->SigCloseOffOnline(); });
    QVERIFY(ended);
    QVERIFY(!notice.isVisible());
}

void TestNoticeDialogs::offlineTextKeepsOffTheFrame_data()
{
    // told picks an ExeIsRun notice filled through ShowText; otherwise the text is set straight
    // into a MouseOffLine notice's label.
    QTest::addColumn<bool>("told");
    QTest::addColumn<QString>("text");
    QTest::newRow("offline") << false << "The mouse is offline. Move it to wake it up.";
    QTest::newRow("timeout") << false << "The mouse did not answer in time. Move it to wake it up.";
    QTest::newRow("Russian") << false
                             << QString::fromUtf8(
                                    "Мышь не ответила вовремя. Подвигайте её, чтобы разбудить.");
    QTest::newRow("failed write")
        << true << "The configuration could not be saved to weekend-settings.bin: No space left on device.";
    QTest::newRow("refused files")
        << true
        << "/home/someone/.local/share/Vesko/Macro.ini and /opt/vesko/usersetting/Config.ini cannot be "
           "read (not a regular file of a sane size); the program runs without it.";
}

// The text of the offline notice and of the notices that tell a failure (ExeIsRun::tell), drawn,
// stays clear of the frame's sides and is shown whole: a long one makes the notice taller.
void TestNoticeDialogs::offlineTextKeepsOffTheFrame()
{
    QFETCH(bool, told);
    QFETCH(QString, text);
    // The cast gives both branches of the conditional operator the type QDialog*.
    QScopedPointer<QDialog> shown(told ? static_cast<QDialog*>(new ExeIsRun) : new MouseOffLine);
    QDialog& notice = *shown;
    auto* label = notice.findChild<QLabel*>(QStringLiteral("label"));
    if (told)
        static_cast<ExeIsRun&>(notice).ShowText(text);
    else
        label->setText(text);
    // The label lays its text out as it draws it (the told notices' as rich text).
    const int needed = label->heightForWidth(label->width());
    // heightForWidth at the label's own width is the height its wrapped text needs; a larger value
    // than the label's height would mean lines are cut off.
    QVERIFY2(needed <= label->height(),
             qPrintable(QStringLiteral("text needs %1 of %2").arg(needed).arg(label->height())));
    // The label must end above the NewHong button and inside the notice.
    QVERIFY(label->geometry().bottom() < notice.findChild<QWidget*>(QStringLiteral("NewHong"))->y());
    QVERIFY(label->geometry().bottom() < notice.height());
    notice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    const QImage drawn = notice.grab().toImage();
    const QRect area = label->geometry();
    const QColor textColour(230, 232, 238); // Config.ini Option/LabelColor
    // left starts past every column and right at -1, so right >= 0 later proves that some text
    // pixel was found.
    int left = drawn.width();
    int right = -1;
    for (int y = area.top(); y <= area.bottom() && y < drawn.height(); ++y)
        for (int x = 3; x < drawn.width() - 3; ++x) { // inside the frame's border
            const QColor pixel = drawn.pixelColor(x, y);
            // A pixel counts as text when each channel lies within 40 of the label colour, which
            // also takes in anti-aliased pixels close to that colour.
            if (qAbs(pixel.red() - textColour.red()) < 40 && qAbs(pixel.green() - textColour.green()) < 40 &&
                qAbs(pixel.blue() - textColour.blue()) < 40) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    QVERIFY(right >= 0);
    // At least 10 clear columns on each side: in a grab 300 pixels wide, the text must lie between
    // x 10 and x 289.
    QVERIFY2(left >= 10, qPrintable(QStringLiteral("text starts at x %1").arg(left)));
    QVERIFY2(right <= drawn.width() - 11, qPrintable(QStringLiteral("text ends at x %1").arg(right)));
}

// A told file name's underscores read as its own: between them and the capitals of the line below
// lies a gap, not the underscores drawn onto those letters.
void TestNoticeDialogs::underscoreStaysWithItsLine()
{
    ExeIsRun notice;
    notice.ShowText(QStringLiteral("____\nHHHH"));
    notice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    const QImage drawn = notice.grab().toImage();
    const QRect area = notice.findChild<QLabel*>(QStringLiteral("label"))->geometry();
    const QColor textColour(230, 232, 238); // Config.ini Option/LabelColor
    // For each label row, all that matters is whether any pixel near the text colour appears, so
    // the scan breaks at the first one.
    QList<int> inkRows;
    for (int y = area.top(); y <= area.bottom() && y < drawn.height(); ++y) {
        // Columns start and stop NoticeFrame::TextMargin inside the label, which keeps the scan to
        // where the text is drawn.
        for (int x = area.left() + NoticeFrame::TextMargin; x < area.right() - NoticeFrame::TextMargin; ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            // The tolerance is 60 here, wider than the 40 used for the offline text, so thin
            // underscore strokes still count.
            if (qAbs(pixel.red() - textColour.red()) < 60 && qAbs(pixel.green() - textColour.green()) < 60 &&
                qAbs(pixel.blue() - textColour.blue()) < 60) {
                inkRows << y;
                break;
            }
        }
    }
    // The underscores' rows, then the capitals' rows: the largest step between inked rows is the gap.
    QVERIFY(!inkRows.isEmpty());
    int gap = 0;
    for (int i = 1; i < inkRows.size(); ++i)
        gap = qMax(gap, inkRows[i] - inkRows[i - 1] - 1);
    QVERIFY2(gap >= 2, qPrintable(QStringLiteral("%1 empty rows between the lines").arg(gap)));
}

// A notice its text made taller keeps its picture's edges at the frame's edges: the coloured top
// at the top, the border down both sides to the bottom, none of it drawn across the text.
void TestNoticeDialogs::tallNoticeKeepsItsFrameAtItsEdges()
{
    const QImage picture =
        platform::readPicture(NoticeFrame::pictureFolder() + QStringLiteral("BackGround.png"));
    QVERIFY(!picture.isNull());
    // Row 0 is the border's, rows 1 and 2 the coloured top's.
    const QColor top = picture.pixelColor(picture.width() / 2, 1);
    // The border colour is sampled at column 0, halfway down the picture.
    const QColor border = picture.pixelColor(0, picture.height() / 2);
    ExeIsRun notice;
    notice.ShowText(
        QStringLiteral("The offline copy of the device's settings could not be saved to "
                       "Device_CID2A_MID11.bin: /home/someone/.local/share/Vesko/Device_Info is a "
                       "symbolic link; it is not written through. The device keeps its settings."));
    // The long text must make the notice taller than its picture; otherwise the checks below would
    // only see the picture drawn at its own size.
    QVERIFY(notice.height() > picture.height());
    notice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    const QImage drawn = notice.grab().toImage();
    QCOMPARE(drawn.pixelColor(drawn.width() / 2, 1), top);
    QCOMPARE(drawn.pixelColor(drawn.width() / 2, drawn.height() - 1), border);
    // From row 3 down, past the coloured top, column 0 must show the border colour on every row
    // and column 2 must never show the top's colour, so the top is not stretched down over the
    // text.
    for (int y = 3; y < drawn.height(); ++y) {
        QVERIFY2(drawn.pixelColor(0, y) == border, qPrintable(QStringLiteral("no border at row %1").arg(y)));
        QVERIFY2(drawn.pixelColor(2, y) != top,
                 qPrintable(QStringLiteral("the top's colour at row %1").arg(y)));
    }
}

// A notice drawn inside its parent is placed in the parent's coordinates; a notice of its own is
// kept on the screen; both show whole.
void TestNoticeDialogs::noticesArePlacedWhole()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(screen.left() + 120, screen.top() + 60, 500, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ExeIsRun inside(&window);
    QVERIFY(!inside.isWindow());
    NoticeFrame::placeOver(&inside, &window);
    // In the parent's coordinates, (100, 130) is ((500 − 300) / 2, (400 − 140) / 2), the point
    // that centres a 300 by 140 notice in this 500 by 400 window.
    QCOMPARE(inside.geometry(), QRect(QPoint(100, 130), inside.size()));
    // With the two further arguments, the notice must still lie wholly inside the window's rect.
    NoticeFrame::placeOver(&inside, &window, 400, 300);
    QVERIFY(window.rect().contains(inside.geometry()));

    QWidget corner;
    // A 100 by 50 window at the bottom-right corner of the screen leaves no room around it, so
    // placeOver must keep a notice without a parent on the available screen, frame included.
    corner.setGeometry(screen.right() - 100, screen.bottom() - 50, 100, 50);
    corner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&corner));
    ExeIsRun own;
    NoticeFrame::placeOver(&own, &corner);
    QVERIFY(screen.contains(own.frameGeometry()));
}

void TestNoticeDialogs::frameLayout()
{
    // The loop covers only the notices in makers, so ExeIsRun is not among them.
    for (auto it = makers().cbegin(); it != makers().cend(); ++it) {
        QScopedPointer<QDialog> dialog(it.value()());
        QCOMPARE(dialog->size(), QSize(300, 140));
        QVERIFY(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(dialog->windowFlags().testFlag(Qt::BypassWindowManagerHint));
        QVERIFY(dialog->parentWidget() == nullptr);
    }
    // QuestiondialogB's frame, and so its picture, covers the top 130 pixels only.
    QuestiondialogB same;
    QCOMPARE(same.findChild<QFrame*>(QStringLiteral("QuestionB"))->size(), QSize(300, 130));
}

void TestNoticeDialogs::stylePicturesExist_data()
{
    // clang-format off
    QTest::addColumn<QString>("notice");
    // Rows come from the keys of makers, so a notice added there is checked here too.
    for (auto it = makers().cbegin(); it != makers().cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
    // clang-format on
}

void TestNoticeDialogs::stylePicturesExist()
{
    QFETCH(QString, notice);
    QScopedPointer<QDialog> dialog(makers().value(notice)());
    // Captures everything between "url(" and the next ")" in a style sheet.
    static const QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
    int pictures = 0;
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        auto matches = url.globalMatch(widget->styleSheet());
        while (matches.hasNext()) {
            const QString path = matches.next().captured(1);
            // Each picture must lie under the application folder and exist on disk; on failure
            // QVERIFY2 prints the path.
            QVERIFY2(path.startsWith(testsupport::appDir()), qPrintable(path));
            QVERIFY2(QFileInfo::exists(path), qPrintable(QStringLiteral("missing picture ") + path));
            ++pictures;
        }
    }
    QVERIFY(pictures >= 4); // background and the three close-button faces at least
}

// QTEST_MAIN supplies main; the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestNoticeDialogs)
#include "TestNoticeDialogs.moc"
