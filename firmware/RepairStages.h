#ifndef REPAIRSTAGES_H
#define REPAIRSTAGES_H

// The repair's stages through its UpgradeRun (the flow's state is declared in UpDateRepair.h):
// the receiver, then the mouse when its image exists and it may follow. The end of the flow is
// told through the hub (SigAutoRepair, SigUpDateButton, SigProgress), the progress through
// SigAutoRepairProgress; a failed stage's record is the run's.

// Starts the stage RepairStage with the image of the last repair search; false when nothing
// started (the flow has then ended failed).
bool StartRepairStage();

#endif
