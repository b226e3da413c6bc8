#ifndef BRENNIC_UPGRADER_H
#define BRENNIC_UPGRADER_H

#include "Brennic.h"
#include "UpgradeImage.h"

#include <string>
#include <vector>

namespace brennic {

class Emulator;
class World;

// Firmware upgrades. The image's header decides the device: one in boot mode that the image fits
// first, else a connected one. Progress comes in steps of 10 % from the library's thread; success
// installs the image's version, failure leaves the device in boot mode, where FindBootDevices
// counts it and a later upgrade repairs it. Every start ends with one finished message, except one
// that never finishes until it is released, and also a refused start (after it has returned) or one
// a new world ended. A start that several devices fit is refused. The
// caller's image is read until the finished message: the end verifies the written image against it.
class Upgrader
{
public:
    explicit Upgrader(Emulator& emulator) : m_emulator(emulator) {}

    unsigned char start(const unsigned char* image, int length, UpgradeCallback callback, int timeoutMs);
    int findBootDevices(const unsigned char* image, int length, int* count);
    const char** logs();
    // Ends an upgrade that never finishes (control::releaseUpgrade).
    bool release();
    // On the library's thread: the finished message of a start still owed one.
    void answerOwed(UpgradeCallback callback, bool success);

private:
    struct Target
    {
        std::string id;
        bool receiver = false;
        bool bootMode = false;
        int version = 0;
        std::string path;
    };

    static std::vector<Target> targets(World& world, const UpgradeImage& image, bool bootOnly);
    // A start that cannot run: its log, and its finished message with failure.
    unsigned char refuse(const std::string& reason, UpgradeCallback callback);
    void step(int attempt, std::vector<int> progress, size_t index, bool success, bool hold,
              UpgradeCallback callback);
    void finish(int attempt, bool success, int lastPercent, UpgradeCallback callback);

    Emulator& m_emulator;
};

} // namespace brennic

#endif
