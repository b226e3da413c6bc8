#ifndef CONTAINRESET_H
#define CONTAINRESET_H

#include <QDialog>

namespace Ui {
class ContainReset;
}

// Question: restore the default settings? (or a question the caller puts in with SetText).
// The answer is IsOk, read after exec() has returned.
class ContainReset : public QDialog
{
    Q_OBJECT

public:
    explicit ContainReset(QWidget* parent = nullptr);
    ~ContainReset() override;

    void SetText(QString text);

    bool IsOk = false;

public slots:
    void on_CloseButton_clicked();
    void on_OK_clicked();
    void on_Cancel_clicked();
    void SlotAllLanguage(int index);

private:
    Ui::ContainReset* ui;
    QString PictureFolder;
};

#endif
