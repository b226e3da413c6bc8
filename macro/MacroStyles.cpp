/*
 * Builds Qt style sheets for the macro page's widgets, by concatenation or QString::arg. Colour
 * arguments are pasted inside rgb(...). Picture arguments are folder prefixes to which file names
 * such as Button.png are appended. No function keeps state; each returns a new string for the
 * caller to set on a widget.
 */
#include "MacroStyles.h"

namespace MacroStyles {

QString labelStyle(const QString& label)
{
    // label goes between "rgb(" and ";)", so it is expected to hold the colour components, as in
    // "255,255,255".
    return QStringLiteral("QLabel{color: rgb(") + label + QStringLiteral(";);}");
}

QString checkBoxStyle(const QString& label, const QString& pic)
{
    // With pic "img/", the checked indicator shows img/CheckBoxCheck.png and the unchecked one
    // img/CheckBox.png.
    return QStringLiteral("QCheckBox{color: rgb(") + label +
           QStringLiteral(";);}QCheckBox:indicator::checked {image: url(") + pic +
           QStringLiteral("CheckBoxCheck.png);}QCheckBox::indicator::unchecked {image: url(") + pic +
           QStringLiteral("CheckBox.png);}");
}

QString pictureButtonStyle(const QString& colour, const QString& pic, const QString& name,
                           const QString& property)
{
    // %4 sets the same property in the normal, hover and pressed states. For example, name
    // "Button" with "background-image" shows pic+Button.png, pic+ButtonHover.png and
    // pic+ButtonClick.png. One multi-argument arg() fills all four placeholders in a single pass,
    // so a % inside colour or pic is not replaced again.
    return QStringLiteral("QToolButton{border:0px;background-position:center;background-repeat:no-repeat;"
                          "color: rgb(%1;);%4: url(%2%3.png);}QToolButton:hover{%4: url(%2%3Hover.png); }"
                          "QToolButton:pressed{%4: url(%2%3Click.png); }")
        .arg(colour, pic, name, property);
}

QString activeButtonStyle(const QString& button, const QString& pic)
{
    // An enabled tool button: the Button picture set as background, with its Hover and Click
    // pictures and text in the given colour.
    return pictureButtonStyle(button, pic, QStringLiteral("Button"), QStringLiteral("background-image"));
}

QString inactiveButtonStyle(const QString& pic)
{
    // Fixed grey text and only the plain Button picture, with no hover or pressed picture, so the
    // button shows no response to the mouse.
    return QStringLiteral("QToolButton{border:0px;background-position:center;background-repeat:no-repeat;"
                          "color: rgb(127,127,127);background-image: url(") +
           pic + QStringLiteral("Button.png);}");
}

QString recordStyle(const QString& button, const QString& pic, const QString& normal, const QString& hover)
{
    // normal and hover are whole file names appended to pic, so the caller chooses the pictures
    // and their extension. Unlike pictureButtonStyle, which adds ".png", this sets no pressed
    // state.
    return QStringLiteral(
               "QPushButton{border:0px;background-position:center;background-repeat:no-repeat;color: rgb(") +
           button + QStringLiteral(";);background-image: url(") + pic + normal +
           QStringLiteral(");}QPushButton:hover{background-image: url(") + pic + hover +
           QStringLiteral("); }");
}

QString spinBoxStyle(const QString& spin)
{
    // Only the text colour varies; the background is always the fixed dark grey 63, 63, 63.
    return QStringLiteral("QSpinBox{background-color: rgb(63, 63, 63);color: rgb(") + spin +
           QStringLiteral(";);border: none;}");
}

QString comboStyle(const QString& text, const QString& select, const QString& back, const QString& pic)
{
    // text colours both the closed box and its popup list, select colours the chosen popup item,
    // and back colours the drop-down button. ComboboxBack.png, Menu.png, MenuClicked.png and
    // ComboboxTextBack.png are all taken from under pic.
    return QStringLiteral("QComboBox{border: 1px solid gray; color: rgb(") + text +
           QStringLiteral("); border-image: url(") + pic +
           QStringLiteral(
               "ComboboxBack.png);}QComboBox::drop-down:button{border-radius:5px; background:rgb(") +
           back + QStringLiteral(");} QComboBox::down-arrow{image: url(") + pic +
           QStringLiteral("Menu.png); right: 8px; }QComboBox::down-arrow:on{ image: url(") + pic +
           QStringLiteral("MenuClicked.png);}QComboBox QAbstractItemView::item{height:25px;}QComboBox "
                          "QAbstractItemView {outline: 0px solid gray; border: 1px  solid gray;color: rgb(") +
           text + QStringLiteral("); border-image: url(") + pic +
           QStringLiteral("ComboboxTextBack.png);selection-background-color: rgb(") + select +
           QStringLiteral("); }");
}

QString comboViewStyle(const QString& select)
{
    // %1 appears twice, so selected and hovered rows of the popup get the same colour.
    return QStringLiteral("QListView::item:selected{background-color: rgb(%1);}"
                          "QListView::item:hover{background-color: rgb(%1);}")
        .arg(select);
}

// The field shows where the list ends: its empty part takes the context menu.
QString listStyle(const QString& name, const QString& pic)
{
    // "#" + name as selector limits the sheet to that one list and its vertical scroll bar.
    // %2Up.png and %2Down.png are the scroll arrows' pictures.
    return QStringLiteral(
               "#%1{background-color: rgb(33, 36, 43);border: 1px solid rgb(54, 59, 70);border-radius: 4px;"
               "color: rgb(255, 255, 255);outline: 0px;}"
               "#%1::item:selected:active,#%1::item:selected:!active{background: qlineargradient(x1:0, y1:0, "
               "x2:0, y2:1, stop:0 #ff0400, stop:1 #ff0400);color: rgb(255, 255, 255);}"
               "#%1::item:hover{background: transparent;}"
               "#%1 QScrollBar:vertical{width: 20px;background: rgb(30,30,30);margin: 22px 0px 22px 0px;}"
               "#%1 QScrollBar::handle:vertical{background: rgb(117, 117, 117);border-radius: 3px;"
               "min-height: 30px;margin: 2px 4px 2px 6px;}"
               "#%1 QScrollBar::handle:vertical:pressed{background: rgb(117, 117, 117);}"
               "#%1 QScrollBar::add-line:vertical{height: 25px;background: rgb(30,30,30);"
               "subcontrol-position: bottom;subcontrol-origin: margin;}"
               "#%1 QScrollBar::sub-line:vertical{height: 25px;background: rgb(30,30,30);"
               "subcontrol-position: top;subcontrol-origin: margin;}"
               "#%1 QScrollBar::add-page:vertical,#%1 QScrollBar::sub-page:vertical{background: "
               "rgb(30,30,30);}"
               "#%1 QScrollBar::up-arrow:vertical{border-image: url(%2Up.png);width: 15px;height: 15px;"
               "margin: 1px 2px 1px 4px;}"
               "#%1 QScrollBar::down-arrow:vertical{border-image: url(%2Down.png);width: 15px;height: 15px;"
               "margin: 1px 2px 1px 4px;}")
        .arg(name, pic);
}

QString menuStyle(const QString& text, const QString& select, const QString& back)
{
    // The arguments fill %1, %2 and %3 in the order text, select, back. The background takes %3
    // although it comes first in the sheet.
    return QStringLiteral("QMenu{background-color: rgb(%3);color: rgb(%1);border: 1px solid rgb(54, 59, 70);"
                          "padding: 4px 0px;}QMenu::item{padding: 5px 24px 5px 16px;}"
                          "QMenu::item:selected{background-color: rgb(%2);}")
        .arg(text, select, back);
}

} // namespace MacroStyles
