/*
 * Builds Qt style-sheet strings for the option widgets from colours in section Option of the
 * config store and images in a given picture folder. Each builder reads its colours afresh through
 * themeColour, so a sheet built later reflects the current colours, while a widget keeps whatever
 * sheet it was given. installPopupList is the only member that changes a widget: it gives a combo
 * box a styled list view as its popup.
 */
#include "OptionSheets.h"

#include "ConfigStore.h"

#include <QComboBox>
#include <QListView>

QString OptionSheets::themeColour(const QString& key)
{
    // The colour text is put straight inside "rgb(" and ")" by the builders below.
    return ConfigStore::instance()->colour(QStringLiteral("Option"), key);
}

QString OptionSheets::comboBox(const QString& pictureFolder)
{
    // The text colour is read once and used twice, for the closed box and for the rows of its
    // popup.
    const QString text = themeColour(QStringLiteral("ComboxTextColor"));
    // The closed box draws ComboboxBack.png with the Menu.png arrow, which switches to
    // MenuClicked.png while the list is open. The popup draws ComboboxTextBack.png behind rows 25
    // px high, with the selected row in ComboxSelectColor.
    return QStringLiteral("QComboBox{border: 1px solid gray; color: rgb(") + text +
           QStringLiteral("); border-image: url(") + pictureFolder + QStringLiteral("ComboboxBack.png") +
           QStringLiteral(");}QComboBox::drop-down:button{border-radius:5px; background:rgb(") +
           themeColour(QStringLiteral("ComboxBackGroundColor")) +
           QStringLiteral(");} QComboBox::down-arrow{image: url(") + pictureFolder +
           QStringLiteral("Menu.png") +
           QStringLiteral("); right: 8px; }QComboBox::down-arrow:on{ image: url(") + pictureFolder +
           QStringLiteral("MenuClicked.png") +
           QStringLiteral(");}QComboBox QAbstractItemView::item{height:25px;}QComboBox QAbstractItemView "
                          "{outline: 0px solid gray; border: 1px  solid gray;color: rgb(") +
           text + QStringLiteral("); border-image: url(") + pictureFolder +
           QStringLiteral("ComboboxTextBack.png") + QStringLiteral(");selection-background-color: rgb(") +
           themeColour(QStringLiteral("ComboxSelectColor")) + QStringLiteral("); }");
}

QString OptionSheets::popupList()
{
    // Selected and hovered rows use the same colour, so hovering a row looks the same as selecting
    // it.
    const QString selection = themeColour(QStringLiteral("ComboxSelectColor"));
    return QStringLiteral("QListView::item:selected{background-color: rgb(") + selection +
           QStringLiteral(");}QListView::item:hover{background-color: rgb(") + selection +
           QStringLiteral(");}");
}

QListView* OptionSheets::installPopupList(QComboBox* combo, int maxVisibleItems)
{
    // The view is created without a parent, and setView makes the combo box its owner. The
    // returned pointer lets a caller hide rows, as the sensor page does for its Corded row.
    auto* view = new QListView;
    view->setStyleSheet(popupList());
    combo->setMaxVisibleItems(maxVisibleItems);
    combo->setView(view);
    return view;
}

QString OptionSheets::slider(const QString& pictureFolder)
{
    // A white groove 5 px high with a 6 by 18 px HuaKuai.png handle. The negative top and bottom
    // margins let the handle reach beyond the groove. The part left of the handle is filled in
    // SliderColor and the part right of it is white.
    return QStringLiteral("QSlider::groove:horizontal { border-radius: 2px;  height: 5px;background:#ffffff}"
                          "QSlider:handle:horizontal{ border-radius: 2px;width:  6px;height: 18px;  "
                          "margin-top: -9px;margin-left: 0px; margin-bottom: -9px;margin-right: 0px; "
                          "border-image: url(") +
           pictureFolder + QStringLiteral("HuaKuai.png") +
           QStringLiteral(");} QSlider:sub-page:horizontal{border-radius: 2px;background-color: rgb(") +
           themeColour(QStringLiteral("SliderColor")) +
           QStringLiteral(
               ";);}QSlider:add-page:horizontal{border-radius: 2px;background-color: rgb(255, 255, "
               "255);}");
}

QString OptionSheets::label()
{
    return QStringLiteral("QLabel{color: rgb(") + themeColour(QStringLiteral("LabelColor")) +
           QStringLiteral(";);}");
}

QString OptionSheets::valueDisplay()
{
    const QString text = themeColour(QStringLiteral("LinEditColorSecond"));
    // The hover rule repeats the normal one, so hovering changes nothing.
    return QStringLiteral("QSpinBox{background-color: transparent;color: rgb(") + text +
           QStringLiteral(
               ";);border: 1px  solid gray;}QSpinBox:hover{background-color: transparent;color: rgb(") +
           text + QStringLiteral(";);border: 1px  solid gray;}");
}

QString OptionSheets::thinSlider(const QString& pictureFolder)
{
    // A 2 px groove in translucent black with a 5 by 50 px handle. The -20 px margins let the
    // handle stand far above and below the groove.
    return QStringLiteral(
               "QSlider:groove:horizontal{height:2px;left: 0px;right: 0px;border:0px;border-radius:6px;"
               "background:rgba(0,0,0,50);}QSlider:handle:horizontal{ width:  5px;height: 50px;  "
               "margin-top: -20px;margin-left: 0px; margin-bottom: -20px;margin-right: 0px; "
               "border-image: url(") +
           pictureFolder + QStringLiteral("HuaKuai.png") +
           QStringLiteral(");} QSlider:sub-page:horizontal{background-color: rgb(") +
           themeColour(QStringLiteral("SliderColor")) +
           QStringLiteral(";);}QSlider:add-page:horizontal{background-color: rgb(255, 255, 255);}");
}

QString OptionSheets::checkBox(const QString& pictureFolder)
{
    return QStringLiteral("QCheckBox{color: rgb(") + themeColour(QStringLiteral("LabelColor")) +
           QStringLiteral(";);}QCheckBox:indicator::checked {image: url(") + pictureFolder +
           QStringLiteral("LODCheck.png") +
           QStringLiteral(");}QCheckBox::indicator::unchecked {image: url(") + pictureFolder +
           QStringLiteral("LOD.png") + QStringLiteral(");}");
}
