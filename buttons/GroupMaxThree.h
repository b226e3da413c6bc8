#ifndef GROUPMAXTHREE_H
#define GROUPMAXTHREE_H

#include <QDialog>

namespace Ui {
class GroupMaxThree;
}

// Notice of the key-combination dialog: a combination holds at most three keys.
class GroupMaxThree : public QDialog
{
    Q_OBJECT

public:
    explicit GroupMaxThree(QWidget* parent = nullptr);
    ~GroupMaxThree() override;

public slots:
    void on_NewHong_clicked();
    void on_CloseButton_clicked();
    void SlotAllLanguage(int index);

private:
    Ui::GroupMaxThree* ui;
    QString PicturePath;
};

#endif
