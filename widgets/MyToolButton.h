#ifndef MYTOOLBUTTON_H
#define MYTOOLBUTTON_H

#include <QToolButton>

// A checkable tool button that acts at the press: a left press checks it and emits
// clicked(false); the second press of a double click emits clicked(true). The button is never
// drawn pressed down and a release emits nothing; other mouse buttons do nothing.
class MyToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit MyToolButton(QWidget* parent = nullptr);
    ~MyToolButton() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

#endif
