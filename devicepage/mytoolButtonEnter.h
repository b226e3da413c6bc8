#ifndef MYTOOLBUTTONENTER_H
#define MYTOOLBUTTONENTER_H

#include <QToolButton>

// A device button of the device page: entering it with the mouse refreshes the device it shows.
class mytoolButtonEnter : public QToolButton
{
public:
    explicit mytoolButtonEnter(QWidget* parent = nullptr);
    ~mytoolButtonEnter() override;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

#endif
