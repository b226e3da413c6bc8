#ifndef MACROSTYLES_H
#define MACROSTYLES_H

#include <QString>

// The style sheets of the macro page, from its picture folder pic and the colours of Config.ini.
// The button page's profile box shares the drop-down list's.
namespace MacroStyles {

QString labelStyle(const QString& label);
QString checkBoxStyle(const QString& label, const QString& pic);
// A tool button in colour showing the picture pic + name + ".png" as property ("background-image",
// "border-image"), and its "Hover" and "Click" pictures.
QString pictureButtonStyle(const QString& colour, const QString& pic, const QString& name,
                           const QString& property);
QString activeButtonStyle(const QString& button, const QString& pic);
QString inactiveButtonStyle(const QString& pic);
// A record button with the pictures normal and hover.
QString recordStyle(const QString& button, const QString& pic, const QString& normal, const QString& hover);
QString spinBoxStyle(const QString& spin);
// A drop-down list and the view of its items.
QString comboStyle(const QString& text, const QString& select, const QString& back, const QString& pic);
QString comboViewStyle(const QString& select);
// A dark field with white text, a solid red selection and no hover highlight, and its wide dark
// scroll bar; name is the list's object name.
QString listStyle(const QString& name, const QString& pic);
// The macro list's context menu in the colours of the page's drop-down list.
QString menuStyle(const QString& text, const QString& select, const QString& back);

} // namespace MacroStyles

#endif
