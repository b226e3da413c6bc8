#ifndef REPAIRVIEW_H
#define REPAIRVIEW_H

#include <QString>

class QWidget;

// The repair dialog (UpDateRepairDialog) as the settings page's update flow drives it: a message,
// the ready offer or the progress of an upgrade. It keeps which view and message the flow asked
// for last, so that the flow's tests can read them without knowing the dialog's widgets.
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

// Places the dialog over page (centred, shifted by dx, dy), makes it modal and shows it.
void showOver(QWidget* page, int dx, int dy);
void close();

// What the flow asked for last.
View view();
QString noticeText();
// The dialog is on screen.
bool shown();

} // namespace RepairView

#endif
