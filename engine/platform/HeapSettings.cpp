#include "engine/platform/HeapSettings.h"

#include <cstdlib>  // before asking for __GLIBC__, which the C library's headers define

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::platform {

namespace {
#if defined(__GLIBC__)
// glibc takes no larger mapping threshold on 64-bit systems (half its largest thread heap).
constexpr int kMappedFromBytes = 32 << 20;
constexpr int kTrimPastBytes = 256 << 20;
// The heap grows by this much more than it needs at once, so that the blocks the loader warms ahead
// rarely grow it from the main thread (each growth there waited for the workers' page faults:
// 0.1-3.5 ms at a tap; untouched, the extra pages take no memory).
constexpr int kGrowExtraBytes = 32 << 20;
#endif
}  // namespace

bool keepHeapForTextures() {
#if defined(__GLIBC__)
    // Setting either also ends glibc's own sliding of them with the blocks freed.
    bool mapped = mallopt(M_MMAP_THRESHOLD, kMappedFromBytes) == 1;
    bool trimmed = mallopt(M_TRIM_THRESHOLD, kTrimPastBytes) == 1;
    bool padded = mallopt(M_TOP_PAD, kGrowExtraBytes) == 1;
    return mapped && trimmed && padded;
#else
    return false;
#endif
}

}  // namespace engine::platform
