/*
 * Asks glibc's allocator to return freed heap pages; elsewhere does nothing.
 */
#include "platform/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orv {

void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace orv
