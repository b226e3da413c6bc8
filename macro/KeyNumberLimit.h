#ifndef KEYNUMBERLIMIT_H
#define KEYNUMBERLIMIT_H

#include "MessageNotice.h"

namespace Ui {
class KeyNumberLimit;
}

// Tells that recording stopped at the limit of 70 key events. Both buttons only close it.
class KeyNumberLimit : public MessageNotice
{
    Q_OBJECT

public:
    explicit KeyNumberLimit(QWidget* parent = nullptr);
    ~KeyNumberLimit() override;

private:
    Ui::KeyNumberLimit* ui;
    QString PictureFolder;
};

#endif
