#ifndef LIGHTMODESET_H
#define LIGHTMODESET_H

#include <QDialog>
#include <QString>
#include <array>

class QMouseEvent;
class QToolButton;

namespace Ui {
class LightModeSet;
}

// The light-bar effect controls in a window of their own: mode, brightness and speed sliders, the
// colour with its preview, presets and screen picker. It edits only its own widgets.
class LightModeSet : public QDialog
{
    Q_OBJECT

public:
    explicit LightModeSet(QWidget* parent = nullptr);
    ~LightModeSet() override;

public slots:
    void on_AddR_clicked();
    void on_AddG_clicked();
    void on_AddB_clicked();
    void on_ReduceR_clicked();
    void on_ReduceG_clicked();
    void on_ReduceB_clicked();
    void on_RSpinBox_valueChanged(int);
    void on_GSpinBox_valueChanged(int);
    void on_BSpinBox_valueChanged(int);
    void SlotAllLanguage(int index);
    void on_CloseButton_clicked();
    // Shows the widgets of light mode 0 to 6; any other value changes nothing.
    void on_LightMod_currentIndexChanged(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setStyles();
    void showPreview();

    Ui::LightModeSet* ui;
    QString PicturePath;
    std::array<QToolButton*, 14> PresetButtons{};
};

#endif
