#ifndef MAKEMACRO_H
#define MAKEMACRO_H

#include <QDialog>

namespace Ui {
class MakeMacro;
}

// Notice of the button page: the macro function was picked while no macro exists.
class MakeMacro : public QDialog
{
    Q_OBJECT

public:
    explicit MakeMacro(QWidget* parent = nullptr);
    ~MakeMacro() override;

public slots:
    void on_CloseButton_clicked();
    void on_NewHong_clicked();
    void SlotAllLanguage(int index);

private:
    Ui::MakeMacro* ui;
    QString PicturePath;
};

#endif
