#ifndef COLOURDIALOG_H
#define COLOURDIALOG_H

#include <QColorDialog>

// The DPI levels' colour chooser: Qt's colour dialog, whose title follows a language switch as its
// labels do (Qt sets the title only once, when the dialog is built).
class ColourDialog : public QColorDialog
{
    Q_OBJECT

public:
    explicit ColourDialog(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
};

#endif
