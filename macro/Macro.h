#ifndef MACRO_H
#define MACRO_H

#include "FlashDataMap.h"

#include <QString>
#include <QWidget>

class QFrame;

// True while a keyboard macro is being recorded; the top window then drops every key.
// GUI thread only.
extern bool MacroRecording;

// The macro page of the configuration window. For now it shows its background only.
class Macro : public QWidget
{
    Q_OBJECT

public:
    explicit Macro(QWidget* parent = nullptr);

public slots:
    void SlotSetMacroPage();
    void SlotButtonToMacro(FlashDataMap image, int button);
    void SlotMacroDownLoadData(QString name, int button);
    void SlotAllLanguage(int index);

private:
    QFrame* MacroPage = nullptr;
};

#endif
