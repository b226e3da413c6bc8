/*
 * Declares the notice dialog. Its generated form sits behind the Ui pointer, which the constructor
 * creates and the destructor deletes.
 */
#ifndef LEFTBUTTONONLY_H
#define LEFTBUTTONONLY_H

#include <QDialog>

namespace Ui {
class LeftButtonOnly;
}

// Notice: the left button must keep its function.
class LeftButtonOnly : public QDialog
{
    Q_OBJECT

public:
    explicit LeftButtonOnly(QWidget* parent = nullptr);
    ~LeftButtonOnly() override;

public slots:
    void on_CloseButton_clicked();
    void SlotAllLanguage(int index);

private:
    Ui::LeftButtonOnly* ui;
    QString PictureFolder;
};

#endif
