/*
 * Empty handlers leave each key event accepted, so it neither edits the text nor propagates.
 */
#include "MyLineEdit.h"

MyLineEdit::MyLineEdit(QWidget* parent) : QLineEdit(parent) {}

void MyLineEdit::keyPressEvent(QKeyEvent* event)
{
    Q_UNUSED(event);
}

void MyLineEdit::keyReleaseEvent(QKeyEvent* event)
{
    Q_UNUSED(event);
}
