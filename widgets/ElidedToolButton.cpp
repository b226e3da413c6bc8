/*
 * Paints the tool button through the style as usual, with the option's text swapped for a copy
 * elided at its end.
 */
#include "ElidedToolButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

ElidedToolButton::ElidedToolButton(QWidget* parent) : QToolButton(parent) {}

QString ElidedToolButton::shownText() const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const int room =
        contentsRect().width() - 2 * style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
    return option.fontMetrics.elidedText(option.text, Qt::ElideRight, room);
}

void ElidedToolButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text = shownText();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
