// Fuzz target of the scenario reader: any bytes either build a world whose devices hold values
// the emulator knows, or are refused with a message and leave no device behind.
#include "BrennicControl.h"
#include "FuzzSupport.h"

namespace control = brennic::control;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::folder();
    QString error;
    if (!control::resetWorld(fuzz::bytes(data, size), &error)) {
        fuzz::require(!error.isEmpty(), "a refusal says why");
        fuzz::require(control::receiverIds().isEmpty() && control::mouseIds().isEmpty(),
                      "a refusal leaves no device");
        return 0;
    }
    for (const QString& id : control::receiverIds()) {
        const int khz = control::receiver(id).classKhz;
        fuzz::require(khz == 1 || khz == 2 || khz == 4 || khz == 8, "a receiver class is 1, 2, 4 or 8");
    }
    for (const QString& id : control::mouseIds()) {
        const control::MouseInfo mouse = control::mouse(id);
        fuzz::require(mouse.battery >= 0 && mouse.battery <= 100, "a battery level is 0 to 100");
        fuzz::require(control::deviceImage(id).size() == BRENNIC_IMAGE_SIZE, "a mouse holds one image");
    }
    return 0;
}
