#ifndef LESSTHREE_H
#define LESSTHREE_H

#include <QDialog>

namespace Ui {
class LessThree;
}

// Notice raised after a short debounce-time choice.
class LessThree : public QDialog
{
    Q_OBJECT

public:
    explicit LessThree(QWidget* parent = nullptr);
    ~LessThree() override;

public slots:
    void on_NewHong_clicked();
    void on_CloseButton_clicked();
    void SlotAllLanguage(int index);

private:
    Ui::LessThree* ui;
    QString PictureFolder;
};

#endif
