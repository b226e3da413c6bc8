#ifndef ADDDELAYTIME_H
#define ADDDELAYTIME_H

#include <QDialog>

namespace Ui {
class AddDelayTime;
}

// Asks for a delay of 10 to 65535 ms for the macro's event list. OK confirms; the answer is
// Confirmed and DelayValue, read after exec() (which returns Rejected even after OK).
class AddDelayTime : public QDialog
{
    Q_OBJECT

public:
    explicit AddDelayTime(QWidget* parent = nullptr);
    ~AddDelayTime() override;

    bool Confirmed = false;
    int DelayValue = 0;

    // Opens at ms (an edited row's delay), within the field's range.
    void SetDelay(int ms);

public slots:
    void SlotAllLanguage(int index);
    void on_CloseButton_clicked();
    void on_NewHong_clicked();
    void on_NewHong_2_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Ui::AddDelayTime* ui;
    QString PictureFolder;
};

#endif
