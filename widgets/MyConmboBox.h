#ifndef MYCONMBOBOX_H
#define MYCONMBOBOX_H

#include <QComboBox>

// A combo box that remembers the index it showed when the mouse was pressed (so a page can
// undo a choice it could not send) and draws its closed box with the current text centred.
class MyConmboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit MyConmboBox(QWidget* parent = nullptr);
    ~MyConmboBox() override;

    int PressIndex = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

#endif
