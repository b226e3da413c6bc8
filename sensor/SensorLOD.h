#ifndef SENSORLOD_H
#define SENSORLOD_H

#include <QFrame>
#include <QString>

namespace Ui {
class SensorLOD;
}

// The lift-off distance of the sensor page (image byte 5: 1 = 1 mm, 2 = 2 mm, 3 = 0.7 mm). The list
// offers "1mm" and "2mm", or "0.7mm", "1mm" and "2mm" once AddItem has run; the entry count is the
// only record of which. A choice of the user writes the byte; the page shows the image's value
// with SetIndex inside UiLoading.
class SensorLOD : public QFrame
{
    Q_OBJECT

public:
    explicit SensorLOD(QWidget* parent = nullptr);
    ~SensorLOD() override;

    // Two entries become three ("0.7mm" first); any other count is left.
    void AddItem();
    // Three entries become two; any other count is left.
    void RemoveItem();
    void SetEnabled(bool on);
    // code = image byte 5 minus 1. Three entries: 0 "1mm", 1 "2mm", 2 "0.7mm", others keep the
    // entry. Two entries: the code is the index, so another code leaves no entry current.
    void SetIndex(int code);
    void SetText(QString text);
    void SetToolTip(QString tip);

private slots:
    void on_LOD_currentIndexChanged(int index);

private:
    Ui::SensorLOD* ui;
    QString PictureFolder;
};

#endif
