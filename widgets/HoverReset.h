#ifndef HOVERRESET_H
#define HOVERRESET_H

class QWidget;

// A button hidden by its own click, or with its window, gets no leave event while it is hidden and
// would come back in its hover look wherever the pointer is. Installed on such a button, this
// forgets the pointer when the button is hidden; Qt sets it again if the pointer is over the
// button when it shows.
namespace HoverReset {
void install(QWidget* button);
}

#endif
