#ifndef SENSORDPI_H
#define SENSORDPI_H

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

class QButtonGroup;
class QColorDialog;
class QToolButton;

namespace Ui {
class SensorDPI;
}

// The DPI level editor of the sensor page: up to eight levels, each a button showing its DPI value
// with a colour swatch below it, a level-count chooser, a value slider with "+" and "-", a value
// display and a marker under the level the mouse uses, which can be dragged to another level.
// Levels are 0..7 here (the user sees 1..8). The page drives the editor through the public
// operations, which write nothing; the user's edits reach the device through the setters.
class SensorDPI : public QFrame
{
    Q_OBJECT

public:
    explicit SensorDPI(QWidget* parent = nullptr);
    ~SensorDPI() override;

    static constexpr int LevelCountMax = 8;

    // Returns the previous blocking state.
    bool BlockLevelComboSignals(bool block);
    void ClearLevelCombo();
    // Item n stands for n + 1 levels.
    void InsertLevelComboItem(int index, QString text);
    // A changed index runs the count change unless the chooser's signals are blocked.
    void SetLevelComboIndex(int index);

    bool BlockSliderSignals(bool block);
    void SetSliderEnabled(bool enabled);
    void SetSliderMinimum(int value);
    void SetSliderMaximum(int value);
    // A changed value runs the value change unless the slider's signals are blocked.
    void SetSliderValue(int value);
    void SetValueDisplay(int value);

    // Level 0..7; other levels are ignored by every operation below.
    void SetLevelValueText(int level, QString text);
    // colour is "#RRGGBB"; the swatch keeps its look until it is next restyled.
    void SetLevelColor(int level, QString colour);
    void SetCurrentLevel(int level);
    void SetLevelCount(int count);
    // Checks the level's button and shows its value on the slider without sending it.
    void SelectLevel(int level);
    // Shows the levels 0..n and hides the others.
    void ShowLevels(int n);
    // Level counted from 1 (1..8).
    void MoveLevelMarker(int level);
    // The level's swatch in the selected style, every other one in its unselected look (all of
    // them for a level outside 0..7).
    void ShowSelectedSwatch(int level);
    // Colours and values of the open model's factory levels (Drive<n>/DPIColor, DPIGrade).
    void LoadDefaultLevels();
    void SetTitleText(QString text);

public slots:
    void SetColor(QColor color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void on_ChooseEvent_currentIndexChanged(int index);
    void on_horizontalSliderC_valueChanged(int value);
    void on_horizontalSliderC_sliderMoved(int position);
    void on_ReduceLevelA_clicked();
    void on_AddLevelA_clicked();

private:
    // The four families of per-level handlers.
    void LevelToggled(int level, bool checked);
    void LevelClicked(int level);
    void SwatchToggled(int level, bool checked);
    void SwatchClicked(int level);

    void RefreshSwatch(int level);
    // Returns false (and the user has been told) when the device does not answer.
    bool CheckLevelButton(int level);
    void ReleaseMarker(const QPoint& position);
    void StepValue(int value);
    // Sets the slider to value without sending the change it causes.
    void ShowValueUnsent(int value);

    QToolButton* levelButton(int level) const;
    QToolButton* swatch(int level) const;
    int levelValue(int level) const;
    QString levelButtonStyle(const QString& picture) const;
    QString swatchStyle(int level, const QString& picture) const;
    void applyStyles();

    Ui::SensorDPI* ui;
    QString PictureFolder;
    QButtonGroup* LevelGroup = nullptr;
    QButtonGroup* SwatchGroup = nullptr;
    QColorDialog* ColorDialog = nullptr;
    QStringList ButtonColorList;
    QString ButtonColorText;
    std::array<QRect, LevelCountMax> LevelRects;
    std::array<QRect, LevelCountMax> SwatchRects;
    std::array<QPoint, LevelCountMax> MarkerPoints;
    QRect DragArea{0, 0, 728, 194};
    bool MarkerDragging = false;
    QPoint DragOffset;
    int CurrentLevel = 1;
    int LevelCount = 1;
    std::array<QString, LevelCountMax> LevelColors;
    bool SendNextValue = false;
    int PreviousLevel = 0;
    // Set while a count change with the device offline shows its exchange: the user has been told
    // once, the level selection it causes sends nothing.
    bool HoldLevelSends = false;
};

#endif
