#include "RepairView.h"

namespace RepairView {

namespace {

struct State
{
    View view = View::Reset;
    QString notice;
    bool shown = false;
};

State& state()
{
    static State current;
    return current;
}

} // namespace

void create() {}

void resetView()
{
    state().view = View::Reset;
    state().notice.clear();
}

void setNoticeText(const QString& text)
{
    state().notice = text;
}

void showNotice()
{
    state().view = View::Notice;
}

void showReady()
{
    state().view = View::Ready;
}

void showUpgrading()
{
    state().view = View::Upgrading;
}

void showOver(QWidget*, int, int)
{
    state().shown = true;
}

void close()
{
    state().shown = false;
}

View view()
{
    return state().view;
}

QString noticeText()
{
    return state().notice;
}

bool shown()
{
    return state().shown;
}

} // namespace RepairView
