// Pictures of the receiver-light dialog that the settings page's own set does not hold:
// Picture/FormSetting/Back.png and the close button's faces.
#include "PictureKit.h"

using namespace pictures;

namespace {

const QString Folder = QStringLiteral("FormSetting/");

} // namespace

REGISTER_PICTURES(LedInfo)
{
    bool ok = save(panel(638, 318), Folder + "Back.png");
    ok &= save(icon(20, Glyph::Close, theme::Muted), Folder + "Close.png");
    ok &= save(icon(20, Glyph::Close, theme::Text, theme::PanelLight), Folder + "CloseHover.png");
    ok &= save(icon(20, Glyph::Close, theme::Text, theme::Danger), Folder + "CloseClick.png");
    return ok;
}
