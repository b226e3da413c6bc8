#ifndef MESSAGENOTICE_H
#define MESSAGENOTICE_H

#include <QDialog>

class LanguageTable;
class QAbstractButton;
class QFrame;
class QLabel;

// A notice that only tells: one message and one confirm button (NewHong), which closes it as the
// close button does. The message is entry 0 of the notice's own language table, the button's text
// entry 2 of the question table.
class MessageNotice : public QDialog
{
    Q_OBJECT

public:
    explicit MessageNotice(QWidget* parent = nullptr);

public slots:
    void on_NewHong_clicked();
    void on_CloseButton_clicked();
    void SlotAllLanguage(int index);

protected:
    // After setupUi: the notice's look, its texts in the current language and on every change,
    // and its fonts scaled.
    void setUpNotice(QFrame* frame, QLabel* message, QAbstractButton* closeButton, QAbstractButton* confirm,
                     const LanguageTable& table);

private:
    QLabel* Message = nullptr;
    QAbstractButton* Confirm = nullptr;
    const LanguageTable* Table = nullptr;
};

#endif
