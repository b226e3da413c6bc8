#ifndef SENSORDPIB_H
#define SENSORDPIB_H

#include <QFrame>
#include <QString>
#include <array>

class QButtonGroup;
class QCheckBox;
class QColorDialog;
class QSpinBox;
class QToolButton;
class MySlider;

namespace Ui {
class SensorDPIB;
}

// A second DPI level editor: all eight levels at once, each a row with a level check box, a colour
// button, its own value slider (50..10000) and a value display, under a chooser for the number of
// levels. It writes the same image fields as SensorDPI through the same setters. No page places it
// and nothing fills it from an image.
class SensorDPIB : public QFrame
{
    Q_OBJECT

public:
    explicit SensorDPIB(QWidget* parent = nullptr);
    ~SensorDPIB() override;

    static constexpr int LevelCountMax = 8;

private slots:
    void on_ChooseEvent_currentIndexChanged(int index);
    void on_horizontalSliderA_valueChanged(int value);
    void on_horizontalSliderB_valueChanged(int value);
    void on_horizontalSliderC_valueChanged(int value);
    void on_horizontalSliderD_valueChanged(int value);
    void on_horizontalSliderE_valueChanged(int value);
    void on_horizontalSliderF_valueChanged(int value);
    void on_horizontalSliderG_valueChanged(int value);
    void on_horizontalSliderH_valueChanged(int value);
    void on_MA_toggled(bool checked);
    void on_MB_toggled(bool checked);
    void on_MC_toggled(bool checked);
    void on_MD_toggled(bool checked);
    void on_ME_toggled(bool checked);
    void on_MF_toggled(bool checked);
    void on_MG_toggled(bool checked);
    void on_MH_toggled(bool checked);
    void on_BlueButtonA_clicked();
    void SetColor(QColor color);
    void on_BrightRedButtonA_clicked();
    void on_RedButtonA_clicked();
    void on_YellowButtonA_clicked();
    void on_GreenButtonA_clicked();
    void on_PurpleButtonA_clicked();
    void on_LightBlueButtonA_clicked();
    void on_LightYellowButtonA_clicked();

private:
    struct Row
    {
        QCheckBox* level;
        QToolButton* colour;
        MySlider* slider;
        QSpinBox* display;
    };

    Row row(int level) const;
    void ShowLevels(int n);
    void ValueChanged(int level, int value);
    void LevelToggled(int level, bool checked);
    void ColourClicked(int level);
    void ShowChosenColour(int level);

    Ui::SensorDPIB* ui;
    QColorDialog* ColorDialog = nullptr;
    QString PictureFolder;
    QButtonGroup* LevelGroup = nullptr;
    int CurrentLevel = 1;
    std::array<QString, LevelCountMax> LevelColors;
    bool SendNextValue = false;
    int PreviousLevel = 0;
    int ColorLevel = 0;
    // Set while a count change with the device offline shows its exchange: the user has been told
    // once, the level selection it causes sends nothing.
    bool HoldLevelSends = false;
};

#endif
