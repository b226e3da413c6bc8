#ifndef FORMSETTING_H
#define FORMSETTING_H

#include "Brennic.h"

#include <QString>
#include <QWidget>

class QFrame;

// The settings page of the configuration window. For now it shows its background only and keeps
// the update warning's text in the current language.
class FormSetting : public QWidget
{
    Q_OBJECT

public:
    explicit FormSetting(QWidget* parent = nullptr);

public slots:
    void SlotLabelText(int index, QString text);
    void SlotLabelTextB(QString version, QString newer);
    void SlotLanguageSameB(int index);
    void SetVer(int index);
    void SlotRGBValue(DongleRGB* const& rgb);
    void SlotLongRangeMode(const bool& on);
    void SlotForm();
    void SlotFormB();
    void SlotFormResetForm();
    void SlotContinue(int index);
    void on_Start();
    void SlotCheckUpdate();
    void SetVerText();
    void SlotLightToFrom(int seconds);
    void SlotAllLanguage(int index);
    void SlotUpdateFrame(bool visible);

private:
    QFrame* SettingPage = nullptr;
};

#endif
