// Pictures of the lighting page: Picture/Light/ (the settings page's sleep-time chooser uses them too).
#include "PictureKit.h"

using namespace pictures;

namespace {

const QString Folder = QStringLiteral("Light/");

} // namespace

REGISTER_PICTURES(Light)
{
    // The sleep-time chooser.
    return comboSet(Folder);
}
