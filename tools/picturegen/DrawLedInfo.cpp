// Pictures of the receiver-light dialog that the settings page's own set does not hold:
// Picture/FormSetting/Back.png and the close button's faces.
#include "PictureKit.h"

using namespace pictures;

namespace {

const QString Folder = QStringLiteral("FormSetting/");

} // namespace

REGISTER_PICTURES(LedInfo)
{
    bool ok = save(opaquePanel(638, 318), Folder + "Back.png");
    ok &= closeFaces(Folder);
    return ok;
}
