// Fuzz target of the firmware header and image search: any bytes as an image file give a header
// or none; a search for what the header names chooses exactly the file's bytes, and nothing is
// chosen from a file too short to hold a header.
#include "FirmwareHeader.h"
#include "FirmwareSearch.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file = fuzz::bytes(data, size);
    fuzz::writeFile(fuzz::folder() + "/app/bin/image.bin", file);
    FirmwareHeader header;
    if (!FirmwareHeader::fromBytes(file, &header)) {
        fuzz::require(file.size() < FirmwareHeader::Size, "only a short file has no header");
        fuzz::require(!FindFirmwareFile(FirmwareKindMouse, QString(), QString(), 0, 0) &&
                          ChosenFirmwareImage.isEmpty(),
                      "nothing is chosen without a header");
        return 0;
    }
    header.versionText();
    const bool found = FindFirmwareFile(header.Kind, QString(), header.modelName(), header.Cid, header.Mid);
    fuzz::require(found, "the file's own header qualifies");
    fuzz::require(!found || ChosenFirmwareImage.first() == file, "the chosen image is the file");
    return 0;
}
