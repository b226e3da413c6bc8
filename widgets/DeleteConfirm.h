#ifndef DELETECONFIRM_H
#define DELETECONFIRM_H

#include <QDialog>

namespace Ui {
class DeleteConfirm;
}

// Question: delete the macro? Only the text button confirms; the answer is IsOk.
class DeleteConfirm : public QDialog
{
    Q_OBJECT

public:
    explicit DeleteConfirm(QWidget* parent = nullptr);
    ~DeleteConfirm() override;

    bool IsOk = false;

public slots:
    void on_NewHong_clicked();
    void on_CloseButton_clicked();
    void SlotAllLanguage(int index);

private:
    Ui::DeleteConfirm* ui;
    QString PictureFolder;
};

#endif
