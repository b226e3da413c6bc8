#ifndef LESSTHREE_H
#define LESSTHREE_H

#include "MessageNotice.h"

namespace Ui {
class LessThree;
}

// Notice raised after a short debounce-time choice.
class LessThree : public MessageNotice
{
    Q_OBJECT

public:
    explicit LessThree(QWidget* parent = nullptr);
    ~LessThree() override;

private:
    Ui::LessThree* ui;
    QString PictureFolder;
};

#endif
