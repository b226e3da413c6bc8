#ifndef BRENNIC_SCENARIO_H
#define BRENNIC_SCENARIO_H

#include "BrennicControl.h"
#include "World.h"

#include <set>
#include <string>
#include <vector>

namespace brennic {

// A world as a scenario describes it, with the outcomes and timings it asks for.
struct Scenario
{
    World world;
    control::PairingOutcome pairing = control::PairingOutcome::Natural;
    control::UpgradeOutcome upgrade = control::UpgradeOutcome::Success;
    int failPercent = 0;
    bool startRefused = false;              // UsbUpgrade_Start refuses even a fitting image
    std::vector<std::string> upgradeLogs;   // when set, what UsbUpgradeC_GetLogs answers
    std::set<control::FailingCall> failing; // call families that answer failure
    bool fails(control::FailingCall family) const { return failing.count(family) != 0; }
    // The picture-screen device: product id 0 when none is plugged.
    struct Screen
    {
        int productId = 0;
        bool opened = false;
        std::vector<control::ScreenReply> replies{control::ScreenReply::Echo}; // the last one stays
        std::vector<std::string> packets;
    } screen;
    control::Timing timing;
};

} // namespace brennic

#endif
