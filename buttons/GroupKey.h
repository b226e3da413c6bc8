#ifndef GROUPKEY_H
#define GROUPKEY_H

#include <QDialog>
#include <functional>

namespace Ui {
class GroupKey;
}
class KeyboardHook;

// Composes a key combination of at most three items: the checked modifiers (Shift, Ctrl, Alt,
// Win) and keys pressed on the keyboard, which the dialog's own keyboard hook reports from
// construction until the dialog closes. A combination stays open for 2000 ms after its first key;
// a fourth key begins a new one. OK with more than three items shows GroupMaxThree and empties the
// captured keys. After exec(), which returns Rejected whatever the user did, KeyText holds the
// combination ("Ctrl+Alt+Del", possibly "") when Confirmed is set.
class GroupKey : public QDialog
{
    Q_OBJECT

public:
    // How long a combination takes keys after its first one.
    static constexpr qint64 CombinationMs = 2000;

    explicit GroupKey(QWidget* parent = nullptr);
    ~GroupKey() override;

    // The name a captured key shows: the keyboard rows of the macro key table; "" for the
    // modifiers, the Windows keys and any code without a row.
    static QString KeyNameOf(int virtualKey);

    bool Confirmed = false;
    QString KeyText;

    // Milliseconds on a monotonic clock, read by the 2000 ms rule; tests replace it.
    std::function<qint64()> Clock;

    // Every way out drops the hook and its callback.
    void done(int result) override;

public slots:
    void on_CloseButton_clicked();
    void on_NewHong_2_clicked();
    void on_NewHong_clicked();
    void UpdateCapslockTip(int keyCode, bool downOrUp, bool aotu);
    void on_lineEdit_textEdited(const QString& text);
    void SlotAllLanguage(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void dropHook();

    KeyboardHook* Hook;
    int PlusCount = 0;
    int LastKey = -1;
    bool FirstKey = true;
    qint64 KeyTimerStart = 0; // Clock() at the first key of the open combination
    Ui::GroupKey* ui;
    QString PicturePath;
};

#endif
