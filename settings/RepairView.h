#ifndef REPAIRVIEW_H
#define REPAIRVIEW_H

#include <QString>

class QWidget;

// The repair dialog as the settings page's update flow drives it: a message, the ready offer or
// the progress of an upgrade. The dialog class is not built yet, so this is an explicit stand-in:
// it keeps the view the flow asked for and shows no window. Tests read what it keeps.
namespace RepairView {

enum class View
{
    Reset,
    Notice,
    Ready,
    Upgrading
};

// Creates the one repair dialog when none exists.
void create();

void resetView();
void setNoticeText(const QString& text);
void showNotice();
void showReady();
void showUpgrading();

// Places the dialog over page, shifted by dx, dy, and shows it modelessly but window-modal.
void showOver(QWidget* page, int dx, int dy);
void close();

// What the flow asked for last.
View view();
QString noticeText();
bool shown();

} // namespace RepairView

#endif
