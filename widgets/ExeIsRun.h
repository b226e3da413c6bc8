#ifndef EXEISRUN_H
#define EXEISRUN_H

#include <QDialog>
#include <QXmlStreamReader>

namespace Ui {
class ExeIsRun;
}

// One-button notice that reads its own texts (element EXEIsRun) from the language file of the
// row stored in Macro.ini: start-up shows it before the language tables exist, when another
// instance is already running. The macro page reuses it for two recording notices and for the
// messages of failed file operations.
class ExeIsRun : public QDialog
{
    Q_OBJECT

public:
    explicit ExeIsRun(QWidget* parent = nullptr);
    ~ExeIsRun() override;

    void ShowLabel2Text();
    void ShowPleaseStopText();
    // Adds a line naming the lock file to the already-running text, for a lock written on another
    // computer: whether that instance still runs cannot be told from here.
    void ShowLockFileText(const QString& lockFile);
    // Why a start is refused, in the notice's language: %1 is the folder or the lock file, %2 the cause.
    enum class StartRefusal
    {
        NoFolder,
        NotLockFile,
        StaleLock
    };
    QString refusalText(StartRefusal kind) const;
    // Shows text on the label; a text longer than the form's label makes the notice taller, so
    // no line is cut.
    void ShowText(const QString& text);
    // Runs a notice that only tells text, centred over anchor (when given) and offset by dx, dy.
    static void tell(const QString& text, const QWidget* anchor, int dx = 0, int dy = 0);

    // The language file of a row, relative to the application folder.
    static QString languageFileFor(int index);
    // Takes the texts of element EXEIsRun from the bytes of a language file; others stay.
    void readLanguageFile(const QByteArray& bytes);
    // The texts the notice holds, for tests.
    QString labelText() const;

public slots:
    void on_NewHong_clicked();
    void on_CloseButton_clicked();
    void SlotChangeLanguage(int index);

private:
    void fitText();
    void setLabel(const QString& text);
    void readTotal();
    void readExeIsRunElement();

    Ui::ExeIsRun* ui;
    QString PictureFolder;
    QXmlStreamReader labelReader;
    // The label's text as given; the label shows it as rich text.
    QString LabelText;
    QString Label2Text;
    QString PleaseStopText;
    QString LockFileText;
    QString NoFolderText;
    QString NotLockFileText;
    QString StaleLockText;
    // The form's heights and the button's place, before any text made the notice taller.
    int FormHeight = 0;
    int FormLabelHeight = 0;
    int FormButtonY = 0;
};

#endif
