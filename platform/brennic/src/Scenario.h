#ifndef BRENNIC_SCENARIO_H
#define BRENNIC_SCENARIO_H

#include "BrennicControl.h"
#include "World.h"

namespace brennic {

// A world as a scenario describes it, with the outcomes and timings it asks for.
struct Scenario
{
    World world;
    control::PairingOutcome pairing = control::PairingOutcome::Natural;
    control::UpgradeOutcome upgrade = control::UpgradeOutcome::Success;
    int failPercent = 0;
    control::Timing timing;
};

} // namespace brennic

#endif
