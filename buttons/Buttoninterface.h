#ifndef BUTTONINTERFACE_H
#define BUTTONINTERFACE_H

#include "FlashDataMap.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <memory>

class MacroChoiceList;
class QAbstractButton;
class QButtonGroup;
class QToolButton;
class QVBoxLayout;

namespace Ui {
class Buttoninterface;
}

// The button page of the configuration window: the mouse picture with its hotspots, the list of
// the mouse's buttons, the function list and the choice lists (or the debounce time at rest), and
// the user's macros. It creates the device session object.
//
// The page keeps a record of the code each device button holds (ShadowType/Param1/Param2), set
// only after the device accepted a write. Device button index i is the i-th ButtonCode of the
// image; index 12 has no button on this page.
class Buttoninterface : public QWidget
{
    Q_OBJECT

public:
    explicit Buttoninterface(QWidget* parent = nullptr);
    ~Buttoninterface() override;

    // Device index of a physical button's selector, -1 for any other widget.
    int DeviceIndexOf(const QToolButton* selector) const;
    // The selector of a device index; nullptr for 12 and indexes outside 0..13.
    QToolButton* SelectorOf(int button) const;

    // The name of one key event as a label shows it; empty for a code without a name.
    static QString KeyNameOf(int code, int kind);
    // record with event i the press and event 2n-1-i the release of the named key, each 10 ms.
    static KeyRecord KeyCodeOf(const QString& name, int i, int n, KeyRecord record);
    // The key record of a combination such as "Ctrl+Alt+A": presses in order, releases reversed.
    static KeyRecord ParseKeyCombination(const QString& keys);
    // The key names of a combination, read left to right ("Ctrl+Num+" is "Ctrl", "Num+").
    static QStringList SplitKeyCombination(const QString& keys);

    // Sensor code of a DPI-lock value and back, from driver_sensor.h for ModelSensorName.
    int DpiToCode(int dpi) const;
    int CodeToDpi(int code) const;

    void SetShadowCode(int button, int type, int p1, int p2);
    void AssignKeyCombination(int button, const QString& keys);
    void AssignMultimediaKey(int button, int keyByte);
    void ClearFunctionChoice();
    // Sets the label of device button button from its code and the image's key or macro record; a
    // macro the device holds gets its file (when none holds events yet) and goes to the macro page.
    void ShowButtonFunction(int button, int type, int p1, int p2, FlashDataMap image);
    // False, after the LeftButtonOnly notice with the buttons released and the lists shut, when the
    // write would take the left click from the only shown button that still has it. Without a code,
    // any change of that button is refused (its selection).
    bool LeftButtonGuard(int button, int type = -1, int p1 = -1);
    // Replaces the macro file of name with the one line text; a name without a path writes nothing.
    bool WriteMacroFile(const QString& name, const QString& text);

    // The page's record of the device buttons' codes: always 16 entries, 0 until filled.
    QVector<int> ShadowType;
    QVector<int> ShadowParam1;
    QVector<int> ShadowParam2;
    // Rapid-fire interval and count of the last accepted dialog.
    int FireKeyInterval = 10;
    int FireKeyCount = 3;
    QString ModelSensorName;
    QString MacroLabelPrefix;
    QString ProfileLabelPrefix;

public slots:
    void SlotUpDataButtonUIButton(const FlashDataMap& image);
    void SlotUpDataButtonUIB(FlashDataMap image);
    void SlotFormResetButton();
    void SlotUpDataConfigUI(const int& count, const int& index, const bool& enabled);
    void SlotMouseIndex(int index);
    void SlotAddMacroButton();
    void SlotDeleteMacroButton(QString MacroName);
    void SlotUpDataMacro(QString MacroName, int index);
    void SlotMacroRename(QString OldName, QString NewName);
    void SlotAllLanguage(int language);
    void slotButtonClicked(bool checked);

    void on_FireKey_clicked() { SelectDeviceButton(0, 10); }
    void on_RightKey_clicked() { SelectDeviceButton(1, 0); }
    void on_BackKey_clicked() { SelectDeviceButton(2, 0); }
    void on_TopMusic_clicked() { SelectDeviceButton(3, 0); }
    void on_StartPause_clicked() { SelectDeviceButton(4, 0); }
    void on_BackMusic_clicked() { SelectDeviceButton(5, 0); }
    void on_Button7_clicked() { SelectDeviceButton(6, 0); }
    void on_Button8_clicked() { SelectDeviceButton(7, 0); }
    void on_Button9_clicked() { SelectDeviceButton(8, 10); }
    void on_Button10_clicked() { SelectDeviceButton(9, 10); }
    void on_Button11_clicked() { SelectDeviceButton(10, 10); }
    void on_Button12_clicked() { SelectDeviceButton(11, 10); }
    void on_Button13_clicked() { SelectDeviceButton(13, 0); }

