#ifndef SENSOR_H
#define SENSOR_H

#include "FlashDataMap.h"

#include <QWidget>

class QFrame;

// The sensor page of the configuration window. For now it shows its background only and keeps the
// page flags the session and the wait dialog rely on.
class Sensor : public QWidget
{
    Q_OBJECT

public:
    explicit Sensor(QWidget* parent = nullptr);

public slots:
    void SlotUpDataSenSorUISensor(const FlashDataMap& image);
    void SlotFormReset();
    void SlotUpDataReportRate(const int& index);
    void SlotUpDataDPI(const int& index);
    void SlotUpDataDPILed(const FlashDataMap& image);
    void SlotUpDataSenSorUIB(FlashDataMap image);
    void SlotHideModel(int index);
    void SlotAllLanguage(int index);

private:
    void ShowImage(const FlashDataMap& image);

    QFrame* SenSorPage = nullptr;
};

#endif
