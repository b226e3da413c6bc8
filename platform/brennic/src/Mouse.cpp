/*
 * Keeps four onboard profile images per mouse, each starting from the model's factory image. Every
 * change to the profile or an image increments a generation counter.
 */
#include "Mouse.h"

#include "DeviceTables.h"
#include "FactoryImage.h"

namespace brennic {

Mouse::Mouse(std::string mouseId, int modelNumber) : id(std::move(mouseId)), model(modelNumber)
{
    // An unknown model leaves cid and mid at 0.
    if (const MouseModel* m = mouseModel(model)) {
        cid = m->cid;
        mid = m->mid;
    }
    m_images.fill(factoryImage(model));
}

bool Mouse::setProfile(int profile)
{
    if (!hasProfiles || profile < 0 || profile >= ProfileCount)
        return false;
    m_profile = profile;
    changed();
    return true;
}

void Mouse::setImage(const FlashDataMap& image)
{
    setImage(m_profile, image);
}

void Mouse::setImage(int profile, const FlashDataMap& image)
{
    // A profile out of range is ignored, with no generation bump.
    if (profile < 0 || profile >= ProfileCount)
        return;
    m_images[size_t(profile)] = image;
    changed();
}

void Mouse::factoryReset()
{
    m_images.fill(factoryImage(model));
    m_profile = 0;
    changed();
}

void Mouse::nextDpiLevel()
{
    FlashDataMap& current = m_images[size_t(m_profile)];
    // A level count outside 1-8 is treated as 1, so the level becomes 0. With six levels, level 5
    // wraps to 0.
    const int count = current.dpiLevelCount >= 1 && current.dpiLevelCount <= 8 ? current.dpiLevelCount : 1;
    current.currentDpiLevel = uint8_t((current.currentDpiLevel + 1) % count);
    changed();
}

void Mouse::nextReportRate(uint8_t maxRateCode)
{
    FlashDataMap& current = m_images[size_t(m_profile)];
    current.reportRate = nextRateCode(current.reportRate, maxRateCode);
    changed();
}

} // namespace brennic
