#ifndef UPDATEWARNING_H
#define UPDATEWARNING_H

#include <QDialog>
#include <QString>

namespace Ui {
class UpDateWarning;
}

// Notice of the firmware flows: one warning text set by the caller, an OK and a close button.
class UpDateWarning : public QDialog
{
    Q_OBJECT

public:
    explicit UpDateWarning(QWidget* parent = nullptr);
    ~UpDateWarning() override;

    void SetText(QString text);

public slots:
    void SlotAllLanguage(int index);

private slots:
    void on_NewHong_clicked();
    void on_CloseButton_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Ui::UpDateWarning* ui;
    QString PictureFolder;
};

#endif
