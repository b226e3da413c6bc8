#ifndef BRENNIC_SCENARIO_H
#define BRENNIC_SCENARIO_H

#include "BrennicControl.h"
#include "World.h"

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
    bool startRefused = false;            // UsbUpgrade_Start refuses even a fitting image
    std::vector<std::string> upgradeLogs; // when set, what UsbUpgradeC_GetLogs answers
    control::Timing timing;
};

} // namespace brennic

#endif
