/*
 * While an object lives, the calling thread's effective set lacks the three capabilities in
 * Overriding, and the destructor puts the saved sets back. The constructor reads both words of
 * each set with capget and saves them in kept. It then clears the bits and calls capset only when
 * one of them was on. dropped records whether that capset succeeded, and the destructor restores
 * only when it did.
 */
#include "PlainUser.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr int Overriding[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

// capget and capset per thread, without libcap.
bool capabilities(bool set, __user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

PlainUser::PlainUser()
{
    __user_cap_data_struct data[2] = {};
    if (!capabilities(false, data))
        return;
    for (size_t i = 0; i < kept.size(); ++i)
        kept[i] = {data[i].effective, data[i].permitted, data[i].inheritable};
    for (const int capability : Overriding) {
        // Capability n sits in word n / 32 at bit n % 32. Only the effective bit is cleared and
        // the permitted set keeps it, so the restoring capset may raise it again.
        const uint32_t bit = 1u << (capability % 32);
        overrides = overrides || (data[capability / 32].effective & bit) != 0;
        data[capability / 32].effective &= ~bit;
    }
    dropped = overrides && capabilities(true, data);
}

PlainUser::~PlainUser()
{
    if (!dropped)
        return;
    __user_cap_data_struct data[2] = {};
    for (size_t i = 0; i < kept.size(); ++i)
        data[i] = {kept[i].effective, kept[i].permitted, kept[i].inheritable};
    capabilities(true, data);
}

} // namespace testsupport
