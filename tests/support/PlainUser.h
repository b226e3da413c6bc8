#ifndef PLAINUSER_H
#define PLAINUSER_H

#include <array>
#include <cstdint>

namespace testsupport {

// A real "permission denied" under root as well: while it lives, the calling thread has no
// capability that overrides file permissions (reading, writing and searching any file, acting as
// any file's owner), as a plain user has none. Restored when it goes; without root it changes
// nothing, the permissions hold anyway.
class PlainUser
{
public:
    PlainUser();
    ~PlainUser();
    PlainUser(const PlainUser&) = delete;
    PlainUser& operator=(const PlainUser&) = delete;

    // False when the capabilities could not be dropped (then root still overrides permissions).
    bool active() const { return dropped || !overrides; }

private:
    // The thread's capability sets as capget(2) gave them (version 3: two 32-bit words each).
    struct Sets
    {
        uint32_t effective = 0;
        uint32_t permitted = 0;
        uint32_t inheritable = 0;
    };
    std::array<Sets, 2> kept{};
    bool overrides = false;
    bool dropped = false;
};

} // namespace testsupport

#endif
