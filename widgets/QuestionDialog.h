#ifndef QUESTIONDIALOG_H
#define QUESTIONDIALOG_H

#include "MacroName.h"

#include <QDialog>

namespace Ui {
class QuestionDialog;
}

// Asks for the name of a new macro or a new name for an existing one. Whatever way it is entered,
// the field keeps a clean name (MacroName::clean).
class QuestionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QuestionDialog(QWidget* parent = nullptr);
    ~QuestionDialog() override;

    void SetRenameMode(bool rename);

    // The answer, read after exec(): the confirmed name, empty when cancelled.
    QString EnteredName;

    static constexpr int MaxNameBytes = MacroName::MaxBytes;
    // The text the field keeps after an edit: MacroName::clean.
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
    Ui::QuestionDialog* ui;
    QString PictureFolder;
    QString NewPrompt;
    QString RenamePrompt;
};

#endif
