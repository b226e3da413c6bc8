#ifndef MOUSEOFFLINE_H
#define MOUSEOFFLINE_H

#include <QDialog>

// Which wording the offline notice shows: 0 = a change was asked for while the device is
// offline, 1 = the wait dialog gave up waiting for the device. Set by the top window just
// before it raises the notice; GUI thread only.
extern int OfflineNoticeKind;

namespace Ui {
class MouseOffLine;
}

// Notice: the mouse is offline. Also closes itself when the device answers again
// (PostMsg::SigCloseOffOnline).
class MouseOffLine : public QDialog
{
    Q_OBJECT

public:
    explicit MouseOffLine(QWidget* parent = nullptr);
    ~MouseOffLine() override;

public slots:
    void on_NewHong_clicked();
    void on_CloseButton_clicked();
    void SlotAllLanguage(int index);

private:
    Ui::MouseOffLine* ui;
    QString PictureFolder;
};

#endif
