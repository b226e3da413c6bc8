/*
 * Installs a per-button filter that clears WA_UnderMouse on a hide event and passes every event
 * on.
 */
#include "HoverReset.h"

#include <QEvent>
#include <QWidget>

namespace {

class HoverResetFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType())
            static_cast<QWidget*>(watched)->setAttribute(Qt::WA_UnderMouse, false);
        return false;
    }
};

} // namespace

void HoverReset::install(QWidget* button)
{
    // The filter is parented to the button, so Qt deletes it with the button.
    button->installEventFilter(new HoverResetFilter(button));
}
