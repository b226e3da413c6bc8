#ifndef KEYNUMBERLIMIT_H
#define KEYNUMBERLIMIT_H

#include <QDialog>

namespace Ui {
class KeyNumberLimit;
}

// Tells that recording stopped at the limit of 70 key events. Both buttons only close it.
class KeyNumberLimit : public QDialog
{
    Q_OBJECT

public:
    explicit KeyNumberLimit(QWidget* parent = nullptr);
    ~KeyNumberLimit() override;

public slots:
    void SlotAllLanguage(int index);
    void on_NewHong_clicked();
    void on_CloseButton_clicked();

private:
    Ui::KeyNumberLimit* ui;
    QString PictureFolder;
};

#endif
