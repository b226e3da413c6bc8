#ifndef REPAIR_H
#define REPAIR_H

#include <QDialog>

namespace Ui {
class RePair;
}

// Question: pair receiver and mouse again? The answer is IsOk, read after exec() has returned.
class RePair : public QDialog
{
    Q_OBJECT

public:
    explicit RePair(QWidget* parent = nullptr);
    ~RePair() override;

    bool IsOk = false;

public slots:
    void on_CloseButton_clicked();
    void on_OK_clicked();
    void on_Cancel_clicked();
    void SlotAllLanguage(int index);

private:
    Ui::RePair* ui;
    QString PictureFolder;
};

#endif
