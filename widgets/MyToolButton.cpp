/*
 * Acts on the left press itself: the base press handlers are skipped, so checking and clicked are
 * done here directly.
 */
#include "MyToolButton.h"

#include <QMouseEvent>

MyToolButton::MyToolButton(QWidget* parent) : QToolButton(parent) {}

MyToolButton::~MyToolButton() = default;

void MyToolButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setChecked(true);
    emit clicked(false);
}

void MyToolButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setChecked(true);
    emit clicked(true);
}
