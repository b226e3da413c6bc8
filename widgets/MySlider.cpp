#include "MySlider.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

MySlider::MySlider(QWidget* parent) : QSlider(parent) {}

MySlider::~MySlider() = default;

void MySlider::mousePressEvent(QMouseEvent* event)
{
    QSlider::mousePressEvent(event);
    // Horizontal position whatever the orientation or button; truncated, not snapped to the step.
    const double fraction = double(event->pos().x()) / double(width());
    setValue(int(minimum() + double(maximum() - minimum()) * fraction));
    if (QWidget* parent = parentWidget()) {
        QEvent pressed{QEvent::Type(PressedEventType)};
        QCoreApplication::sendEvent(parent, &pressed);
    }
}
