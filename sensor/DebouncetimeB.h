#ifndef DEBOUNCETIMEB_H
#define DEBOUNCETIMEB_H

#include <QFrame>

namespace Ui {
class DebouncetimeB;
}

// A slider for the debounce time: the value itself (1..20) is written to image byte 6 when the
// handle is released. No page places it.
class DebouncetimeB : public QFrame
{
    Q_OBJECT

public:
    explicit DebouncetimeB(QWidget* parent = nullptr);
    ~DebouncetimeB() override;

private slots:
    void on_Debunce_sliderMoved(int position);
    void on_Debunce_valueChanged(int value);

private:
    Ui::DebouncetimeB* ui;
    QString PictureFolder;
};

#endif
