#ifndef MACRO_H
#define MACRO_H

#include "FlashDataMap.h"
#include "MacroEventList.h"
#include "MacroFile.h"
#include "MacroRecorder.h"

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class Macro;
}
class QButtonGroup;
class QListWidgetItem;

// The macro page of the configuration window: the user's macros on the left, the events of the
// shown macro in the middle, recording, delay mode, repeat mode, event insertion and saving on
// the right. Macros are recorded from the keys typed into the program's windows.
class Macro : public QWidget
{
    Q_OBJECT

public:
    explicit Macro(QWidget* parent = nullptr);
    ~Macro() override;

    // The largest fixed delay.
    static constexpr int MaxFixedDelay = 65535;

    // The event list changed, or the repeat setting, since the macro was last saved.
    bool eventsChanged() const { return EventsChanged; }
    bool repeatChanged() const { return RepeatChanged; }

public slots:
    void SlotButtonToMacro(FlashDataMap DataMap, int KeyNumer);
    void SlotMacroDownLoadData(QString MacroName, int index);
    void SlotSetMacroPage();
    void on_NewHong_clicked();
    void on_DeleteHong_clicked();
    void on_Amend_clicked();
    void on_ChooseEvent_activated(int index);
    void on_DeleteKey_clicked();
    void on_StartRecord_clicked();
    void on_StopRecord_clicked();
    void on_Save_clicked();
    void UpdateCapslockTip(int keyCode, bool downOrUp, bool aotu);
    void SlotAllLanguage(int index);
    void on_listWidgetKey_itemChanged(QListWidgetItem* item);
    void on_NumberEdit_valueChanged(int value);
    void on_listWidgetHong_clicked(QModelIndex index);
    void on_listWidgetHong_customContextMenuRequested(QPoint pos);
    void ExPortMacro();
    void RenameMacro();
    void DeleteMacro();
    void CreateMewMacro();
    void InPortMacro();
    void on_DelayTime_valueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Styles and colours (construction).
    void SetStyles();
    void SetSaveActive(bool active);
    void MarkRepeatChanged();
    void MarkEventsChanged();

    // The macro list and the macro files.
    void FillMacroList();
    void ReadMacroFile();
    void ShowRepeatValue(int value);
    void LoadCurrentMacro();
    void ShowMacroOfKeyboard();
    bool MacroSelected() const;
    // The row a context-menu action works on, else the current row.
    QListWidgetItem* ActionItem() const;
    QListWidgetItem* ShownItem() const;
    bool NameListed(const QString& name) const;
    // The repeat value of the controls: 254, 255, 253 or the count.
    int RepeatValue() const;
    // The events the event list shows.
    QVector<MacroFile::Event> ShownEvents() const;
    // Shows a macro and its repeat value as a click does, nothing marked changed.
    void ShowMacro(const QVector<MacroFile::Event>& events, int repeat);
    void ShowFileMessage(const QString& text);
    // The file of macro name is there but not read whole, and it is kept as it is; false, nothing
    // shown, when it is read whole or not there.
    bool TellUnreadable(const QString& name);
    // Whether insertion keeps the event list within what a macro file holds; if not, says so.
    bool RoomFor(MacroEventList::Insertion insertion);
    // SameMacro over the page; dy moves it from the centre.
    void ShowSameMacro(int dy);
    // Refuses a name the list or the folder holds (SameMacro) or that cannot name a file.
    bool NameFree(const QString& name, int sameMacroDy);
    void WaitProcessingEvents(int ms);

    // The event list.
    void InsertKeyEvent(int kind, int code, bool press);
    void InsertMouseClick(int bit);
    void InsertDelay(double milliseconds);

    // Recording.
    void RestoreIdleControls();
    void ShowRecordingNotice(bool pleaseStop);

    template <typename DialogType> void PlaceEntryDialog(DialogType& dialog);

    Ui::Macro* ui;
    QString MacroFolder;
    QString MacroFilePath;
    QButtonGroup* DelayModeGroup = nullptr;
    QButtonGroup* RepeatModeGroup = nullptr;
    QString ButtonColorText;
    QString PictureFolder;
    bool EventsChanged = false;
    bool RepeatChanged = false;
    QString MenuExportText;
    QString MenuRenameText;
    QString MenuDeleteText;
    QString MenuNewText;
    QString MenuImportText;
    QString MacroLabelPrefix;

    std::unique_ptr<MacroEventList> Events;
    std::unique_ptr<MacroRecorder> Recorder;
    // The macro whose events the list shows; a right-click makes another row current only while
    // its menu is open.
    QPersistentModelIndex ShownMacro;
    // The macro a context menu was opened on (invalid on the empty part of the list): the menu's
    // actions work on it.
    QPersistentModelIndex ContextMacro;
};

#endif
