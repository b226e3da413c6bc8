/*
 * Turns the bytes that the device library hands to an upgrade callback into an UpgradeMessage; a
 * null pointer, another event or another code comes back with the default fields.
 */
#include "UpgradeMessage.h"

namespace {
constexpr unsigned char UpgradeEvent = 7;
constexpr unsigned char ProgressCode = 1;
constexpr unsigned char FinishedCode = 2;
constexpr unsigned char SuccessCode = 1;
} // namespace

UpgradeMessage UpgradeMessage::decode(const unsigned char* message)
{
    UpgradeMessage result;
    // Returns before bytes 1 and 2 are read, so a null pointer or another event costs only a check
    // of byte 0.
    if (!message || message[0] != UpgradeEvent)
        return result;
    if (message[1] == ProgressCode) {
        result.type = Progress;
        result.percent = message[2];
    } else if (message[1] == FinishedCode) {
        result.type = Finished;
        // Any byte other than 1, such as 0 or 2, reads as a failure.
        result.success = message[2] == SuccessCode;
    }
    return result;
}
