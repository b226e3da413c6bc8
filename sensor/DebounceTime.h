#ifndef DEBOUNCETIME_H
#define DEBOUNCETIME_H

#include <QFrame>

namespace Ui {
class DebounceTime;
}

// The debounce-time chooser of the button page: sixteen entries, index = the debounce value of
// image byte 6. A change of the index writes it at once; a value of 7 or less chosen outside a
// page fill then brings up the LessThree notice. The page sets the item texts with SetItemUnit
// whenever the language is set, and shows the device's value with SetIndex inside
// ButtonUiLoading (a changed index is written like a choice, but shows no notice).
class DebounceTime : public QFrame
{
    Q_OBJECT

public:
    explicit DebounceTime(QWidget* parent = nullptr);
    ~DebounceTime() override;

    static constexpr int ValueCount = 16;

    // Index 0..15; others change and send nothing. The same index again runs nothing.
    void SetIndex(int index);
    // Item index reads index in decimal followed by unit ("5ms"); index outside 0..15: nothing.
    void SetItemUnit(int index, QString unit);

private slots:
    void on_Debunce_currentIndexChanged(int index);

private:
    Ui::DebounceTime* ui;
    QString PictureFolder;
};

#endif
