#ifndef MYSLIDER_H
#define MYSLIDER_H

#include <QSlider>

// A slider that jumps to the pressed position.
class MySlider : public QSlider
{
    Q_OBJECT

public:
    explicit MySlider(QWidget* parent = nullptr);
    ~MySlider() override;

    // Sent synchronously to the parent after every press; no window of the program handles it.
    static constexpr int PressedEventType = 1001;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

#endif
