#ifndef SENSORSWITCH_H
#define SENSORSWITCH_H

#include <QFrame>
#include <QString>

class QLabel;
class QToolButton;

// An on/off option of the sensor page stored as one image byte (0 or 1): a switch drawn closed or
// open and a caption beside it. A click of the user writes the byte through the option's setter;
// the page shows the image's value with SetChecked, which writes nothing. RippeControl,
// StraightLine and MotionSync are this widget with their own form, caption and setter.
class SensorSwitch : public QFrame
{
    Q_OBJECT

public:
    using Setter = bool (*)(int on);

    void SetChecked(bool on);
    void SetText(QString text);
    void SetToolTip(QString tip);

protected:
    explicit SensorSwitch(QWidget* parent);
    // Called by the subclass once its form is set up.
    void Attach(QToolButton* button, QLabel* label, Setter setter);
    // The click of the user, state already toggled.
    void Clicked(bool checked);

private:
    QToolButton* Button = nullptr;
    QLabel* Label = nullptr;
    Setter Write = nullptr;
    QString PictureFolder;
};

#endif
