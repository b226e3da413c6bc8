// Pictures of the lighting page: Picture/Light/ (the settings page's sleep-time chooser uses them too).
#include "PictureKit.h"

using namespace pictures;

namespace {

const QString Folder = QStringLiteral("Light/");

} // namespace

REGISTER_PICTURES(Light)
{
    bool ok = comboSet(Folder);
    ok &= presetSwatches(Folder, 28, 3, 1.5);
    ok &= save(hueStrip(308, 34), Folder + "ColorBoard.png");
    ok &= save(sliderHandle(), Folder + "HuaKuai.png");
    ok &= save(icon(14, Glyph::Plus, theme::Text), Folder + "Add.png");
    ok &= save(minusBar(), Folder + "Reduce.png");
    ok &= save(toggle(true), Folder + "Open.png");
    ok &= save(toggle(false), Folder + "Close.png");
    ok &= save(emptyPreview(), Folder + "PreviewColor.png");
    return ok;
}
