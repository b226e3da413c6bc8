#ifndef FINDNEWVER_H
#define FINDNEWVER_H

#include <QDialog>
#include <QString>

namespace Ui {
class FindNewVer;
}

// Notice that a new firmware was found, with a box for not showing it again.
class FindNewVer : public QDialog
{
    Q_OBJECT

public:
    explicit FindNewVer(QWidget* parent = nullptr);
    ~FindNewVer() override;

public slots:
    void SlotAllLanguage(int index);

private slots:
    void on_NewHong_clicked();
    void on_CloseButton_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Ui::FindNewVer* ui;
    QString PictureFolder;
};

#endif