    // Fixed codes of the function and choice lists.
    void on_LeftKey_3_clicked(bool checked) { ChooseFixedCode("LeftKey_3", checked); }
    void on_RightKey_3_clicked(bool checked) { ChooseFixedCode("RightKey_3", checked); }
    void on_MidKey_clicked(bool checked) { ChooseFixedCode("MidKey", checked); }
    void on_ForWardKey_clicked(bool checked) { ChooseFixedCode("ForWardKey", checked); }
    void on_BackKey_2_clicked(bool checked) { ChooseFixedCode("BackKey_2", checked); }
    void on_DPI_2_clicked(bool checked) { ChooseFixedCode("DPI_2", checked); }
    void on_DPI_3_clicked(bool checked) { ChooseFixedCode("DPI_3", checked); }
    void on_DPI_5_clicked(bool checked) { ChooseFixedCode("DPI_5", checked); }
    void on_VolumeUp_8_clicked(bool checked) { ChooseFixedCode("VolumeUp_8", checked); }
    void on_VolumeUp_9_clicked(bool checked) { ChooseFixedCode("VolumeUp_9", checked); }
    void on_VolumeUp_10_clicked(bool checked) { ChooseFixedCode("VolumeUp_10", checked); }
    void on_VolumeUp_2_clicked(bool checked) { ChooseFixedCode("VolumeUp_2", checked); }
    void on_VolumeDown_2_clicked(bool checked) { ChooseFixedCode("VolumeDown_2", checked); }
    void on_VolumeUp_14_clicked(bool checked) { ChooseFixedCode("VolumeUp_14", checked); }
    void on_VolumeDown_14_clicked(bool checked) { ChooseFixedCode("VolumeDown_14", checked); }
    void on_VolumeUp_4_clicked(bool checked) { ChooseFixedCode("VolumeUp_4", checked); }
    void on_VolumeUp_5_clicked(bool checked) { ChooseFixedCode("VolumeUp_5", checked); }
    void on_VolumeUp_6_clicked(bool checked) { ChooseFixedCode("VolumeUp_6", checked); }
    void on_VolumeUp_7_clicked(bool checked) { ChooseFixedCode("VolumeUp_7", checked); }

    // Entries that open a choice list.
    void on_DPI_7_clicked();
    void on_DPI_11_clicked();
    void on_DPI_13_clicked();
    void on_DPI_9_clicked();
    void on_DPI_4_clicked();
    void on_DPI_12_clicked();
    // Raises the button list when the function list closes, the function list when it opens.
    void on_stackedWidget_currentChanged(int index);

    // DPI locks, 100 to 1200.
    void on_VolumeUp_11_clicked(bool checked) { ChooseDpiLock("VolumeUp_11", 100, checked); }
    void on_VolumeUp_12_clicked(bool checked) { ChooseDpiLock("VolumeUp_12", 200, checked); }
    void on_VolumeUp_13_clicked(bool checked) { ChooseDpiLock("VolumeUp_13", 300, checked); }
    void on_VolumeUp_16_clicked(bool checked) { ChooseDpiLock("VolumeUp_16", 400, checked); }
    void on_VolumeUp_15_clicked(bool checked) { ChooseDpiLock("VolumeUp_15", 500, checked); }
    void on_VolumeUp_19_clicked(bool checked) { ChooseDpiLock("VolumeUp_19", 600, checked); }
    void on_VolumeUp_20_clicked(bool checked) { ChooseDpiLock("VolumeUp_20", 700, checked); }
    void on_VolumeUp_22_clicked(bool checked) { ChooseDpiLock("VolumeUp_22", 800, checked); }
    void on_VolumeUp_18_clicked(bool checked) { ChooseDpiLock("VolumeUp_18", 900, checked); }
    void on_VolumeUp_24_clicked(bool checked) { ChooseDpiLock("VolumeUp_24", 1000, checked); }
    void on_VolumeUp_23_clicked(bool checked) { ChooseDpiLock("VolumeUp_23", 1100, checked); }
    void on_VolumeUp_21_clicked(bool checked) { ChooseDpiLock("VolumeUp_21", 1200, checked); }

