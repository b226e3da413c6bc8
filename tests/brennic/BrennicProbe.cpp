// Helper of TestBrennicScenario and TestBrennicSession: a fresh process that lists what the
// library finds, so that the start-up path (BRENNIC_SCENARIO, the saved state) runs as it does in
// the program; or, with "parse <dump file> <image file>", parses a dump another process wrote and
// writes the image (exit code: the parser's result).
#include "Brennic.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

int parseDump(const char* dumpPath, const char* imagePath)
{
    std::vector<unsigned char> dump(BRENNIC_DUMP_SIZE);
    FILE* in = std::fopen(dumpPath, "rb");
    if (!in || std::fread(dump.data(), 1, dump.size(), in) != dump.size())
        return 100;
    std::fclose(in);
    FlashDataMap image;
    std::memset(&image, 0, sizeof image);
    const int result = ProtocolDataParser(dump.data(), &image);
    FILE* out = std::fopen(imagePath, "wb");
    if (!out || std::fwrite(&image, 1, sizeof image, out) != sizeof image)
        return 101;
    std::fclose(out);
    return result ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "parse") == 0)
        return parseDump(argv[2], argv[3]);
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
