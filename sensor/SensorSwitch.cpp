/*
 * Gives each on/off option of the sensor page one shared body. Attach records the subclass's
 * button, caption and setter and styles them; Clicked passes the user's new state to the setter as
 * 1 or 0. Attach must run before any other member, since every one of them uses the pointers it
 * sets.
 */
#include "SensorSwitch.h"

#include "ConfigStore.h"
#include "Paths.h"
#include "Shell.h"

#include <QLabel>
#include <QToolButton>

SensorSwitch::SensorSwitch(QWidget* parent) : QFrame(parent) {}

void SensorSwitch::Attach(QToolButton* button, QLabel* label, Setter setter)
{
    Button = button;
    Label = label;
    Write = setter;
    PictureFolder = platform::appDir() + QStringLiteral("/Picture/Sensor/");

    const QString colour =
        ConfigStore::instance()->colour(QStringLiteral("Option"), QStringLiteral("LabelColor"));
    Label->setStyleSheet(QStringLiteral("QLabel{color: rgb(") + colour + QStringLiteral(");}"));
    // The rule names the button by its object name, so it styles that button and nothing else.
    const QString id = QLatin1Char('#') + Button->objectName();
    Button->setStyleSheet(id +
                          QStringLiteral("{color: rgb(255, 255, 255);border:0px;background-position:center;"
                                         "background-repeat:no-repeat;background-image: url(") +
                          PictureFolder + QStringLiteral("Close.png") + QStringLiteral(");}") + id +
                          QStringLiteral(":checked {background-image: url(") + PictureFolder +
                          QStringLiteral("Open.png") + QStringLiteral(");}"));
}

// Setting the state by code emits no click, so nothing is written.
void SensorSwitch::SetChecked(bool on)
{
    Button->setChecked(on);
}

void SensorSwitch::SetText(QString text)
{
    Label->setText(text);
}

void SensorSwitch::SetToolTip(QString tip)
{
    Label->setToolTip(tip);
}

// Offline, the setter tells the user and the switch keeps the new state until the next image.
void SensorSwitch::Clicked(bool checked)
{
    if (!UiReady)
        return;
    // The setter's result is not used here.
    Write(checked ? 1 : 0);
}
