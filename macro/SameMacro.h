#ifndef SAMEMACRO_H
#define SAMEMACRO_H

#include <QDialog>

namespace Ui {
class SameMacro;
}

// Tells that a new, imported or renamed macro would take a name the macro list already holds. Both buttons
// only close it.
class SameMacro : public QDialog
{
    Q_OBJECT

public:
    explicit SameMacro(QWidget* parent = nullptr);
    ~SameMacro() override;

public slots:
    void SlotAllLanguage(int index);
    void on_NewHong_clicked();
    void on_CloseButton_clicked();

private:
    Ui::SameMacro* ui;
    QString PictureFolder;
};

#endif
