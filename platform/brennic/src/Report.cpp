/*
 * Builds a report as an 8-byte packed header followed by the payload; the header carries event,
 * sub-command, status, payload length and a shared sequence byte.
 */
#include "Report.h"

#include <atomic>

namespace brennic {

Report Report::make(uint8_t event, uint8_t subCommand, Bytes payload, uint8_t status)
{
    static std::atomic<uint8_t> sequence{0};
    ReportHeader header{};
    header.reportId = ReportId;
    header.event = event;
    header.lengthLow = uint8_t(payload.size() & 0xFF);
    header.lengthHigh = uint8_t(payload.size() >> 8);
    header.status = status;
    header.subCommand = subCommand;
    // One counter for every report from every thread; it wraps from 255 to 0.
    header.sequence = sequence++;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&header);
    return Report{Bytes(bytes, bytes + sizeof header), std::move(payload)};
}

} // namespace brennic
