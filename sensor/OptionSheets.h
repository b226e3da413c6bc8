#ifndef OPTIONSHEETS_H
#define OPTIONSHEETS_H

#include <QString>

class QComboBox;
class QListView;

// The style sheets the option widgets and the pages share, coloured from section Option of
// Config.ini. pictureFolder ends with "/" (<appdir>/Picture/<Page>/); it holds ComboboxBack.png,
// ComboboxTextBack.png, Menu.png and MenuClicked.png for a combo box, HuaKuai.png for a slider.
class OptionSheets
{
public:
    // Option/<key> as "r,g,b" (white when the key has fewer than three items).
    static QString themeColour(const QString& key);

    // A drop-down list: text ComboxTextColor, button ComboxBackGroundColor, selection ComboxSelectColor.
    static QString comboBox(const QString& pictureFolder);
    // The popup list of a drop-down list: selected and hovered rows in ComboxSelectColor.
    static QString popupList();
    // Gives combo a popup list in that style showing at most maxVisibleItems rows; combo owns it.
    static QListView* installPopupList(QComboBox* combo, int maxVisibleItems = 5);

    // A horizontal slider: white groove filled in SliderColor up to the handle.
    static QString slider(const QString& pictureFolder);
    // A title label in LabelColor.
    static QString label();

    // A read-only number display: transparent, grey border, text in LinEditColorSecond.
    static QString valueDisplay();
    // The thin slider of the alternative option widgets: tall handle, filled in SliderColor.
    static QString thinSlider(const QString& pictureFolder);
    // A check box in LabelColor with the LOD.png / LODCheck.png indicator.
    static QString checkBox(const QString& pictureFolder);
};

#endif
