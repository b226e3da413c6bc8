#ifndef DEBOUNCETIMEC_H
#define DEBOUNCETIMEC_H

#include <QFrame>

namespace Ui {
class DebouncetimeC;
}

// "+" and "-" for the debounce time: each step writes the new value (0..20) to image byte 6.
// No page places it.
class DebouncetimeC : public QFrame
{
    Q_OBJECT

public:
    explicit DebouncetimeC(QWidget* parent = nullptr);
    ~DebouncetimeC() override;

private slots:
    void on_AddLevelA_clicked();
    void on_ReduceLevelA_clicked();

private:
    Ui::DebouncetimeC* ui;
    QString PictureFolder;
};

#endif
