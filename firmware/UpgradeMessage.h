#ifndef UPGRADEMESSAGE_H
#define UPGRADEMESSAGE_H

// A message the device library hands to an upgrade callback: byte 0 is 7, byte 1 says progress (1)
// or finished (2), byte 2 holds the percent or, when finished, 1 for success.
struct UpgradeMessage
{
    enum Type
    {
        Ignored,
        Progress,
        Finished
    };

    Type type = Ignored;
    int percent = 0;      // progress messages
    bool success = false; // finished messages

    // Reads the first three bytes of message; anything else than a progress or finished
    // message of the upgrade (byte 0 = 7) comes back as Ignored.
    static UpgradeMessage decode(const unsigned char* message);
};

#endif
