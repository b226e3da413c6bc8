/*
 * Answers a receiver's identity from table lookups: the constructor copies CID and MID from the
 * mouse model, and each accessor looks up the class row for classKhz on every call, so nothing is
 * cached.
 */
#include "Receiver.h"

#include "DeviceTables.h"

namespace brennic {

Receiver::Receiver(std::string receiverId, int modelNumber, int khz)
    : id(std::move(receiverId)), model(modelNumber), classKhz(khz)
{
    // An unknown model leaves cid and mid at 0.
    if (const MouseModel* m = mouseModel(model)) {
        cid = m->cid;
        mid = m->mid;
    }
}

uint8_t Receiver::deviceType() const
{
    const ReceiverClass* c = receiverClass(classKhz);
    return c ? c->deviceType : 0;
}

uint8_t Receiver::dongleKind() const
{
    const ReceiverClass* c = receiverClass(classKhz);
    return c ? c->dongleKind : 0;
}

uint16_t Receiver::productId() const
{
    const ReceiverClass* c = receiverClass(classKhz);
    return c ? c->productId : 0;
}

uint8_t Receiver::maxRateCode() const
{
    const ReceiverClass* c = receiverClass(classKhz);
    // Without a class row the rate code falls back to 1, not 0.
    return c ? c->maxRateCode : 1;
}

std::string Receiver::firmwareName() const
{
    return receiverFirmwareName(model, classKhz);
}

} // namespace brennic
