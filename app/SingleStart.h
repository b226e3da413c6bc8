#ifndef SINGLESTART_H
#define SINGLESTART_H

#include "SingleInstance.h"

// The start's single-instance check, told to the user. Another instance running: its notice, and
// the start ends with 0; when the lock was written on another computer the notice names the lock
// file, which the user removes if nothing runs there. A lock that cannot be written (the
// configuration folder cannot be written), something other than a lock file in its place (it is
// left alone) or a stale lock that cannot be removed (named with the reason): no instance is known
// not to run, so the start ends too, with the sibling notice ("cannot start") and 1. Returns -1 when
// this start holds the lock and goes on.
int RefusedStartExitCode(platform::SingleInstance& instance);

#endif
