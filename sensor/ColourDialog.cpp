/*
 * Qt's colour dialog, retitled on every language change so its title is translated along with its
 * labels.
 */
#include "ColourDialog.h"

#include <QEvent>

ColourDialog::ColourDialog(QWidget* parent) : QColorDialog(parent) {}

void ColourDialog::changeEvent(QEvent* event)
{
    QColorDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(QColorDialog::tr("Select Color"));
}
