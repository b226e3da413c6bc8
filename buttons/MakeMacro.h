#ifndef MAKEMACRO_H
#define MAKEMACRO_H

#include "MessageNotice.h"

namespace Ui {
class MakeMacro;
}

// Notice of the button page: the macro function was picked while no macro exists.
class MakeMacro : public MessageNotice
{
    Q_OBJECT

public:
    explicit MakeMacro(QWidget* parent = nullptr);
    ~MakeMacro() override;

private:
    Ui::MakeMacro* ui;
    QString PicturePath;
};

#endif
