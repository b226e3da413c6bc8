#include "RepairView.h"

#include "FirmwareUpdateState.h"
#include "NoticeFrame.h"
#include "UpDataParam.h"
#include "UpDateRepair.h"

#include <QPointer>

namespace RepairView {

namespace {

struct Asked
{
    View view = View::Reset;
    QString notice;
};

// Counts the shows asked for; a close cancels one still waiting for the wait dialog.
int showRequests = 0;

Asked& asked()
{
    static Asked last;
    return last;
}

UpDateRepair* dialog()
{
    return EnsureUpDateRepairDialog();
}

} // namespace

void create()
{
    dialog();
}

void resetView()
{
    asked() = Asked();
    dialog()->ResetView();
}

void setNoticeText(const QString& text)
{
    asked().notice = text;
    dialog()->SetNoticeText(text);
}

void showNotice()
{
    asked().view = View::Notice;
    dialog()->ShowNotice();
}

void showReady()
{
    asked().view = View::Ready;
    dialog()->ShowReady();
}

void showUpgrading()
{
    asked().view = View::Upgrading;
    dialog()->ShowUpgrading();
}

void showOver(QWidget* page, int dx, int dy)
{
    UpDateRepair* repair = dialog();
    const int request = ++showRequests;
    // Never under the wait dialog of a session start, which would hide its message: it shows
    // once that wait has closed.
    UpDataParam::afterWaits(repair, [repair, request, target = QPointer<QWidget>(page), dx, dy]() {
        if (request != showRequests || !target)
            return;
        NoticeFrame::placeOver(repair, target, dx, dy);
        repair->setWindowModality(Qt::ApplicationModal);
        repair->show();
    });
}

void close()
{
    ++showRequests;
    if (UpDateRepairDialog)
        UpDateRepairDialog->close();
}

View view()
{
    return asked().view;
}

QString noticeText()
{
    return asked().notice;
}

bool shown()
{
    return UpDateRepairDialog && UpDateRepairDialog->isVisible();
}

} // namespace RepairView
