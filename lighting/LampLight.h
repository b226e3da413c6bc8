#ifndef LAMPLIGHT_H
#define LAMPLIGHT_H

#include "FlashDataMap.h"

#include <QWidget>

class QFrame;

// The lighting page of the configuration window. For now it shows its background only.
class LampLight : public QWidget
{
    Q_OBJECT

public:
    explicit LampLight(QWidget* parent = nullptr);

public slots:
    void SlotUpDataLightUILight(const FlashDataMap& image);
    void SlotUpDataLightUIA(FlashDataMap image);
    void SlotFormResetLight();
    void SlotAllLanguage(int index);

private:
    QFrame* LightPage = nullptr;
};

#endif
