#ifndef SAMEMACRO_H
#define SAMEMACRO_H

#include "MessageNotice.h"

namespace Ui {
class SameMacro;
}

// Tells that a new, imported or renamed macro would take a name the macro list already holds. Both buttons
// only close it.
class SameMacro : public MessageNotice
{
    Q_OBJECT

public:
    explicit SameMacro(QWidget* parent = nullptr);
    ~SameMacro() override;

private:
    Ui::SameMacro* ui;
    QString PictureFolder;
};

#endif
