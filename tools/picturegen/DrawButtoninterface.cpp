// Pictures of the button page: Picture/Buttoninterface/.
#include "PictureKit.h"

using namespace pictures;

namespace {

const QString Folder = QStringLiteral("Buttoninterface/");

} // namespace

REGISTER_PICTURES(Buttoninterface)
{
    // The debounce-time chooser.
    return comboSet(Folder);
}
