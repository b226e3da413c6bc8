#ifndef STOPCLOSETIME_H
#define STOPCLOSETIME_H

#include <QFrame>
#include <array>

namespace Ui {
class StopCloseTime;
}

// The sleep-time table: entry i of the chooser stands for SleepTimeUnits[i] units of 10 s in
// image byte 8 (10 s, 30 s, 1, 5, 10, 15, 20, 25, 30, 35 and 40 minutes).
constexpr std::array<int, 11> SleepTimeUnits = {1, 3, 6, 30, 60, 90, 120, 150, 180, 210, 240};

// The entry that shows a stored sleep time of units (seconds / 10); -1 when no entry does, and
// the page then leaves its chooser as it is.
int SleepTimeIndexOfUnits(int units);

// The sleep-time chooser of the lighting and settings pages. A choice of the user writes the
// entry's units (image byte 8); the page sets the texts with SetItemText and shows the stored
// value with SetIndex, which never writes.
class StopCloseTime : public QFrame
{
    Q_OBJECT

public:
    explicit StopCloseTime(QWidget* parent = nullptr);
    ~StopCloseTime() override;

    // Shows entry index without writing; the chooser's signals are blocked meanwhile. An index
    // outside 0..10 (SleepTimeIndexOfUnits found none) leaves the shown entry.
    void SetIndex(int index);
    // Index outside 0..10: nothing.
    void SetItemText(int index, QString text);

private slots:
    void on_StopClose_activated(int index);

private:
    Ui::StopCloseTime* ui;
    QString PictureFolder;
};

#endif
