#ifndef ELIDEDTOOLBUTTON_H
#define ELIDEDTOOLBUTTON_H

#include <QToolButton>

// A tool button whose text, when it does not fit, is drawn cut at its end with an ellipsis (as a
// list cuts its rows), not centred and cut at both ends. text() stays the whole text.
class ElidedToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit ElidedToolButton(QWidget* parent = nullptr);

    // The text as drawn at the button's present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

#endif
