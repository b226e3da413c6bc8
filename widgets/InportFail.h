#ifndef INPORTFAIL_H
#define INPORTFAIL_H

#include <QDialog>

// Outcome of the last configuration import: 0 none, 1 the file cannot be opened or its magic
// differs, 2 its sensor or DPI level count does not fit the device. Written by the import of
// the device session, read by InportFail; it lives here because the session links this library.
extern int ImportResult;

namespace Ui {
class InportFail;
}

// Notice: the imported configuration does not match the device; the wording follows
// ImportResult (1: unreadable file or wrong magic, 2: sensor or DPI level count differ).
class InportFail : public QDialog
{
    Q_OBJECT

public:
    explicit InportFail(QWidget* parent = nullptr);
    ~InportFail() override;

public slots:
    void on_NewHong_clicked();
    void SlotAllLanguage(int index);
    void on_CloseButton_clicked();

private:
    Ui::InportFail* ui;
    QString PictureFolder;
};

#endif
