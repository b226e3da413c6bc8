// Helper of TestBrennicScenario: a fresh process that lists what the library finds, so that the
// start-up path (BRENNIC_SCENARIO, the saved state) runs as it does in the program.
#include "Brennic.h"

#include <cstdio>

int main()
{
    const char* pids[] = {"F110", "F120", "F140", "F180", "F101", "F201"};
    int total = 0;
    for (const char* pid : pids) {
        int count = 5;
        const char** paths = UsbFinderC_FindHidDevicesByDefaultDeviceId("7F3A", pid, &count);
        for (int i = 0; i < count; ++i) {
            const DeviceIdInfo info = UsbFinderC_GetDeviceInfo(paths[i]);
            std::printf("%s %s cidmid=%04X type=%d version=%04X\n", pid, paths[i], info.cidMid, info.type,
                        UsbFinderC_GetVersion(paths[i]));
        }
        total += count;
    }
    std::printf("devices %d\n", total);
    return 0;
}
