#ifndef STOPCLOSETIMEB_H
#define STOPCLOSETIMEB_H

#include <QFrame>

namespace Ui {
class StopCloseTimeB;
}

// A slider for the sleep time: positions 1..11 stand for the entries of SleepTimeUnits, shown as a
// number with a seconds or minutes suffix. Every change of the slider's value writes the units
// (image byte 8), except while the lighting page fills itself. No page places it.
class StopCloseTimeB : public QFrame
{
    Q_OBJECT

public:
    explicit StopCloseTimeB(QWidget* parent = nullptr);
    ~StopCloseTimeB() override;

private slots:
    void on_StopClose_sliderMoved(int position);
    void on_StopClose_valueChanged(int position);

private:
    void ShowPosition(int position);

    Ui::StopCloseTimeB* ui;
    QString PictureFolder;
    QString SecondsSuffix;
    QString MinutesSuffix;
};

#endif
