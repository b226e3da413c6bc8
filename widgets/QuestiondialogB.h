#ifndef QUESTIONDIALOGB_H
#define QUESTIONDIALOGB_H

#include <QDialog>

namespace Ui {
class QuestiondialogB;
}

// Notice: the same device is connected more than once.
class QuestiondialogB : public QDialog
{
    Q_OBJECT

public:
    explicit QuestiondialogB(QWidget* parent = nullptr);
    ~QuestiondialogB() override;

public slots:
    void on_CloseButton_clicked();
    void SlotAllLanguage(int index);

private:
    Ui::QuestiondialogB* ui;
    QString PictureFolder;
};

#endif
