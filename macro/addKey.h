#ifndef ADDKEY_H
#define ADDKEY_H

#include <QDialog>

namespace Ui {
class addKey;
}
class KeyboardHook;

// Captures one key for the macro's event list through its own keyboard hook, so that left and
// right modifiers, the Windows keys and Print Screen each give their own name. The field shows
// the key of the last key event; OK confirms it. The answer is Confirmed and KeyName, read after
// exec(). The hook is dropped however the dialog closes.
class addKey : public QDialog
{
    Q_OBJECT

public:
    explicit addKey(QWidget* parent = nullptr);
    ~addKey() override;

    bool Confirmed = false;
    QString KeyName;

    // Opens at a key already held (the row being edited): OK without a key event keeps it.
    void SetKey(const QString& name);

    void done(int result) override;

public slots:
    void SlotAllLanguage(int index);
    void on_CloseButton_clicked();
    void on_NewHong_clicked();
    void on_NewHong_2_clicked();
    void UpdateCapslockTip(int keyCode, bool downOrUp, bool aotu);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Ui::addKey* ui;
    KeyboardHook* Hook;
    QString PictureFolder;
};

#endif
