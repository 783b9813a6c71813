#include "FreeHeap.h"

#include <malloc.h>

void ReleaseFreeHeap()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
