#ifndef LEDINFO_H
#define LEDINFO_H

#include "Brennic.h"

#include <QDialog>
#include <QString>

class QButtonGroup;

namespace Ui {
class LedInfo;
}

// What the receiver's light conveys in each of its three modes, with the mode the receiver reports
// marked. The settings page keeps one, hidden; it follows the receiver-light reports.
class LedInfo : public QDialog
{
    Q_OBJECT

public:
    explicit LedInfo(QWidget* parent = nullptr);
    ~LedInfo() override;

public slots:
    // Marks the reported light mode (byte 0, 1 to 3) of the open receiver of device type 1.
    void SlotRGBValue(DongleRGB* rgb);
    void SlotAllLanguage(int index);
    void on_CloseButton_clicked();

private:
    Ui::LedInfo* ui;
    QString PictureFolder;
    QButtonGroup* Group;
};

#endif
