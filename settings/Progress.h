#ifndef PROGRESS_H
#define PROGRESS_H

#include <QDialog>
#include <QString>

namespace Ui {
class Progress;
}

// A progress notice for firmware updates: a caption with the percentage, a bar, OK and close.
// Its buttons lead back to the device page after a failure, or let the update continue.
class Progress : public QDialog
{
    Q_OBJECT

public:
    explicit Progress(QWidget* parent = nullptr);
    ~Progress() override;

public slots:
    void SlotAllLanguage(int index);
    void SlotCloseProgress();
    void SlotProgress(int schedue, int Discrib);
    void on_CloseButton_clicked();
    void on_NewHong_clicked();

private:
    QString progressText(int percent) const;
    void finish();

    Ui::Progress* ui;
    QString PictureFolder;
    QString CaptionText;
    QString FinishedText;
    QString FailureText;
};

#endif
