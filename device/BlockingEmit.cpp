#include "BlockingEmit.h"

#ifdef DEVICE_THREAD_CHECKER
char BlockingHandOverMark = 0;
#endif
