/*
 * Holds the fixed table of the four receiver types and looks a device type up in it; any type the
 * table lacks counts as no receiver.
 */
#include "ReceiverClass.h"

#include "DeviceRecords.h"

const std::array<ReceiverClass, 4>& ReceiverClasses()
{
    static const std::array<ReceiverClass, 4> classes{{
        {0, 1, "DM", "Wireless_PID", &WirelessPidList, 0},
        {4, 2, "D2M", "Wireless2_PID", &Wireless2PidList, 1},
        {1, 4, "D4M", "Wireless4_PID", &Wireless4PidList, 1},
        {5, 8, "D8M", "Wireless8_PID", &Wireless8PidList, 4},
    }};
    return classes;
}

const ReceiverClass* ReceiverClassOf(uint8_t deviceType)
{
    for (const ReceiverClass& receiver : ReceiverClasses()) {
        if (receiver.deviceType == deviceType)
            return &receiver;
    }
    return nullptr;
}

// A type missing from the table gives 0. For example, type 5 gives 8 and type 2 gives 0.
int ReceiverKHzOf(uint8_t deviceType)
{
    const ReceiverClass* receiver = ReceiverClassOf(deviceType);
    return receiver ? receiver->kHz : 0;
}
