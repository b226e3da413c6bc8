#ifndef MYLINEEDIT_H
#define MYLINEEDIT_H

#include <QLineEdit>

// The field of the key-combination dialog: keys reach the dialog through its keyboard hook, so a
// typed key neither changes the text nor travels on to the dialog. Edits through the context menu
// or a drop still work.
class MyLineEdit : public QLineEdit
{
public:
    explicit MyLineEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

#endif