    // Multimedia keys.
    void on_Player_clicked(bool checked) { ChooseMultimediaKey(0x83, checked); }
    void on_StartPause_2_clicked(bool checked) { ChooseMultimediaKey(0xCD, checked); }
    void on_BackMusic_2_clicked(bool checked) { ChooseMultimediaKey(0xB5, checked); }
    void on_TopMusic_2_clicked(bool checked) { ChooseMultimediaKey(0xB6, checked); }
    void on_Mute_clicked(bool checked) { ChooseMultimediaKey(0xB7, checked); }
    void on_VolumeUp_clicked(bool checked) { ChooseMultimediaKey(0xE2, checked); }
    void on_VolumeDown_clicked(bool checked) { ChooseMultimediaKey(0xE9, checked); }
    void on_VolumeDown_4_clicked(bool checked) { ChooseMultimediaKey(0xEA, checked); }
    void on_VolumeDown_5_clicked(bool checked) { ChooseMultimediaKey(0x8A, checked); }
    void on_VolumeDown_6_clicked(bool checked) { ChooseMultimediaKey(0x92, checked); }
    void on_VolumeDown_3_clicked(bool checked) { ChooseMultimediaKey(0x94, checked); }
    void on_VolumeDown_8_clicked(bool checked) { ChooseMultimediaKey(0x23, checked); }
    void on_VolumeDown_9_clicked(bool checked) { ChooseMultimediaKey(0x21, checked); }
    void on_VolumeDown_7_clicked(bool checked) { ChooseMultimediaKey(0x25, checked); }
    void on_VolumeDown_10_clicked(bool checked) { ChooseMultimediaKey(0x24, checked); }
    void on_VolumeDown_12_clicked(bool checked) { ChooseMultimediaKey(0x26, checked); }
    void on_VolumeDown_13_clicked(bool checked) { ChooseMultimediaKey(0x27, checked); }
    void on_VolumeDown_11_clicked(bool checked) { ChooseMultimediaKey(0x2A, checked); }

    // Rapid fire: the bool slot writes with FireKeyInterval and FireKeyCount and is declared first,
    // so that a click reaches it before the dialog of the slot without argument.
    void on_DPI_6_clicked(bool checked);
    void on_DPI_6_clicked();
    void on_DPI_8_clicked();
    void on_DPI_10_clicked();

    void on_OutputData_clicked();
    void on_ImportData_clicked();
    void on_Reset_clicked();
    void on_ProjectChoose_activated(int index);

    void on_Number1_clicked() { SelectByHotspot(1); }
    void on_Number2_clicked() { SelectByHotspot(2); }
    void on_Number3_clicked() { SelectByHotspot(3); }
    void on_Number4_clicked() { SelectByHotspot(4); }
    void on_Number5_clicked() { SelectByHotspot(5); }
    void on_Number6_clicked() { SelectByHotspot(6); }
    void on_Number7_clicked() { SelectByHotspot(7); }
    void on_Number8_clicked() { SelectByHotspot(8); }
    void on_Number9_clicked() { SelectByHotspot(9); }
    void on_Number10_clicked() { SelectByHotspot(10); }
    void on_Number11_clicked() { SelectByHotspot(11); }
    void on_Number12_clicked() { SelectByHotspot(12); }

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FillButtonGroups();
    void ApplyStyles();
    void ApplyProfileStyle();
    void ShowMousePicture();
    void CloseLists();
    void ReleaseButtons();
    void ShowFunctionListAtRest();
    int CheckedDeviceIndex() const;
    QAbstractButton* Entry(const char* name) const;
    void FillFromImage(const FlashDataMap& image, bool fromSession);
    void DrawLabels(const FlashDataMap& image);
    void SetLanguageTexts(int row);
    // Items "<ProfileLabelPrefix>1" to count added to the profile box, without signals.
    void FillProfiles(int count);
    void SelectDeviceButton(int button, int scrollBarWidth);
    void ShowMacroFunction(int button);
    void ShowSelectedMacro();
    void SelectByHotspot(int number);
    void EndFill();
    void ChooseFixedCode(const char* entry, bool checked);
    void ChooseDpiLock(const char* entry, int dpi, bool checked);
    void ChooseMultimediaKey(int keyByte, bool checked);
    void OpenChoiceList(QWidget* choicePage);
    // Device indexes of the buttons whose recorded code is a macro labelled label.
    QList<int> ButtonsHoldingMacro(const QString& label) const;
    Ui::Buttoninterface* ui;
    QVBoxLayout* MacroListLayout = nullptr;
    QList<QToolButton*> MacroButtons;
    QWidget* MacroListWidget = nullptr;
    // Builds and rebuilds the three above.
    std::unique_ptr<MacroChoiceList> MacroList;
    QButtonGroup* PhysicalButtonGroup = nullptr;
    QButtonGroup* FunctionListGroup = nullptr;
    // Holds the macro entries too; MacroList replaces it when it builds them again.
    QButtonGroup* FunctionChoiceGroup = nullptr;
    QButtonGroup* HotspotGroup = nullptr;
    QString MainPagePath;
    QStringList PageDefineNames;
    QVector<int> PageDefineValues;
    QString ButtonTextColor;
    QString PictureFolder;
    int LanguageAppliedOnce = 0;
    // A fill is drawing labels: macro list rebuilds wait for its end.
    bool Filling = false;
    bool MacroListStale = false;
    // Labels have been drawn from an image, so a language change without one keeps them.
    bool LabelsDrawn = false;
};

#endif
