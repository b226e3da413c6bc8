// Qt's own dialogs in the program's language, and the program's windows untouched by the switch.
#include "QtTexts.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// A window of the program's kind: on a language change it sets its form's built-in text again.
class FormWindow : public QWidget
{
public:
    FormWindow() : label(new QLabel(QStringLiteral("table text"), this)) {}
    QLabel* label;

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            label->setText(QStringLiteral("form text"));
        QWidget::changeEvent(event);
    }
};

QString labelText(QWidget* dialog, const char* name)
{
    auto* label = dialog->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QString();
}

bool hasLabel(QWidget* dialog, const QString& text)
{
    const auto labels = dialog->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [&](QLabel* label) { return label->text() == text; });
}

} // namespace

class TestQtTexts : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { UseQtTexts(0); }
    void qtDialogsFollowTheLanguage();
    void ownWindowsKeepTheirTexts();
    void aWindowThatJoinsAnotherKeepsItsTexts();
};

void TestQtTexts::qtDialogsFollowTheLanguage()
{
    QVERIFY2(QFile::exists(QtTextsFile(1)), "Qt's Russian translation is installed");
    UseQtTexts(1);
    {
        QFileDialog files(nullptr, QStringLiteral("Export"));
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(labelText(&files, "lookInLabel"), QStringLiteral("Перейти к:"));
        QCOMPARE(labelText(&files, "fileNameLabel"), QStringLiteral("&Имя файла:"));
        auto* box = files.findChild<QDialogButtonBox*>();
        QVERIFY(box);
        QCOMPARE(box->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
        QVERIFY(box->button(QDialogButtonBox::Save)->text() != QLatin1String("&Save"));
        // The overwrite question the dialog asks.
        const char* question = "%1 already exists.\nDo you want to replace it?";
        QVERIFY(QCoreApplication::translate("QFileDialog", question) != QLatin1String(question));
    }
    {
        QColorDialog colours;
        QVERIFY(hasLabel(&colours, QCoreApplication::translate("QColorDialog", "&Basic colors")));
        QVERIFY(!hasLabel(&colours, QStringLiteral("&Basic colors")));
    }
    UseQtTexts(0);
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(labelText(&files, "lookInLabel"), QStringLiteral("Look in:"));
}

void TestQtTexts::ownWindowsKeepTheirTexts()
{
    FormWindow window;
    QColorDialog colours;
    QVERIFY(hasLabel(&colours, QStringLiteral("&Basic colors")));
    UseQtTexts(1);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(window.label->text(), QStringLiteral("table text"));
    // A Qt dialog already built follows the switch.
    QVERIFY(!hasLabel(&colours, QStringLiteral("&Basic colors")));
    UseQtTexts(0);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(window.label->text(), QStringLiteral("table text"));
    QVERIFY(hasLabel(&colours, QStringLiteral("&Basic colors")));
}

// A window is posted the change while it is one, and becomes part of another before it arrives: the
// configuration window joins the top window's stack so. It keeps its texts all the same.
void TestQtTexts::aWindowThatJoinsAnotherKeepsItsTexts()
{
    FormWindow top;
    auto* joining = new FormWindow;
    UseQtTexts(1);
    joining->setParent(&top);
    QVERIFY(!joining->isWindow());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(joining->label->text(), QStringLiteral("table text"));
    QCOMPARE(top.label->text(), QStringLiteral("table text"));
}

QTEST_MAIN(TestQtTexts)
#include "TestQtTexts.moc"
