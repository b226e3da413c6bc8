#include "mytoolButtonEnter.h"

#include "DialogChange.h"

mytoolButtonEnter::mytoolButtonEnter(QWidget* parent) : QToolButton(parent) {}

mytoolButtonEnter::~mytoolButtonEnter() = default;

// The hover refresh replaces the base handling: the button draws no hover state of its own.
void mytoolButtonEnter::enterEvent(QEvent* event)
{
    Q_UNUSED(event);
    const int index = ListIndexFromName(objectName(), QStringLiteral("btn"));
    if (index >= 0)
        UpdateDeviceButtonImage(index);
}

void mytoolButtonEnter::leaveEvent(QEvent* event)
{
    Q_UNUSED(event);
}
