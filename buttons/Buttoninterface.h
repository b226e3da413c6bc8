#ifndef BUTTONINTERFACE_H
#define BUTTONINTERFACE_H

#include "FlashDataMap.h"

#include <QString>
#include <QWidget>

class QFrame;

// The button page of the configuration window. It creates the device session object; for now it
// shows its background only and keeps the page flags the session and the wait dialog rely on.
class Buttoninterface : public QWidget
{
    Q_OBJECT

public:
    explicit Buttoninterface(QWidget* parent = nullptr);

public slots:
    void SlotUpDataButtonUIButton(const FlashDataMap& image);
    void SlotUpDataButtonUIB(FlashDataMap image);
    void SlotFormResetButton();
    void SlotUpDataConfigUI(const int& count, const int& index, const bool& enabled);
    void SlotMouseIndex(int index);
    void SlotAddMacroButton();
    void SlotDeleteMacroButton(QString MacroName);
    void SlotUpDataMacro(QString MacroName, int index);
    void SlotMacroRename(QString OldName, QString NewName);
    void SlotAllLanguage(int language);

private:
    QFrame* ButtonPage = nullptr;
};

#endif
