#pragma once

#include <malloc.h>

namespace bingo {

// Automark reads the whole chat every period: keep the heap that holds it
// instead of handing it back to the system and faulting it in again.
inline void keepChatHeap()
{
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
}

} // namespace bingo
