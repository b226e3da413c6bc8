#ifndef GROUPMAXTHREE_H
#define GROUPMAXTHREE_H

#include "MessageNotice.h"

namespace Ui {
class GroupMaxThree;
}

// Notice of the key-combination dialog: a combination holds at most three keys.
class GroupMaxThree : public MessageNotice
{
    Q_OBJECT

public:
    explicit GroupMaxThree(QWidget* parent = nullptr);
    ~GroupMaxThree() override;

private:
    Ui::GroupMaxThree* ui;
    QString PicturePath;
};

#endif
