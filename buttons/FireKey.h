#ifndef FIREKEY_H
#define FIREKEY_H

#include <QDialog>

namespace Ui {
class FireKey;
}

// Asks for the two values of a button's rapid fire: the interval (10 to 255) and the count (0 to
// 3, 0 firing while the button is held). Preset with SetInterval and SetCount; after exec(),
// which returns Rejected whatever the user did, FireInterval and FireCount hold the choice only
// when Confirmed is set.
class FireKey : public QDialog
{
    Q_OBJECT

public:
    explicit FireKey(QWidget* parent = nullptr);
    ~FireKey() override;

    // The spin boxes keep a preset within their ranges.
    void SetInterval(int value);
    void SetCount(int value);

    bool Confirmed = false;
    int FireInterval = 10;
    int FireCount = 3;

public slots:
    void on_CloseButton_clicked();
    void on_NewHong_2_clicked();
    void on_NewHong_clicked();
    void SlotAllLanguage(int index);

private:
    Ui::FireKey* ui;
    QString PicturePath;
};

#endif
