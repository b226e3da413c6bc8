// Fuzz target of the emulated mice's saved state: any state file leaves the scenario's devices in
// place, each mouse with one whole image.
#include "BrennicControl.h"
#include "FuzzSupport.h"

namespace control = brennic::control;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool world = [] {
        fuzz::folder();
        control::resetWorld();
        return true;
    }();
    Q_UNUSED(world);
    fuzz::writeFile(control::stateFilePath(), fuzz::bytes(data, size));
    control::restart();
    fuzz::require(control::receiverIds() == QStringList("r1"), "the scenario's receiver stays");
    fuzz::require(control::mouseIds() == QStringList("m1"), "the scenario's mouse stays");
    fuzz::require(control::deviceImage("m1").size() == BRENNIC_IMAGE_SIZE, "the mouse holds one image");
    return 0;
}
