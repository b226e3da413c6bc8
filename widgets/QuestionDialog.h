#ifndef QUESTIONDIALOG_H
#define QUESTIONDIALOG_H

#include <QDialog>

namespace Ui {
class QuestionDialog;
}

// Asks for the name of a new macro or a new name for an existing one. The name later becomes
// a file name in the macro folder, so whatever way it is entered it never holds a path
// separator, "..", a leading dot or a control character, and it fits the 30-byte name field
// of the device's macro record (counted in the local 8-bit encoding).
class QuestionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QuestionDialog(QWidget* parent = nullptr);
    ~QuestionDialog() override;

    void SetRenameMode(bool rename);

    // The answer, read after exec(): the confirmed name, empty when cancelled.
    QString EnteredName;

    static constexpr int MaxNameBytes = 30;
    // The text the field keeps after an edit: unsafe characters removed, then the trailing
    // blank rule (a blank typed at the end removes every blank), then the byte limit.
    static QString cleanName(const QString& text);

public slots:
    void WindowClosedLan();
    void on_CloseButton_clicked();
    void on_NewHong_clicked();
    void SlotAllLanguage(int index);
    void on_lineEdit_textEdited(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void takeFocus();

    Ui::QuestionDialog* ui;
    QString PictureFolder;
    QString NewPrompt;
    QString RenamePrompt;
};

#endif
